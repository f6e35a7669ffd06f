/*
 * Forwards each window handler unchanged to the grid module's guarded runner.
 */
#include "app/frame/guarded.h"

#include "grid/guarded.h"

void runGuarded(const std::function<void()>& handler)
{
    guarded(handler);
}
