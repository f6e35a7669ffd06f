// The engine's accuracy figures: published handbook values, the check values of its formula set,
// the worst round-trip error of every mode over a dense grid and random states, and the wet bulb
// across 0 °C. Prints them and exits with 1 when a figure misses its target.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/zervo43.h"

namespace {

using Field = double TMoistAirRecord::*;
// Cleared by the first missed figure and never set again; main's exit code comes from it.
bool g_allMet = true;

// Folds the outcome into g_allMet and returns the word printed at the end of the row.
const char* verdict(bool met)
{
    g_allMet = g_allMet && met;
    return met ? "ok" : "MISSED";
}

// The record starts zeroed, and the engine's status is not read here, so callers that need it
// check PsyStatus themselves.
TMoistAirRecord solve(double pa, double v1, double v2, int mode)
{
    TMoistAirRecord r{};
    SetState(&r, pa, v1, v2, mode);
    return r;
}

// ASHRAE Handbook - Fundamentals 2017, ch. 1, Table 3 (saturation pressure, over ice below
// 0.01 °C) and Table 2 (saturated air at 101.325 kPa).
void handbookTables()
{
    // Quantity is the table's column, db the dry bulb in °C and expected the printed value.
    struct Row {
        const char* quantity;
        double db;
        double expected;
        double target;   // relative; looser where the table prints three figures
    };
    const Row rows[] = {
        {"ps", -60, 0.00108, 5e-3},  {"ps", -20, 0.10324, 1e-4},   {"ps", -5, 0.40174, 1e-4},
        {"ps", 5, 0.8726, 1e-4},     {"ps", 25, 3.1697, 1e-4},     {"ps", 50, 12.3513, 1e-4},
        {"ps", 100, 101.418, 1e-4},  {"Ws", -50, 0.0000243, 3e-3}, {"Ws", -20, 0.0006373, 2e-4},
        {"Ws", -5, 0.0024863, 2e-4}, {"Ws", 5, 0.005425, 2e-4},    {"Ws", 25, 0.020173, 2e-4},
        {"Ws", 50, 0.086863, 2e-4},  {"Ws", 85, 0.838105, 2e-4},   {"hs", -50, -50.222, 2e-4},
        {"hs", -20, -18.542, 2e-4},  {"hs", -5, 1.164, 1e-3},      {"hs", 5, 18.639, 2e-4},
        {"hs", 25, 76.504, 2e-4},    {"hs", 50, 275.353, 2e-4},    {"hs", 85, 2307.539, 2e-4},
    };
    std::printf("Handbook tables (ASHRAE 2017 ch. 1, Tables 2 and 3), 101.325 kPa\n");
    std::printf("  %-3s %6s %13s %13s %10s %8s %14s\n", "", "db °C", "table", "engine", "rel. dev", "target",
                "f = 1 (Ws, hs)");
    // Worst relative deviation per quantity: index 0 is ps, 1 Ws, 2 hs.
    double worst[3] = {0, 0, 0};
    for (const Row& r : rows) {
        // Saturated air, rh 1.0, at each table dry bulb; at 100 °C the table's ps of 101.418 kPa
        // is above the 101.325 kPa pressure, so rh 0.5 is used there, and only a ps row exists at
        // that temperature.
        const TMoistAirRecord s = solve(101.325, r.db, r.db >= 100 ? 0.5 : 1.0, 3);
        // The first letter picks the index: 'p' is ps, 'W' is Ws, anything else hs.
        const int q = r.quantity[0] == 'p' ? 0 : r.quantity[0] == 'W' ? 1 : 2;
        // At rh 1.0 the state's wa and ha are the saturated Ws and hs the tables list.
        const double value = q == 0 ? s.ps : q == 1 ? s.wa : s.ha;
        const double dev = value / r.expected - 1.0;
        // What leaving out the enhancement factor gives, as a widely used peer does.
        const double wsNoF = 0.621945 * s.ps / (101.325 - s.ps);
        // For hs the W difference is carried at the vapour enthalpy 2501 + 1.86 db, e.g. 2547.5
        // kJ/kg at 25 °C; ps has no such column, so its cell is left blank.
        const double noF = q == 1 ? wsNoF / r.expected - 1.0
                           : q == 2 ? (s.ha + (wsNoF - s.wa) * (2501.0 + 1.86 * r.db)) / r.expected - 1.0
                                    : 0.0;
        // Near 0 kJ/kg (hs at -5 °C) the table's last digit is 0.001 kJ/kg: judged absolutely.
        const bool met = q == 2 && std::fabs(r.expected) < 2 ? std::fabs(value - r.expected) <= 0.001
                                                             : std::fabs(dev) <= r.target;
        if (r.target <= 2e-4 + 1e-12)   // the rows printed to four figures or more, away from 0
            worst[q] = std::max(worst[q], std::fabs(dev));
        // The percentage is cut to six characters, e.g. 0.123456 prints as 0.1234.
        std::printf("  %-3s %6g %13.7g %13.7g %10.2e %8.0e %14s %s\n", r.quantity, r.db, r.expected, value, dev,
                    r.target, q == 0 ? "" : (std::to_string(noF * 100).substr(0, 6) + " %").c_str(), verdict(met));
    }
    std::printf("  worst where printed to 4+ figures: ps %.2e (target 1e-4), Ws %.2e, hs %.2e (2e-4; hs at -5 °C "
                "near zero, within 0.001 kJ/kg)\n\n",
                worst[0], worst[1], worst[2]);
}

// The check values of the engine's formula set (agreement to 1e-7 expected).
void checkValues()
{
    // Each label reads pressure/first input/second input and the property compared; field names
    // the record member that is read.
    struct Row {
        const char* what;
        double pa, v1, v2;
        int mode;
        Field field;
        double expected;
    };
    const Row rows[] = {
        {"ps(-37.5)", 93, -37.5, 0.5, 3, &TMoistAirRecord::ps, 0.016988626},
        {"ps(-0.55)", 93, -0.55, 0.5, 3, &TMoistAirRecord::ps, 0.58403373},
        {"ps(12.3)", 93, 12.3, 0.5, 3, &TMoistAirRecord::ps, 1.4307445},
        {"ps(67.8)", 93, 67.8, 0.5, 3, &TMoistAirRecord::ps, 28.350398},
        {"f(-37.5)", 93, -37.5, 0.5, 3, &TMoistAirRecord::f, 1.0050065},
        {"f(-0.55)", 93, -0.55, 0.5, 3, &TMoistAirRecord::f, 1.0038665},
        {"f(12.3)", 93, 12.3, 0.5, 3, &TMoistAirRecord::f, 1.0037897},
        {"f(67.8)", 93, 67.8, 0.5, 3, &TMoistAirRecord::f, 1.0057076},
        {"93/31.7/0.37 W", 93, 31.7, 0.37, 3, &TMoistAirRecord::wa, 0.01184911},
        {"93/31.7/0.37 h", 93, 31.7, 0.37, 3, &TMoistAirRecord::ha, 62.21458},
        {"93/31.7/0.37 wb", 93, 31.7, 0.37, 3, &TMoistAirRecord::wb, 20.44502},
        {"93/31.7/0.37 td", 93, 31.7, 0.37, 3, &TMoistAirRecord::td, 15.23860},
        {"93/31.7/0.37 rho", 93, 31.7, 0.37, 3, &TMoistAirRecord::ro, 1.055578},
        {"93/31.7/0.37 cp", 93, 31.7, 0.37, 3, &TMoistAirRecord::cp, 1.028945},
        {"93/31.7/0.37 v", 93, 31.7, 0.37, 3, &TMoistAirRecord::v, 0.9585731},
        {"93/-12.4/0.8 W", 93, -12.4, 0.8, 3, &TMoistAirRecord::wa, 0.001127869},
        {"93/-12.4/0.8 h", 93, -12.4, 0.8, 3, &TMoistAirRecord::ha, -9.676943},
        {"93/-12.4/0.8 wb", 93, -12.4, 0.8, 3, &TMoistAirRecord::wb, -12.98872},
        {"93/-12.4/0.8 td", 93, -12.4, 0.8, 3, &TMoistAirRecord::td, -14.84471},
        {"93/4/W.0021 wb", 93, 4.0, 0.0021, 2, &TMoistAirRecord::wb, -0.8793911},
        {"93/4/W.0021 rh", 93, 4.0, 0.0021, 2, &TMoistAirRecord::rh, 0.3832538},
        {"93/4/W.0021 td", 93, 4.0, 0.0021, 2, &TMoistAirRecord::td, -7.934811},
        {"62/97/0.3 W", 62, 97, 0.3, 3, &TMoistAirRecord::wa, 0.4896068},
        {"62/97/0.3 h", 62, 97, 0.3, 3, &TMoistAirRecord::ha, 1409.440},
        {"62/97/0.3 wb", 62, 97, 0.3, 3, &TMoistAirRecord::wb, 67.47657},
        {"62/97/0.3 td", 62, 97, 0.3, 3, &TMoistAirRecord::td, 66.85596},
        {"118/44/28 W", 118, 44, 28, 0, &TMoistAirRecord::wa, 0.01390732},
        {"118/44/28 h", 118, 44, 28, 0, &TMoistAirRecord::ha, 80.18216},
        {"118/44/28 rh", 118, 44, 28, 0, &TMoistAirRecord::rh, 0.2816884},
        {"118/44/28 td", 118, 44, 28, 0, &TMoistAirRecord::td, 21.52086},
        {"118/44/28 rho", 118, 44, 28, 0, &TMoistAirRecord::ro, 1.285795},
    };
    std::printf("Check values of the formula set (given to 7 or 8 digits)\n");
    double worst = 0;
    for (const Row& r : rows) {
        // The member pointer picks the row's property out of the solved record.
        const double value = solve(r.pa, r.v1, r.v2, r.mode).*r.field;
        const double dev = value / r.expected - 1.0;
        // The values are rounded: a deviation within half their last digit is agreement.
        const double lastDigit = std::pow(10.0, std::floor(std::log10(std::fabs(r.expected))) - 6);
        const bool met = std::fabs(dev) <= 1e-7 || std::fabs(value - r.expected) <= 0.5 * lastDigit + 1e-15;
        // The worst is taken over every row, including those passed by the last-digit rule, so it
        // can exceed 1e-7 while each row reads ok.
        worst = std::max(worst, std::fabs(dev));
        std::printf("  %-18s %14.9g %14.9g %10.2e %s\n", r.what, r.expected, value, dev, verdict(met));
    }
    std::printf("  worst relative deviation %.2e (target 1e-7, or half the last digit given)\n\n", worst);
}

// State -> the mode's two properties -> state, for every mode.
void roundTrips()
{
    std::vector<TMoistAirRecord> states;
    // Only states the engine solved with PSY_OK and a positive W are kept, so every round trip
    // starts from an accepted, moist state.
    auto add = [&](double pa, double db, double rh) {
        TMoistAirRecord r;
        SetState(&r, pa, db, rh, 3);
        if (PsyStatus() == PSY_OK && r.wa > 0)
            states.push_back(r);
    };
    const double rhs[] = {0.01, 0.03, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99, 1.0};
    for (double pa : {60.0, 70.0, 80.0, 90.0, 101.325, 115.0, 130.0})
        for (double db = -60.0; db <= 99.0; db += 1.5)
            for (double rh : rhs)
                add(pa, db, rh);
    // Within 0.05 K of the melting point and above the boiling point at 60 and 80 kPa.
    for (double pa : {60.0, 101.325, 130.0})
        for (double db = -0.05; db <= 0.05; db += 0.0025)
            for (double rh : rhs)
                add(pa, db, rh);
    // Dry bulbs from 86 to 99 °C in 0.5 K steps, with rh no higher than 0.7.
    for (double pa : {60.0, 80.0})
        for (double db = 86.0; db <= 99.0; db += 0.5)
            for (double rh : {0.05, 0.2, 0.4, 0.6, 0.7})
                add(pa, db, rh);
    // A fixed seed gives the same random states on every run, so figures compare between runs.
    std::mt19937_64 random(1234);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Uniform over 60 to 130 kPa, -60 to 99 °C and rh 0.01 to 1.0.
    for (int i = 0; i < 3000; ++i)
        add(60.0 + 70.0 * unit(random), -60.0 + 159.0 * unit(random), 0.01 + 0.99 * unit(random));

    // The mode numbers exercised here; numbers not listed are not round-tripped in this check.
    const int modes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25, 26, 28, 29, 30, 31, 32};
    std::printf("Round trips: %zu states, 60-130 kPa, -60...99 °C (above boiling at 60 and 80 kPa), "
                "rh 1-100 %%, +-0.05 K around 0 °C\n",
                states.size());
    std::printf("  %-5s %16s %16s %16s %6s\n", "mode", "db (K/max(1,|db|))", "W rel (W>=1e-4)", "W abs (W<1e-4)",
                "failed");
    for (const int mode : modes) {
        double dbWorst = 0, wRel = 0, wAbs = 0;
        int failed = 0;
        for (const TMoistAirRecord& s : states) {
            TMoistAirRecord back;
            // Back is rebuilt from s by the mode's two properties; a non-OK status counts as a
            // failure and leaves the error figures untouched.
            Vaporix(&back, &s, mode);
            if (PsyStatus() != PSY_OK) {
                ++failed;
                continue;
            }
            // The dry-bulb error is relative above 1 K and absolute below it, e.g. db 50 °C off by
            // 5e-8 K gives 1e-9.
            dbWorst = std::max(dbWorst, std::fabs(back.db - s.db) / std::max(1.0, std::fabs(s.db)));
            // Below 1e-4 kg/kg a relative error would grow without bound as W nears zero, so those
            // states are judged absolutely.
            if (s.wa >= 1e-4)
                wRel = std::max(wRel, std::fabs(back.wa - s.wa) / s.wa);
            else
                wAbs = std::max(wAbs, std::fabs(back.wa - s.wa));
        }
        // Pair 8 (wet bulb and enthalpy) is ill-conditioned for a liquid wick just above 0 °C,
        // where wet-bulb lines are nearly isenthalps: 1e-7 K allowed there.
        const double dbTarget = mode == 8 ? 1e-7 : 1e-9;
        // A single failed solve misses the mode whatever its error figures.
        const bool met = failed == 0 && dbWorst <= dbTarget && wRel <= 1e-9 && wAbs <= 1e-13;
        std::printf("  %-5d %16.2e %16.2e %16.2e %6d %s\n", mode, dbWorst, wRel, wAbs, failed, verdict(met));
    }
    std::printf("  targets: 1e-9 (pair 8: db 1e-7), W below 1e-4 kg/kg within 1e-13 kg/kg\n\n");
}

// The wet bulb as W rises through the band where both an ice and a liquid wick solve the balance.
void wetBulbAcrossZero()
{
    std::printf("Wet bulb across 0 °C: one value for every state, non-decreasing in W, one jump to tx\n");
    for (const double pa : {60.0, 93.0, 101.325, 130.0})
        for (const double db : {1.0, 4.0, 8.0}) {
            // Previous starts at the -1e9 sentinel so the first sample is not compared with
            // anything.
            double previous = -1e9, from = 0, to = 0;
            int jumps = 0, decreases = 0;
            // About 75,000 solves in steps of 1e-7 kg/kg for each of the twelve pressure and
            // dry-bulb pairs, mode 2 taking db and W.
            for (double w = 0.0005; w <= 0.0080; w += 1e-7) {
                const TMoistAirRecord r = solve(pa, db, w, 2);
                // A fall of more than 1e-12 K between neighbouring W values counts as a decrease.
                if (previous > -1e9 && r.wb < previous - 1e-12)
                    ++decreases;
                // A rise of more than 0.01 K in one step is a jump; from and to keep the last one
                // seen for printing.
                if (previous > -1e9 && r.wb - previous > 0.01) {
                    ++jumps;
                    from = previous;
                    to = r.wb;
                }
                previous = r.wb;
            }
            // Met only when the wet bulb never falls and jumps at most once.
            const bool met = decreases == 0 && jumps <= 1;
            std::printf("  %7.3f kPa, db %g °C: %d jump(s)", pa, db, jumps);
            if (jumps == 1)
                std::printf(" %+.4f -> %+.4f °C", from, to);
            std::printf(", %d decreases %s\n", decreases, verdict(met));
        }
    std::printf("\n");
}

}  // namespace

int main()
{
    // The four sections run in order, each printing its table and feeding g_allMet through
    // verdict.
    handbookTables();
    checkValues();
    roundTrips();
    wetBulbAcrossZero();
    std::printf(g_allMet ? "All figures within their targets.\n" : "Some figures MISSED their targets.\n");
    // The exit code is 1 when any figure missed, so a script can fail on it.
    return g_allMet ? 0 : 1;
}
