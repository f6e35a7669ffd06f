#pragma once
// An action of a calculation window with a button at the end of the toolbar's first row.
#include <QIcon>
#include <QKeySequence>

class QAction;
class TTechForm;

// The action is Form's and works by its keys anywhere in the window; its button takes no focus.
QAction* addWindowAction(TTechForm& form, const char* name, const char* caption, const char* hint,
                         const QIcon& icon, const QKeySequence& key);
