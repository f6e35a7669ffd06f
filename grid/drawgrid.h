#pragma once
// TxDrawGrid: the grid whose every overridable notification is an event the owner sets; the
// string grid and the entry grid build on it.
#include "grid/customgrid.h"

class TxDrawGrid : public TxCustomGrid {
    Q_OBJECT

public:
    explicit TxDrawGrid(QWidget* parent = nullptr);

    // The owner's events; an empty one changes nothing. OnColWidthsChanged
    // is TxCustomGrid's and public there.
    TMovedEvent onColumnMoved;
    TDrawCellEvent onDrawCell;
    TGetEditEvent onGetEditText;
    TMovedEvent onRowMoved;
    TSelectCellEvent onSelectCell;
    TSetEditEvent onSetEditText;
    TNotifyEvent onTopLeftChanged;
    TDoSetDataEvent onDoSetData;
    TCanEditShowEvent onCanEditShow;

protected:
    void drawCell(QPainter& canvas, int aCol, int aRow, const QRect& rect, TxGridDrawState state) override;
    bool selectCell(int aCol, int aRow) override;
    bool canEditShow() override;
    std::string getEditText(int aCol, int aRow) override;
    void setEditText(int aCol, int aRow, const std::string& value) override;
    void doSetData(int aCol, int aRow) override;
    void topLeftChanged() override;
    void columnMoved(int fromIndex, int toIndex) override;
    void rowMoved(int fromIndex, int toIndex) override;
};
