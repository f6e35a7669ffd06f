#include "grid/customedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <exception>
#include <string>

#include "grid/typedtext.h"
#include "platform/numtext.h"
#include "units/numbertext.h"

namespace {

constexpr char32_t kBackspace = 0x08;
constexpr char32_t kEnter = 0x0D;
constexpr char32_t kEscape = 0x1B;

// The characters a key types, as whole characters: the grid's rule (typedText), so that the
// editor and the grid agree on what is typing. Backspace, Enter and Esc count whatever the
// modifiers (Ctrl+Backspace must not become QLineEdit's delete-a-word behind the Backspace rule,
// and Return must never travel on to a parent). Ctrl chords type nothing and stay with QLineEdit
// (copy, paste, undo, select all, word moves); Tab moves the focus and is never typed.
std::u32string typedChars(const QKeyEvent* e)
{
    std::u32string out;
    for (const char32_t c : typedText(e).toUcs4())
        if (c != U'\t')
            out += c;
    return out;
}

// Keys with which QLineEdit itself would change the text.
bool changesText(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Delete || e->matches(QKeySequence::Cut)
           || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)
           || e->matches(QKeySequence::DeleteEndOfWord)
           || e->matches(QKeySequence::DeleteStartOfWord)
           || e->matches(QKeySequence::DeleteEndOfLine)
           || e->matches(QKeySequence::DeleteCompleteLine);
}

// Window switches and popups (a context menu) move the focus without the user leaving the
// edit: such a change neither enters nor validates.
bool leavesOrEnters(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Pasted text as one line of printable characters: the first line that holds any, with control
// characters, NULs from binary data and unpaired surrogates dropped.
QString pastableLine(const QString& raw)
{
    const QStringList lines = raw.split(QRegularExpression(QStringLiteral("[\r\n]")));
    for (const QString& line : lines) {
        QString clean;
        for (const char32_t c : line.toUcs4())
            if (QChar::isPrint(c))
                clean += QString::fromUcs4(&c, 1);
        if (!clean.trimmed().isEmpty())
            return clean;
    }
    return {};
}

// Whether a numeric edit could read Text: the same reading the check on leaving applies.
bool readsAsNumber(const TxEditState& state, const QString& text)
{
    try {
        const std::string normal = normalizeNumberText(text.toStdString());
        double a = 0.0, b = 0.0;
        if (isPairFormat(state.valueFormat))
            splitPair(normal, a, b);
        else
            strToFloat(normal);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}   // namespace

TxCustomEdit::TxCustomEdit(QWidget* parent)
    : QLineEdit(QStringLiteral("0.0"), parent)
{
    // A drop would insert text that no key filter and no paste check has seen.
    setAcceptDrops(false);
    // QLineEdit cuts any text it is given to its maximum length; a limit here restricts typing
    // only (typingLimit), so the text an owner loads is kept whole.
    QLineEdit::setMaxLength(INT_MAX);
    // Only the construction default counts as "no value yet": a "0.0" someone put here is data.
    connect(this, &QLineEdit::textChanged, this, [this] { m_showsDefault = false; });
}

void TxCustomEdit::setDisplayMode(TDisplayMode mode)
{
    m_state.displayMode = mode;
}

void TxCustomEdit::setFormat(const QString& format)
{
    m_state.valueFormat = format.toStdString();
    if (format == QLatin1String("%S") && m_showsDefault && text() == QLatin1String("0.0"))
        setText(QString());
}

void TxCustomEdit::setTextIfChanged(const QString& newText)
{
    if (newText != text())
        setText(newText);
}

void TxCustomEdit::setCursor(int pos)
{
    const QString t = text();
    pos = std::clamp(pos, 0, static_cast<int>(t.size()));
    if (pos > 0 && pos < t.size() && t[pos].isLowSurrogate() && t[pos - 1].isHighSurrogate())
        --pos;   // never between the halves of one character
    deselect();
    setCursorPosition(pos);
}

void TxCustomEdit::doEnter()
{
    m_state.oldText = text();
    setModified(false);
}

bool TxCustomEdit::editCanModify() const
{
    return true;
}

void TxCustomEdit::resetText()
{
    if (!isModified())
        return;
    setTextIfChanged(m_state.oldText);
    setModified(false);
}

bool TxCustomEdit::validateText(const QString& typed)
{
    const TxEditState::Checked checked = m_state.check(typed.toStdString());
    if (!checked.text)
        return true;   // not a number: left as typed
    setTextIfChanged(QString::fromStdString(*checked.text));
    // Stays modified, so that the grid's write-back and the next check still see an edit.
    setModified(true);
    return checked.ok;
}

void TxCustomEdit::validateError()
{
    beep();
}

void TxCustomEdit::validateEdit()
{
    if (!isModified() || validateText(text()))
        return;
    // A hidden or disabled edit cannot hold the focus; asking would move it nowhere useful.
    if (isVisible() && isEnabled())
        setFocus();
    // The focus-in above ran the enter step and cleared the mark; the corrected number is
    // still an edit the grid must write back.
    setModified(true);
    validateError();
}

void TxCustomEdit::pasteText(const QString& raw)
{
    if (!editCanModify() || isReadOnly())
        return;
    QString line = pastableLine(raw);
    if (!isTextFormat(m_state.valueFormat))
        line = line.trimmed();
    if (line.isEmpty())
        return;

    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int replaced = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    // Cut to the room left, as QLineEdit would, but never inside a surrogate pair.
    const int room = roomFor(replaced);
    if (line.size() > room) {
        int keep = room;
        if (keep > 0 && line[keep - 1].isHighSurrogate())
            --keep;
        line.truncate(keep);
    }
    if (!isTextFormat(m_state.valueFormat)) {
        QString after = text();
        after.replace(start, replaced, line);
        if (!readsAsNumber(m_state, after)) {
            beep();
            return;
        }
    }
    insert(line);
    setModified(true);
}

void TxCustomEdit::pasteFrom(const QClipboard* clipboard, bool selection)
{
    if (clipboard)
        pasteText(clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
}

void TxCustomEdit::keyPressEvent(QKeyEvent* e)
{
    const bool keyConsumed = keyDown(e);
    const std::u32string chars = typedChars(e);
    if (!chars.empty()) {
        bool consumed = false;
        for (const char32_t c : chars)
            consumed = keyPress(c) || consumed;
        e->setAccepted(consumed);
        return;
    }
    if (keyConsumed)
        return e->accept();
    const bool mayChange = editCanModify() && !isReadOnly();
    if (e->matches(QKeySequence::Paste)) {
        if (mayChange)
            pasteFrom(QGuiApplication::clipboard(), false);
        return e->accept();
    }
    if (!mayChange && changesText(e))
        return e->accept();
    QLineEdit::keyPressEvent(e);
}

bool TxCustomEdit::keyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Backspace)
        return false;
    // Backspace removes the one character before the selection and keeps the rest of the
    // selection; with the caret at 0 (everything selected after loading) it removes nothing.
    if (editCanModify() && !isReadOnly()) {
        const QString t = text();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        if (start > 0) {
            const int n = start >= 2 && t[start - 1].isLowSurrogate()
                                  && t[start - 2].isHighSurrogate() ? 2 : 1;
            setSelection(start - n, n);
            del();
            setCursor(start - n);
        }
    }
    return true;
}

bool TxCustomEdit::keyPress(char32_t ch)
{
    if (ch == 0)
        return true;
    // Esc with nothing to undo is not ours: a dialog must still see it as Cancel.
    const bool claimed = ch != kEscape || isModified();
    handleChar(ch);
    return claimed;
}

void TxCustomEdit::handleChar(char32_t ch)
{
    if (ch == kEscape) {
        resetText();
        return;
    }
    if (!editCanModify() || isReadOnly())
        return;
    if (ch == kBackspace) {
        setModified(true);   // the character itself went at key-down
        return;
    }
    if (ch == kEnter) {
        validateEdit();
        return;
    }
    ch = m_state.typedAs(ch);
    // Tested before anything is replaced: a refused character must not cost the selection.
    if (!isValidChar(ch)) {
        beep();
        return;
    }
    insertChar(ch);
}

bool TxCustomEdit::isValidChar(char32_t ch)
{
    setModified(true);
    return m_state.acceptsChar(ch);
}

int TxCustomEdit::roomFor(int replaced) const
{
    if (m_typingLimit <= 0)
        return INT_MAX;
    return std::max(0, m_typingLimit - static_cast<int>(text().size()) + replaced);
}

void TxCustomEdit::insertChar(char32_t ch)
{
    const int replaced = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    if (roomFor(replaced) < (ch > 0xFFFF ? 2 : 1))
        return;   // typing stops at the limit, as in any edit
    insert(QString::fromUcs4(&ch, 1));   // replaces any selection; caret after the character
    setModified(true);
}

void TxCustomEdit::beep()
{
    QApplication::beep();
}

void TxCustomEdit::focusInEvent(QFocusEvent* e)
{
    if (leavesOrEnters(e->reason()))
        doEnter();
    QLineEdit::focusInEvent(e);
}

void TxCustomEdit::focusOutEvent(QFocusEvent* e)
{
    if (leavesOrEnters(e->reason()))
        validateEdit();
    // A corrected value took the focus back, and its focus-in has run already.
    if (hasFocus())
        return;
    QLineEdit::focusOutEvent(e);
}

bool TxCustomEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // Claimed while modified, so that no Cancel shortcut or dialog takes the Esc that
        // should bring the old text back.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape && isModified()) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TxCustomEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (isTextFormat(m_state.valueFormat)) {
        if (editCanModify() && !isReadOnly())
            QLineEdit::inputMethodEvent(e);
        return e->accept();
    }
    // A number needs no composing: only the committed characters count, each one typed.
    for (const char32_t c : e->commitString().toUcs4())
        if (c >= 0x20 && c != 0x7F)
            keyPress(c);
    e->accept();
}

QMenu* TxCustomEdit::createContextMenu()
{
    // Our own menu rather than QLineEdit's: its Paste calls a slot that no override reaches, and
    // its entries carry no names by which to reroute them.
    auto* menu = new QMenu(this);
    const bool mayChange = editCanModify() && !isReadOnly();
    const bool selected = hasSelectedText();
    const auto add = [&](const QString& label, QKeySequence::StandardKey key, bool enabled,
                         auto slot) {
        QAction* action = menu->addAction(label, this, slot);
        action->setShortcut(QKeySequence(key));
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        return action;
    };
    add(tr("&Undo"), QKeySequence::Undo, mayChange && isUndoAvailable(), &QLineEdit::undo);
    add(tr("&Redo"), QKeySequence::Redo, mayChange && isRedoAvailable(), &QLineEdit::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, mayChange && selected && echoMode() == Normal,
        &QLineEdit::cut);
    add(tr("&Copy"), QKeySequence::Copy, selected && echoMode() == Normal, &QLineEdit::copy);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    add(tr("&Paste"), QKeySequence::Paste,
        mayChange && clipboard && !clipboard->text().isEmpty(),
        [this] { pasteFrom(QGuiApplication::clipboard(), false); });
    add(tr("Delete"), QKeySequence::Delete, mayChange && selected, [this] { del(); });
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !text().isEmpty(), &QLineEdit::selectAll);
    return menu;
}

void TxCustomEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TxCustomEdit::mouseReleaseEvent(QMouseEvent* e)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && clipboard && clipboard->supportsSelection()) {
        if (editCanModify() && !isReadOnly()) {
            deselect();
            pasteFrom(clipboard, true);
        }
        return e->accept();
    }
    QLineEdit::mouseReleaseEvent(e);
}
