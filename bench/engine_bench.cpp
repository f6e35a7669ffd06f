// Time per solve of the engine for each of its 26 modes, over a spread of states (60 to 130 kPa,
// -60 to 99 °C, 5 % to 100 % relative humidity, above boiling at low pressure), and of quickState.
// Google Benchmark prints the time per iteration: one iteration is one solve.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/quickstate.h"
#include "engine/zervo43.h"

namespace {

const std::vector<TMoistAirRecord>& spread()
{
    // The list is built once, on first call, by this lambda, and every benchmark then shares the
    // same reference; 5 pressures, dry bulbs in steps of 4.97 from -60 (the last one at or below
    // 99 is about 94.07), and 7 humidities give at most 5 x 32 x 7 = 1120 states.
    static const std::vector<TMoistAirRecord> states = [] {
        std::vector<TMoistAirRecord> all;
        for (double pa : {60.0, 80.0, 101.325, 115.0, 130.0})
            for (double db = -60.0; db <= 99.0; db += 4.97)
                for (double rh : {0.05, 0.2, 0.4, 0.6, 0.8, 0.95, 1.0}) {
                    TMoistAirRecord r;
                    // Mode 3 is db+rh in kModes below, so each state is set from its dry bulb and
                    // relative humidity.
                    SetState(&r, pa, db, rh, 3);
                    // Combinations the engine rejects are dropped, so the count can fall below
                    // 1120, which is why main prints it.
                    if (PsyStatus() == PSY_OK)
                        all.push_back(r);
                }
        return all;
    }();
    return states;
}

struct Mode {
    int code;
    const char* pair;
};

const Mode kModes[] = {
    {0, "db+wb"},  {1, "db+ha"},  {2, "db+wa"},  {3, "db+rh"},  {4, "db+td"},  {5, "db+pv"},
    {7, "db+ro"},  {8, "wb+ha"},  {9, "wb+wa"},  {10, "wb+rh"}, {11, "wb+td"}, {12, "wb+pv"},
    {13, "wb+ps"}, {14, "wb+ro"}, {15, "ha+wa"}, {16, "ha+rh"}, {17, "ha+td"}, {18, "ha+pv"},
    {19, "ha+ps"}, {25, "wa+rh"}, {26, "wa+ps"}, {28, "rh+td"}, {29, "rh+pv"}, {30, "rh+ps"},
    {31, "td+ps"}, {32, "pv+ps"},
};

// Each input is a fully solved record, so whichever two fields a mode reads are already filled in;
// the index wraps to 0 at the end, and one iteration is one solve.
void solveMode(benchmark::State& state, int mode)
{
    const std::vector<TMoistAirRecord>& states = spread();
    std::size_t i = 0;
    TMoistAirRecord out;
    for (auto _ : state) {
        Vaporix(&out, &states[i], mode);
        // Keeps the compiler from dropping a solve whose result is otherwise unused.
        benchmark::DoNotOptimize(out);
        if (++i == states.size())
            i = 0;
    }
    // Reports how many states the time was averaged over.
    state.counters["states"] = static_cast<double>(states.size());
}

void quickStates(benchmark::State& state, bool withWetBulb)
{
    // The texts a paste or the settings give: one decimal, as the program writes them.
    std::vector<std::string> texts;
    // The texts are formatted before the timed loop, so the formatting is not counted; a state at
    // 20 °C db and 14.3 °C wb gives "20.0/14.3", or "20.0" without the wet bulb.
    for (const TMoistAirRecord& r : spread()) {
        char text[64];
        if (withWetBulb)
            std::snprintf(text, sizeof text, "%.1f/%.1f", r.db, r.wb);
        else
            std::snprintf(text, sizeof text, "%.1f", r.db);
        texts.emplace_back(text);
    }
    std::size_t i = 0;
    TMoistAirRecord out;
    for (auto _ : state) {
        quickState(texts[i], out, 101.325, 0.5);
        benchmark::DoNotOptimize(out);
        if (++i == texts.size())
            i = 0;
    }
}

void registerAll()
{
    for (const Mode& m : kModes)
        benchmark::RegisterBenchmark(("Vaporix/mode " + std::to_string(m.code) + " " + m.pair).c_str(),
                                     [code = m.code](benchmark::State& s) { solveMode(s, code); });
    benchmark::RegisterBenchmark("QuickState/db+wb text", [](benchmark::State& s) { quickStates(s, true); });
    benchmark::RegisterBenchmark("QuickState/db text", [](benchmark::State& s) { quickStates(s, false); });
}

}  // namespace

int main(int argc, char** argv)
{
    // Registration has to come before RunSpecifiedBenchmarks, or these benchmarks would not run.
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // This first call to spread() builds the states, so the first benchmark does not carry the
    // cost of building them.
    std::printf("Spread: %zu states, 60 to 130 kPa, -60 to 99 °C, 5 %% to 100 %% rh; time = one solve\n",
                spread().size());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
