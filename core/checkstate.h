#pragma once
// Whether a record is an acceptable air state, as the one message the status bar shows: the
// engine's acceptance rule (PsyCheckState), which the chart, the batch solver and the Python module
// apply too, so that none of them accepts what another refuses.
#include <cstdint>
#include <string>

#include "engine/zervo43.h"

// The first failing check's message, empty when the state is acceptable. In this order: pressure
// within 60...130 kPa, dry bulb and wet bulb within -60...99 °C, wet bulb at most 0.1 °C above the
// dry bulb, relative humidity at least -1 %, relative humidity at most 1 and W at most the
// saturation humidity ratio (each but for round-off), W at least 0 (but for round-off), and last
// EngineStatus, the engine's status of the computation that gave the state. Never throws; a NaN fails every check written as "is at least" or "is at most" (a
// NaN dry bulb gives "Dry bulb too low...").
std::string checkState(const TMoistAirRecord& state, std::int32_t engineStatus);
// The same with the engine's status of its most recent computation on this thread, for a state
// just computed.
std::string checkState(const TMoistAirRecord& state);
