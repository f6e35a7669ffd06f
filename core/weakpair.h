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

// How far (K) the dry bulb of Solved moves when one known input changes by its step, the larger
// of the two moves; one engine call per input (Mode's pair solved again from the changed record).
// A step that leaves no state is taken the other way; an input without a state either way is
// left out, and with neither the result is 0.
double dryBulbSpreadK(const TMoistAirRecord& solved, TStateMode mode, const std::array<TKnownInput, 2>& inputs);

// One unit of the last digit of a number as written: "25.0" 0.1, "101.325" 0.001, "50" 1,
// "1.2E003" 100. 0 for a text without digits. A number written with SignificantDigits (a "%0.Ng"
// format, which drops trailing zeros) has its Nth significant digit as the last one when that is
// finer: "1.18" with 5 gives 0.0001.
double lastDigitStep(std::string_view text, int significantDigits = 0);
