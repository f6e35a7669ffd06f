#pragma once
// The text a key types, as the grid and its editor's character handling see it.
#include <QString>

class QKeyEvent;

// Enter, Esc, Backspace and Tab as their control characters; printable text of a key without
// Ctrl, Alt or Meta; nothing for any other key.
QString typedText(const QKeyEvent* e);
