#pragma once
// Runs a window's handler so that no failure unwinds through Qt's event dispatch: the message of
// whatever it throws is shown in the application's error message box.
#include <functional>

void runGuarded(const std::function<void()>& handler);
