#include "grid/inplaceedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QWheelEvent>

#include "grid/customgrid.h"
#include "grid/typedtext.h"

TxInplaceEdit::TxInplaceEdit(QWidget* parent)
    : TxCustomEdit(parent)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);   // no tab stop: the grid is
    setFormat(QStringLiteral("%S"));
    QWidget::setVisible(false);       // shown only by placing
    connect(this, &QLineEdit::textChanged, this, [this] { textChangedByEdit(); });
}

void TxInplaceEdit::setGrid(TxCustomGrid* grid)
{
    m_grid = grid;
}

void TxInplaceEdit::textChangedByEdit()
{
    // Every change of the text is written back raw; loading the cell is no change.
    if (m_loading || !m_grid)
        return;
    guarded([&] { m_grid->storeEditorText(); });
}

void TxInplaceEdit::updateContents()
{
    if (!m_grid)
        return;
    const QScopedValueRollback<bool> loading(m_loading, true);
    setText(QString());
    setText(QString::fromStdString(m_grid->getEditText(m_grid->col(), m_grid->row())));
    setMaxTextLength(m_grid->getEditLimit());
}

void TxInplaceEdit::setMaxTextLength(int value)
{
    m_maxTextLength = value;
    setTypingLimit(value > 0 ? value : 0);
}

void TxInplaceEdit::move(const QRect& rect)
{
    place(rect, true);
}

void TxInplaceEdit::updateLoc(const QRect& rect)
{
    place(rect, false);
}

void TxInplaceEdit::place(const QRect& rect, bool redraw)
{
    if (rect.isEmpty()) {
        hide();
        return;
    }
    redraw = redraw || !isVisible();
    invalidate();
    setGeometry(rect);
    raise();
    QWidget::setVisible(true);
    boundsChanged();
    if (redraw)
        invalidate();
    if (m_grid && m_grid->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TxInplaceEdit::hide()
{
    if (!isVisible())
        return;
    invalidate();
    // The focus goes to the grid first, or Qt would hand it to the next widget of the window.
    if (hasFocus() && m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
    QWidget::setVisible(false);
}

void TxInplaceEdit::invalidate()
{
    update();
    if (QWidget* under = parentWidget())
        under->update(geometry());
}

void TxInplaceEdit::deselect()
{
    TxCustomEdit::setCursor(static_cast<int>(text().size()));
}

void TxInplaceEdit::boundsChanged()
{
    // The text starts where the grid writes a cell's text: 2 pixels in from the left.
    setTextMargins(0, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QColor TxInplaceEdit::color() const
{
    return palette().color(QPalette::Base);
}

void TxInplaceEdit::setColor(const QColor& value)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, value);
    setPalette(p);
}

QColor TxInplaceEdit::fontColor() const
{
    return palette().color(QPalette::Text);
}

void TxInplaceEdit::setFontColor(const QColor& value)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, value);
    setPalette(p);
}

bool TxInplaceEdit::editCanModify() const
{
    return m_grid ? m_grid->canEditModify() : true;
}

bool TxInplaceEdit::caretAtLeft() const
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    return start == 0 && (end == 0 || end == text().size());
}

bool TxInplaceEdit::caretAtRight() const
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    return (start == 0 || start == end) && end == text().size();
}

TxInplaceEdit::KeyRoute TxInplaceEdit::routeOf(int key, Qt::KeyboardModifiers shift) const
{
    const bool ctrl = shift & Qt::ControlModifier;
    const bool alt = shift & Qt::AltModifier;
    const bool shiftKey = shift & Qt::ShiftModifier;
    const bool alwaysShow = m_grid->options().contains(xgoAlwaysShowEditor);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape: return KeyRoute::ToGrid;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return alt ? KeyRoute::Edit : KeyRoute::ToGrid;
    case Qt::Key_Insert:
        if (!ctrl && !alt && !shiftKey)
            return KeyRoute::ToGrid;
        if (shiftKey && !ctrl && !alt && !m_grid->canEditModify())
            return KeyRoute::Drop;
        return KeyRoute::Edit;
    case Qt::Key_Left:
    case Qt::Key_Home: return alwaysShow && (ctrl || caretAtLeft()) ? KeyRoute::ToGrid : KeyRoute::Edit;
    case Qt::Key_Right:
    case Qt::Key_End: return alwaysShow && (ctrl || caretAtRight()) ? KeyRoute::ToGrid : KeyRoute::Edit;
    case Qt::Key_F2: return KeyRoute::F2;
    case Qt::Key_Delete: return m_grid->canEditModify() ? KeyRoute::Edit : KeyRoute::Drop;
    default: return KeyRoute::Edit;
    }
}

void TxInplaceEdit::typeChar(const QString& ch)
{
    const int key = ch == QLatin1String("\b") ? Qt::Key_Backspace : 0;
    QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, ch);
    const QScopedValueRollback<bool> charOnly(m_charOnly, true);
    QApplication::sendEvent(this, &typed);
}

bool TxInplaceEdit::event(QEvent* e)
{
    // Esc abandons the edit even when nothing was typed yet; a window's Cancel shortcut gets
    // the next Esc, once the editor is closed.
    if (e->type() == QEvent::ShortcutOverride && m_grid && isVisible()
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        e->accept();
        return true;
    }
    return TxCustomEdit::event(e);
}

void TxInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    // A key the grid sends back while it handles one of ours goes to the edit alone.
    if (!m_grid || m_forwarding)
        return TxCustomEdit::keyPressEvent(e);
    e->accept();
    guarded([&] {
        if (!m_charOnly && !keyDownStep(e))
            return;
        QString ch = typedText(e);
        if (!ch.isEmpty()) {
            const QString typed = ch;
            if (!passChar(ch))
                return;
            if (ch != typed) {   // the grid's OnKeyPress replaced the character
                QKeyEvent replaced(e->type(), 0, Qt::NoModifier, ch);
                TxCustomEdit::keyPressEvent(&replaced);
                return;
            }
        }
        TxCustomEdit::keyPressEvent(e);
        // The grid's OnKeyDown has seen the key already; it must not reach the grid again
        // through the parent chain.
        e->accept();
    });
}

bool TxInplaceEdit::keyDownStep(const QKeyEvent* e)
{
    int key = e->key();
    const Qt::KeyboardModifiers shift = e->modifiers();
    switch (routeOf(key, shift)) {
    case KeyRoute::ToGrid: {
        const QScopedValueRollback<bool> forwarding(m_forwarding, true);
        m_grid->keyDown(key, shift);
        return false;
    }
    case KeyRoute::Drop: return false;
    case KeyRoute::F2:
        if (m_grid->onKeyDown)
            m_grid->onKeyDown(m_grid, key, shift);
        if (key == Qt::Key_F2)
            deselect();
        if (key == Qt::Key_F2 || key == 0)
            return false;
        break;
    case KeyRoute::Edit: break;
    }
    if (m_grid->onKeyDown)
        m_grid->onKeyDown(m_grid, key, shift);
    return key != 0;
}

bool TxInplaceEdit::passChar(QString& ch)
{
    // A character from typeChar has been through the grid's key press already: it is the one
    // that opened this editor.
    if (!m_charOnly) {
        const QScopedValueRollback<bool> forwarding(m_forwarding, true);
        m_grid->keyPress(ch);   // Enter closes or opens the editor there
    }
    if (ch.isEmpty())
        return false;
    const bool printable = ch.at(0).unicode() >= 0x20;
    if (printable && !m_grid->canEditAcceptKey(ch)) {
        beep();
        return false;
    }
    if (ch == QLatin1String("\t") || ch == QLatin1String("\x1b"))
        return false;
    if (ch == QLatin1String("\r")) {
        // Reaches the editor only while the grid keeps it always shown.
        const bool all = selectionStart() <= 0 && selectedText().size() == text().size();
        if (all && hasSelectedText())
            deselect();
        else
            selectAll();
        return false;
    }
    if ((ch == QLatin1String("\b") || printable) && !m_grid->canEditModify())
        return false;
    return true;
}

void TxInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    if (!m_grid)
        return TxCustomEdit::keyReleaseEvent(e);
    guarded([&] {
        int key = e->key();
        m_grid->keyUp(key, e->modifiers());
    });
    e->accept();
}

void TxInplaceEdit::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // The press that opened the editor went to the grid; a second one soon after is a
        // double click on the editor.
        const quint64 since = static_cast<quint64>(e->timestamp()) - m_clickTime;
        const bool dbl = m_clickTime != 0
                         && since < static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        m_clickTime = 0;
        if (dbl)
            return mouseDoubleClickEvent(e);
    }
    TxCustomEdit::mousePressEvent(e);
}

void TxInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (m_grid)
        guarded([&] { m_grid->dblClick(); });
    TxCustomEdit::mouseDoubleClickEvent(e);
}

void TxInplaceEdit::wheelEvent(QWheelEvent* e)
{
    if (!m_grid)
        return TxCustomEdit::wheelEvent(e);
    QWheelEvent mapped(mapTo(m_grid->viewport(), e->position().toPoint()), e->globalPosition(),
                       e->pixelDelta(), e->angleDelta(), e->buttons(), e->modifiers(), e->phase(),
                       e->inverted());
    m_grid->wheelEvent(&mapped);
    e->accept();
}

void TxInplaceEdit::focusInEvent(QFocusEvent* e)
{
    TxCustomEdit::focusInEvent(e);
    if (m_grid)
        guarded([&] { m_grid->editorFocusChanged(true, e->reason()); });
}

void TxInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    TxCustomEdit::focusOutEvent(e);
    if (m_grid && !hasFocus())
        guarded([&] { m_grid->editorFocusChanged(false, e->reason()); });
}

bool TxInplaceEdit::focusNextPrevChild(bool next)
{
    // With xgoTabs the grid takes Tab, through this editor too.
    if (m_grid && m_grid->options().contains(xgoTabs))
        return false;
    return TxCustomEdit::focusNextPrevChild(next);
}
