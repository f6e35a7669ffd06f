/*
 * Makes a window-wide action owned by the form, adds it to the form so that its shortcut works,
 * and gives it a toolbar button named "Button" plus the name.
 */
#include "app/frame/windowaction.h"

#include <QAction>

#include "app/frame/techform.h"

QAction* addWindowAction(TTechForm& form, const char* name, const char* caption, const char* hint,
                         const QIcon& icon, const QKeySequence& key)
{
    auto* a = new QAction(icon, caption, &form);
    a->setObjectName(QString(name) + "Action");
    a->setToolTip(hint);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    form.addAction(a);
    form.addToolButton(a, QString("Button") + name);
    return a;
}
