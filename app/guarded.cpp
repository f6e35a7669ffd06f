/*
 * Runs a handler and shows any exception it throws as an error message.
 */
#include "app/guarded.h"

#include <exception>

#include "platform/messagebox.h"

void runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showErrorMessage(e.what());
    } catch (...) {
        showErrorMessage("Unexpected failure");
    }
}
