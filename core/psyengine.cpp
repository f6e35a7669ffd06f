/*
 * Turns the engine's status into exceptions: each wrapper makes its engine call, then reads
 * PsyStatus and throws EAirStateError with a message and the code when the status is PSY_NO_STATE
 * or above. Records are filled in a local and copied to out only after that check, so a throw
 * leaves out as it was. The status is read straight after its call, since it reports the most
 * recent computation.
 */
#include "core/psyengine.h"

namespace {

// Lower statuses, including those of a state not to be trusted, pass; mode matters only to the
// unknown-mode message.
void throwIfNoState(TStateMode mode)
{
    const std::int32_t status = PsyStatus();
    if (status >= PSY_NO_STATE)
        throw EAirStateError(noStateMessage(status, mode), status);
}

}  // namespace

std::string noStateMessage(std::int32_t status, TStateMode mode)
{
    const std::string prefix = "No air state: ";
    switch (status) {
    case PSY_NON_FINITE_INPUT:
        return prefix + "a value is not a finite number";
    case PSY_BAD_PRESSURE:
        return prefix + "the barometric pressure lies outside 1 to 10000 kPa";
    case PSY_UNKNOWN_MODE:
        // The mode shows as its integer code: TStateMode::DbRo gives 7.
        return prefix + "no pair of properties has the code " + std::to_string(static_cast<int>(mode));
    case PSY_VAPOUR_AT_PA:
        return prefix + "the vapour pressure reaches the barometric pressure";
    case PSY_INCONSISTENT:
        return prefix + "the two values lie beyond saturation or dry air";
    case PSY_DEGENERATE:
        return prefix + "the two values do not fix the dry bulb";
    case PSY_TEMPERATURE_DOMAIN:
        return prefix + "a temperature lies outside -173.15 to 370 °C";
    case PSY_NULL_RECORD:
        return prefix + "no record was given";
    default:
        return prefix + "the calculation failed (engine status " + std::to_string(status) + ")";
    }
}

void callSetState(TMoistAirRecord& out, double pressure, double value1, double value2, TStateMode mode)
{
    TMoistAirRecord result{};
    SetState(&result, pressure, value1, value2, static_cast<std::int32_t>(mode));
    throwIfNoState(mode);
    out = result;
}

void callVaporix(TMoistAirRecord& out, const TMoistAirRecord& in, TStateMode mode)
{
    TMoistAirRecord result{};
    Vaporix(&result, &in, static_cast<std::int32_t>(mode));
    throwIfNoState(mode);
    out = result;
}

double callWetBulb(double pressure, double dryBulb, double value, TStateMode mode)
{
    const double wb = WetBulb(pressure, dryBulb, value, static_cast<std::int32_t>(mode));
    throwIfNoState(mode);
    return wb;
}

std::int32_t callPsyStatus()
{
    return PsyStatus();
}

void throwIfNoValue()
{
    const std::int32_t status = PsyStatus();
    if (status == PSY_UNKNOWN_MODE)   // the property calls' code for a phase they do not know
        throw EAirStateError("No air state: no such phase of water", status);
    // DbWb is passed only because noStateMessage takes a mode; no message reached here uses it, as
    // the unknown-mode status was handled above.
    if (status >= PSY_NO_STATE)
        throw EAirStateError(noStateMessage(status, TStateMode::DbWb), status);
}
