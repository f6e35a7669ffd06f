#include "app/frame/application.h"

#include <QDialog>
#include <exception>

#include "platform/messagebox.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* e)
{
    try {
        return QApplication::notify(receiver, e);
    } catch (const std::exception& failure) {
        showErrorMessage(failure.what());
    } catch (...) {
        showErrorMessage("Unexpected failure");
    }
    return false;
}

void TApplication::closeTransientWindows()
{
    // One per pass; a widget that is still in front after it was closed ends the loop.
    for (QWidget* last = nullptr;;) {
        QWidget* front = activePopupWidget();
        if (front == nullptr)
            front = activeModalWidget();
        if (front == nullptr || front == last)
            return;
        last = front;
        if (auto* dialog = qobject_cast<QDialog*>(front))
            dialog->done(QDialog::Rejected);   // a message box, too, whatever its buttons
        else
            front->close();
    }
}
