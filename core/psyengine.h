#pragma once
// Calls into the engine, and the one place where its status becomes a message: a call that leaves
// no state (status 100 and above) throws EAirStateError; a state computed but not to be trusted
// (1 to 99) keeps its record, and checkState reports it through the engine's status.
#include <cstdint>
#include <string>

#include "core/statemode.h"
#include "engine/zervo43.h"
#include "platform/errors.h"

// The engine found no state for its input; the message says why.
struct EAirStateError : EError {
    EAirStateError(const std::string& message, std::int32_t engineStatus) : EError(message), status(engineStatus) {}
    std::int32_t status;   // the engine's code, PSY_NO_STATE or above
};

// SetState, Vaporix and WetBulb of the engine; each throws EAirStateError when there is no state.
// Out is written only when the call succeeds.
void callSetState(TMoistAirRecord& out, double pressure, double value1, double value2, TStateMode mode);
void callVaporix(TMoistAirRecord& out, const TMoistAirRecord& in, TStateMode mode);
double callWetBulb(double pressure, double dryBulb, double value, TStateMode mode);

// The engine's status of its most recent computation.
std::int32_t callPsyStatus();

// Throws EAirStateError when the engine's last property call gave no value.
void throwIfNoValue();
// One of the engine's property calls (PsyEnthalpy, PsyDryBulbFromVolume, ...) with its arguments:
// its value, or EAirStateError when it has none. A value not to be trusted (status 1 to 99) is
// returned: the state it goes into is judged as a whole.
template <class... Params, class... Args>
double callProperty(double (*call)(Params...), Args... args)
{
    const double value = call(args...);
    throwIfNoValue();
    return value;
}

// The text of a no-state status, for example "No air state: the vapour pressure reaches the
// barometric pressure".
std::string noStateMessage(std::int32_t status, TStateMode mode);
