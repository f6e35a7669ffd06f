#pragma once
// Fixing a state from a pair: every mode is first turned into (pa, db, W), from which the record is
// completed. Returns the status codes of zervo43.h; nothing here throws on bad input.

#include "engine/zervo43.h"

namespace zervo {

// The full state from pa and the two properties of mode's pair read from in. out is written
// completely, with pa and the two inputs in their fields and 0 elsewhere when there is no state.
int solveState(const TMoistAirRecord& in, int mode, TMoistAirRecord& out);

// Puts value1 and value2 into the fields of mode's pair (nothing for a code that is not a mode).
void placePair(TMoistAirRecord& rec, int mode, double value1, double value2);
// Copies the two fields of mode's pair from one record to another (nothing for a code that is not
// a mode).
void copyPair(TMoistAirRecord& to, const TMoistAirRecord& from, int mode);

// The Index-th entry of the table of modes: its code and the places in the record (0 pa to 14
// wick) of its first and second property. False past the last entry.
bool modeAt(int index, int& mode, int& first, int& second);

// Only the wet bulb, for a mode with db first (0 to 7): skips the dew point, density and cp.
int solveWetBulb(double paKpa, double dbC, double value, int mode, double& wbC);

}  // namespace zervo
