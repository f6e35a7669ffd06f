#pragma once
// The one guard at the Qt boundary, for the grid, its editor, the entry grid and the windows: a
// failure must not unwind through Qt's event dispatch, so whatever a handler throws ends here
// and its message is shown in the application's error message box.
#include <exception>

// Shows E's message; anything that is no std::exception as "Unexpected failure".
void reportFailure(const std::exception& e);
void reportUnknownFailure();

// Runs a handler's body under the guard.
template <typename F>
void guarded(F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        reportFailure(e);
    } catch (...) {
        reportUnknownFailure();
    }
}
