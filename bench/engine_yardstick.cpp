// The engine's speed against a yardstick: the same outputs (W, h, rh, td, pv, v, ρ) computed the way
// the common ideal-gas psychrometric libraries compute them, with no enhancement factor and no
// virial terms. Both run over the same states, interleaved, best of several runs; once with a new
// barometric pressure on every call (plant data with a barometer reading per row), once with a
// fixed one. Prints ns per call and the ratio engine/yardstick beside the figure to reach.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/yardstick.h"
#include "engine/zervo43.h"

namespace {

using namespace yardstick;

using Field = double TMoistAirRecord::*;

// The two member pointers name the fields the mode takes as its input pair; for mode 19 they are
// ha and ps.
struct Mode {
    int code;
    const char* pair;
    Field first, second;
};

// These are the same 26 codes as in the engine benchmark; codes 6, 20 to 24 and 27 do not appear.
const Mode kModes[] = {
    {0, "db+wb", &TMoistAirRecord::db, &TMoistAirRecord::wb},   {1, "db+ha", &TMoistAirRecord::db, &TMoistAirRecord::ha},
    {2, "db+wa", &TMoistAirRecord::db, &TMoistAirRecord::wa},   {3, "db+rh", &TMoistAirRecord::db, &TMoistAirRecord::rh},
    {4, "db+td", &TMoistAirRecord::db, &TMoistAirRecord::td},   {5, "db+pv", &TMoistAirRecord::db, &TMoistAirRecord::pv},
    {7, "db+ro", &TMoistAirRecord::db, &TMoistAirRecord::ro},   {8, "wb+ha", &TMoistAirRecord::wb, &TMoistAirRecord::ha},
    {9, "wb+wa", &TMoistAirRecord::wb, &TMoistAirRecord::wa},   {10, "wb+rh", &TMoistAirRecord::wb, &TMoistAirRecord::rh},
    {11, "wb+td", &TMoistAirRecord::wb, &TMoistAirRecord::td},  {12, "wb+pv", &TMoistAirRecord::wb, &TMoistAirRecord::pv},
    {13, "wb+ps", &TMoistAirRecord::wb, &TMoistAirRecord::ps},  {14, "wb+ro", &TMoistAirRecord::wb, &TMoistAirRecord::ro},
    {15, "ha+wa", &TMoistAirRecord::ha, &TMoistAirRecord::wa},  {16, "ha+rh", &TMoistAirRecord::ha, &TMoistAirRecord::rh},
    {17, "ha+td", &TMoistAirRecord::ha, &TMoistAirRecord::td},  {18, "ha+pv", &TMoistAirRecord::ha, &TMoistAirRecord::pv},
    {19, "ha+ps", &TMoistAirRecord::ha, &TMoistAirRecord::ps},  {25, "wa+rh", &TMoistAirRecord::wa, &TMoistAirRecord::rh},
    {26, "wa+ps", &TMoistAirRecord::wa, &TMoistAirRecord::ps},  {28, "rh+td", &TMoistAirRecord::rh, &TMoistAirRecord::td},
    {29, "rh+pv", &TMoistAirRecord::rh, &TMoistAirRecord::pv},  {30, "rh+ps", &TMoistAirRecord::rh, &TMoistAirRecord::ps},
    {31, "td+ps", &TMoistAirRecord::td, &TMoistAirRecord::ps},  {32, "pv+ps", &TMoistAirRecord::pv, &TMoistAirRecord::ps},
};

// Starts from a zeroed record and copies only pa and the mode's two fields, so the engine cannot
// read any other solved value; the sum of three outputs is the value returned to the timer, and it
// depends on the solve.
double engineCall(const TMoistAirRecord& s, const Mode& m)
{
    TMoistAirRecord in{};
    in.pa = s.pa;
    in.*m.first = s.*m.first;
    in.*m.second = s.*m.second;
    TMoistAirRecord out;
    Vaporix(&out, &in, m.code);
    return out.wa + out.td + out.ro;
}

// One ChunkTimes for each pressure setting, each sized for the same number of states.
struct Timing {
    ChunkTimes fixed, newPa;
    explicit Timing(std::size_t states) : fixed(states), newPa(states) {}
};

// Takes the vector by value, so sorting leaves the caller's order alone; with an even count it
// averages the two middle values, so {1, 2, 3, 4} gives 2.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int main(int argc, char** argv)
{
    // Takes the number of runs from the first argument, default 7; a non-numeric argument reads as
    // 0 and is raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    constexpr std::size_t kStates = 4000;
    // Builds the states with makeStates: false for the fixed 101.325 kPa set, true for a new
    // pressure from 60 to 130 kPa on every state, as the header line below states.
    const std::vector<TMoistAirRecord> fixedStates = makeStates(false, kStates);
    const std::vector<TMoistAirRecord> newPaStates = makeStates(true, kStates);

    // Interleaved: every run times the yardstick and every mode once, in both settings, so a load
    // that comes and goes falls on all of them alike.
    Timing yardTimes(kStates);
    std::vector<Timing> modeTimes(std::size(kModes), Timing(kStates));
    for (int run = 0; run < runs; ++run) {
        yardTimes.fixed.run(fixedStates, yardstickCall);
        yardTimes.newPa.run(newPaStates, yardstickCall);
        for (std::size_t i = 0; i < std::size(kModes); ++i) {
            const Mode& m = kModes[i];
            // Captures m by reference; it refers to an element of kModes, which lives for the
            // whole program.
            modeTimes[i].fixed.run(fixedStates, [&m](const TMoistAirRecord& s) { return engineCall(s, m); });
            modeTimes[i].newPa.run(newPaStates, [&m](const TMoistAirRecord& s) { return engineCall(s, m); });
        }
    }
    struct Result {
        double fixedNs, newPaNs;
    };
    const Result yard{yardTimes.fixed.nsPerCall(), yardTimes.newPa.nsPerCall()};
    std::vector<Result> modes;
    for (const Timing& t : modeTimes)
        modes.push_back({t.fixed.nsPerCall(), t.newPa.nsPerCall()});

    std::printf("Engine against the ideal-gas yardstick (ASHRAE 2017 ch. 1 eqs. 5-6, 20, 22, 26, 32, 35/37; dew point\n"
                "by Newton to 1e-6 K): ns per call over %zu states, -40...95 °C, rh 5-100 %%, the best of %d\n"
                "interleaved runs for every chunk of %zu states; pa 101.325 kPa fixed, or a new pa from 60 to\n"
                "130 kPa on every call\n\n",
                kStates, runs, kChunk);
    std::printf("  %-16s %9s %9s %9s %9s %10s   %s\n", "", "fixed ns", "x yard", "new-pa ns", "x yard", "new/fixed",
                "target (x yard / new/fixed)");
    std::printf("  %-16s %9.0f %9.2f %9.0f %9.2f %10.2f\n", "yardstick db+wb", yard.fixedNs, 1.0, yard.newPaNs, 1.0,
                yard.newPaNs / yard.fixedNs);
    std::vector<double> fixedRatios, newPaRatios;
    double worstPressureCost = 0.0;
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        const Result& t = modes[i];
        // Each ratio compares the mode with the yardstick in the same setting, and pressureCost
        // compares the mode with itself; 150 ns against a yardstick at 100 ns gives 1.5.
        const double fixedRatio = t.fixedNs / yard.fixedNs, newPaRatio = t.newPaNs / yard.newPaNs;
        const double pressureCost = t.newPaNs / t.fixedNs;
        fixedRatios.push_back(fixedRatio);
        newPaRatios.push_back(newPaRatio);
        worstPressureCost = std::max(worstPressureCost, pressureCost);
        // Mode 0 takes the yardstick's own pair, db+wb, so it must reach 0.8; every other mode
        // must reach 2.0. A mode passes only if both ratios are within its target and a new
        // pressure costs at most 10 % more; mode 0 at 0.75 fixed and 0.82 new is missed.
        const double target = kModes[i].code == 0 ? 0.8 : 2.0;
        const bool met = std::max(fixedRatio, newPaRatio) <= target && pressureCost <= 1.1;
        char name[32];
        std::snprintf(name, sizeof name, "mode %d %s", kModes[i].code, kModes[i].pair);
        std::printf("  %-16s %9.0f %9.2f %9.0f %9.2f %10.2f   <= %.1f / <= 1.1 %s\n", name, t.fixedNs, fixedRatio,
                    t.newPaNs, newPaRatio, pressureCost, target, met ? "ok" : "missed");
    }
    // With 26 modes, the median is the mean of the 13th and 14th sorted ratios.
    const double medianFixed = median(fixedRatios), medianNewPa = median(newPaRatios);
    std::printf("  %-16s %9s %9.2f %9s %9.2f %10s   <= 1.5 %s\n", "median of modes", "", medianFixed, "", medianNewPa, "",
                std::max(medianFixed, medianNewPa) <= 1.5 ? "ok" : "missed");
    // Starts from 0 and takes the largest new/fixed over all modes.
    std::printf("  %-16s %9s %9s %9s %9s %10.2f   <= 1.1 %s\n", "worst new/fixed", "", "", "", "", worstPressureCost,
                worstPressureCost <= 1.1 ? "ok" : "missed");
    // Returns 0 whatever the verdicts; they are only printed.
    return 0;
}
