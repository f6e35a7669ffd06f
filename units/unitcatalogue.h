#pragma once
// The constant catalogue of quantity kinds and their units: label, factor, offset and format.
#include <cstdint>
#include <span>

#include "platform/errors.h"

using TQuantityKind = std::uint8_t;   // 0 .. 53; 0 is a plain number without units
using TUnitIndex = std::uint8_t;      // a unit's position within its kind; unit 0 is the reference

constexpr TQuantityKind kLastQuantityKind = 53;

// A kind above 53 or a unit index outside its kind.
struct EUnitError : EError {
    using EError::EError;
};

// One unit: a value v in the reference unit reads v * factor + offset in this unit.
struct TUnitDef {
    const char* label;    // UTF-8
    double factor;
    double offset;        // temperatures (kind 43) and enthalpy from another zero (kind 18)
    const char* format;   // "%0.Nf" or "%0.Ng"
};

struct TKindDef {
    const char* name;
    std::span<const TUnitDef> units;
};

// The kind's entry in the catalogue; throws EUnitError for a kind above 53.
const TKindDef& quantityKind(TQuantityKind kind);

// Number of units of Kind (0 for kind 0); throws EUnitError for a kind above 53.
int unitCount(TQuantityKind kind);
