#include "grid/typedtext.h"

#include <QKeyEvent>

QString typedText(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    default: break;
    }
    // Alt and Super chords that reach a widget are typing: on X11 they carry the letter, and
    // letting them past the format's filter put "3ae0" into a number cell.
    if (isShortcutChord(e->modifiers()))
        return {};
    QString out;
    for (const QChar c : e->text())
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    return out;
}

bool isShortcutChord(Qt::KeyboardModifiers mods)
{
    return (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
}

bool isPlainTyping(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers chord = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return chord == Qt::NoModifier && !typedText(e).isEmpty();
}
