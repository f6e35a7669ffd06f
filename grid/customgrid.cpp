/*
 * A table widget on a scroll area that keeps its layout, current cell, selection anchor, top-left
 * cell and drag mode in a TxGridState and paints everything through viewport paint events. Mouse,
 * keyboard, wheel and scroll-bar input turn into moves of the current cell (moveCurrent,
 * extendSelection) and of the view (moveTopLeft), and into sizing or moving drags that a timer
 * keeps stepping. An in-place editor follows the current cell: refreshEditor loads it, and
 * finishEdit commits its text through setEditText and then doSetData. Virtual hooks such as
 * selectCell, drawCell, get/setEditText and the drag checks let a subclass supply data and veto
 * moves. Input handlers run their work through guarded.
 */
#include "grid/customgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>

#include "grid/inplaceedit.h"
#include "grid/typedtext.h"

namespace {

// Shared by every grid in the process. When set, a left press on the current cell of an editing
// grid moves to it again instead of opening the editor. mouseDown clears it after each press,
// except a press that starts sizing.
bool g_forceCellReselect = false;   // one flag for every grid of the process

// Interval of the drag timer, which scrolls a selection drag and steps the drop line of a row or
// column move while the pointer stays at an edge.
constexpr int kDragTimerMs = 60;
// Line-based scroll bars run from 0 to this value. scrollPosOf and firstOfScrollPos convert
// between that position and the first scrollable cell, so the thumb moves the same whatever the
// number of lines.
constexpr int kScrollMax = 127;
constexpr int kWheelStep = 120;     // eighths of a degree in one notch
// With xgoVertLine or xgoHorzLine, paintLines draws grid lines in silver, or in gray when the grid
// colour is silver itself, so the lines never vanish into the background.
const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);

// Window switches and popups move the focus without the user leaving the grid.
bool entersOrLeaves(Qt::FocusReason reason)
{
    // Only a real focus change makes focusCame and focusLeft fire doEnter and doExit.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The scroll bar's page for its thumb size: the shown lines against the lines to scroll.
int thumbPage(int shown, int scrollable)
{
    // For example, 10 shown lines against 40 scrollable lines gives 127 * 10 / 40 = 31. The 64-bit
    // product cannot overflow, max(1, ...) avoids a division by zero, and the result is kept
    // between 1 and the full range.
    const std::int64_t page = std::int64_t{kScrollMax} * shown / std::max(1, scrollable);
    return static_cast<int>(std::clamp<std::int64_t>(page, 1, kScrollMax));
}

// Parts of A not covered by B, at most four.
void subtract(const TxGridRect& a, const TxGridRect& b, std::vector<TxGridRect>& out)
{
    // Rectangles are inclusive cell ranges. For example, A = {0,0,5,5} minus B = {2,2,3,3} gives
    // the top strip {0,0,5,1}, the bottom strip {0,4,5,5}, the left part {0,2,1,3} and the right
    // part {4,2,5,3}.
    const bool overlap = a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    if (!overlap) {
        out.push_back(a);
        return;
    }
    if (a.top < b.top)
        out.push_back({a.left, a.top, a.right, b.top - 1});
    if (a.bottom > b.bottom)
        out.push_back({a.left, b.bottom + 1, a.right, a.bottom});
    // The side strips cover only the rows A and B share, so they never overlap the top and bottom
    // strips.
    const int top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
    if (a.left < b.left)
        out.push_back({a.left, top, b.left - 1, bottom});
    if (a.right > b.right)
        out.push_back({b.right + 1, top, a.right, bottom});
}

}   // namespace

TxCustomGrid::TxCustomGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // paintEvent fills every pixel (lines, cells and the area past the last line), so Qt need not
    // clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // With tracking on, moves without a button pressed reach mouseMove, which sets the resize
    // cursor over line boundaries.
    viewport()->setMouseTracking(true);
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        // The grid acts on the bar's actions, not on its value: scrollBarAction turns each one
        // into a new first cell. The release of the thumb is passed as action -1.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, o](int action) {
            guarded([&] { scrollBarAction(o, action); });
        });
        connect(bar, &QAbstractSlider::sliderReleased, this, [this, o] {
            guarded([&] { scrollBarAction(o, -1); });
        });
        bar->installEventFilter(this);   // the wheel over the bar
    }
    // Starting size: the default counts times the default extents.
    resize(m_state.colCount * m_state.defaultColWidth, m_state.rowCount * m_state.defaultRowHeight);
    updateScrollRange();
}

TxCustomGrid::~TxCustomGrid()
{
    // QWidget's destructor closes the window, which moves the focus away from the editor; by
    // then this grid is half gone, so the editor must stop reporting to it first.
    if (m_editor) {
        m_editor->setGrid(nullptr);
        delete m_editor;
    }
}

bool TxCustomGrid::forceCellReselect()
{
    return g_forceCellReselect;
}

void TxCustomGrid::setForceCellReselect(bool value)
{
    g_forceCellReselect = value;
}

// Computed from the state and the current viewport width on every call, so it always reflects the
// latest counts, extents and scroll position.
TxAxisInfo TxCustomGrid::horzAxis() const
{
    return m_state.colAxis(viewport()->width());
}

TxAxisInfo TxCustomGrid::vertAxis() const
{
    return m_state.rowAxis(viewport()->height());
}

// ---- size ----

void TxCustomGrid::setColCount(int value)
{
    // The comparison comes before the clamp. A count below 1 becomes 1, and fixed columns shrink
    // so that at least one scrollable column stays.
    if (value == m_state.colCount)
        return;
    value = std::max(value, 1);
    if (value <= m_state.fixedCols)
        setFixedCols(value - 1);
    changeSize(value, m_state.rowCount);
    // With row selection the anchor goes to the last column, so the selection spans the whole row.
    if (m_state.options.contains(xgoRowSelect)) {
        m_state.anchor.x = m_state.colCount - 1;
        invalidateGrid();
    }
}

void TxCustomGrid::setRowCount(int value)
{
    if (value == m_state.rowCount)
        return;
    value = std::max(value, 1);
    if (value <= m_state.fixedRows)
        setFixedRows(value - 1);
    changeSize(m_state.colCount, value);
}

// Any exception from resizeTo leaves the grid at its old size, repainted, and is then passed on to
// the caller.
void TxCustomGrid::changeSize(int newColCount, int newRowCount)
{
    const int oldColCount = m_state.colCount;
    const int oldRowCount = m_state.rowCount;
    try {
        resizeTo(newColCount, newRowCount, oldColCount, oldRowCount);
    } catch (...) {
        // The arrays are checked before anything changes, so going back cannot fail the same way.
        resizeTo(oldColCount, oldRowCount, oldColCount, oldRowCount);
        invalidateGrid();
        throw;
    }
}

// The arrays change first, then the counts and the fixed counts, then the current cell, the anchor
// and the view. The hooks and moves called along the way see a grid that is already consistent
// with the new size.
void TxCustomGrid::resizeTo(int newColCount, int newRowCount, int oldColCount, int oldRowCount)
{
    const TxAxisInfo oldHorz = horzAxis();
    const TxAxisInfo oldVert = vertAxis();
    const TxGridCoord oldTopLeft = m_state.topLeft;
    m_state.resizeLineArrays(newColCount, newRowCount);   // throws before changing anything
    m_state.colCount = newColCount;
    m_state.rowCount = newRowCount;
    if (m_state.fixedCols > newColCount)
        m_state.fixedCols = newColCount - 1;
    if (m_state.fixedRows > newRowCount)
        m_state.fixedRows = newRowCount - 1;

    // The current cell is pulled inside the new bounds through moveCurrent, so selectCell and the
    // editor see the move like any other.
    const TxGridCoord clamped{std::min(m_state.current.x, newColCount - 1),
                              std::min(m_state.current.y, newRowCount - 1)};
    if (!(clamped == m_state.current))
        moveCurrent(clamped.x, clamped.y, true, true);
    if (!(m_state.anchor == clamped))
        extendSelection(clamped.x, clamped.y);
    // An owner's SelectCell may refuse the move; the current cell must still lie in the grid.
    if (!m_state.inGrid(m_state.current.x, m_state.current.y)) {
        m_state.current = clamped;
        m_state.anchor = m_state.anchorFor(clamped);
    }
    if (!m_state.inGrid(m_state.anchor.x, m_state.anchor.y))
        m_state.anchor = m_state.anchorFor(m_state.current);

    const TxAxisInfo horz = horzAxis();
    const TxAxisInfo vert = vertAxis();
    // The first visible cell stays between the fixed lines and the last first cell that still
    // fills the view.
    m_state.topLeft.x = std::clamp(m_state.topLeft.x, m_state.fixedCols, std::max(m_state.fixedCols, horz.maxFirstCell()));
    m_state.topLeft.y = std::clamp(m_state.topLeft.y, m_state.fixedRows, std::max(m_state.fixedRows, vert.maxFirstCell()));
    if (!(m_state.topLeft == oldTopLeft)) {
        invalidateGrid();
    } else {
        // When the view did not move, only the region from the last line fully shown in both
        // layouts to the right and bottom edges is repainted. A line that is not shown repaints
        // from 0.
        const QRect client = viewport()->rect();
        const int x = horz.lineStart(std::min(oldHorz.lastFullVisible, horz.lastFullVisible));
        const int y = vert.lineStart(std::min(oldVert.lastFullVisible, vert.lastFullVisible));
        viewport()->update(QRect(QPoint(x == TxAxisInfo::kNotShown ? 0 : x, 0), client.bottomRight()));
        viewport()->update(QRect(QPoint(0, y == TxAxisInfo::kNotShown ? 0 : y), client.bottomRight()));
    }
    updateScrollRange();
    sizeChanged(oldColCount, oldRowCount);
}

// Sets the view, the current cell and the anchor directly, without selectCell, hiding the editor
// or repainting; the callers repaint afterwards.
void TxCustomGrid::resetCurrentToFixed()
{
    m_state.topLeft = {m_state.fixedCols, m_state.fixedRows};
    m_state.current = m_state.topLeft;
    m_state.anchor = m_state.anchorFor(m_state.current);
}

// Throws for a negative count or one that leaves no scrollable column. On success the view and the
// current cell go back to the first scrollable cell.
void TxCustomGrid::setFixedCols(int value)
{
    if (value < 0)
        throw EInvalidGridOperation(kGridIndexOutOfRange);
    if (value >= m_state.colCount)
        throw EInvalidGridOperation(kFixedColsTooBig);
    m_state.fixedCols = value;
    resetCurrentToFixed();
    invalidateGrid();
    updateScrollRange();
}

void TxCustomGrid::setFixedRows(int value)
{
    if (value < 0)
        throw EInvalidGridOperation(kGridIndexOutOfRange);
    if (value >= m_state.rowCount)
        throw EInvalidGridOperation(kFixedRowsTooBig);
    m_state.fixedRows = value;
    resetCurrentToFixed();
    invalidateGrid();
    updateScrollRange();
}

void TxCustomGrid::setDefaultColWidth(int value)
{
    // Clearing the per-column widths gives every column the new default.
    m_state.colWidths.clear();
    m_state.defaultColWidth = value;
    colWidthsChanged();
    invalidateGrid();
}

void TxCustomGrid::setDefaultRowHeight(int value)
{
    m_state.rowHeights.clear();
    m_state.defaultRowHeight = value;
    rowHeightsChanged();
    invalidateGrid();
}

// Formats do not change the geometry, so only a repaint follows.
void TxCustomGrid::setDefaultColFormatStr(const String12& value)
{
    m_state.colFormats.clear();
    m_state.defaultColFormatStr = value;
    invalidateGrid();
}

void TxCustomGrid::setColWidths(int index, int value)
{
    // setColWidth reports whether anything changed; an unchanged width costs no repaint.
    if (m_state.setColWidth(index, value)) {
        invalidateGrid();
        colWidthsChanged();
    }
}

void TxCustomGrid::setRowHeights(int index, int value)
{
    if (m_state.setRowHeight(index, value)) {
        invalidateGrid();
        rowHeightsChanged();
    }
}

// Neither a repaint nor the editor follows. The new format reaches the editor the next time it
// loads or commits.
void TxCustomGrid::setColFormatStr(int index, const String12& value)
{
    m_state.setColFormatStr(index, value);
}

// ---- look ----

void TxCustomGrid::setDefaultDrawing(bool value)
{
    m_defaultDrawing = value;
    invalidateGrid();
}

void TxCustomGrid::setFixedColor(const QColor& value)
{
    // The value is kept together with the palette through TxGridColor::of; paintEvent reads
    // color() again at each paint.
    m_fixedColor = TxGridColor::of(value, palette());
    invalidateGrid();
}

void TxCustomGrid::setColor(const QColor& value)
{
    m_color = TxGridColor::of(value, palette());
    invalidateGrid();
}

void TxCustomGrid::setGridLineWidth(int value)
{
    if (value == m_state.gridLineWidth)
        return;
    m_state.gridLineWidth = std::max(0, value);   // a negative width would fold lines together
    invalidateGrid();
    updateScrollRange();
    topLeftChanged();   // the cells moved: keep an open editor on its cell
}

void TxCustomGrid::setCtl3D(bool value)
{
    m_ctl3D = value;
    invalidateGrid();
}

// Row selection and always-show-editor exclude each other: row selection wins. Outside editor
// mode, the always-show option opens or closes the editor at once.
void TxCustomGrid::setOptions(TxGridOptions value)
{
    if (value == m_state.options)
        return;
    if (value.contains(xgoRowSelect))
        value -= xgoAlwaysShowEditor;
    m_state.options = value;
    if (!m_state.editorMode) {
        if (value.contains(xgoAlwaysShowEditor))
            showEditor();
        else
            hideEditor();
    }
    // Moves to the current cell again so that row selection sets current.x to the first scrollable
    // column and spans the anchor across the row.
    if (value.contains(xgoRowSelect))
        moveCurrent(col(), row(), true, false);
    invalidateGrid();
    updateScrollRange();
}

void TxCustomGrid::setScrollBars(TxScrollStyle value)
{
    m_scrollBars = value;
    const bool h = value == ssHorizontal || value == ssBoth;
    const bool v = value == ssVertical || value == ssBoth;
    // A disabled bar is always off; an enabled one appears only when there is something to scroll.
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateScrollRange();
}

void TxCustomGrid::setBorderStyle(TxBorderStyle value)
{
    m_borderStyle = value;
    setFrameStyle(value == bsSingle ? (QFrame::WinPanel | QFrame::Sunken) : QFrame::NoFrame);
}

bool TxCustomGrid::tabStop() const
{
    // StrongFocus includes TabFocus, so the grid is a tab stop only when setTabStop(true) gave it
    // StrongFocus; false leaves ClickFocus.
    return focusPolicy() & Qt::TabFocus;
}

void TxCustomGrid::setTabStop(bool value)
{
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

int TxCustomGrid::visibleColCount() const
{
    const TxAxisInfo a = horzAxis();
    // Zero when no scrollable column is fully shown, where the full-visible boundary equals the
    // fixed boundary. For example, first cell 2 and last full cell 6 give 5.
    return a.fullVisBoundary == a.fixedBoundary ? 0 : a.lastFullVisible - a.firstCell + 1;
}

int TxCustomGrid::visibleRowCount() const
{
    const TxAxisInfo a = vertAxis();
    return a.fullVisBoundary == a.fixedBoundary ? 0 : a.lastFullVisible - a.firstCell + 1;
}

// ---- current cell ----

void TxCustomGrid::setCol(int value)
{
    // Goes through focusCell, so selectCell, the editor refresh and onClick all follow, as with a
    // click.
    if (value != col())
        focusCell(value, row(), true);
}

void TxCustomGrid::setRow(int value)
{
    if (value != row())
        focusCell(col(), value, true);
}

void TxCustomGrid::setLeftCol(int value)
{
    // Clamped to the scrollable range before the view moves.
    const int maxFirst = std::max(m_state.fixedCols, horzAxis().maxFirstCell());
    moveTopLeft(std::clamp(value, m_state.fixedCols, maxFirst), topRow());
}

void TxCustomGrid::setTopRow(int value)
{
    const int maxFirst = std::max(m_state.fixedRows, vertAxis().maxFirstCell());
    moveTopLeft(leftCol(), std::clamp(value, m_state.fixedRows, maxFirst));
}

// The move may be refused by selectCell; the editor still refreshes for the cell that is current
// afterwards, and onClick fires either way.
void TxCustomGrid::focusCell(int aCol, int aRow, bool moveAnchor)
{
    moveCurrent(aCol, aRow, moveAnchor, true);
    refreshEditor();
    click();
}

void TxCustomGrid::moveCurrent(int aCol, int aRow, bool moveAnchor, bool show)
{
    // Out-of-range coordinates throw. A move that selectCell refuses returns without changing
    // anything.
    if (!m_state.inGrid(aCol, aRow))
        throw EInvalidGridOperation(kGridIndexOutOfRange);
    if (!selectCell(aCol, aRow))
        return;
    const TxGridRect oldSel = selection();
    const TxGridCoord oldCur = m_state.current;
    m_state.current = {aCol, aRow};
    if (!m_state.options.contains(xgoAlwaysShowEditor))
        hideEditor();
    // Without range selection, or when asked, the anchor goes back to the new current cell. It is
    // computed from the requested column before row selection moves current.x to the first
    // scrollable column.
    if (moveAnchor || !m_state.rangeSelects())
        m_state.anchor = m_state.anchorFor(m_state.current);
    if (m_state.options.contains(xgoRowSelect))
        m_state.current.x = m_state.fixedCols;
    if (show)
        scrollIntoView(m_state.current.x, m_state.current.y);
    // Repaints only the cells whose selected state changed, plus the old and the new current cell.
    invalidateSelectionChange(oldSel, oldCur);
}

void TxCustomGrid::extendSelection(int aCol, int aRow)
{
    // Without range selection, extending a selection is a plain move of the current cell.
    if (!m_state.rangeSelects()) {
        moveCurrent(aCol, aRow, true, true);
        return;
    }
    if (!m_state.inGrid(aCol, aRow))
        throw EInvalidGridOperation(kGridIndexOutOfRange);
    const TxGridRect oldSel = selection();
    // Only the anchor moves; the current cell stays where the selection started. The view scrolls
    // to show the anchor's end.
    m_state.anchor = m_state.anchorFor({aCol, aRow});
    scrollIntoView(aCol, aRow);
    invalidateSelectionChange(oldSel, m_state.current);
}

void TxCustomGrid::scrollIntoView(int aCol, int aRow)
{
    const TxAxisInfo horz = horzAxis();
    const TxAxisInfo vert = vertAxis();
    TxGridCoord tl = m_state.topLeft;
    // Fixed lines never scroll. A line before the view becomes the first one shown; a line past
    // the last fully visible one is shown through firstShowing.
    if (aCol >= m_state.fixedCols) {
        if (aCol < tl.x)
            tl.x = aCol;
        else if (aCol > horz.lastFullVisible)
            tl.x = horz.firstShowing(aCol);
    }
    if (aRow >= m_state.fixedRows) {
        if (aRow < tl.y)
            tl.y = aRow;
        else if (aRow > vert.lastFullVisible)
            tl.y = vert.firstShowing(aRow);
    }
    moveTopLeft(tl.x, tl.y);
}

void TxCustomGrid::moveTopLeft(int aLeft, int aTop)
{
    const TxGridCoord old = m_state.topLeft;
    if (old.x == aLeft && old.y == aTop)
        return;
    const TxAxisInfo oldHorz = horzAxis();
    const TxAxisInfo oldVert = vertAxis();
    m_state.topLeft = {aLeft, aTop};

    // Move what stays visible and repaint the uncovered part; a far jump, or a drag mark that
    // would be carried along, repaints the whole grid.
    auto shift = [](const TxAxisInfo& a, int from, int to) -> std::int64_t {
        std::int64_t d = 0;
        for (int i = std::min(from, to); i < std::max(from, to) && d <= a.gridExtent; ++i)
            d += a.pitch(i);
        return from < to ? -d : d;
    };
    const std::int64_t dx = shift(oldHorz, old.x, aLeft);
    const std::int64_t dy = shift(oldVert, old.y, aTop);
    const int w = oldHorz.gridExtent - oldHorz.fixedBoundary;
    const int h = oldVert.gridExtent - oldVert.fixedBoundary;
    const bool far = std::abs(dx) >= w || std::abs(dy) >= h;
    // A move on both axes, or any drag in progress (its XOR mark would be carried along), repaints
    // everything.
    if (far || m_state.mode != TxGridState::Mode::Normal || (dx != 0 && dy != 0)) {
        invalidateGrid();
    } else if (dx != 0) {
        viewport()->scroll(static_cast<int>(dx), 0,
                           QRect(oldHorz.fixedBoundary, 0, w, viewport()->height()));
    } else if (dy != 0) {
        viewport()->scroll(0, static_cast<int>(dy),
                           QRect(0, oldVert.fixedBoundary, viewport()->width(), h));
    }
    // The bars and the editor's position follow every move of the view.
    updateScrollRange();
    topLeftChanged();
}

// ---- per-line moves ----

void TxCustomGrid::moveColumn(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex)
        return;
    // Unchecked indices would move entries outside the arrays.
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= colCount() || toIndex >= colCount())
        throw EInvalidGridOperation(kGridIndexOutOfRange);
    // The data moves first; then the current cell, the anchor and any edited column are remapped
    // through shiftedIndex, so that refreshEditor below compares remapped coordinates.
    m_state.moveColumnData(fromIndex, toIndex);
    m_state.current.x = TxGridState::shiftedIndex(m_state.current.x, fromIndex, toIndex);
    m_state.anchor.x = TxGridState::shiftedIndex(m_state.anchor.x, fromIndex, toIndex);
    if (m_state.editedCol >= 0)
        m_state.editedCol = TxGridState::shiftedIndex(m_state.editedCol, fromIndex, toIndex);
    // Every row of the columns between the two indices is repainted, fixed rows included.
    invalidateGridRect({std::min(fromIndex, toIndex), 0, std::max(fromIndex, toIndex), rowCount() - 1});
    columnMoved(fromIndex, toIndex);
    // Only per-column widths travel with a column; with all columns at the default width nothing
    // changes size.
    if (!m_state.colWidths.empty())
        colWidthsChanged();
    refreshEditor();
}

void TxCustomGrid::moveRow(int fromIndex, int toIndex)
{
    if (fromIndex == toIndex)
        return;
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= rowCount() || toIndex >= rowCount())
        throw EInvalidGridOperation(kGridIndexOutOfRange);
    m_state.moveRowData(fromIndex, toIndex);
    m_state.current.y = TxGridState::shiftedIndex(m_state.current.y, fromIndex, toIndex);
    m_state.anchor.y = TxGridState::shiftedIndex(m_state.anchor.y, fromIndex, toIndex);
    if (m_state.editedRow >= 0)
        m_state.editedRow = TxGridState::shiftedIndex(m_state.editedRow, fromIndex, toIndex);
    // Repainted here too, as columns are: a draw grid has no string grid to repaint for it.
    invalidateGridRect({0, std::min(fromIndex, toIndex), colCount() - 1, std::max(fromIndex, toIndex)});
    rowMoved(fromIndex, toIndex);
    if (!m_state.rowHeights.empty())
        rowHeightsChanged();
    refreshEditor();
}

void TxCustomGrid::removeRow(int aRow)
{
    // The row travels to the end and the last row is dropped. With a single row, setRowCount keeps
    // it, since the count never goes below 1.
    moveRow(aRow, rowCount() - 1);
    setRowCount(rowCount() - 1);
}

void TxCustomGrid::removeColumn(int aCol)
{
    moveColumn(aCol, colCount() - 1);
    setColCount(colCount() - 1);
}

// ---- editing cycle ----

void TxCustomGrid::setEditorMode(bool value)
{
    if (!value) {
        hideEditor();
        return;
    }
    // Unlike a load, which selects all the text, this leaves the caret with nothing selected.
    showEditor();
    if (m_editor)
        m_editor->deselect();
}

void TxCustomGrid::showEditor()
{
    // The flag is set first; refreshEditor may still refuse to show the editor through
    // canEditShow.
    m_state.editorMode = true;
    refreshEditor();
}

void TxCustomGrid::hideEditor()
{
    // Turning the mode off commits any edit in progress through finishEdit.
    m_state.editorMode = false;
    finishEdit();
}

void TxCustomGrid::showEditorWithChar(const QString& ch)
{
    showEditor();
    // Only an editor that holds a cell takes the character; a refused editor stays empty.
    if (m_editor && m_state.editedCol >= 0 && m_editor->isVisible())
        m_editor->typeChar(ch);
}

// True only when this call created the editor. The editor comes from the virtual createCellEditor,
// is parented to the viewport and stays hidden until refreshEditor places it.
bool TxCustomGrid::ensureEditor()
{
    if (m_editor)
        return false;
    m_editor = createCellEditor();
    m_editor->setGrid(this);
    m_editor->setParent(viewport());
    m_editor->setVisible(false);
    return true;
}

void TxCustomGrid::setEditedCell(int aCol, int aRow)
{
    m_state.editedCol = aCol;
    m_state.editedRow = aRow;
}

void TxCustomGrid::loadEditor()
{
    // The edited cell is recorded first, so that any later commit writes back to this cell even
    // when the current cell has moved since.
    setEditedCell(col(), row());
    m_editor->setFormat(QString::fromStdString(colFormatStr(col()).str()));
    m_editor->updateContents();
    // maxTextLength of -1 marks a cell as read-only; canEditModify returns this flag.
    m_state.editModifiable = m_editor->maxTextLength() != -1;
    // doEnter records the loaded text for Esc and clears the modified mark; selectAll then lets
    // the first typed character replace the whole text.
    m_editor->doEnter();
    m_editor->selectAll();
}

void TxCustomGrid::refreshEditor()
{
    // Three cases: a new editor loads, an editor on another cell commits that cell and loads this
    // one, and an editor already on this cell is only placed again.
    if (!canEditShow())
        return;
    if (ensureEditor()) {
        loadEditor();
    } else if (col() != m_state.editedCol || row() != m_state.editedRow) {
        finishEdit();
        loadEditor();
    }
    // Checked again because the commit and the load run owner hooks that may change the options or
    // the focus.
    if (canEditShow())
        m_editor->move(cellRect(col(), row()));
}

void TxCustomGrid::reloadEditor()
{
    // Clearing the edited cell makes refreshEditor load again even on the same cell; finishEdit
    // then returns early, so nothing is written back.
    setEditedCell(-1, -1);
    refreshEditor();
}

void TxCustomGrid::finishEdit()
{
    // m_inEditCycle blocks a second commit started from inside this one, for example by a focus
    // change or an owner hook.
    if (m_state.editedCol < 0 || m_state.editedRow < 0 || !m_editor || m_inEditCycle)
        return;
    const int aCol = m_state.editedCol;
    const int aRow = m_state.editedRow;
    const QScopedValueRollback<bool> inCycle(m_inEditCycle, true);
    // Whatever the commit or the owner does, the editor ends up empty-handed and hidden.
    const auto done = qScopeGuard([this] {
        setEditedCell(-1, -1);
        m_editor->hide();
    });
    // The editor's text is committed first; doSetData then gets the saved coordinates, which the
    // scope guard clears only after it returns.
    commitEditorText();
    doSetData(aCol, aRow);
}

bool TxCustomGrid::cancelEdit()
{
    // False when no visible editor holds a cell; keyDown then lets the Esc go on. With
    // always-show-editor the text is reset but the editor stays on the cell.
    if (m_state.editedCol < 0 || m_state.editedRow < 0 || !m_editor || !m_editor->isVisible() || m_inEditCycle)
        return false;
    // The old text goes back into the cell as every change does, raw through storeEditorText.
    m_editor->resetText();
    if (m_state.options.contains(xgoAlwaysShowEditor))
        return true;
    m_state.editorMode = false;
    setEditedCell(-1, -1);
    m_editor->hide();
    // As after Enter: the cell is selected again, so an owner puts back what the editor hid.
    selectCell(col(), row());
    return true;
}

void TxCustomGrid::commitEditorText()
{
    // The format is taken from the edited column again, so the check uses that column's current
    // format.
    m_editor->setFormat(QString::fromStdString(colFormatStr(m_state.editedCol).str()));
    // validateEdit rewrites the text in the format, or keeps the focus and beeps on a correction;
    // the text is stored either way.
    m_editor->validateEdit();
    storeEditorText();
}

void TxCustomGrid::storeEditorText()
{
    if (m_editor && m_state.editedCol != -1 && m_state.editedRow != -1)
        setEditText(m_state.editedCol, m_state.editedRow, m_editor->text().toStdString());
}

bool TxCustomGrid::canEditShow()
{
    const TxGridOptions o = m_state.options;
    // The editor shows only in editing mode without row selection, and only while the grid holds
    // the focus, unless always-show-editor is set.
    return o.contains(xgoEditing) && !o.contains(xgoRowSelect) && m_state.editorMode
           && (o.contains(xgoAlwaysShowEditor) || isActiveControl());
}

TxInplaceEdit* TxCustomGrid::createCellEditor()
{
    return new TxInplaceEdit(viewport());
}

bool TxCustomGrid::isActiveControl() const
{
    // The focus counts as the grid's while it lies on the grid itself or on any of its children,
    // the editor included.
    const QWidget* focus = window()->focusWidget();
    return focusWithin(focus);
}

bool TxCustomGrid::focusWithin(const QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

// ---- overridable defaults ----

void TxCustomGrid::drawCell(QPainter&, int, int, const QRect&, TxGridDrawState) {}
// The defaults accept every move and every drag, draw nothing, store nothing and report empty cell
// text, until a subclass overrides them.
bool TxCustomGrid::selectCell(int, int) { return true; }
void TxCustomGrid::doSetData(int, int) {}
bool TxCustomGrid::canEditAcceptKey(const QString&) { return true; }
bool TxCustomGrid::canGridAcceptKey(int, Qt::KeyboardModifiers) { return true; }
// Reflects what loadEditor read from the editor's maximum text length.
bool TxCustomGrid::canEditModify() { return m_state.editModifiable; }
std::string TxCustomGrid::getEditText(int, int) { return {}; }
void TxCustomGrid::setEditText(int, int, const std::string&) {}
int TxCustomGrid::getEditLimit() { return 0; }
void TxCustomGrid::columnMoved(int, int) {}
void TxCustomGrid::rowMoved(int, int) {}
void TxCustomGrid::sizeChanged(int, int) {}
bool TxCustomGrid::beginColumnDrag(int&, int&, const QPoint&) { return true; }
bool TxCustomGrid::checkColumnDrag(int&, int&, const QPoint&) { return true; }
bool TxCustomGrid::endColumnDrag(int&, int&, const QPoint&) { return true; }
bool TxCustomGrid::beginRowDrag(int&, int&, const QPoint&) { return true; }
bool TxCustomGrid::checkRowDrag(int&, int&, const QPoint&) { return true; }
bool TxCustomGrid::endRowDrag(int&, int&, const QPoint&) { return true; }

void TxCustomGrid::topLeftChanged()
{
    // Keeps an open editor over its cell after the view scrolls or the lines move.
    if (m_state.editorMode && m_editor)
        m_editor->updateLoc(cellRect(col(), row()));
}

void TxCustomGrid::colWidthsChanged()
{
    updateScrollRange();
    refreshEditor();
    // Column width changes reach onColWidthsChanged; row height changes notify no handler.
    if (onColWidthsChanged)
        onColWidthsChanged(this);
}

void TxCustomGrid::rowHeightsChanged()
{
    updateScrollRange();
    refreshEditor();
}

void TxCustomGrid::click()
{
    if (onClick)
        onClick(this);
}

void TxCustomGrid::doubleClickAt(int x, int y)
{
    // onDblClick fires first. The editor then opens only when the second press lies on the current
    // scrollable cell and editing is on.
    dblClick();
    // The first press made the cell current; the second edits it, as in any table.
    const TxGridCoord cell = mouseCoord(x, y);
    if (m_state.options.contains(xgoEditing) && cell == m_state.current && cell.x >= m_state.fixedCols
        && cell.y >= m_state.fixedRows)
        showEditor();
}

void TxCustomGrid::dblClick()
{
    if (onDblClick)
        onDblClick(this);
}

void TxCustomGrid::doEnter()
{
    if (onEnter)
        onEnter(this);
}

void TxCustomGrid::doExit()
{
    if (onExit)
        onExit(this);
    // Leaving the grid closes and commits the editor unless it is always shown.
    if (!m_state.options.contains(xgoAlwaysShowEditor))
        hideEditor();
}

// ---- geometry ----

QRect TxCustomGrid::cellRect(int aCol, int aRow) const
{
    return gridRectToClient({aCol, aRow, aCol, aRow});
}

QRect TxCustomGrid::gridRectToClient(const TxGridRect& r) const
{
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // An empty rectangle when any part of the range is not shown on either axis.
    if (!horzAxis().span(r.left, r.right, x1, x2) || !vertAxis().span(r.top, r.bottom, y1, y2))
        return {};
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

TxGridCoord TxCustomGrid::mouseCoord(int x, int y) const
{
    // A miss on either axis gives (-1, -1) for both coordinates.
    TxGridCoord c{horzAxis().lineAt(x), vertAxis().lineAt(y)};
    if (c.x < 0 || c.y < 0)
        c = {-1, -1};
    return c;
}

void TxCustomGrid::mouseToCell(int x, int y, int& aCol, int& aRow) const
{
    const TxGridCoord c = mouseCoord(x, y);
    aCol = c.x;
    aRow = c.y;
}

TxGridState::Mode TxCustomGrid::calcSizingState(int x, int y, int& index, int& sizingPos, int& sizingOfs)
{
    // sizingHit decides whether the point lies on a boundary that can be sized and fills the index
    // and the positions that startSizing keeps.
    return m_state.sizingHit(x, y, horzAxis(), vertAxis(), index, sizingPos, sizingOfs);
}

// ---- repainting ----

void TxCustomGrid::invalidateGrid()
{
    viewport()->update();
}

void TxCustomGrid::invalidateCell(int aCol, int aRow)
{
    invalidateGridRect({aCol, aRow, aCol, aRow});
}

void TxCustomGrid::invalidateGridRect(const TxGridRect& r)
{
    // A range outside the view gives an empty rectangle, so nothing is repainted.
    const QRect rect = gridRectToClient(r);
    if (!rect.isEmpty()) {
        // The grid lines after the cells belong to them (a focus or highlight change).
        const int lw = std::max(m_state.colLineWidth(), m_state.rowLineWidth());
        viewport()->update(rect.adjusted(0, 0, lw, lw));
    }
}

void TxCustomGrid::invalidateSelectionChange(const TxGridRect& oldSel, TxGridCoord oldCur)
{
    // Only the parts that changed state, the old selection minus the new and the new minus the
    // old, are repainted.
    const TxGridRect newSel = selection();
    std::vector<TxGridRect> parts;
    subtract(oldSel, newSel, parts);
    subtract(newSel, oldSel, parts);
    for (const TxGridRect& r : parts)
        invalidateGridRect(r);
    invalidateCell(oldCur.x, oldCur.y);
    invalidateCell(col(), row());
}

// ---- scroll bars ----

void TxCustomGrid::updateScrollRange()
{
    // moveTopLeft calls this again; the flag stops the nested call until the clamped position is
    // known.
    if (m_settingScrollBars)
        return;
    const QScopedValueRollback<bool> setting(m_settingScrollBars, true);

    const TxAxisInfo horz = horzAxis();
    const TxAxisInfo vert = vertAxis();
    // The first visible cell never lies beyond the last position that fills the view.
    TxGridCoord tl = m_state.topLeft;
    tl.x = std::clamp(tl.x, m_state.fixedCols, std::max(m_state.fixedCols, horz.maxFirstCell()));
    tl.y = std::clamp(tl.y, m_state.fixedRows, std::max(m_state.fixedRows, vert.maxFirstCell()));

    QScrollBar* hb = horizontalScrollBar();
    // A lone non-fixed column scrolls by pixels. For example, an 800-pixel column in a 300-pixel
    // view gives a range of 0 to 500, a page of 300 and a step of one digit's width.
    if (m_state.colCount == 1 && m_state.fixedCols == 0) {
        // One column scrolls by pixels.
        const int room = std::max(0, m_state.colWidth(0) - viewport()->width());
        m_state.colOffset = std::clamp(m_state.colOffset, 0, room);
        hb->setRange(0, room);
        hb->setPageStep(std::max(1, viewport()->width()));
        hb->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))));
        hb->setValue(m_state.colOffset);
    } else {
        // Every other layout scrolls by whole lines; the pixel offset goes back to 0 and the bar's
        // range is empty when nothing can scroll.
        m_state.colOffset = 0;
        const int maxFirst = horz.maxFirstCell();
        const bool any = maxFirst > m_state.fixedCols;
        hb->setRange(0, any ? kScrollMax : 0);
        hb->setPageStep(any ? thumbPage(horz.pageSize(), maxFirst - m_state.fixedCols) : 1);
        hb->setValue(TxGridState::scrollPosOf(tl.x, m_state.fixedCols, maxFirst));
    }
    QScrollBar* vb = verticalScrollBar();
    const int maxTop = vert.maxFirstCell();
    const bool anyRows = maxTop > m_state.fixedRows;
    vb->setRange(0, anyRows ? kScrollMax : 0);
    vb->setPageStep(anyRows ? thumbPage(vert.pageSize(), maxTop - m_state.fixedRows) : 1);
    vb->setValue(TxGridState::scrollPosOf(tl.y, m_state.fixedRows, maxTop));

    if (!(tl == m_state.topLeft)) {
        // The nested call then finds the clamped position equal and stops.
        m_settingScrollBars = false;   // moving the view sets the bars again: let it through
        moveTopLeft(tl.x, tl.y);
    }
}

void TxCustomGrid::scrollBarAction(Qt::Orientation o, int action)
{
    const bool horizontal = o == Qt::Horizontal;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    // The pixel-scrolled single column goes its own way.
    if (horizontal && m_state.colCount == 1 && m_state.fixedCols == 0) {
        scrollColOffset(action);
        return;
    }
    const TxAxisInfo a = horizontal ? horzAxis() : vertAxis();
    const int first = a.firstCell;
    const int maxFirst = std::max(a.fixedCount, a.maxFirstCell());
    int target = first;
    switch (action) {
    // Lines of zero extent do not count as a step. For example, from first cell 4 with column 5 at
    // zero width, one step lands on 6.
    case QAbstractSlider::SliderSingleStepAdd:
        // Lines of zero extent are stepped over.
        do
            ++target;
        while (target < maxFirst && a.extent(target) <= 0);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        do
            --target;
        while (target > a.fixedCount && a.extent(target) <= 0);
        break;
    // The sum is widened so that a huge page cannot overflow before the clamp.
    case QAbstractSlider::SliderPageStepAdd: target = std::min<std::int64_t>(std::int64_t{target} + a.pageSize(), maxFirst); break;
    case QAbstractSlider::SliderPageStepSub: target = std::max(target - a.pageSize(), a.fixedCount); break;
    case QAbstractSlider::SliderToMinimum: target = a.fixedCount; break;
    case QAbstractSlider::SliderToMaximum: target = maxFirst; break;
    case QAbstractSlider::SliderMove:
        // A dragged thumb scrolls only with xgoThumbTracking; the wheel over the bar always.
        if (bar->isSliderDown() && !m_state.options.contains(xgoThumbTracking))
            return;
        target = TxGridState::firstOfScrollPos(bar->sliderPosition(), a.fixedCount, maxFirst);
        break;
    case -1:   // the thumb was let go
        target = TxGridState::firstOfScrollPos(bar->sliderPosition(), a.fixedCount, maxFirst);
        break;
    default: return;
    }
    target = std::clamp(target, a.fixedCount, maxFirst);
    if (horizontal)
        moveTopLeft(target, topRow());
    else
        moveTopLeft(leftCol(), target);
    // The thumb snaps to the position of the whole line that was reached.
    bar->setSliderPosition(TxGridState::scrollPosOf(target, a.fixedCount, maxFirst));
}

// The pixel counterpart of scrollBarAction: each action becomes a new offset, clamped to the bar's
// range.
void TxCustomGrid::scrollColOffset(int action)
{
    QScrollBar* bar = horizontalScrollBar();
    int value = m_state.colOffset;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: value += bar->singleStep(); break;
    case QAbstractSlider::SliderSingleStepSub: value -= bar->singleStep(); break;
    case QAbstractSlider::SliderPageStepAdd: value += bar->pageStep(); break;
    case QAbstractSlider::SliderPageStepSub: value -= bar->pageStep(); break;
    case QAbstractSlider::SliderToMinimum: value = 0; break;
    case QAbstractSlider::SliderToMaximum: value = bar->maximum(); break;
    case QAbstractSlider::SliderMove:
        if (bar->isSliderDown() && !m_state.options.contains(xgoThumbTracking))
            return;
        value = bar->sliderPosition();
        break;
    case -1: value = bar->sliderPosition(); break;
    default: return;
    }
    setColOffset(std::clamp(value, 0, bar->maximum()));
    bar->setSliderPosition(m_state.colOffset);
}

void TxCustomGrid::setColOffset(int value)
{
    // D is the shift of the contents. For example, offset 100 to 150 gives -50, moving the
    // contents 50 pixels left. A drag in progress, or a jump of a full view width or more,
    // repaints everything instead.
    const int d = m_state.colOffset - value;
    if (d == 0)
        return;
    m_state.colOffset = value;
    if (m_state.mode == TxGridState::Mode::Normal && std::abs(d) < viewport()->width())
        viewport()->scroll(d, 0);
    else
        invalidateGrid();
    topLeftChanged();
}

void TxCustomGrid::scrollContentsBy(int, int)
{
    // The grid moves its contents itself (moveTopLeft, setColOffset).
}

// ---- keys ----

void TxCustomGrid::keyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The owner's handler runs first and may set Key to 0 to swallow it. Every later step that
    // acts on the key also sets it to 0, telling keyPressEvent it was used.
    if (onKeyDown)
        onKeyDown(this, key, shift);
    if (key == 0)
        return;
    if (!canGridAcceptKey(key, shift)) {
        key = 0;
        return;
    }
    // Esc goes first to a visible editor, which takes the old text back.
    if (key == Qt::Key_Escape && cancelEdit()) {
        key = 0;
        return;
    }
    if (clipboardKey(key, shift)) {
        key = 0;
        return;
    }
    const bool tabKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // Without xgoTabs, Tab and Backtab are left alone.
    if (tabKey && !m_state.options.contains(xgoTabs))
        return;
    performKey(m_state.keyIntent(key, shift & Qt::ControlModifier, shift & Qt::ShiftModifier,
                                 shift & Qt::AltModifier),
               shift);
}

bool TxCustomGrid::clipboardKey(int key, Qt::KeyboardModifiers shift)
{
    // The pressed key is matched against the platform's standard bindings, so every binding of
    // Copy or Paste counts.
    const QKeySequence pressed(QKeyCombination(shift, static_cast<Qt::Key>(key)));
    const auto is = [&](QKeySequence::StandardKey k) { return QKeySequence::keyBindings(k).contains(pressed); };
    // Copy and Paste act only on a scrollable current cell.
    const bool scrollable = col() >= fixedCols() && row() >= fixedRows();
    if (!scrollable || (!is(QKeySequence::Copy) && !is(QKeySequence::Paste)))
        return false;
    // Copy takes the cell's text from getEditText, the same text the editor would load.
    if (is(QKeySequence::Copy)) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(QString::fromStdString(getEditText(col(), row())));
        return true;
    }
    // Paste opens the editor as typing does, and the pasted text takes the whole cell's place
    // through the format's filter; Enter or leaving the cell commits it.
    if (!m_state.options.contains(xgoEditing))
        return false;
    showEditor();
    if (m_editor && m_state.editedCol >= 0 && m_editor->isVisible()) {
        m_editor->selectAll();
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            m_editor->pasteText(clipboard->text());
    }
    return true;
}

void TxCustomGrid::performKey(TxKeyIntent intent, Qt::KeyboardModifiers shift)
{
    if (intent == TxKeyIntent::None)
        return;
    if (intent == TxKeyIntent::ShowEditor) {
        setEditorMode(true);
        return;
    }
    // keyMove works out both the new view and the new current cell. The view moves first, so that
    // focusCell's scrollIntoView starts from it. A Shift move keeps the anchor.
    const TxKeyMove m = m_state.keyMove(intent, shift & Qt::ShiftModifier, horzAxis(), vertAxis());
    if (!(m.topLeft == m_state.topLeft))
        moveTopLeft(m.topLeft.x, m.topLeft.y);
    if (!(m.current == m_state.current))
        focusCell(m.current.x, m.current.y, !m.shift);
}

void TxCustomGrid::keyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (onKeyUp)
        onKeyUp(this, key, shift);
}

void TxCustomGrid::keyPress(QString& key)
{
    if (onKeyPress)
        onKeyPress(this, key);
    // Enter is the grid's only while it edits; otherwise it is a dialog's default button's.
    const bool editing = m_state.options.contains(xgoEditing) || m_state.editorMode;
    if (key == QLatin1String("\r") && editing && !m_state.options.contains(xgoAlwaysShowEditor)) {
        // A second Enter commits, closes the editor and selects the cell again; the first opens
        // the editor. Clearing Key tells keyPressEvent it was used.
        if (m_state.editorMode) {
            hideEditor();
            selectCell(col(), row());
        } else {
            showEditor();
        }
        key.clear();
    }
}

void TxCustomGrid::keyPressEvent(QKeyEvent* e)
{
    guarded([&] {
        int key = e->key();
        // The intent is read before keyDown, which may set the key to 0. A navigation key counts
        // as handled even when no move followed.
        const TxKeyIntent intent = m_state.keyIntent(key, e->modifiers() & Qt::ControlModifier,
                                                     e->modifiers() & Qt::ShiftModifier,
                                                     e->modifiers() & Qt::AltModifier);
        keyDown(key, e->modifiers());
        bool handled = key == 0 || intent != TxKeyIntent::None;
        if (key != 0) {
            QString text = typedText(e);
            const bool typed = !text.isEmpty();
            if (typed)
                keyPress(text);
            // A character that keyPress cleared was used there.
            if (typed && text.isEmpty()) {
                handled = true;
            } else if (!text.isEmpty() && m_state.options.contains(xgoEditing)
                       && (text == QLatin1String("\b") || text.at(0).unicode() >= 0x20)) {
                showEditorWithChar(text);
                handled = true;
            }
        }
        e->setAccepted(handled);
    });
}

void TxCustomGrid::keyReleaseEvent(QKeyEvent* e)
{
    guarded([&] {
        int key = e->key();
        keyUp(key, e->modifiers());
    });
}

bool TxCustomGrid::focusNextPrevChild(bool next)
{
    // With xgoTabs, Tab moves between cells instead of between controls.
    const TxGridOptions o = m_state.options;
    // Returning false keeps Tab in the grid, so keyPressEvent receives it and moves between cells.
    if (o.contains(xgoTabs) && !o.contains(xgoRowSelect))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool TxCustomGrid::event(QEvent* e)
{
    // Accepting a shortcut override makes Qt deliver the key to keyPressEvent instead of firing a
    // matching shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        // The grid claims its navigation keys, and with xgoEditing Enter and typed characters,
        // before any shortcut sees them.
        const auto* k = static_cast<QKeyEvent*>(e);
        const TxGridOptions o = m_state.options;
        const bool editing = o.contains(xgoEditing) && !o.contains(xgoRowSelect);
        switch (k->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
            e->accept();
            return true;
        case Qt::Key_Return: case Qt::Key_Enter:
            if (o.contains(xgoEditing)) {
                e->accept();
                return true;
            }
            break;
        default:
            // A cell's own Copy and Paste, before a window action with the same keys.
            if (k->matches(QKeySequence::Copy) || (editing && k->matches(QKeySequence::Paste))) {
                e->accept();
                return true;
            }
            // With editing on, every plain typed key is claimed except Esc and Tab, which must
            // still reach dialogs and focus movement.
            if (editing && isPlainTyping(k) && k->key() != Qt::Key_Escape
                && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
                e->accept();
                return true;
            }
            break;
        }
    }
    return QAbstractScrollArea::event(e);
}

// ---- mouse ----

void TxCustomGrid::mousePressEvent(QMouseEvent* e)
{
    guarded([&] {
        const QPoint p = e->position().toPoint();
        m_lastMouse = p;
        // The point is saved before mouseDown for the drag timer, which reads the last position
        // seen.
        mouseDown(e->button(), e->modifiers(), false, p.x(), p.y());
    });
    // Written after the press, so that the press which first creates the editor counts too.
    if (m_editor && e->button() == Qt::LeftButton)
        m_editor->setClickTime(e->timestamp());
    e->accept();
}

void TxCustomGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    guarded([&] {
        const QPoint p = e->position().toPoint();
        m_lastMouse = p;
        mouseDown(e->button(), e->modifiers(), true, p.x(), p.y());
    });
    e->accept();
}

void TxCustomGrid::mouseMoveEvent(QMouseEvent* e)
{
    guarded([&] {
        const QPoint p = e->position().toPoint();
        m_lastMouse = p;
        // A drag whose release went elsewhere has lost the mouse.
        if (m_state.mode != TxGridState::Mode::Normal && e->buttons() == Qt::NoButton)
            cancelDrag();
        mouseMove(e->modifiers(), p.x(), p.y());
    });
}

void TxCustomGrid::mouseReleaseEvent(QMouseEvent* e)
{
    guarded([&] {
        const QPoint p = e->position().toPoint();
        m_lastMouse = p;
        mouseUp(e->button(), e->modifiers(), p.x(), p.y());
    });
}

void TxCustomGrid::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick, int x,
                             int y)
{
    // An open edit is committed before the press does anything else.
    finishEdit();
    if (!hasFocus() && !focusWithin(QApplication::focusWidget()) && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    // A grid that could not take the focus cancels any drag and ignores the press.
    if (!isActiveControl()) {
        cancelDrag();
        return;
    }
    if (button == Qt::LeftButton && doubleClick)
        doubleClickAt(x, y);
    else if (button == Qt::LeftButton && !leftPress(shift, x, y))
        return;   // sizing started: the reselect flag keeps its value
    try {
        if (onMouseDown)
            onMouseDown(this, button, shift, x, y);
    } catch (...) {
        // A failing OnMouseDown handler is swallowed here; a drawn drop line is taken down first.
        if (m_state.mode == TxGridState::Mode::RowMoving || m_state.mode == TxGridState::Mode::ColMoving)
            cancelDrag();
    }
    g_forceCellReselect = false;
}

bool TxCustomGrid::leftPress(Qt::KeyboardModifiers shift, int x, int y)
{
    using Mode = TxGridState::Mode;
    int index = -1, pos = -1, ofs = 0;
    // Line boundaries come first: a press on one starts sizing, whatever cell lies under it.
    const Mode sizing = calcSizingState(x, y, index, pos, ofs);
    if (sizing != Mode::Normal) {
        startSizing(sizing, index, pos, ofs);
        return false;
    }
    const TxGridCoord cell = mouseCoord(x, y);
    const bool scrollable = cell.x >= m_state.fixedCols && cell.y >= m_state.fixedRows;
    const TxGridOptions o = m_state.options;
    // In an editing grid, a press on the current cell opens the editor, unless reselect is forced;
    // any other cell becomes current and gets the editor. onClick fires in both cases.
    if (scrollable && o.contains(xgoEditing)) {
        if (cell == m_state.current && !g_forceCellReselect) {
            showEditor();
        } else {
            moveCurrent(cell.x, cell.y, true, true);
            refreshEditor();
        }
        click();
    } else if (scrollable) {
        m_state.mode = Mode::Selecting;
        m_dragTimer.start(kDragTimerMs, this);
        if (shift & Qt::ShiftModifier)
            extendSelection(cell.x, cell.y);
        else
            moveCurrent(cell.x, cell.y, true, true);
    } else if (o.contains(xgoRowMoving) && cell.x >= 0 && cell.x < m_state.fixedCols && cell.y >= m_state.fixedRows) {
        startMoving(Mode::RowMoving, cell.y, QPoint(x, y));
    } else if (o.contains(xgoColMoving) && cell.y >= 0 && cell.y < m_state.fixedRows && cell.x >= m_state.fixedCols) {
        startMoving(Mode::ColMoving, cell.x, QPoint(x, y));
    }
    return true;
}

void TxCustomGrid::startSizing(TxGridState::Mode mode, int index, int pos, int ofs)
{
    m_state.mode = mode;
    m_state.sizingIndex = index;
    m_state.sizingPos = pos;
    m_state.sizingOfs = ofs;
    invalidateDragMark();
}

void TxCustomGrid::startMoving(TxGridState::Mode mode, int index, const QPoint& pt)
{
    int origin = index, destination = index;
    // The begin hook may change the origin and the first destination, or refuse the drag.
    const bool ok = mode == TxGridState::Mode::ColMoving ? beginColumnDrag(origin, destination, pt)
                                                         : beginRowDrag(origin, destination, pt);
    if (!ok)
        return;
    m_state.mode = mode;
    m_state.moveIndex = origin;
    m_state.movePos = destination;
    invalidateDragMark();
    m_dragTimer.start(kDragTimerMs, this);
}

void TxCustomGrid::mouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    using Mode = TxGridState::Mode;
    switch (m_state.mode) {
    case Mode::Selecting: {
        const TxGridCoord cell = mouseCoord(x, y);
        const TxAxisInfo horz = horzAxis();
        const TxAxisInfo vert = vertAxis();
        // The anchor follows the pointer only as far as one line past the last fully shown one;
        // beyond that the drag timer scrolls.
        if (cell.x >= m_state.fixedCols && cell.y >= m_state.fixedRows && cell.x <= horz.lastFullVisible + 1
            && cell.y <= vert.lastFullVisible + 1 && !(cell == m_state.anchor))
            extendSelection(cell.x, cell.y);
        break;
    }
    case Mode::ColSizing:
    case Mode::RowSizing:
        // The old mark is repainted before the position changes and the new one after, so that the
        // XOR line never leaves a trace.
        invalidateDragMark();
        m_state.sizingPos = (m_state.mode == Mode::ColSizing ? x : y) + m_state.sizingOfs;
        invalidateDragMark();
        break;
    case Mode::ColMoving:
    case Mode::RowMoving: moveDropTo(QPoint(x, y), false); break;
    case Mode::Normal: updateCursor(QPoint(x, y)); break;
    }
    if (onMouseMove)
        onMouseMove(this, shift, x, y);
}

void TxCustomGrid::moveDropTo(const QPoint& pt, bool stepAtEdge)
{
    const bool cols = m_state.mode == TxGridState::Mode::ColMoving;
    const TxAxisInfo a = cols ? horzAxis() : vertAxis();
    const int n = cols ? pt.x() : pt.y();
    int target = m_state.movePos;
    // Before the fixed boundary, the target is the first line shown; on a timer tick it steps one
    // line back and scrolls that line into view.
    if (n < a.fixedBoundary) {
        // Before the first scrollable line: the first one shown; the timer steps one line
        // further back each tick, scrolling it into view.
        target = a.firstCell;
        if (stepAtEdge && a.firstCell > a.fixedCount) {
            target = a.firstCell - 1;
            cols ? moveTopLeft(target, topRow()) : moveTopLeft(leftCol(), target);
        }
    } else if (n >= a.fullVisBoundary) {
        // Past the last fully shown line: the last line shown, and with the timer one more.
        const int shown = a.lineAt(std::min(n, a.gridBoundary - 1));
        target = shown >= a.fixedCount ? shown : a.lastFullVisible;
        if (stepAtEdge && target < a.count - 1) {
            ++target;
            if (target > a.lastFullVisible && a.firstCell < a.maxFirstCell())
                cols ? moveTopLeft(a.firstCell + 1, topRow()) : moveTopLeft(leftCol(), a.firstCell + 1);
        }
    } else {
        const int hit = a.lineAt(n);
        if (hit >= a.fixedCount)
            target = hit;
    }
    if (target == m_state.movePos)
        return;
    int origin = m_state.moveIndex, destination = target;
    // The check hook may change the destination. A refused one, or one outside the scrollable
    // lines, leaves the mark where it was.
    const bool ok = cols ? checkColumnDrag(origin, destination, pt) : checkRowDrag(origin, destination, pt);
    if (!ok || destination < a.fixedCount || destination >= a.count)
        return;
    invalidateDragMark();
    m_state.movePos = destination;
    invalidateDragMark();
}

void TxCustomGrid::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    using Mode = TxGridState::Mode;
    // Whatever happens below, the grid is back in its normal state afterwards.
    const auto backToNormal = qScopeGuard([this] { m_state.mode = TxGridState::Mode::Normal; });
    switch (m_state.mode) {
    case Mode::Selecting:
        // The last move extends the selection to the release point before the editor and onClick
        // follow.
        mouseMove(shift, x, y);
        m_dragTimer.stop();
        refreshEditor();
        click();
        break;
    case Mode::ColSizing:
    case Mode::RowSizing: endSizing(x, y); break;
    case Mode::ColMoving:
    case Mode::RowMoving: endMoving(QPoint(x, y)); break;
    case Mode::Normal: refreshEditor(); break;
    }
    m_state.mode = Mode::Normal;
    if (onMouseUp)
        onMouseUp(this, button, shift, x, y);
}

void TxCustomGrid::endSizing(int x, int y)
{
    const bool cols = m_state.mode == TxGridState::Mode::ColSizing;
    invalidateDragMark();
    const int index = m_state.sizingIndex;
    // The new extent is the pointer plus the grab offset, minus the line's start. For example, a
    // start at 120 and a pointer at 200 with offset 0 give a width of 80.
    const int start = (cols ? horzAxis() : vertAxis()).lineStart(index);
    const int pos = (cols ? x : y) + m_state.sizingOfs;
    m_state.mode = TxGridState::Mode::Normal;
    m_state.sizingPos = -1;
    // A line dragged to 1 pixel or less keeps its extent.
    if (start != TxAxisInfo::kNotShown && pos - start > 1)
        cols ? setColWidths(index, pos - start) : setRowHeights(index, pos - start);
}

void TxCustomGrid::endMoving(const QPoint& pt)
{
    const bool cols = m_state.mode == TxGridState::Mode::ColMoving;
    invalidateDragMark();
    m_dragTimer.stop();
    int origin = m_state.moveIndex, destination = m_state.movePos;
    // The mode is back to normal before the end hook runs. The hook may change both indices or
    // refuse the move.
    m_state.mode = TxGridState::Mode::Normal;
    const bool ok = cols ? endColumnDrag(origin, destination, pt) : endRowDrag(origin, destination, pt);
    if (ok && destination != origin)
        cols ? moveColumn(origin, destination) : moveRow(origin, destination);
    refreshEditor();
}

void TxCustomGrid::cancelDrag()
{
    // Dropping a drag erases its mark, stops the timer and clears the sizing position.
    if (m_state.mode == TxGridState::Mode::Normal)
        return;
    invalidateDragMark();
    m_dragTimer.stop();
    m_state.mode = TxGridState::Mode::Normal;
    m_state.sizingPos = -1;
}

void TxCustomGrid::timerEvent(QTimerEvent* e)
{
    // Other timers go to the base class.
    if (e->timerId() != m_dragTimer.timerId())
        return QAbstractScrollArea::timerEvent(e);
    guarded([&] {
        switch (m_state.mode) {
        case TxGridState::Mode::Selecting: selectFromTimer(); break;
        case TxGridState::Mode::ColMoving:
        case TxGridState::Mode::RowMoving: moveDropTo(m_lastMouse, true); break;
        default: m_dragTimer.stop(); break;
        }
    });
}

void TxCustomGrid::selectFromTimer()
{
    const TxAxisInfo horz = horzAxis();
    const TxAxisInfo vert = vertAxis();
    const QPoint p = m_lastMouse;
    // The step is -1 while the pointer lies before the fixed boundary and +1 at or past the last
    // fully shown line, on each axis.
    const int dx = p.x() < horz.fixedBoundary ? -1 : p.x() >= horz.fullVisBoundary ? 1 : 0;
    const int dy = p.y() < vert.fixedBoundary ? -1 : p.y() >= vert.fullVisBoundary ? 1 : 0;
    if (dx != 0 || dy != 0)
        timedScroll(dx, dy);
}

void TxCustomGrid::timedScroll(int dx, int dy)
{
    TxGridCoord anchor = m_state.anchor;
    // With row selection the horizontal step starts from the current column.
    if (m_state.options.contains(xgoRowSelect))
        anchor.x = col();
    // One line per tick in each direction, never into the fixed lines or past the last line.
    anchor.x = std::clamp(anchor.x + dx, m_state.fixedCols, m_state.colCount - 1);
    anchor.y = std::clamp(anchor.y + dy, m_state.fixedRows, m_state.rowCount - 1);
    if (!(anchor == m_state.anchor))
        extendSelection(anchor.x, anchor.y);
}

void TxCustomGrid::wheelEvent(QWheelEvent* e)
{
    guarded([&] {
        const QPoint pos = e->position().toPoint();
        // N runs toward 0, one notch per pass. A negative notch moves the current row down and a
        // positive one moves it up.
        for (int n = wheelNotches(m_wheelAccumulator, e->angleDelta().y()); n != 0; n += n < 0 ? 1 : -1)
            n < 0 ? doMouseWheelDown(e->modifiers(), pos) : doMouseWheelUp(e->modifiers(), pos);
    });
    e->accept();   // the wheel counts as handled either way
}

int TxCustomGrid::wheelNotches(int& accumulator, int delta)
{
    // Fine-grained wheels send fractions of a notch; they add up to whole steps.
    accumulator += delta;
    const int notches = accumulator / kWheelStep;
    accumulator -= notches * kWheelStep;
    return notches;
}

bool TxCustomGrid::eventFilter(QObject* watched, QEvent* e)
{
    const bool horizontal = watched == horizontalScrollBar();
    if (e->type() == QEvent::Wheel && (horizontal || watched == verticalScrollBar())) {
        // QScrollBar would move its 0 .. 127 position, a jump of 1/127 of the grid whatever its
        // size: over the bar, too, the wheel scrolls by lines.
        const auto* w = static_cast<QWheelEvent*>(e);
        const QPoint d = w->angleDelta();
        // A horizontal bar with only a sideways delta uses that delta.
        const int delta = horizontal && d.y() == 0 ? d.x() : d.y();
        guarded([&] {
            const Qt::Orientation o = horizontal ? Qt::Horizontal : Qt::Vertical;
            // A notch toward the user steps forward, as the same notch does over the cells.
            for (int n = wheelNotches(m_barWheelAccumulator, delta); n != 0; n += n < 0 ? 1 : -1)
                scrollBarAction(o, n < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        });
        e->accept();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

bool TxCustomGrid::doMouseWheelDown(Qt::KeyboardModifiers shift, const QPoint& mousePos)
{
    bool handled = false;
    if (onMouseWheelDown)
        onMouseWheelDown(this, shift, mousePos, handled);
    if (!handled && row() < rowCount() - 1)
        setRow(row() + 1);
    return true;
}

bool TxCustomGrid::doMouseWheelUp(Qt::KeyboardModifiers shift, const QPoint& mousePos)
{
    bool handled = false;
    if (onMouseWheelUp)
        onMouseWheelUp(this, shift, mousePos, handled);
    // Stops at the first scrollable row, never moving into the fixed rows.
    if (!handled && row() > fixedRows())
        setRow(row() - 1);
    return true;
}

void TxCustomGrid::updateCursor(const QPoint& pt)
{
    int index = -1, pos = -1, ofs = 0;
    // The cursor shows the split shape over any boundary that could be sized.
    switch (calcSizingState(pt.x(), pt.y(), index, pos, ofs)) {
    case TxGridState::Mode::ColSizing: viewport()->setCursor(Qt::SplitHCursor); break;
    case TxGridState::Mode::RowSizing: viewport()->setCursor(Qt::SplitVCursor); break;
    default: viewport()->unsetCursor(); break;
    }
}

// ---- focus ----

void TxCustomGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    guarded([&] {
        // The selection is repainted because focus decides the focus mark and the editor's cover.
        invalidateGridRect(selection());
        const bool fromEditor = m_focusFromEditor;
        m_focusFromEditor = false;
        focusCame(e->reason());
        // Focus coming back from the grid's own editor does not load the editor again.
        if (!fromEditor)
            refreshEditor();
    });
}

void TxCustomGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    guarded([&] {
        invalidateGridRect(selection());
        QWidget* now = QApplication::focusWidget();
        // Focus passing to the grid's own editor is not a leave: the drag and the edit go on.
        if (m_editor && now == m_editor)
            return;
        cancelDrag();   // the mouse goes with the focus
        finishEdit();
        focusLeft(e->reason());
    });
}

void TxCustomGrid::focusCame(Qt::FocusReason reason)
{
    // Grid and editor count as one for entering: doEnter fires only when the focus arrives from
    // outside both.
    if (m_focusWithin)
        return;
    m_focusWithin = true;
    if (entersOrLeaves(reason))
        doEnter();
}

void TxCustomGrid::focusLeft(Qt::FocusReason reason)
{
    // Nothing happens while the focus is still on the grid or its editor.
    if (!m_focusWithin || focusWithin(QApplication::focusWidget()))
        return;
    m_focusWithin = false;
    if (entersOrLeaves(reason))
        doExit();
}

void TxCustomGrid::editorFocusChanged(bool in, Qt::FocusReason reason)
{
    if (in) {
        focusCame(reason);
        return;
    }
    QWidget* now = QApplication::focusWidget();
    // Focus from the editor to the grid itself is flagged, so the grid's focus-in does not load
    // the editor again.
    if (now == this)
        m_focusFromEditor = true;
    else
        focusLeft(reason);
}

// ---- Qt plumbing ----

void TxCustomGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    guarded([&] { updateScrollRange(); });
}

bool TxCustomGrid::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    // The axes depend on the viewport's size, so the bars are set again each time it changes.
    case QEvent::Resize: guarded([&] { updateScrollRange(); }); break;
    case QEvent::Leave:
        if (m_state.mode == TxGridState::Mode::Normal)
            viewport()->unsetCursor();
        break;
    default: break;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void TxCustomGrid::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    switch (e->type()) {
    case QEvent::FontChange:
        if (m_editor)
            m_editor->setFont(font());
        guarded([&] { updateScrollRange(); });
        invalidateGrid();
        break;
    case QEvent::PaletteChange: invalidateGrid(); break;
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
        // A window that loses activation, or a grid that is disabled, drops any drag, since its
        // release may never arrive.
        if (!isActiveWindow() || !isEnabled())
            cancelDrag();
        invalidateGrid();
        break;
    default: break;
    }
}

// ---- painting ----

QRect TxCustomGrid::dragMarkRect() const
{
    using Mode = TxGridState::Mode;
    const QRect client = viewport()->rect();
    switch (m_state.mode) {
    // A sizing mark is 3 pixels wide, centred on the position being dragged.
    case Mode::ColSizing: return QRect(m_state.sizingPos - 1, 0, 3, client.height());
    case Mode::RowSizing: return QRect(0, m_state.sizingPos - 1, client.width(), 3);
    case Mode::ColMoving:
    case Mode::RowMoving: {
        const bool cols = m_state.mode == Mode::ColMoving;
        const TxAxisInfo a = cols ? horzAxis() : vertAxis();
        int from = 0, to = 0;
        if (!a.span(m_state.movePos, m_state.movePos, from, to))
            return {};
        // The moving mark, 7 pixels wide, lies on the far edge of the destination line when the
        // move goes forward, on its near edge otherwise. For example, moving column 2 to 5 marks
        // the edge after column 5.
        const int pos = m_state.movePos > m_state.moveIndex ? to : from;
        return cols ? QRect(pos - 3, 0, 7, client.height()) : QRect(0, pos - 3, client.width(), 7);
    }
    case Mode::Normal:
    case Mode::Selecting: break;
    }
    return {};
}

void TxCustomGrid::invalidateDragMark()
{
    // Repainting the mark's rectangle redraws the cells under it; invalidateDragMark is called
    // before and after each change of the mark.
    const QRect r = dragMarkRect();
    if (!r.isEmpty())
        viewport()->update(r);
}

void TxCustomGrid::paintDragMark(QPainter& p)
{
    using Mode = TxGridState::Mode;
    const QRect r = dragMarkRect();
    if (r.isEmpty())
        return;
    const bool moving = m_state.mode == Mode::ColMoving || m_state.mode == Mode::RowMoving;
    const bool vertical = m_state.mode == Mode::ColSizing || m_state.mode == Mode::ColMoving;
    // White XOR inverts what lies under the line; dots let the cells show through.
    QPen pen(Qt::white, moving ? 5 : 1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({1, 1});
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF c = QRectF(r).center();
    if (vertical)
        p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom() + 1));
    else
        p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right() + 1, c.y()));
    p.restore();
}

void TxCustomGrid::paintLines(QPainter& p, const TxAxisInfo& horz, const TxAxisInfo& vert)
{
    const TxGridOptions o = m_state.options;
    const QColor black(Qt::black);
    const QColor colour = color();
    const QColor fixedColour = fixedColor();
    const QColor silver = colour == kSilver ? kGray : kSilver;
    // Line rectangles of one axis: the lines after lines From..To - 1, across Lo..Hi.
    auto collect = [](const TxAxisInfo& a, int from, int to, int lo, int hi, bool vertical,
                      QVector<QRect>& out) {
        if (a.lineWidth <= 0 || hi <= lo)
            return;
        // Lines come in order, so the first one past the edge ends the batch (a huge fixed
        // count costs no more than what is shown).
        for (int i = from; i < to; ++i) {
            const int start = a.lineStart(i);
            if (start == TxAxisInfo::kNotShown)
                break;
            // A negative extent counts as 0, so the line sits at the line's start.
            const std::int64_t at = std::int64_t{start} + std::max(0, a.extent(i));
            if (at >= a.gridExtent)
                break;
            const int x = static_cast<int>(at);
            out.push_back(vertical ? QRect(x, lo, a.lineWidth, hi - lo) : QRect(lo, x, hi - lo, a.lineWidth));
        }
    };
    auto draw = [&p](const QVector<QRect>& rects, const QColor& c) {
        if (rects.isEmpty())
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRects(rects);
    };
    const int lastCol = horz.shownEnd();
    const int lastRow = vert.shownEnd();
    QVector<QRect> fixedV, fixedH, gridV, gridH;
    // Fixed rows band: every shown column's line; fixed column band: the fixed columns' lines.
    collect(horz, 0, horz.fixedCount, 0, vert.gridBoundary, true, fixedV);
    collect(horz, horz.firstCell, lastCol, 0, std::min(vert.fixedBoundary, vert.gridBoundary), true, fixedV);
    collect(vert, 0, vert.fixedCount, 0, horz.gridBoundary, false, fixedH);
    collect(vert, vert.firstCell, lastRow, 0, std::min(horz.fixedBoundary, horz.gridBoundary), false, fixedH);
    collect(horz, horz.firstCell, lastCol, vert.fixedBoundary, vert.gridBoundary, true, gridV);
    collect(vert, vert.firstCell, lastRow, horz.fixedBoundary, horz.gridBoundary, false, gridH);
    // A line without its option takes the area's own colour, so it vanishes into the background.
    draw(fixedV, o.contains(xgoFixedVertLine) ? black : fixedColour);
    draw(fixedH, o.contains(xgoFixedHorzLine) ? black : fixedColour);
    draw(gridV, o.contains(xgoVertLine) ? silver : colour);
    draw(gridH, o.contains(xgoHorzLine) ? silver : colour);
}

void TxCustomGrid::paintArea(QPainter& p, const QRect& clip, int colFrom, int colTo, int rowFrom, int rowTo,
                             const QColor& bg, bool fixedArea)
{
    const TxAxisInfo horz = horzAxis();
    const TxAxisInfo vert = vertAxis();
    const TxGridRect sel = selection();
    // Only the grid holding the focus marks its current cell as focused.
    const bool active = isActiveControl();
    // Only an editor actually shown covers the cell: one refused by CanEditShow would leave
    // the cell unpainted.
    const bool editorCovers = m_state.options.contains(xgoEditing) && m_state.editorMode && m_editor
                              && m_editor->isVisible();
    // Cells past the client edge are never painted; a cell wider than the client is cut to it.
    auto cut = [](int start, int extent, int client) {
        // For example, a cell at x = 700 that is 200 wide in an 800-pixel grid is cut to 100.
        return static_cast<int>(std::clamp<std::int64_t>(extent, 0, std::int64_t{client} - start));
    };
    for (int r = rowFrom; r < rowTo; ++r) {
        const int y = vert.lineStart(r);
        if (y == TxAxisInfo::kNotShown)
            break;
        for (int c = colFrom; c < colTo; ++c) {
            const int x = horz.lineStart(c);
            if (x == TxAxisInfo::kNotShown)
                break;
            const QRect where(x, y, cut(x, horz.extent(c), horz.gridExtent), cut(y, vert.extent(r), vert.gridExtent));
            if (where.isEmpty() || !where.intersects(clip))
                continue;
            TxGridDrawState state;
            if (fixedArea)
                state += gdFixed;
            if (active && c == col() && r == row())
                state += gdFocused;
            if (sel.contains(c, r))
                state += gdSelected;
            // The focused cell is left to the editor whenever one shown covers it.
            if (!(state.contains(gdFocused) && editorCovers))
                paintCell(p, c, r, where, state, bg);
        }
    }
}

void TxCustomGrid::paintCell(QPainter& p, int aCol, int aRow, const QRect& where, TxGridDrawState state,
                             const QColor& bg)
{
    const TxGridOptions o = m_state.options;
    const bool focused = state.contains(gdFocused);
    // Selected cells are highlighted, except the focused one, unless xgoDrawFocusSelected or row
    // selection is set.
    const bool highlight = state.contains(gdSelected)
                           && (!focused || o.contains(xgoDrawFocusSelected) || o.contains(xgoRowSelect));
    const QPalette pal = palette();
    p.save();
    p.setFont(font());
    // Brush and pen are set before drawCell, so an owner's drawing starts from the highlight or
    // background colours; only default drawing fills the cell itself.
    p.setBrush(highlight ? pal.color(QPalette::Highlight) : bg);
    p.setPen(highlight ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    if (m_defaultDrawing)
        p.fillRect(where, p.brush());
    drawCell(p, aCol, aRow, where, state);
    p.restore();
    if (m_defaultDrawing && state.contains(gdFixed) && m_ctl3D)
        paintRaisedEdge(p, where);
    // No focus rectangle is drawn per cell with row selection, which gets one around the whole
    // selection in paintEvent, or with an editor always shown.
    if (m_defaultDrawing && focused && !o.contains(xgoRowSelect)
        && !(o.contains(xgoEditing) && o.contains(xgoAlwaysShowEditor)))
        paintFocusRect(p, where);
}

void TxCustomGrid::paintRaisedEdge(QPainter& p, const QRect& r)
{
    const TxGridOptions o = m_state.options;
    const QPalette pal = palette();
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    // A raised inner edge on the sides that have fixed lines: light left and top, dark right
    // and bottom.
    if (o.contains(xgoFixedVertLine)) {
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), dark);
    }
    if (o.contains(xgoFixedHorzLine)) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dark);
    }
}

void TxCustomGrid::paintFocusRect(QPainter& p, const QRect& r)
{
    // The dotted rectangle of a focused cell, inverted over whatever the cell shows: its four
    // edges filled with a checkerboard. A dashed pen would do the same, but its hundreds of
    // one-pixel spans make the raster engine start a pool of fill threads on the first paint.
    if (r.width() < 1 || r.height() < 1)
        return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QBrush dots(Qt::white, Qt::Dense4Pattern);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), dots);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dots);
    // The side edges skip the corner pixels that the top and bottom edges already inverted, so no
    // pixel is inverted twice.
    p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), dots);
    p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), dots);
    p.restore();
}

void TxCustomGrid::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const QRect clip = e->rect();
    guarded([&] {
        const TxAxisInfo horz = horzAxis();
        const TxAxisInfo vert = vertAxis();
        const int lastCol = horz.shownEnd();
        const int lastRow = vert.shownEnd();
        // Lines first, then the fixed corner, the fixed row band, the fixed column band and the
        // scrollable cells, each over its own area.
        paintLines(p, horz, vert);
        // Read at every paint: the palette may have changed since the last one.
        const QColor colour = color();
        const QColor fixedColour = fixedColor();
        paintArea(p, clip, 0, horz.fixedCount, 0, vert.fixedCount, fixedColour, true);
        paintArea(p, clip, horz.firstCell, lastCol, 0, vert.fixedCount, fixedColour, true);
        paintArea(p, clip, 0, horz.fixedCount, vert.firstCell, lastRow, fixedColour, true);
        paintArea(p, clip, horz.firstCell, lastCol, vert.firstCell, lastRow, colour, false);
        // With row selection the focus rectangle frames the whole selected range, and only while
        // the grid itself has focus.
        if (m_state.options.contains(xgoRowSelect) && m_defaultDrawing && hasFocus()) {
            const QRect sel = gridRectToClient(selection());
            if (!sel.isEmpty())
                paintFocusRect(p, sel);
        }
        const QRect client = viewport()->rect();
        // Space past the last line is filled with the grid colour, since the viewport is opaque.
        if (horz.gridBoundary < client.width())
            p.fillRect(QRect(horz.gridBoundary, 0, client.width() - horz.gridBoundary, client.height()), colour);
        if (vert.gridBoundary < client.height())
            p.fillRect(QRect(0, vert.gridBoundary, client.width(), client.height() - vert.gridBoundary), colour);
        // The drag mark comes last, inverting whatever was painted under it.
        paintDragMark(p);
    });
}
