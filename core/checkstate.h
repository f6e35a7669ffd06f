#pragma once
// Whether a record is an acceptable air state, as the one message the status bar shows.
#include <string>

#include "engine/zervo43.h"

// The first failing check's message, empty when the state is acceptable. In this order: dry bulb
// and wet bulb within -60...99 °C, wet bulb at most 0.1 °C above the dry bulb, relative humidity
// within -1 %...101 %, absolute humidity at least -0.01 g/kg, and last the engine's status of its
// most recent computation. Never throws; a NaN fails every check written as "is at least" or "is at
// most" (a NaN dry bulb gives "Dry bulb too low...").
std::string checkState(const TMoistAirRecord& state);
