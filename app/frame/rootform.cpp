/*
 * Turns activation, deactivation and close events into overridable handlers, each run guarded.
 */
#include "app/frame/rootform.h"

#include <QCloseEvent>

#include "app/frame/guarded.h"

TRootForm::TRootForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("Inspector");
    // The face colour behind everything, as the tool windows have it.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

bool TRootForm::event(QEvent* e)
{
    // The handler runs first; the event still reaches the base either way.
    if (e->type() == QEvent::WindowActivate)
        runGuarded([this] { formActivate(); });
    else if (e->type() == QEvent::WindowDeactivate)
        runGuarded([this] { formDeactivate(); });
    return QMainWindow::event(e);
}

void TRootForm::closeEvent(QCloseEvent* e)
{
    // A refusal ignores the event: the window stays open and formClose never runs.
    if (!formCloseQuery()) {
        e->ignore();
        return;
    }
    runGuarded([this] { formClose(); });
    QMainWindow::closeEvent(e);
}
