#pragma once
// Conversion between a value held in a kind's reference unit and the same value in another unit.
#include <string>

#include "units/unitcatalogue.h"

// X * Factor + Offset: a stored value as displayed.
double scaleToUnit(double x, double factor, double offset);

// (Y - Offset) / Factor: a displayed value as stored.
double scaleFromUnit(double y, double factor, double offset);

// The unit's label; kind 0 gives "". Throws EUnitError for a kind above 53 or, for kind != 0,
// a unit outside the kind.
std::string unitLabel(TQuantityKind kind, int unit);

// The unit's format pattern; kind 0 gives "%0.1f". Fails as unitLabel.
std::string unitFormat(TQuantityKind kind, int unit);

// Everything a control needs to show a value held in InternalUnit in DisplayUnit. For kind 0,
// Factor and Offset keep the caller's values. Fails as unitLabel, for either unit.
void unitConversion(TQuantityKind kind, int displayUnit, int internalUnit, std::string& label,
                    double& factor, double& offset, std::string& format);

// Index forced into the kind's range of units; kind 0 returns Index unchanged. Throws EUnitError
// for a kind above 53.
int clampUnit(TQuantityKind kind, int index);
