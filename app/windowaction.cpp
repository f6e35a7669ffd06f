/*
 * Creates a window action from name, caption, hint, icon and key, parented to and added on the
 * form, and, when a QToolBar lies under the form's toolBar1, a toolbar button that runs it;
 * returns the action.
 */
#include "app/windowaction.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "app/techform.h"

QAction* addWindowAction(TTechForm& form, const char* name, const char* caption, const char* hint,
                         const QIcon& icon, const QKeySequence& key)
{
    auto* a = new QAction(icon, caption, &form);
    a->setObjectName(QString(name) + "Action");
    a->setToolTip(hint);
    a->setShortcut(key);
    // With Qt::WindowShortcut the key fires only within this form's window.
    a->setShortcutContext(Qt::WindowShortcut);
    form.addAction(a);
    // Built as the frame builds its own buttons.
    if (auto* bar = form.toolBar1()->findChild<QToolBar*>()) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString("Button") + name);
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        button->setFixedWidth(24);
        button->setFocusPolicy(Qt::NoFocus);   // a click leaves the keyboard with the grid
        bar->addWidget(button);
    }
    return a;
}
