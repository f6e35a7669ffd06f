#pragma once
// TWindowSnapshot: all that an undo step of the calculator window gives back: the state, the last
// good state, the name, the known pair, the rows' units and the status.
#include <bitset>
#include <cstring>
#include <string>
#include <vector>

#include "app/unitsystem.h"
#include "core/statemode.h"
#include "engine/zervo43.h"

struct TWindowSnapshot {
    bool hasPoint = false;      // false before start-up gives the window its point
    TMoistAirRecord state{};
    TMoistAirRecord lastGood{};
    std::string caption;
    std::string order;          // the known-pair selector's recency order
    std::bitset<256> pair;
    TStateMode mode = TStateMode::DbWb;
    std::vector<int> units;     // the property rows' units, the first property row first
    TUnitSystem unitSystem;     // SI or IP, and the units each was left with
    std::string status;
    bool valid = true;

    // Records compared as bytes: an undo gives back every bit, and a NaN equals itself.
    bool operator==(const TWindowSnapshot& o) const
    {
        return hasPoint == o.hasPoint && std::memcmp(&state, &o.state, sizeof state) == 0 && std::memcmp(&lastGood, &o.lastGood, sizeof lastGood) == 0
               && caption == o.caption && order == o.order && pair == o.pair && mode == o.mode && units == o.units
               && unitSystem == o.unitSystem && status == o.status && valid == o.valid;
    }
};
