#pragma once
// The engine's fitted series, made once when the engine is built: the table maker (tables/) fits
// every series the way the engine would at its first call and writes the pieces out as C++, which
// the library is compiled with. A program then starts without fitting anything, and its numbers
// are bit for bit those of a fit at run time. Without the tables (in the maker itself) each series
// is fitted at its first use, as before.

#include <span>

#include "engine/chebyshev.h"

namespace zervo {

struct FitTables {
    std::span<const Chebyshev<12, 2>> satWater, satIce;          // ln ps and its slope in °C
    std::span<const Chebyshev<12>> inverseWater, inverseIce;     // t of ln ps
    std::span<const Chebyshev<8, 5>> virial;                     // the virial terms in 1/T
    std::span<const Chebyshev<5, 3>> roughVirial;                // their estimates in 1/T
    std::span<const Chebyshev<8>> meltingPoint;                  // one series, in p
    std::span<const Chebyshev<12, 3>> context;                   // a pressure's values in ln p
};

// The built-in tables, or null where the library is built without them.
const FitTables* fitTables();

// For the table maker: fits every series now, through the same calls a first use makes.
void addWaterFits(FitTables& tables);
void addAirFits(FitTables& tables);

}  // namespace zervo
