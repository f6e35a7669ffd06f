#pragma once
// The text a key types, as the grid and its editor's character handling see it.
#include <QString>

class QKeyEvent;

// Enter, Esc, Backspace and Tab as their control characters; the printable text of any other
// key, whatever modifiers are held, except a Ctrl chord; nothing for any other key.
QString typedText(const QKeyEvent* e);

// Ctrl without Alt: copy, paste, undo and the like, never typing. Ctrl with Alt is AltGr on
// some keyboards, which types characters.
bool isShortcutChord(Qt::KeyboardModifiers mods);

// Whether a key is plain typing that no window shortcut may take first: printable text with at
// most Shift (or the keypad) held. An Alt or Super chord may still be a mnemonic or a shortcut;
// only when none takes it does it arrive as typing.
bool isPlainTyping(const QKeyEvent* e);
