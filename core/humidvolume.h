#pragma once
// Specific volume of a state of moist air, per kg of dry air, for the windows that show it.
#include "engine/zervo43.h"

// The engine's v (m³/kg dry air) of the state at Record's pa, db and wa. Computed, not read from
// the record's further field: a document written by another engine may keep something else there.
// NaN when the engine finds no state for those three values.
double specificVolumeM3Kg(const TMoistAirRecord& record);
