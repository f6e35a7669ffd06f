#pragma once
// The ideal-gas yardstick the engine is timed against, the states both run over, and the timing
// by chunks, shared by the benchmark programs of the engine.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/zervo43.h"

namespace yardstick {

// --- The yardstick: ASHRAE Handbook - Fundamentals 2017, ch. 1, ideal gas. ---

// Eqs. (5) (over ice, below 0 °C) and (6) (over water): ln ps in Pa, and its slope in 1/K.
inline double lnSatPressurePa(double tC, double& slope)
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

inline double satPressureKpa(double tC)
{
    double slope = 0.0;
    return std::exp(lnSatPressurePa(tC, slope)) * 1e-3;
}

inline double humidityRatio(double pvKpa, double paKpa) { return 0.621945 * pvKpa / (paKpa - pvKpa); }   // eq. (20)
inline double vapourPressure(double w, double paKpa) { return paKpa * w / (0.621945 + w); }              // eq. (20)
inline double enthalpy(double tC, double w) { return 1.006 * tC + w * (2501.0 + 1.86 * tC); }            // eq. (32)
inline double specificVolume(double tC, double w, double paKpa)                                          // eq. (26)
{
    return 0.287042 * (tC + 273.15) * (1.0 + 1.607858 * w) / paKpa;
}

// Eq. (35) over water, (37) over ice: W from the dry bulb and the wet bulb.
inline double humidityFromWetBulb(double dbC, double wbC, double paKpa)
{
    const double ws = humidityRatio(satPressureKpa(wbC), paKpa);
    if (wbC >= 0.0)
        return ((2501.0 - 2.326 * wbC) * ws - 1.006 * (dbC - wbC)) / (2501.0 + 1.86 * dbC - 4.186 * wbC);
    return ((2830.0 - 0.24 * wbC) * ws - 1.006 * (dbC - wbC)) / (2830.0 + 1.86 * dbC - 2.1 * wbC);
}

// The dew point: Newton on eqs. (5)/(6) from the dry bulb, to 1e-6 K.
inline double dewPointC(double dbC, double pvKpa)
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
inline YardstickState completeYardstick(double paKpa, double dbC, double w)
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

inline YardstickState yardstickFromDryAndWetBulb(double paKpa, double dbC, double wbC)
{
    return completeYardstick(paKpa, dbC, humidityFromWetBulb(dbC, wbC, paKpa));
}

// --- The states and the timing. ---

// Random states of the operating window: -40 to 95 °C, 5 % to 100 % rh (below boiling), each at
// its own pressure from 60 to 130 kPa, or all at 101.325 kPa.
inline std::vector<TMoistAirRecord> makeStates(bool newPressureEachCall, std::size_t count)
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

inline volatile double g_sink = 0.0;

// The states are timed in chunks of this many; a run keeps, chunk by chunk, the best time any run
// has had. A chunk takes well under a millisecond, so a chunk that another process interrupted is
// outdone by the same chunk in another run: on a loaded machine this keeps what a quiet one would
// show, over the same states for every row.
constexpr std::size_t kChunk = 100;

class ChunkTimes {
public:
    explicit ChunkTimes(std::size_t states) : m_best((states + kChunk - 1) / kChunk, 1e300), m_states(states) {}

    template <class State, class Fn>
    void run(const std::vector<State>& states, Fn&& fn)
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

inline double yardstickCall(const TMoistAirRecord& s)
{
    const YardstickState y = yardstickFromDryAndWetBulb(s.pa, s.db, s.wb);
    return y.w + y.h + y.rh + y.td + y.pv + y.v + y.ro;
}

}  // namespace yardstick
