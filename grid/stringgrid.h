#pragma once
// TxStringGrid: the grid with a text and an object in every cell, drawn as plain text. Storage is
// sparse: only cells that were ever given a text or an object take memory. The entry grid builds
// on it.
#include <string>
#include <string_view>

#include "grid/drawgrid.h"
#include "grid/sparselist.h"
#include "grid/stringsparselist.h"

class TStringGridStrings;
class TStrings;

class TxStringGrid : public TxDrawGrid {
    Q_OBJECT

public:
    explicit TxStringGrid(QWidget* parent = nullptr);
    ~TxStringGrid() override;

    // Texts are UTF-8; a cell never written reads empty. A negative index throws EListError;
    // indices past the counts are stored but never shown.
    std::string cells(int aCol, int aRow) const;
    // An empty text on a cell without object removes the cell's item; the row's list stays.
    // Writing the current cell reloads an open editor, except while the editor itself writes.
    void setCells(int aCol, int aRow, std::string_view text);
    // A cell's object is the caller's handle: stored and handed back, never owned or freed.
    void* objects(int aCol, int aRow) const;
    void setObjects(int aCol, int aRow, void* object);

    // The view of one row (column). A view holds no cells, only the grid and the line, so it is
    // made when first asked for rather than with the line's first cell: a grid filled cell by
    // cell pays nothing for views. It is kept as long as the grid.
    TStringGridStrings& rows(int index);
    TStringGridStrings& cols(int index);
    // Copies Source's texts and objects into the line, up to the shorter of the two, and
    // repaints once.
    void setRows(int index, const TStrings& source);
    void setCols(int index, const TStrings& source);

    // Whether the selected cell keeps its highlight while the grid is unfocused or disabled.
    bool alwaysShowCell() const { return m_alwaysShowCell; }
    void setAlwaysShowCell(bool value);

    // Above 0 while the editor's own text is written back: that write must not reload it.
    int editUpdate() const { return m_editUpdate; }
    // A row's cells; null while no cell of the row was ever written.
    const TStringSparseList* rowData(int aRow) const
    {
        return static_cast<const TStringSparseList*>(m_cellData.get(aRow));
    }

protected:
    void drawCell(QPainter& canvas, int aCol, int aRow, const QRect& rect, TxGridDrawState state) override;
    std::string getEditText(int aCol, int aRow) override;
    void setEditText(int aCol, int aRow, const std::string& value) override;
    void columnMoved(int fromIndex, int toIndex) override;
    void rowMoved(int fromIndex, int toIndex) override;
    void removeRow(int aRow) override;
    void removeColumn(int aCol) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class TStringGridStrings;   // its update state batches the grid's repaints

    TStringSparseList& ensureDataRow(int aRow);
    TStringGridStrings& ensureView(TSparseList<TStringGridStrings>& views, int index, int viewIndex);
    void cellChanged(int aCol, int aRow);
    void setUpdateState(bool updating);
    void paintText(QPainter& canvas, const QRect& rect, int aCol, int aRow) const;

    TSparseList<TStringSparseList> m_cellData;    // by row: the row's cells
    TSparseList<TStringGridStrings> m_rowViews;   // by row; made on demand
    TSparseList<TStringGridStrings> m_colViews;   // by column
    bool m_updating = false;        // a view is being updated: repaints wait ...
    bool m_needsUpdating = false;   // ... and this says one is due when it ends
    int m_editUpdate = 0;
    bool m_alwaysShowCell = false;
    int m_writesSincePaint = 0;     // cell writes repainted since the last paint
};
