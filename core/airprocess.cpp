#include "core/airprocess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/psyengine.h"

namespace {

constexpr double kLowestC = -60.0;    // the program's operating window of dry bulbs
constexpr double kHighestC = 99.0;
constexpr double kScanStepK = 0.25;   // fine enough that the coil line cannot cross saturation twice
                                      // within one step unless it all but touches the curve
constexpr double kLatentScale = 2501.0;   // kJ/kg per kg/kg: puts W on h's scale along a line

// The engine's ideal-vapour cubic and second-virial departure (Hyland & Wexler 1983a eqs. 15, 19);
// the engine does not export them, so they are repeated here with the same constants.
constexpr double kVapourDeparture = -1.178084e-3;   // kJ/(kg·kPa)
constexpr double kVirialTempK = 1734.29;           // K

TMoistAirRecord stateOf(double paKpa, double v1, double v2, TStateMode mode)
{
    TMoistAirRecord out{};
    callSetState(out, paKpa, v1, v2, mode);
    return out;
}

void requireWithin(double value, double lo, double hi, const char* message)
{
    if (!(value >= lo && value <= hi))
        throw EProcessError(message);
}

// Position of S along the line A + u·(dh, dW): u = 0 at A, 1 at the line's second state. The larger
// of the two components (W on h's scale) decides, so a flat line in either does not divide by ~0.
double alongLine(const TMoistAirRecord& a, double dh, double dw, const TMoistAirRecord& s)
{
    if (std::abs(dh) >= std::abs(dw) * kLatentScale)
        return (s.ha - a.ha) / dh;
    return (s.wa - a.wa) / dw;
}

// Which side of the line through A along (dh, dW) the saturated state at tC lies on; 0 on it.
double sideOfLine(const TMoistAirRecord& a, double dh, double dw, const TMoistAirRecord& s)
{
    return (s.ha - a.ha) * dw - (s.wa - a.wa) * dh;
}

// Saturated states every kScanStepK from the bottom of the window up to the top or to the last
// temperature that still has one (below the boiling point at pa).
std::vector<TMoistAirRecord> saturationScan(double paKpa)
{
    std::vector<TMoistAirRecord> states;
    for (int i = 0;; ++i) {
        const double t = std::min(kLowestC + i * kScanStepK, kHighestC);
        try {
            states.push_back(saturatedState(paKpa, t));
        } catch (const EAirStateError&) {
            break;
        }
        if (t >= kHighestC)
            break;
    }
    return states;
}

// The saturated state between Lo and Hi (a sign change of sideOfLine) on the line, by bisection in
// the temperature: the side is monotone there, and 60 halvings reach the doubles' resolution.
TMoistAirRecord crossing(const TMoistAirRecord& a, double dh, double dw, TMoistAirRecord lo, TMoistAirRecord hi)
{
    const double loSide = sideOfLine(a, dh, dw, lo);
    for (int i = 0; i < 60 && hi.db - lo.db > 1e-12; ++i) {
        const TMoistAirRecord mid = saturatedState(a.pa, 0.5 * (lo.db + hi.db));
        const double s = sideOfLine(a, dh, dw, mid);
        if (s == 0.0)
            return mid;
        ((s < 0) == (loSide < 0) ? lo : hi) = mid;
    }
    return std::abs(sideOfLine(a, dh, dw, lo)) <= std::abs(sideOfLine(a, dh, dw, hi)) ? lo : hi;
}

}  // namespace

double dryAirMassFlowKgs(const TMoistAirRecord& at, double volumeM3s)
{
    return volumeM3s * at.ro / (1.0 + at.wa);
}

TMoistAirRecord saturatedState(double paKpa, double tC)
{
    return stateOf(paKpa, tC, 1.0, TStateMode::DbRh);
}

TMoistAirRecord stateFromEnthalpy(double paKpa, double hKjKg, double wKgKg)
{
    try {
        return stateOf(paKpa, hKjKg, wKgKg, TStateMode::HaWa);
    } catch (const EAirStateError& e) {
        if (e.status == PSY_INCONSISTENT)
            throw EProcessError("The result lies beyond saturation: the air would fog");
        throw EProcessError(e.what());
    }
}

TMoistAirRecord sensibleProcess(const TMoistAirRecord& a, double dbC)
{
    return stateOf(a.pa, dbC, a.wa, TStateMode::DbWa);
}

TMoistAirRecord coilLeaving(const TMoistAirRecord& a, double adpC, double bypassFactor)
{
    requireWithin(bypassFactor, 0.0, 1.0, "The bypass factor lies outside 0 to 1");
    if (!(adpC < a.db))
        throw EProcessError("The apparatus dew point must lie below the entering dry bulb");
    const TMoistAirRecord adp = saturatedState(a.pa, adpC);
    return stateFromEnthalpy(a.pa, adp.ha + bypassFactor * (a.ha - adp.ha), adp.wa + bypassFactor * (a.wa - adp.wa));
}

TCoilApparatus coilApparatus(const TMoistAirRecord& a, const TMoistAirRecord& leaving)
{
    const double dh = leaving.ha - a.ha, dw = leaving.wa - a.wa;
    if (dh == 0.0 && dw == 0.0)
        throw EProcessError("The leaving state equals the entering state: there is no coil line");
    const std::vector<TMoistAirRecord> scan = saturationScan(a.pa);
    // The line may cross the curve twice; the coil's ADP is the first crossing beyond the leaving
    // state, seen from the entering one.
    std::optional<TCoilApparatus> best;
    double bestU = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < scan.size(); ++i) {
        const double s0 = sideOfLine(a, dh, dw, scan[i]), s1 = sideOfLine(a, dh, dw, scan[i + 1]);
        if ((s0 < 0) == (s1 < 0) && s0 != 0.0)
            continue;
        const TMoistAirRecord adp = s0 == 0.0 ? scan[i] : crossing(a, dh, dw, scan[i], scan[i + 1]);
        const double u = alongLine(a, dh, dw, adp);
        if (u >= 1.0 - 1e-9 && u < bestU) {
            bestU = u;
            best = TCoilApparatus{adp, std::max(0.0, 1.0 - 1.0 / u)};
        }
    }
    if (!best)
        throw EProcessError("The coil line never meets the saturation curve");
    return *best;
}

TMoistAirRecord mixStreams(const TMoistAirRecord& a, double massAKgs, const TMoistAirRecord& b, double massBKgs)
{
    if (a.pa != b.pa)
        throw EProcessError("The two streams are at different barometric pressures");
    if (!(massAKgs > 0.0 && massBKgs > 0.0))
        throw EProcessError("The air flows of both streams must be above zero");
    // Written as A plus B's share of the difference, so that equal streams give A exactly.
    const double share = massBKgs / (massAKgs + massBKgs);
    return stateFromEnthalpy(a.pa, a.ha + share * (b.ha - a.ha), a.wa + share * (b.wa - a.wa));
}

TMoistAirRecord evaporativeToRh(const TMoistAirRecord& a, double rh)
{
    requireWithin(rh, a.rh, 1.0, "An evaporative humidifier reaches a relative humidity from the entering one to 100 %");
    return stateOf(a.pa, a.wb, rh, TStateMode::WbRh);
}

TMoistAirRecord evaporativeByEffectiveness(const TMoistAirRecord& a, double effectiveness)
{
    requireWithin(effectiveness, 0.0, 1.0, "The saturation effectiveness lies outside 0 to 1");
    return stateOf(a.pa, a.db - effectiveness * (a.db - a.wb), a.wb, TStateMode::DbWb);
}

double saturatedSteamEnthalpyKjKg(double tC)
{
    const double hv0 = 2501.1993 + tC * (1.859287 + tC * (9.23492e-5 + tC * 3.7962e-7));
    // The record's ps is that of pure water at db and does not depend on pa or W.
    const double psKpa = stateOf(101.325, tC, 0.0, TStateMode::DbWa).ps;
    return hv0 + kVapourDeparture * psKpa * std::exp(kVirialTempK / (tC + 273.15));
}

double liquidWaterEnthalpyKjKg(double tC)
{
    return 4.186 * tC;
}

TMoistAirRecord steamHumidify(const TMoistAirRecord& a, double wKgKg, double steamC)
{
    if (!(wKgKg >= a.wa))
        throw EProcessError("Steam humidification cannot lower the humidity ratio");
    return stateFromEnthalpy(a.pa, a.ha + (wKgKg - a.wa) * saturatedSteamEnthalpyKjKg(steamC), wKgKg);
}

TProcessLoads processLoads(const TMoistAirRecord& in, const TMoistAirRecord& out, double massFlowKgs,
                           double waterEnthalpyKjKg)
{
    const double hAtInW = stateOf(in.pa, out.db, in.wa, TStateMode::DbWa).ha;
    TProcessLoads loads;
    loads.massFlowKgs = massFlowKgs;
    loads.totalKw = massFlowKgs * (out.ha - in.ha);
    loads.sensibleKw = massFlowKgs * (hAtInW - in.ha);
    loads.latentKw = massFlowKgs * (out.ha - hAtInW);
    loads.waterKgs = massFlowKgs * (out.wa - in.wa);
    loads.apparatusKw = loads.totalKw - loads.waterKgs * waterEnthalpyKjKg;
    loads.sensibleHeatRatio = loads.totalKw != 0.0 ? loads.sensibleKw / loads.totalKw
                                                   : std::numeric_limits<double>::quiet_NaN();
    return loads;
}

double massFlowKgs(const TAirflow& flow, const TMoistAirRecord& at)
{
    return flow.basis == TAirflow::Basis::DryAirKgs ? flow.value : dryAirMassFlowKgs(at, flow.value);
}

TProcessResult runProcess(const TProcessSetup& setup, const TMoistAirRecord& a, const TMoistAirRecord& b)
{
    TProcessResult r;
    const double m = massFlowKgs(setup.flowA, a);
    double waterEnthalpy = 0.0;
    switch (setup.kind) {
    case TProcessKind::Sensible:
        r.out = sensibleProcess(a, setup.value1);
        break;
    case TProcessKind::CoilByApparatus:
        r.out = coilLeaving(a, setup.value1, setup.value2);
        r.apparatus = {saturatedState(a.pa, setup.value1), setup.value2};
        break;
    case TProcessKind::CoilByLeaving:
        r.out = stateOf(a.pa, setup.value1, setup.value2, TStateMode::DbRh);
        r.apparatus = coilApparatus(a, r.out);
        break;
    case TProcessKind::Mixing: {
        const double mb = massFlowKgs(setup.flowB, b);
        r.out = mixStreams(a, m, b, mb);
        r.loads.massFlowKgs = m + mb;
        r.loads.sensibleHeatRatio = std::numeric_limits<double>::quiet_NaN();
        return r;
    }
    case TProcessKind::EvaporativeToRh:
    case TProcessKind::EvaporativeByEffectiveness:
        r.out = setup.kind == TProcessKind::EvaporativeToRh ? evaporativeToRh(a, setup.value1)
                                                            : evaporativeByEffectiveness(a, setup.value1);
        waterEnthalpy = liquidWaterEnthalpyKjKg(a.wb);
        break;
    case TProcessKind::Steam:
        r.out = steamHumidify(a, setup.value1, setup.value2);
        waterEnthalpy = saturatedSteamEnthalpyKjKg(setup.value2);
        break;
    }
    r.hasApparatus = setup.kind == TProcessKind::CoilByApparatus || setup.kind == TProcessKind::CoilByLeaving;
    if (r.hasApparatus)
        waterEnthalpy = liquidWaterEnthalpyKjKg(r.apparatus.adp.db);   // the condensate leaves the coil at the ADP
    r.loads = processLoads(a, r.out, m, waterEnthalpy);
    return r;
}
