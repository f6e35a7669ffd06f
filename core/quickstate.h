#pragma once
// A full state from a short text: "db/wb" or a dry bulb alone, as the start-up settings and a
// pasted clipboard text give it.
#include <string_view>

#include "engine/zervo43.h"

// Fills Out with the state at Pressure (kPa) of Text: a dry bulb and a wet bulb separated by the
// first "/", or a dry bulb alone whose wet bulb is the one at relative humidity Humidity (a
// fraction). The dry bulb is clamped to -60...99 °C and the wet bulb to between the one at 1 %
// relative humidity and the dry bulb, or, for a dry bulb above the boiling point at Pressure, to
// the highest wet bulb that has a state (just below boiling). A part that is not a number throws
// EConvertError "'<part>' is not a valid floating point value"; an engine failure (a pressure
// outside 1...10000 kPa, for instance) throws EAirStateError. Out is unchanged when it throws.
// A dry bulb alone whose air cannot hold Humidity at Pressure (near boiling) is taken as saturated,
// and cut as above. So within 60...130 kPa, for any Humidity within 0...1, every number gives a
// state; it passes checkState but for a dry bulb within a few hundredths of -60 °C, whose wet bulb
// lies just below -60 °C.
void quickState(std::string_view text, TMoistAirRecord& out, double pressure, double humidity);
