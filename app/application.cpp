/*
 * Any exception that escapes an event handler is shown as an error message instead of leaving
 * dispatch, and the event then counts as unhandled.
 */
#include "app/application.h"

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
