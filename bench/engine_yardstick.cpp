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

#include "engine/zervo43.h"

namespace {

// --- The yardstick: ASHRAE Handbook - Fundamentals 2017, ch. 1, ideal gas. ---

// Eqs. (5) (over ice, below 0 °C) and (6) (over water): ln ps in Pa, and its slope in 1/K.
double lnSatPressurePa(double tC, double& slope)
{
    const double t = tC + 273.15;
    if (tC < 0.0) {
        slope = 5.6745359e3 / (t * t) - 9.6778430e-3 + t * (2 * 6.2215701e-7 + t * (3 * 2.0747825e-9 - t * 4 * 9.4840240e-13))
                + 4.1635019 / t;
        return -5.6745359e3 / t + 6.3925247 + t * (-9.6778430e-3 + t * (6.2215701e-7 + t * (2.0747825e-9 - t * 9.4840240e-13)))
               + 4.1635019 * std::log(t);
    }
    slope = 5.8002206e3 / (t * t) - 4.8640239e-2 + t * (2 * 4.1764768e-5 - t * 3 * 1.4452093e-8) + 6.5459673 / t;
    return -5.8002206e3 / t + 1.3914993 + t * (-4.8640239e-2 + t * (4.1764768e-5 - t * 1.4452093e-8))
           + 6.5459673 * std::log(t);
}

double satPressureKpa(double tC)
{
    double slope = 0.0;
    return std::exp(lnSatPressurePa(tC, slope)) * 1e-3;
}

double humidityRatio(double pvKpa, double paKpa) { return 0.621945 * pvKpa / (paKpa - pvKpa); }   // eq. (20)
double vapourPressure(double w, double paKpa) { return paKpa * w / (0.621945 + w); }              // eq. (20)
double enthalpy(double tC, double w) { return 1.006 * tC + w * (2501.0 + 1.86 * tC); }            // eq. (32)
double specificVolume(double tC, double w, double paKpa)                                          // eq. (26)
{
    return 0.287042 * (tC + 273.15) * (1.0 + 1.607858 * w) / paKpa;
}

// Eq. (35) over water, (37) over ice: W from the dry bulb and the wet bulb.
double humidityFromWetBulb(double dbC, double wbC, double paKpa)
{
    const double ws = humidityRatio(satPressureKpa(wbC), paKpa);
    if (wbC >= 0.0)
        return ((2501.0 - 2.326 * wbC) * ws - 1.006 * (dbC - wbC)) / (2501.0 + 1.86 * dbC - 4.186 * wbC);
    return ((2830.0 - 0.24 * wbC) * ws - 1.006 * (dbC - wbC)) / (2830.0 + 1.86 * dbC - 2.1 * wbC);
}

// The dew point: Newton on eqs. (5)/(6) from the dry bulb, to 1e-6 K.
double dewPointC(double dbC, double pvKpa)
{
    const double target = std::log(pvKpa * 1e3);
    double t = dbC;
    for (int i = 0; i < 100; ++i) {
        double slope = 0.0;
        const double step = (lnSatPressurePa(t, slope) - target) / slope;
        t = std::clamp(t - step, -100.0, 200.0);
        if (std::fabs(step) < 1e-6)
            break;
    }
    return std::min(t, dbC);
}

struct YardstickState {
    double w, h, rh, td, pv, v, ro;
};

// Everything from pa, db and W.
YardstickState completeYardstick(double paKpa, double dbC, double w)
{
    YardstickState s;
    s.w = w;
    s.h = enthalpy(dbC, w);
    s.pv = vapourPressure(w, paKpa);
    s.rh = s.pv / satPressureKpa(dbC);   // eq. (22)
    s.td = dewPointC(dbC, s.pv);
    s.v = specificVolume(dbC, w, paKpa);
    s.ro = (1.0 + w) / s.v;
    return s;
}

YardstickState yardstickFromDryAndWetBulb(double paKpa, double dbC, double wbC)
{
    return completeYardstick(paKpa, dbC, humidityFromWetBulb(dbC, wbC, paKpa));
}

// --- The states and the timing. ---

using Field = double TMoistAirRecord::*;

struct Mode {
    int code;
    const char* pair;
    Field first, second;
};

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

// Random states of the operating window: -40 to 95 °C, 5 % to 100 % rh (below boiling), each at
// its own pressure from 60 to 130 kPa, or all at 101.325 kPa.
std::vector<TMoistAirRecord> makeStates(bool newPressureEachCall, std::size_t count)
{
    std::mt19937_64 random(newPressureEachCall ? 61 : 62);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<TMoistAirRecord> states;
    while (states.size() < count) {
        const double pa = newPressureEachCall ? 60.0 + 70.0 * unit(random) : 101.325;
        TMoistAirRecord r;
        SetState(&r, pa, -40.0 + 135.0 * unit(random), 0.05 + 0.95 * unit(random), 3);
        if (PsyStatus() == PSY_OK && !std::isnan(r.ws))
            states.push_back(r);
    }
    return states;
}

volatile double g_sink = 0.0;

// The states are timed in chunks of this many; a run keeps, chunk by chunk, the best time any run
// has had. A chunk takes well under a millisecond, so a chunk that another process interrupted is
// outdone by the same chunk in another run: on a loaded machine this keeps what a quiet one would
// show, over the same states for every row.
constexpr std::size_t kChunk = 100;

class ChunkTimes {
public:
    explicit ChunkTimes(std::size_t states) : m_best((states + kChunk - 1) / kChunk, 1e300), m_states(states) {}

    template <class Fn>
    void run(const std::vector<TMoistAirRecord>& states, Fn&& fn)
    {
        double sum = 0.0;
        for (std::size_t c = 0; c < m_best.size(); ++c) {
            const std::size_t end = std::min(states.size(), (c + 1) * kChunk);
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t i = c * kChunk; i < end; ++i)
                sum += fn(states[i]);
            const auto stop = std::chrono::steady_clock::now();
            m_best[c] = std::min(m_best[c], std::chrono::duration<double, std::nano>(stop - start).count());
        }
        g_sink = g_sink + sum;
    }

    double nsPerCall() const
    {
        double total = 0.0;
        for (const double t : m_best)
            total += t;
        return total / static_cast<double>(m_states);
    }

private:
    std::vector<double> m_best;
    std::size_t m_states;
};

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

double yardstickCall(const TMoistAirRecord& s)
{
    const YardstickState y = yardstickFromDryAndWetBulb(s.pa, s.db, s.wb);
    return y.w + y.h + y.rh + y.td + y.pv + y.v + y.ro;
}

struct Timing {
    ChunkTimes fixed, newPa;
    explicit Timing(std::size_t states) : fixed(states), newPa(states) {}
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    constexpr std::size_t kStates = 4000;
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
        const double fixedRatio = t.fixedNs / yard.fixedNs, newPaRatio = t.newPaNs / yard.newPaNs;
        const double pressureCost = t.newPaNs / t.fixedNs;
        fixedRatios.push_back(fixedRatio);
        newPaRatios.push_back(newPaRatio);
        worstPressureCost = std::max(worstPressureCost, pressureCost);
        const double target = kModes[i].code == 0 ? 0.8 : 2.0;
        const bool met = std::max(fixedRatio, newPaRatio) <= target && pressureCost <= 1.1;
        char name[32];
        std::snprintf(name, sizeof name, "mode %d %s", kModes[i].code, kModes[i].pair);
        std::printf("  %-16s %9.0f %9.2f %9.0f %9.2f %10.2f   <= %.1f / <= 1.1 %s\n", name, t.fixedNs, fixedRatio,
                    t.newPaNs, newPaRatio, pressureCost, target, met ? "ok" : "missed");
    }
    const double medianFixed = median(fixedRatios), medianNewPa = median(newPaRatios);
    std::printf("  %-16s %9s %9.2f %9s %9.2f %10s   <= 1.5 %s\n", "median of modes", "", medianFixed, "", medianNewPa, "",
                std::max(medianFixed, medianNewPa) <= 1.5 ? "ok" : "missed");
    std::printf("  %-16s %9s %9s %9s %9s %10.2f   <= 1.1 %s\n", "worst new/fixed", "", "", "", "", worstPressureCost,
                worstPressureCost <= 1.1 ? "ok" : "missed");
    return 0;
}
