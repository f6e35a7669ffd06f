/*
 * Routes each overridden grid notification to the owner's matching event, and does nothing when
 * that event is empty. Where the base class yields a result (selecting a cell, showing the editor,
 * the edit text), the base runs first and its result goes to the event before it is returned.
 * Drawing, setting edit text or data, and column or row moves call only the event.
 */
#include "grid/drawgrid.h"

TxDrawGrid::TxDrawGrid(QWidget* parent)
    : TxCustomGrid(parent)
{
}

void TxDrawGrid::drawCell(QPainter& canvas, int aCol, int aRow, const QRect& rect, TxGridDrawState state)
{
    if (onDrawCell)
        onDrawCell(this, canvas, aCol, aRow, rect, state);
}

bool TxDrawGrid::selectCell(int aCol, int aRow)
{
    // The base decides first, and the owner's event is told that decision.
    bool result = TxCustomGrid::selectCell(aCol, aRow);
    if (onSelectCell)
        onSelectCell(this, aCol, aRow, result);
    return result;
}

bool TxDrawGrid::canEditShow()
{
    bool result = TxCustomGrid::canEditShow();
    if (onCanEditShow)
        onCanEditShow(this, col(), row(), result);
    return result;
}

std::string TxDrawGrid::getEditText(int aCol, int aRow)
{
    std::string value = TxCustomGrid::getEditText(aCol, aRow);
    if (onGetEditText)
        onGetEditText(this, aCol, aRow, value);
    return value;
}

void TxDrawGrid::setEditText(int aCol, int aRow, const std::string& value)
{
    if (onSetEditText)
        onSetEditText(this, aCol, aRow, value);
}

void TxDrawGrid::doSetData(int aCol, int aRow)
{
    if (onDoSetData)
        onDoSetData(this, aCol, aRow);
}

void TxDrawGrid::topLeftChanged()
{
    // The base reacts to the new top-left before the owner's event runs.
    TxCustomGrid::topLeftChanged();
    if (onTopLeftChanged)
        onTopLeftChanged(this);
}

void TxDrawGrid::columnMoved(int fromIndex, int toIndex)
{
    if (onColumnMoved)
        onColumnMoved(this, fromIndex, toIndex);
}

void TxDrawGrid::rowMoved(int fromIndex, int toIndex)
{
    if (onRowMoved)
        onRowMoved(this, fromIndex, toIndex);
}
