#pragma once
// Whether a known pair fixes the dry bulb well: some pairs (wet bulb with enthalpy above all) have
// almost parallel isolines, so that the last shown digit of an input moves the dry bulb by kelvins.
#include <array>
#include <string_view>

#include "core/statemode.h"
#include "engine/zervo43.h"

// One known input of a solve: its field in the record and one unit of its last shown digit, in the
// field's unit.
struct TKnownInput {
    double TMoistAirRecord::*field = nullptr;
    double step = 0.0;
};

// How far (K) the dry bulb can lie from Solved's when each known input may be anything that
// rounds to its shown value: within half its step either way. The extremes of the dry bulb over
// that rectangle of inputs lie on its edges or where saturation (or dryness) cuts it, so the edges
// are walked, each cut found by halving, and only states that are air (at most saturated, W at
// least 0) count: a pair whose isolines run almost parallel near saturation leaves the dry bulb
// free over kelvins there, bounded only by the curve. A step of 0 holds its input fixed; 0 when
// no input has a step or Solved's own inputs have no state.
double dryBulbSpreadK(const TMoistAirRecord& solved, TStateMode mode, const std::array<TKnownInput, 2>& inputs);

// One unit of the last digit of a number as written: "25.0" 0.1, "101.325" 0.001, "50" 1,
// "1.2E003" 100. 0 for a text without digits. A number written with SignificantDigits (a "%0.Ng"
// format, which drops trailing zeros) has its Nth significant digit as the last one when that is
// finer: "1.18" with 5 gives 0.0001.
double lastDigitStep(std::string_view text, int significantDigits = 0);
