/*
 * Turns the engine's check result into the status bar's text, with a fixed fallback when the
 * engine has no message.
 */
#include "core/checkstate.h"

#include "core/psyengine.h"

std::string checkState(const TMoistAirRecord& state, std::int32_t engineStatus)
{
    const char* message = PsyCheckMessage(PsyCheckState(&state, engineStatus));
    return message != nullptr ? message : "Bad data...";
}

std::string checkState(const TMoistAirRecord& state)
{
    return checkState(state, callPsyStatus());
}
