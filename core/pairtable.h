#pragma once
// The pairs of properties that fix a state together with the pressure, and the engine's state mode
// of each. The engine's own table of modes is the one list: this is its view by property, read once,
// so the known-pair selector, the batch solver and the Python module offer exactly what it solves.
#include <optional>
#include <span>

#include "core/propertytable.h"
#include "core/statemode.h"

struct TKnownPair {
    TStateMode mode;
    TPropertyId first;    // the property the engine takes first
    TPropertyId second;
};

// Every pair, in the engine's order (by mode).
std::span<const TKnownPair> knownPairs();

// The pair of A and B in either order; nullopt when they fix no state together (the same property
// twice, or pressure, specific heat or specific volume with anything).
std::optional<TKnownPair> findKnownPair(TPropertyId a, TPropertyId b);
