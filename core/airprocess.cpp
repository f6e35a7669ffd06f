#include "core/airprocess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/psyengine.h"
#include "platform/numtext.h"

namespace {

constexpr double kLowestC = -60.0;    // the program's operating window of dry bulbs
constexpr double kHighestC = 99.0;
constexpr double kScanStepK = 0.25;   // fine enough that the coil line cannot cross saturation twice
                                      // within one step unless it all but touches the curve
constexpr double kLatentScale = 2501.0;   // kJ/kg per kg/kg: puts W on h's scale along a line
// The engine's own consistency tolerance: a dry bulb cooled onto the dew point may miss it by this.
constexpr double kDewPointSlackK = 1e-9;
// Loads within this share of the enthalpy flow m·max(1, |h1|, |h2|) are round-off: the engine's
// states are converged to about 1e-12, and no engineer asks for the ratio of a nanowatt per watt.
constexpr double kLoadRoundOff = 1e-9;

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

std::string celsiusText(double tC, int decimals)
{
    return formatFloat("%0." + std::to_string(decimals) + "f", tC) + " °C";
}

// Two temperatures for one message, with the fewest decimals (one at least) that tell them apart:
// a dry bulb typed as the dew point shown rounded must not read "21.4 °C below 21.4 °C".
std::pair<std::string, std::string> distinctCelsius(double t1C, double t2C)
{
    int decimals = 1;
    while (decimals < 6 && celsiusText(t1C, decimals) == celsiusText(t2C, decimals))
        ++decimals;
    return {celsiusText(t1C, decimals), celsiusText(t2C, decimals)};
}

std::string gramsPerKgText(double wKgKg)
{
    return formatFloat("%0.2f", wKgKg * 1e3) + " g/kg";
}

// What every process gives back: a state within the program's window and not beyond saturation,
// whatever its inputs. The engine extrapolates pairs with a dry bulb past saturation, so a state
// it returns is no proof of one that exists.
TMoistAirRecord leavingState(const TMoistAirRecord& s)
{
    if (!(s.db >= kLowestC && s.db <= kHighestC))
        throw EProcessError("The result's dry bulb " + celsiusText(s.db, 1) + " lies outside -60 to 99 °C");
    // The engine's one acceptance rule decides, as for every state; beyond saturation it is fog.
    const std::int32_t check = PsyCheckState(&s, PSY_OK);
    if (check == PSY_CHECK_RH_HIGH)
        throw EProcessError("The result lies beyond saturation: the air would fog");
    if (check != PSY_CHECK_OK)
        throw EProcessError(PsyCheckMessage(check));
    return s;
}

// -0 reads as a negative load ("-0 kW"); x + 0.0 is +0 for either zero and x otherwise.
double withoutNegativeZero(double x)
{
    return x + 0.0;
}

// Sensible over total where that ratio says something: both parts working the same way, and a
// total above round-off (noise, kW).
double sensibleHeatRatioOf(double sensibleKw, double latentKw, double totalKw, double noise)
{
    const bool opposite = (sensibleKw > noise && latentKw < -noise) || (sensibleKw < -noise && latentKw > noise);
    if (opposite || !(std::abs(totalKw) > noise))
        return std::numeric_limits<double>::quiet_NaN();
    return sensibleKw / totalKw;
}

// A dry-air flow the balances can use: above zero and finite. A negative flow would turn every
// load's sign (a heater reported as a cooler), a zero one gives loads of nothing.
double positiveMassFlowKgs(const TAirflow& flow, const TMoistAirRecord& at, const char* message)
{
    const double m = massFlowKgs(flow, at);
    if (!(m > 0.0 && std::isfinite(m)))
        throw EProcessError(message);
    return m;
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
    return volumeM3s / at.v;   // v is per kg of dry air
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
    // At constant W, air cooled below its dew point would hold more vapour than saturation allows:
    // it condenses, which only a coil's balance (its condensate) describes.
    if (dbC < a.td - kDewPointSlackK) {
        const auto [t, td] = distinctCelsius(dbC, a.td);
        throw EProcessError("The leaving dry bulb " + t + " lies below the dew point " + td
                            + ": the air would condense; use a cooling coil");
    }
    return leavingState(stateOf(a.pa, dbC, a.wa, TStateMode::DbWa));
}

TCoilApparatus coilAtApparatus(const TMoistAirRecord& a, double adpC, double bypassFactor)
{
    requireWithin(bypassFactor, 0.0, 1.0, "The bypass factor lies outside 0 to 1");
    if (!(adpC < a.db))
        throw EProcessError("The apparatus dew point must lie below the entering dry bulb");
    if (!(adpC >= kLowestC))
        throw EProcessError("The apparatus dew point lies below -60 °C");
    const TMoistAirRecord adp = saturatedState(a.pa, adpC);
    // A surface no colder than the air's dew point condenses nothing (Ws at the ADP holds A's W).
    return {adp, bypassFactor, adp.wa >= a.wa};
}

TMoistAirRecord coilLeaving(const TMoistAirRecord& a, const TCoilApparatus& coil)
{
    const TMoistAirRecord& adp = coil.adp;
    const double bf = coil.bypassFactor;
    if (coil.dry)   // the bypass-factor model on temperature, at constant W
        return leavingState(stateOf(a.pa, adp.db + bf * (a.db - adp.db), a.wa, TStateMode::DbWa));
    return leavingState(stateFromEnthalpy(a.pa, adp.ha + bf * (a.ha - adp.ha), adp.wa + bf * (a.wa - adp.wa)));
}

TMoistAirRecord coilLeaving(const TMoistAirRecord& a, double adpC, double bypassFactor)
{
    return coilLeaving(a, coilAtApparatus(a, adpC, bypassFactor));
}

TCoilApparatus coilApparatus(const TMoistAirRecord& a, const TMoistAirRecord& leaving)
{
    const double dh = leaving.ha - a.ha, dw = leaving.wa - a.wa;
    if (dh == 0.0 && dw == 0.0)
        throw EProcessError("The leaving state equals the entering state: there is no coil line");
    // Extended beyond a wetter leaving state, the line would meet saturation above the air's dew
    // point and "condense" water into the air: a negative condensate.
    if (leaving.wa > a.wa)
        throw EProcessError("A cooling coil cannot add water: the leaving humidity ratio " + gramsPerKgText(leaving.wa)
                            + " lies above the entering " + gramsPerKgText(a.wa));
    if (leaving.db > a.db) {
        const auto [t2, t1] = distinctCelsius(leaving.db, a.db);
        throw EProcessError("A cooling coil cannot warm the air: the leaving dry bulb " + t2
                            + " lies above the entering " + t1);
    }
    // At A's W the coil is dry: its line in (h, W) meets saturation at A's dew point, and the
    // bypass factor is the one of the dry model, on temperature, so that the ADP and bypass factor
    // give this leaving state back.
    if (dw == 0.0) {
        const TMoistAirRecord adp = saturatedState(a.pa, a.td);
        return {adp, std::max(0.0, (leaving.db - adp.db) / (a.db - adp.db)), true};
    }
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
            best = TCoilApparatus{adp, std::max(0.0, 1.0 - 1.0 / u), false};
        }
    }
    // W falls along the line and only crossings beyond Leaving count: the ADP holds less water
    // than Leaving and A, so it lies below A's dew point, as the surface of a condensing coil must.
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
    return leavingState(stateFromEnthalpy(a.pa, a.ha + share * (b.ha - a.ha), a.wa + share * (b.wa - a.wa)));
}

TMoistAirRecord evaporativeToRh(const TMoistAirRecord& a, double rh)
{
    requireWithin(rh, a.rh, 1.0, "An evaporative humidifier reaches a relative humidity from the entering one to 100 %");
    return leavingState(stateOf(a.pa, a.wb, rh, TStateMode::WbRh));
}

TMoistAirRecord evaporativeByEffectiveness(const TMoistAirRecord& a, double effectiveness)
{
    requireWithin(effectiveness, 0.0, 1.0, "The saturation effectiveness lies outside 0 to 1");
    return leavingState(stateOf(a.pa, a.db - effectiveness * (a.db - a.wb), a.wb, TStateMode::DbWb));
}

double saturatedSteamEnthalpyKjKg(double tC)
{
    return callProperty(PsySteamEnthalpy, tC);
}

double liquidWaterEnthalpyKjKg(double tC)
{
    return callProperty(PsyWaterEnthalpy, tC, int32_t{PSY_PHASE_LIQUID});
}

double iceEnthalpyKjKg(double tC)
{
    return callProperty(PsyWaterEnthalpy, tC, int32_t{PSY_PHASE_ICE});
}

double condensedWaterEnthalpyKjKg(double tC, bool ice)
{
    return ice ? iceEnthalpyKjKg(tC) : liquidWaterEnthalpyKjKg(tC);
}

TMoistAirRecord steamHumidify(const TMoistAirRecord& a, double wKgKg, double steamC)
{
    if (!(wKgKg >= a.wa))
        throw EProcessError("Steam humidification cannot lower the humidity ratio");
    return leavingState(stateFromEnthalpy(a.pa, a.ha + (wKgKg - a.wa) * saturatedSteamEnthalpyKjKg(steamC), wKgKg));
}

TProcessLoads processLoads(const TMoistAirRecord& in, const TMoistAirRecord& out, double massFlowKgs,
                           double waterEnthalpyKjKg)
{
    const double hAtInW = stateOf(in.pa, out.db, in.wa, TStateMode::DbWa).ha;
    TProcessLoads loads;
    loads.massFlowKgs = massFlowKgs;
    loads.totalKw = withoutNegativeZero(massFlowKgs * (out.ha - in.ha));
    loads.sensibleKw = withoutNegativeZero(massFlowKgs * (hAtInW - in.ha));
    loads.latentKw = withoutNegativeZero(massFlowKgs * (out.ha - hAtInW));
    loads.waterKgs = withoutNegativeZero(massFlowKgs * (out.wa - in.wa));
    loads.apparatusKw = withoutNegativeZero(loads.totalKw - loads.waterKgs * waterEnthalpyKjKg);
    const double noise = kLoadRoundOff * std::abs(massFlowKgs) * std::max({1.0, std::abs(in.ha), std::abs(out.ha)});
    loads.sensibleHeatRatio = sensibleHeatRatioOf(loads.sensibleKw, loads.latentKw, loads.totalKw, noise);
    return loads;
}

double massFlowKgs(const TAirflow& flow, const TMoistAirRecord& at)
{
    return flow.basis == TAirflow::Basis::DryAirKgs ? flow.value : dryAirMassFlowKgs(at, flow.value);
}

TProcessResult runProcess(const TProcessSetup& setup, const TMoistAirRecord& a, const TMoistAirRecord& b)
{
    TProcessResult r;
    const double m = positiveMassFlowKgs(setup.flowA, a, "The airflow must be above zero");
    double waterEnthalpy = 0.0;
    switch (setup.kind) {
    case TProcessKind::Sensible:
        r.out = sensibleProcess(a, setup.value1);
        break;
    case TProcessKind::CoilByApparatus:
        r.apparatus = coilAtApparatus(a, setup.value1, setup.value2);
        r.out = coilLeaving(a, r.apparatus);
        break;
    case TProcessKind::CoilByLeaving:
        requireWithin(setup.value2, 0.0, 1.0, "The leaving relative humidity lies outside 0 to 100 %");
        r.out = leavingState(stateOf(a.pa, setup.value1, setup.value2, TStateMode::DbRh));
        r.apparatus = coilApparatus(a, r.out);
        break;
    case TProcessKind::Mixing: {
        const double mb = positiveMassFlowKgs(setup.flowB, b, "The second airflow must be above zero");
        r.out = mixStreams(a, m, b, mb);
        r.loads.massFlowKgs = m + mb;
        r.loads.sensibleHeatRatio = std::numeric_limits<double>::quiet_NaN();
        return r;
    }
    case TProcessKind::EvaporativeToRh:
    case TProcessKind::EvaporativeByEffectiveness:
        r.out = setup.kind == TProcessKind::EvaporativeToRh ? evaporativeToRh(a, setup.value1)
                                                            : evaporativeByEffectiveness(a, setup.value1);
        // The water the engine put on A's wick when it solved both states, in the same phase.
        waterEnthalpy = condensedWaterEnthalpyKjKg(a.wb, a.wick != 0.0);
        break;
    case TProcessKind::Steam:
        r.out = steamHumidify(a, setup.value1, setup.value2);
        waterEnthalpy = saturatedSteamEnthalpyKjKg(setup.value2);
        break;
    }
    r.hasApparatus = setup.kind == TProcessKind::CoilByApparatus || setup.kind == TProcessKind::CoilByLeaving;
    if (r.hasApparatus) {   // the condensate leaves the coil at the ADP: frost below the melting point
        const TMoistAirRecord& adp = r.apparatus.adp;
        waterEnthalpy = condensedWaterEnthalpyKjKg(adp.db, adp.wick != 0.0);
    }
    r.loads = processLoads(a, r.out, m, waterEnthalpy);
    return r;
}
