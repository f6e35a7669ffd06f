#include "grid/stringgrid.h"

#include <QPainter>
#include <memory>

#include "grid/stringgridstrings.h"
#include "platform/tstrings.h"

namespace {

// Lists for long lines take sections of 256 slots, short ones 16.
TSPAQuantum quantumFor(int count, int longAbove)
{
    return count > longAbove ? TSPAQuantum::Large : TSPAQuantum::Small;
}

constexpr int kLongRows = 256;
constexpr int kLongCols = 512;
// Cell text starts this far right of and below the cell's corner.
constexpr int kTextInset = 2;
// More cells written than this between two paints repaint the whole grid once.
constexpr int kWritesBeforeWholeRepaint = 64;

// Raises the editor-update count for one write, and lowers it also when the write throws.
class EditUpdateScope {
public:
    explicit EditUpdateScope(int& count) : m_count(count) { ++m_count; }
    ~EditUpdateScope() { --m_count; }
    EditUpdateScope(const EditUpdateScope&) = delete;
    EditUpdateScope& operator=(const EditUpdateScope&) = delete;

private:
    int& m_count;
};

}   // namespace

TxStringGrid::TxStringGrid(QWidget* parent)
    : TxDrawGrid(parent),
      m_cellData(quantumFor(rowCount(), kLongRows)),
      m_rowViews(quantumFor(rowCount(), kLongRows)),
      m_colViews(quantumFor(colCount(), kLongCols))
{
}

TxStringGrid::~TxStringGrid()
{
    // Views first: they read the cells.
    m_rowViews.clear();
    m_colViews.clear();
    m_cellData.clear();
}

std::string TxStringGrid::cells(int aCol, int aRow) const
{
    const TStringSparseList* const cells = rowData(aRow);
    return cells ? cells->get(aCol) : std::string();
}

void TxStringGrid::setCells(int aCol, int aRow, std::string_view text)
{
    if (aCol < 0)
        throw EListError(aCol);   // before the row's list is made for nothing
    ensureDataRow(aRow).put(aCol, text);
    cellChanged(aCol, aRow);
}

void* TxStringGrid::objects(int aCol, int aRow) const
{
    const TStringSparseList* const cells = rowData(aRow);
    return cells ? cells->getObject(aCol) : nullptr;
}

void TxStringGrid::setObjects(int aCol, int aRow, void* object)
{
    if (aCol < 0)
        throw EListError(aCol);
    ensureDataRow(aRow).putObject(aCol, object);
    cellChanged(aCol, aRow);
}

TStringGridStrings& TxStringGrid::rows(int index)
{
    return ensureView(m_rowViews, index, index + 1);
}

TStringGridStrings& TxStringGrid::cols(int index)
{
    return ensureView(m_colViews, index, ~index);
}

void TxStringGrid::setRows(int index, const TStrings& source)
{
    rows(index).assign(source);
}

void TxStringGrid::setCols(int index, const TStrings& source)
{
    cols(index).assign(source);
}

void TxStringGrid::setAlwaysShowCell(bool value)
{
    if (value == m_alwaysShowCell)
        return;
    m_alwaysShowCell = value;
    invalidateGrid();
}

TStringSparseList& TxStringGrid::ensureDataRow(int aRow)
{
    if (TStringSparseList* const cells = m_cellData.get(aRow))
        return *cells;
    m_cellData.put(aRow, std::make_unique<TStringSparseList>(quantumFor(colCount(), kLongCols)));
    return *m_cellData.get(aRow);
}

TStringGridStrings& TxStringGrid::ensureView(TSparseList<TStringGridStrings>& views, int index, int viewIndex)
{
    if (TStringGridStrings* const view = views.get(index))
        return *view;
    views.put(index, std::make_unique<TStringGridStrings>(this, viewIndex));
    return *views.get(index);
}

void TxStringGrid::cellChanged(int aCol, int aRow)
{
    if (m_updating) {
        m_needsUpdating = true;
    } else if (isVisible()) {   // a hidden grid is painted whole when shown; no cell rect needed
        // Finding a cell's rectangle walks the visible lines. Past a few dozen writes before the
        // next paint, one repaint of everything is cheaper than a rectangle per write.
        if (m_writesSincePaint < kWritesBeforeWholeRepaint)
            invalidateCell(aCol, aRow);
        else if (m_writesSincePaint == kWritesBeforeWholeRepaint)
            invalidateGrid();
        ++m_writesSincePaint;
    }
    if (aCol == col() && aRow == row() && m_editUpdate == 0)
        reloadEditor();
}

void TxStringGrid::paintEvent(QPaintEvent* e)
{
    m_writesSincePaint = 0;
    TxDrawGrid::paintEvent(e);
}

void TxStringGrid::setUpdateState(bool updating)
{
    m_updating = updating;
    if (!updating && m_needsUpdating) {
        m_needsUpdating = false;
        invalidateGrid();
    }
}

std::string TxStringGrid::getEditText(int aCol, int aRow)
{
    std::string value = cells(aCol, aRow);
    if (onGetEditText)
        onGetEditText(this, aCol, aRow, value);
    return value;
}

void TxStringGrid::setEditText(int aCol, int aRow, const std::string& value)
{
    {
        const EditUpdateScope scope(m_editUpdate);
        if (value != cells(aCol, aRow))
            setCells(aCol, aRow, value);
    }
    TxDrawGrid::setEditText(aCol, aRow, value);
}

void TxStringGrid::paintText(QPainter& canvas, const QRect& rect, int aCol, int aRow) const
{
    const TStringSparseList* const cells = rowData(aRow);
    const TStrItem* const item = cells ? cells->item(aCol) : nullptr;
    if (item == nullptr || item->text.empty())
        return;
    // Clipped to the cell: a long text must not run into its neighbour.
    canvas.drawText(rect.adjusted(kTextInset, kTextInset, 0, 0),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    QString::fromStdString(item->text));
}

void TxStringGrid::drawCell(QPainter& canvas, int aCol, int aRow, const QRect& rect,
                            TxGridDrawState state)
{
    if (defaultDrawing()) {
        if (canvas.brush().style() != Qt::NoBrush)
            canvas.fillRect(rect, canvas.brush());
        paintText(canvas, rect, aCol, aRow);
    }
    TxDrawGrid::drawCell(canvas, aCol, aRow, rect, state);
    // Without AlwaysShowCell an unfocused grid shows no current cell: the highlight goes.
    if (!m_alwaysShowCell && state.contains(gdSelected) && (!isEnabled() || !isActiveControl())) {
        canvas.setBrush(color());
        canvas.fillRect(rect, color());
        canvas.setPen(palette().color(QPalette::Text));
        paintText(canvas, rect, aCol, aRow);
    }
}

void TxStringGrid::columnMoved(int fromIndex, int toIndex)
{
    m_cellData.forAll([&](int, TStringSparseList* cells) {
        cells->move(fromIndex, toIndex);
        return 0;
    });
    invalidateGrid();
    TxDrawGrid::columnMoved(fromIndex, toIndex);
}

void TxStringGrid::rowMoved(int fromIndex, int toIndex)
{
    m_cellData.move(fromIndex, toIndex);
    invalidateGrid();
    TxDrawGrid::rowMoved(fromIndex, toIndex);
}

void TxStringGrid::removeRow(int aRow)
{
    const int oldCount = rowCount();
    for (int r = aRow; r <= oldCount - 2; ++r)
        moveRow(r + 1, r);
    setRow(aRow);
    setRowCount(oldCount - 1);
    // The removed row now lies just past the last row. Left there, its texts would come back
    // the next time the grid grows by a row.
    if (rowCount() == oldCount - 1) {
        m_cellData.put(oldCount - 1, nullptr);
    }
}

void TxStringGrid::removeColumn(int aCol)
{
    const int oldCount = colCount();
    TxDrawGrid::removeColumn(aCol);
    // As for rows: the removed column's cells must not come back when a column is added.
    if (colCount() == oldCount - 1) {
        m_cellData.forAll([&](int, TStringSparseList* cells) {
            cells->putObject(oldCount - 1, nullptr);
            cells->put(oldCount - 1, {});
            return 0;
        });
    }
}
