// What one full state costs, block by block: the engine's own building blocks, each timed alone
// over the yardstick's states, beside the ideal-gas yardstick and one of its saturation pressures.
// A state from db and wb is built from a pressure context, the wick at wb, the saturation in air
// at db with the virial terms its enthalpy and volume need, W from the balance and the dew-point
// search; the figures show which blocks a faster state would have to make cheaper.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/yardstick.h"
#include "engine/moistair.h"
#include "engine/statesolver.h"
#include "engine/wetbulb.h"

namespace {

using namespace yardstick;
using namespace zervo;

// What the blocks start from, computed before the timing so each block is timed alone.
struct Prepared {
    TMoistAirRecord state;
    PressureContext ctx;
    Phase dbPhase, wbPhase;
    Virial vir;
    SatPressure ps;
    SatInAir sat;
    AirAt air;
    Wick wick;
};

std::vector<Prepared> prepare(const std::vector<TMoistAirRecord>& states)
{
    std::vector<Prepared> out;
    for (const TMoistAirRecord& s : states) {
        Prepared p{};
        p.state = s;
        p.ctx = pressureContext(s.pa);
        p.dbPhase = stablePhase(p.ctx, s.db);
        p.wbPhase = stablePhase(p.ctx, s.wb);
        p.vir = virialAt(s.db);
        p.ps = satPressure(s.db, p.dbPhase);
        p.sat = satInAir(p.ctx, s.db, p.dbPhase, p.vir);
        p.air = airAt(s.db);
        if (wickAt(p.ctx, s.wb, p.wbPhase, p.wick))
            out.push_back(p);
    }
    return out;
}

struct Block {
    const char* name;
    double (*run)(const Prepared&);
};

const Block kBlocks[] = {
    {"yardstick: whole state from db and wb",
     [](const Prepared& p) { return yardstickCall(p.state); }},
    {"yardstick: one ps (eqs. 5-6)", [](const Prepared& p) { return yardstick::satPressureKpa(p.state.db); }},
    {"engine: whole state from db and wb",
     [](const Prepared& p) {
         TMoistAirRecord in{}, out{};
         in.pa = p.state.pa;
         in.db = p.state.db;
         in.wb = p.state.wb;
         solveState(in, PSY_MODE_DB_WB, out);
         return out.wa + out.td + out.ro;
     }},
    {"pressure context", [](const Prepared& p) { return pressureContext(p.state.pa).tbC; }},
    {"ps of pure water (series)", [](const Prepared& p) { return satPressure(p.state.db, p.dbPhase).kpa; }},
    {"virial terms", [](const Prepared& p) { return virialAt(p.state.db).baw; }},
    {"enhancement factor", [](const Prepared& p) { return enhancement(p.vir, p.state.pa, p.ps, p.dbPhase).f; }},
    {"p_ws in air: ps, virial terms, f",
     [](const Prepared& p) { return satInAir(p.ctx, p.state.db, p.dbPhase, virialAt(p.state.db)).pwsKpa; }},
    {"air terms at db (virial, h_a, h_v0)", [](const Prepared& p) { return airAt(p.state.db).ha; }},
    {"wick at wb, without its slope",
     [](const Prepared& p) {
         Wick w;
         return wickAt(p.ctx, p.state.wb, p.wbPhase, w, WickSlope::Skip) ? w.hs : 0.0;
     }},
    {"wick at wb, with its slope (a wet-bulb search step)",
     [](const Prepared& p) {
         Wick w;
         return wickAt(p.ctx, p.state.wb, p.wbPhase, w) ? w.slope : 0.0;
     }},
    {"W from the wet-bulb balance", [](const Prepared& p) { return humidityFromWetBulb(p.ctx, p.air, p.wick); }},
    {"dew-point search from p_ws at db",
     [](const Prepared& p) { return tempAtPws(p.ctx, p.state.pv, -100.0, &p.sat).x; }},
};

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    constexpr std::size_t kStates = 4000;
    const std::vector<Prepared> states = prepare(makeStates(true, kStates));
    std::vector<ChunkTimes> times(std::size(kBlocks), ChunkTimes(states.size()));
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < std::size(kBlocks); ++i)
            times[i].run(states, kBlocks[i].run);

    std::printf("The engine's building blocks beside the ideal-gas yardstick: ns per call over %zu states,\n"
                "-40...95 °C, rh 5-100 %%, a new pa from 60 to 130 kPa on every call, the best of %d runs for\n"
                "every chunk of %zu states; the engine from its objects, linked into this program\n\n",
                states.size(), runs, kChunk);
    const double yard = times[0].nsPerCall();
    std::printf("  %-52s %8s %9s\n", "", "ns", "x yard");
    for (std::size_t i = 0; i < std::size(kBlocks); ++i)
        std::printf("  %-52s %8.1f %9.2f\n", kBlocks[i].name, times[i].nsPerCall(), times[i].nsPerCall() / yard);
    return 0;
}
