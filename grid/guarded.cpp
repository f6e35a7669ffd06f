/*
 * Shows the message of a failure caught at the Qt boundary in the error message box.
 */
#include "grid/guarded.h"

#include "platform/messagebox.h"

void reportFailure(const std::exception& e)
{
    showErrorMessage(e.what());
}

void reportUnknownFailure()
{
    showErrorMessage("Unexpected failure");
}
