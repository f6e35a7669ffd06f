#pragma once
// TxInplaceEdit: the formatted edit a grid lays over its current cell while the cell is edited.
// It decides nothing about cells: it hands navigation keys, the wheel and double clicks to its
// grid and asks the grid whether its text may change; the grid loads, places, hides and reads it.
#include <QColor>
#include <QRect>

#include "grid/customedit.h"

class TxCustomGrid;

class TxInplaceEdit : public TxCustomEdit {
    Q_OBJECT

public:
    explicit TxInplaceEdit(QWidget* parent = nullptr);

    // Set grid: the grid calls it once, right after creating the editor.
    void setGrid(TxCustomGrid* grid);
    TxCustomGrid* grid() const { return m_grid; }

    // The text of the grid's current cell and the grid's limit; loading is no change to store.
    virtual void updateContents();
    // Places and shows the editor at Rect (client coordinates of the grid), with a redraw;
    // an empty Rect hides it. QWidget's own move overloads stay available.
    void move(const QRect& rect);
    using TxCustomEdit::move;
    // As move, without forcing a redraw.
    void updateLoc(const QRect& rect);
    // Hides the editor; the focus it had goes to the grid. Shadows QWidget::hide on purpose:
    // the grid hides its editor only through here.
    void hide();
    // Repaints the editor and the part of the grid beneath it.
    void invalidate();
    // Caret after the last character, nothing selected.
    void deselect();
    // Takes Ch as typed input without a key going down first: the character that made the grid
    // open its editor.
    void typeChar(const QString& ch);
    // The maximum text length the grid gave: 0 for none, -1 when the text may not change.
    int maxTextLength() const { return m_maxTextLength; }
    void setMaxTextLength(int value);

    // Colours an owner may give the editor (the entry grid's edit-mode colours).
    QColor color() const;
    void setColor(const QColor& value);
    QColor fontColor() const;
    void setFontColor(const QColor& value);

    // Message time of the last left press on the grid, 0 when none; the grid writes it.
    quint64 clickTime() const { return m_clickTime; }
    void setClickTime(quint64 value) { m_clickTime = value; }

    bool editCanModify() const override;   // the grid's CanEditModify

protected:
    virtual void boundsChanged();

    bool event(QEvent* e) override;   // claims Esc while open: it ends the edit
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class KeyRoute { Edit, ToGrid, Drop, F2 };
    KeyRoute routeOf(int key, Qt::KeyboardModifiers shift) const;
    bool caretAtLeft() const;
    bool caretAtRight() const;
    // The key-down step: routes the key to the grid or drops it (false), else runs the grid's
    // OnKeyDown; false when that took the key.
    bool keyDownStep(const QKeyEvent* e);
    // The grid's character handling and the editor's own rules; false when the text is dropped.
    bool passChar(QString& ch);
    void place(const QRect& rect, bool redraw);
    void textChangedByEdit();

    TxCustomGrid* m_grid = nullptr;
    quint64 m_clickTime = 0;
    int m_maxTextLength = 0;
    bool m_loading = false;      // text set by updateContents: not a change to store
    bool m_forwarding = false;   // a key on its way to the grid must not come back here
    bool m_charOnly = false;     // typeChar: the character step alone
};
