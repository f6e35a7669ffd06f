#pragma once
// TxCustomGrid: a scrollable table of cells with fixed lines, per-column format strings, a current
// cell and selection, mouse sizing and moving of lines and an in-place editor over the current
// cell. Cells are painted on viewport(); "client" coordinates below are the viewport's.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <functional>
#include <string>

#include "grid/gridcolor.h"
#include "grid/guarded.h"
#include "grid/gridstate.h"
#include "grid/gridtypes.h"

class QPainter;
class TxCustomGrid;
class TxInplaceEdit;

// Event types. Sender is the grid; what a handler may change is passed by reference.
using TNotifyEvent = std::function<void(TxCustomGrid* sender)>;
using TSelectCellEvent = std::function<void(TxCustomGrid* sender, int aCol, int aRow, bool& canSelect)>;
// The painter stands for the grid's canvas: its font, brush (background) and pen (text colour)
// are set for the cell when the event runs.
using TDrawCellEvent = std::function<void(TxCustomGrid* sender, QPainter& canvas, int aCol, int aRow,
                                          const QRect& rect, TxGridDrawState state)>;
using TCanEditShowEvent = std::function<void(TxCustomGrid* sender, int aCol, int aRow, bool& canEditShow)>;
using TDoSetDataEvent = std::function<void(TxCustomGrid* sender, int aCol, int aRow)>;
using TGetEditEvent = std::function<void(TxCustomGrid* sender, int aCol, int aRow, std::string& value)>;
using TSetEditEvent = std::function<void(TxCustomGrid* sender, int aCol, int aRow, const std::string& value)>;
using TMovedEvent = std::function<void(TxCustomGrid* sender, int fromIndex, int toIndex)>;
// Key events: Key is a Qt::Key; setting it to 0 drops the key.
using TKeyEvent = std::function<void(TxCustomGrid* sender, int& key, Qt::KeyboardModifiers shift)>;
// Typed text (one character, or a surrogate pair); emptying it drops it.
using TKeyPressEvent = std::function<void(TxCustomGrid* sender, QString& key)>;
using TMouseEvent = std::function<void(TxCustomGrid* sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TxCustomGrid* sender, Qt::KeyboardModifiers shift, int x, int y)>;
using TMouseWheelUpDownEvent = std::function<void(TxCustomGrid* sender, Qt::KeyboardModifiers shift,
                                                  const QPoint& mousePos, bool& handled)>;

class TxCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
    friend class TxInplaceEdit;   // the editor forwards keys, the wheel and double clicks

public:
    explicit TxCustomGrid(QWidget* parent = nullptr);
    ~TxCustomGrid() override;

    // Size, fixed lines and defaults. The setters of ColCount, RowCount and DefaultColWidth are
    // overridable.
    int colCount() const { return m_state.colCount; }
    virtual void setColCount(int value);
    int rowCount() const { return m_state.rowCount; }
    virtual void setRowCount(int value);
    int fixedCols() const { return m_state.fixedCols; }
    void setFixedCols(int value);
    int fixedRows() const { return m_state.fixedRows; }
    void setFixedRows(int value);
    int defaultColWidth() const { return m_state.defaultColWidth; }
    virtual void setDefaultColWidth(int value);
    int defaultRowHeight() const { return m_state.defaultRowHeight; }
    void setDefaultRowHeight(int value);
    const String12& defaultColFormatStr() const { return m_state.defaultColFormatStr; }
    void setDefaultColFormatStr(const String12& value);

    // Look.
    bool defaultDrawing() const { return m_defaultDrawing; }
    void setDefaultDrawing(bool value);
    // Colours: a colour equal to the palette's Base, Button, Window or text colours follows the
    // palette from then on (see TxGridColor); the defaults are Base and Button.
    QColor fixedColor() const { return m_fixedColor.in(palette()); }
    void setFixedColor(const QColor& value);
    QColor color() const { return m_color.in(palette()); }
    void setColor(const QColor& value);
    int gridLineWidth() const { return m_state.gridLineWidth; }
    void setGridLineWidth(int value);
    bool ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool value);
    TxGridOptions options() const { return m_state.options; }
    void setOptions(TxGridOptions value);
    TxScrollStyle scrollBars() const { return m_scrollBars; }
    void setScrollBars(TxScrollStyle value);
    TxBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TxBorderStyle value);
    bool tabStop() const;
    void setTabStop(bool value);
    int visibleColCount() const;   // fully visible scrollable columns
    int visibleRowCount() const;

    // Current cell, selection and the first visible cell.
    int col() const { return m_state.current.x; }
    void setCol(int value);
    int row() const { return m_state.current.y; }
    void setRow(int value);
    TxGridRect selection() const { return m_state.selection(); }
    int leftCol() const { return m_state.topLeft.x; }
    void setLeftCol(int value);
    int topRow() const { return m_state.topLeft.y; }
    void setTopRow(int value);
    int colOffset() const { return m_state.colOffset; }

    // Per-line values: reading outside the lines yields the default; writing at or beyond the
    // line count fails with "Grid index out of range".
    int colWidths(int index) const { return m_state.colWidth(index); }
    void setColWidths(int index, int value);
    int rowHeights(int index) const { return m_state.rowHeight(index); }
    void setRowHeights(int index, int value);
    String12 colFormatStr(int index) const { return m_state.colFormatStr(index); }
    void setColFormatStr(int index, const String12& value);

    bool editorMode() const { return m_state.editorMode; }
    void setEditorMode(bool value);

    // Client rectangle of a cell; empty when not shown, cut at the client edge when partly shown.
    virtual QRect cellRect(int aCol, int aRow) const;
    // The cell under a client point; both -1 beyond the last column or row.
    virtual void mouseToCell(int x, int y, int& aCol, int& aRow) const;
    TxGridCoord mouseCoord(int x, int y) const;
    virtual void focusCell(int aCol, int aRow, bool moveAnchor);
    virtual bool isActiveControl() const;
    void moveColumn(int fromIndex, int toIndex);
    void moveRow(int fromIndex, int toIndex);
    void showEditor();
    void hideEditor();
    void showEditorWithChar(const QString& ch);
    virtual void finishEdit();
    // Esc in the editor: its text on entry goes back into the cell and editing ends, without
    // CommitEditorText or DoSetData. False when no editor is open.
    bool cancelEdit();
    virtual void storeEditorText();
    TxInplaceEdit* inplaceEditor() const { return m_editor; }
    int editedCol() const { return m_state.editedCol; }
    int editedRow() const { return m_state.editedRow; }

    // One flag for all grids: the next click re-selects even the current cell.
    static bool forceCellReselect();
    static void setForceCellReselect(bool value);

    // The events every control has: clicks, keys, the mouse, the wheel and the focus.
    TNotifyEvent onClick;
    TNotifyEvent onDblClick;
    TNotifyEvent onEnter;
    TNotifyEvent onExit;
    TKeyEvent onKeyDown;
    TKeyEvent onKeyUp;
    TKeyPressEvent onKeyPress;
    TMouseEvent onMouseDown;
    TMouseEvent onMouseUp;
    TMouseMoveEvent onMouseMove;
    TMouseWheelUpDownEvent onMouseWheelDown;
    TMouseWheelUpDownEvent onMouseWheelUp;
    TNotifyEvent onColWidthsChanged;

protected:
    // Overridable operations.
    virtual void refreshEditor();
    virtual void commitEditorText();
    // The sizing hit test: the state a left press at (X, Y) starts, with the line and its pixel.
    virtual TxGridState::Mode calcSizingState(int x, int y, int& index, int& sizingPos, int& sizingOfs);
    virtual TxInplaceEdit* createCellEditor();
    virtual bool canEditShow();
    virtual void reloadEditor();
    // The painter's font, brush and pen are set for the cell (see TDrawCellEvent); no body here.
    virtual void drawCell(QPainter& canvas, int aCol, int aRow, const QRect& rect, TxGridDrawState state);
    virtual bool selectCell(int aCol, int aRow);
    virtual void removeRow(int aRow);
    virtual void removeColumn(int aCol);
    virtual void doSetData(int aCol, int aRow);
    virtual bool canEditAcceptKey(const QString& key);
    virtual bool canGridAcceptKey(int key, Qt::KeyboardModifiers shift);
    virtual bool canEditModify();
    virtual std::string getEditText(int aCol, int aRow);
    virtual void setEditText(int aCol, int aRow, const std::string& value);
    virtual int getEditLimit();   // 0: no limit; -1: the editor's text may not be changed
    virtual void columnMoved(int fromIndex, int toIndex);
    virtual void rowMoved(int fromIndex, int toIndex);
    virtual void sizeChanged(int oldColCount, int oldRowCount);
    virtual void topLeftChanged();
    // The automatic scroll step of the drag timer: Dx, Dy are -1, 0 or +1 lines.
    virtual void timedScroll(int dx, int dy);
    virtual void colWidthsChanged();
    virtual void rowHeightsChanged();
    virtual bool beginColumnDrag(int& origin, int& destination, const QPoint& mousePt);
    virtual bool checkColumnDrag(int& origin, int& destination, const QPoint& mousePt);
    virtual bool endColumnDrag(int& origin, int& destination, const QPoint& mousePt);
    virtual bool beginRowDrag(int& origin, int& destination, const QPoint& mousePt);
    virtual bool checkRowDrag(int& origin, int& destination, const QPoint& mousePt);
    virtual bool endRowDrag(int& origin, int& destination, const QPoint& mousePt);

    // Key, mouse and focus handling that descendants extend. keyDown runs OnKeyDown first and
    // then the key table; keyPress runs OnKeyPress and then the Enter rule.
    virtual void keyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void keyUp(int& key, Qt::KeyboardModifiers shift);
    virtual void keyPress(QString& key);
    virtual void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick, int x, int y);
    virtual void mouseMove(Qt::KeyboardModifiers shift, int x, int y);
    virtual void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual bool doMouseWheelDown(Qt::KeyboardModifiers shift, const QPoint& mousePos);
    virtual bool doMouseWheelUp(Qt::KeyboardModifiers shift, const QPoint& mousePos);
    virtual void doEnter();   // the focus came into the grid (or its editor) from elsewhere
    virtual void doExit();    // the focus left the grid and its editor
    virtual void click();
    virtual void dblClick();

    // Steps the overrides build on.
    void moveCurrent(int aCol, int aRow, bool moveAnchor, bool show);
    void moveTopLeft(int aLeft, int aTop);
    void loadEditor();                 // the editor takes the current cell's text and format
    bool ensureEditor();               // creates and attaches the editor; true when it is new
    void setEditedCell(int aCol, int aRow);
    bool editModifiable() const { return m_state.editModifiable; }
    void setEditModifiable(bool value) { m_state.editModifiable = value; }
    TxGridState::Mode gridMode() const { return m_state.mode; }
    void invalidateCell(int aCol, int aRow);
    void invalidateGridRect(const TxGridRect& r);
    void invalidateGrid();
    void updateScrollRange();
    TxAxisInfo horzAxis() const;
    TxAxisInfo vertAxis() const;

    // Qt's handlers, each deciding and handing over to a named step.
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Whole wheel notches in Delta plus what Accumulator kept (negative: downwards); the rest
    // stays in Accumulator.
    static int wheelNotches(int& accumulator, int delta);
    void changeSize(int newColCount, int newRowCount);
    void resizeTo(int newColCount, int newRowCount, int oldColCount, int oldRowCount);
    void resetCurrentToFixed();
    void extendSelection(int aCol, int aRow);
    void scrollIntoView(int aCol, int aRow);
    void scrollBarAction(Qt::Orientation o, int action);
    void scrollColOffset(int action);
    void setColOffset(int value);
    void performKey(TxKeyIntent intent, Qt::KeyboardModifiers shift);
    // Copy and Paste on the current cell while no editor is open; false for other keys.
    bool clipboardKey(int key, Qt::KeyboardModifiers shift);
    void doubleClickAt(int x, int y);   // OnDblClick, then the editor on the current cell
    bool leftPress(Qt::KeyboardModifiers shift, int x, int y);   // false: sizing started
    void startSizing(TxGridState::Mode mode, int index, int pos, int ofs);
    void endSizing(int x, int y);
    void endMoving(const QPoint& pt);
    void startMoving(TxGridState::Mode mode, int index, const QPoint& pt);
    // The drop position follows the pointer; past an edge, only the timer (StepAtEdge) goes on
    // one line per tick, so that a line never creeps with each mouse move.
    void moveDropTo(const QPoint& pt, bool stepAtEdge);
    void cancelDrag();
    void selectFromTimer();
    void editorFocusChanged(bool in, Qt::FocusReason reason);
    void focusLeft(Qt::FocusReason reason);
    void focusCame(Qt::FocusReason reason);
    bool focusWithin(const QWidget* w) const;
    void updateCursor(const QPoint& pt);
    void invalidateSelectionChange(const TxGridRect& oldSel, TxGridCoord oldCur);
    void invalidateDragMark();
    QRect dragMarkRect() const;
    QRect gridRectToClient(const TxGridRect& r) const;
    void paintArea(QPainter& p, const QRect& clip, int colFrom, int colTo, int rowFrom, int rowTo,
                   const QColor& bg, bool fixedArea);
    void paintCell(QPainter& p, int aCol, int aRow, const QRect& where, TxGridDrawState state, const QColor& bg);
    void paintLines(QPainter& p, const TxAxisInfo& horz, const TxAxisInfo& vert);
    void paintDragMark(QPainter& p);
    void paintRaisedEdge(QPainter& p, const QRect& r);
    void paintFocusRect(QPainter& p, const QRect& r);

    TxGridState m_state;                  // everything the handlers read
    TxInplaceEdit* m_editor = nullptr;    // child of viewport(); Qt deletes it
    QBasicTimer m_dragTimer;              // 60 ms while selecting or moving by mouse
    TxGridColor m_color{QPalette::Base};
    TxGridColor m_fixedColor{QPalette::Button};
    TxScrollStyle m_scrollBars = ssBoth;
    TxBorderStyle m_borderStyle = bsSingle;
    bool m_defaultDrawing = true;
    bool m_ctl3D = true;
    bool m_inEditCycle = false;           // re-entry guard of finishEdit / commit
    bool m_loadingEditor = false;         // editor text set by loading is no user change
    bool m_focusWithin = false;           // the grid or its editor has the focus
    bool m_focusFromEditor = false;       // the focus comes back from the editor: no reload
    bool m_settingScrollBars = false;
    QPoint m_lastMouse;                   // pointer of the last press or move, for the timer
    int m_wheelAccumulator = 0;           // eighths of a degree not yet turned into a step
    int m_barWheelAccumulator = 0;        // the same for the wheel over a scroll bar
};
