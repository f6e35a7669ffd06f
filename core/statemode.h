#pragma once
// The state mode: the two properties that fix a state of moist air together with the pressure,
// passed to the engine as its 32-bit mode code.
#include <cstdint>

enum class TStateMode : std::int32_t {
    DbWb = 0,
    DbHa = 1,
    DbWa = 2,
    DbRh = 3,
    DbTd = 4,
    DbPv = 5,
    DbRo = 7,
    WbHa = 8,
    WbWa = 9,
    WbRh = 10,
    WbTd = 11,
    WbPv = 12,
    WbPs = 13,
    WbRo = 14,
    HaWa = 15,
    HaRh = 16,
    HaTd = 17,
    HaPv = 18,
    HaPs = 19,
    WaRh = 25,
    WaPs = 26,
    RhTd = 28,
    RhPv = 29,
    RhPs = 30,
    TdPs = 31,
    PvPs = 32,
};
