#include "engine/statesolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "engine/guesses.h"
#include "engine/moistair.h"
#include "engine/rootfind.h"
#include "engine/wetbulb.h"

namespace zervo {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using Field = double TMoistAirRecord::*;

bool isTemperature(Field f)
{
    return f == &TMoistAirRecord::db || f == &TMoistAirRecord::wb || f == &TMoistAirRecord::td;
}

constexpr double kTopBelowBoiling = 1e-7;   // brackets that reach boiling stop this far below it

// What a pair fixes: db and W, and the wet bulb when it was given; with what was already computed
// at db, so that completing the record does not compute it again.
struct Fix {
    int status = PSY_OK;
    double db = 0.0;
    double w = 0.0;
    bool wbGiven = false;
    double wb = 0.0;
    bool tdGiven = false;   // the dew point is one of the pair: it is not searched again
    double td = 0.0;
    bool converged = true;
    std::optional<AirAt> air;
    std::optional<SatInAir> sat;
};

Fix noState(int status)
{
    Fix f;
    f.status = status;
    return f;
}

// The air terms at the fix's db, kept in it: the solvers that need them at their root compute
// them once for themselves and for completing the record.
const AirAt& keepAir(Fix& fix)
{
    fix.air = airAt(fix.db);
    return *fix.air;
}

// The same with the saturation in air at db.
const SatInAir& keepAirAndSat(const PressureContext& ctx, Fix& fix)
{
    const AirAt& air = keepAir(fix);
    fix.sat = satInAir(ctx, fix.db, stablePhase(ctx, fix.db), air.vir);
    return *fix.sat;
}

double satPressureAtLowEnd() { static const double ps = satPressureKpa(kTLoC); return ps; }
double satPressureAtHighEnd() { static const double ps = satPressureKpa(kTHiC); return ps; }

// db from the displayed saturation pressure; false outside the range of the correlations.
bool dryBulbFromSatPressure(double psKpa, double& dbC)
{
    if (!(psKpa >= satPressureAtLowEnd() && psKpa <= satPressureAtHighEnd()))
        return false;
    const Root r = tempAtSatPressureC(psKpa);
    dbC = std::clamp(r.x, kTLoC, kTHiC);
    return r.outcome == RootOutcome::Found;
}

int rootStatus(const Root& r)
{
    return r.outcome == RootOutcome::Found ? PSY_OK
           : r.outcome == RootOutcome::NotConverged ? PSY_NOT_CONVERGED
                                                     : PSY_INCONSISTENT;
}

// Clamps an rh within tolerance of [0, 1]; false when it is farther out.
bool clampRh(double& rh)
{
    if (!(rh >= -kRhSlack && rh <= 1.0 + kRhSlack))
        return false;
    rh = std::clamp(rh, 0.0, 1.0);
    return true;
}

// The wick at a given wet bulb; false when wb is at or above boiling (no saturated air there).
bool wickAtGiven(const PressureContext& ctx, double wbC, Wick& wick)
{
    return wickAt(ctx, wbC, stablePhase(ctx, wbC), wick, WickSlope::Skip);
}

// Pairs 9, 11, 12: the state on the wet-bulb line of the wick whose humidity ratio is W.
Fix fromWetBulbAndHumidity(const PressureContext& ctx, const Wick& wick, double w)
{
    const double pa = ctx.paKpa;
    if (!humidityHasState(w, pa))
        return noState(PSY_VAPOUR_AT_PA);
    if (w > wick.ws * (1.0 + kWsSlack))
        return noState(PSY_INCONSISTENT);   // more water than saturated air at wb: db would be below wb
    w = std::min(w, wick.ws);
    // Wψ(db, wb) = W is h(db, W) = h*s - (W*s - W)·hc.
    const Root r = dryBulbFromEnthalpy(pa, w, wick.hs - (wick.ws - w) * wick.hc, wick.tC, kTHiC);
    Fix fix;
    fix.status = rootStatus(r);
    fix.db = r.x;
    fix.w = w;
    fix.converged = r.outcome != RootOutcome::NotConverged;
    return fix;
}

// The top of a wet-bulb line's bracket: where it reaches dry air (W = 0), or 200 °C if that lies
// beyond. False when the line holds no state with W >= 0 at all.
bool wetBulbLineTop(const PressureContext& ctx, const Wick& wick, double& top)
{
    const Root dry = dryBulbFromEnthalpy(ctx.paKpa, 0.0, wick.hs - wick.ws * wick.hc, wick.tC, kTHiC);
    top = dry.outcome == RootOutcome::AboveRange ? kTHiC : dry.x;
    return dry.outcome != RootOutcome::BelowRange;
}

double dryAirSpan(const Wick& wick) { return std::max(dryAirSpanK(wick.tC, wick.ws, wick.hc), 1e-6); }

// Pair 10: rh along the wet-bulb line falls from 1 at db = wb to 0 at the dry-air end.
Fix fromWetBulbAndRh(const PressureContext& ctx, const Wick& wick, double rh)
{
    const double pa = ctx.paKpa;
    if (rh >= 1.0) {
        Fix fix;
        fix.db = wick.tC;
        fix.w = wick.ws;
        return fix;
    }
    if (rh <= 0.0)
        return fromWetBulbAndHumidity(ctx, wick, 0.0);
    // No need to find where the line reaches dry air first: G below grows without bound towards
    // it and is +∞ beyond, so the root always lies inside.
    const double top = kTHiC;
    const double x = wetBulbLineRhRiseK(dryAirSpan(wick), wick.dWsDt / wick.ws, rh);
    const double rhs = wick.hs - wick.ws * wick.hc;
    const double lnRh = std::log(rh);
    // G(db) = ln(rh·p_ws(db)) - ln pv(W(db)): increasing; +∞ where the line has no water left.
    auto fn = [&](double t) -> std::pair<double, double> {
        const AirAt air = airAt(t);
        const double w = humidityFromBalance(pa, air, rhs, wick.hc);
        if (!(w > 0.0))
            return {kInf, 0.0};
        const SatInAir sat = satInAir(ctx, t, stablePhase(ctx, t), air.vir);
        const double g = lnRh + sat.lnPws - std::log(vapourPressure(w, pa));
        const double dwdt = -specificHeat(air, pa, w) / (enthalpyDw(air, pa, w) - wick.hc);
        const double dLnPv = kEps / (w * (kEps + w));
        return {g, sat.dLnPwsDt - dLnPv * dwdt};
    };
    // The slope is exact but for the small W-dependence of cp; a last step of 1e-8 K leaves
    // an error near 1e-14 K. G's slope is a few hundredths per K but grows without bound where the
    // line runs out of water: there the step is short while G is not small.
    const Root r = findRootIncreasing(fn, wick.tC, top, wick.tC + x, {1e-8, 1e-7, 1e-11});
    Fix fix;
    fix.status = rootStatus(r);
    fix.db = r.x;
    fix.w = humidityFromBalance(pa, keepAir(fix), rhs, wick.hc);
    fix.converged = r.outcome != RootOutcome::NotConverged;
    return fix;
}

// Pair 14: density along the wet-bulb line falls with db; only the part with W >= 0 counts.
Fix fromWetBulbAndDensity(const PressureContext& ctx, const Wick& wick, double ro)
{
    if (!(ro > 0.0))
        return noState(PSY_INCONSISTENT);
    const double pa = ctx.paKpa;
    double top = 0.0;
    if (!wetBulbLineTop(ctx, wick, top))
        return noState(PSY_INCONSISTENT);
    const double rhs = wick.hs - wick.ws * wick.hc;
    const double guess = wetBulbLineDensityGuessC(pa, wick.tC, wick.ws, dryAirSpan(wick), ro, top);
    // -ln ρ(db) + ln ro, increasing in db.
    auto fn = [&](double t) -> std::pair<double, double> {
        const AirAt air = airAt(t);
        const double w = humidityFromBalance(pa, air, rhs, wick.hc);
        const double v = specificVolume(air.vir, pa, w);
        const double dwdt = -specificHeat(air, pa, w) / (enthalpyDw(air, pa, w) - wick.hc);
        const double dLnRhoDt = (1.0 / (1.0 + w) - 1.0 / (kEps + w)) * dwdt - 1.0 / air.vir.tK;
        return {std::log(v / (1.0 + w)) + std::log(ro), -dLnRhoDt};
    };
    // The slope is about 1/T: a converged iterate's residual is below 1e-11.
    const Root r = findRootIncreasing(fn, wick.tC, top, guess, {1e-9, 1e-10, 1e-12});
    Fix fix;
    fix.status = rootStatus(r);
    fix.db = r.x;
    fix.w = humidityFromBalance(pa, keepAir(fix), rhs, wick.hc);
    fix.converged = r.outcome != RootOutcome::NotConverged;
    return fix;
}

// Pair 16: h(db, W(rh·p_ws(db))) = ha, increasing in db up to where pv reaches pa.
Fix fromEnthalpyAndRh(const PressureContext& ctx, double ha, double rh)
{
    const double pa = ctx.paKpa;
    if (rh <= 0.0) {
        const Root r = dryBulbFromEnthalpy(pa, 0.0, ha, kTLoC, kTHiC);
        Fix fix;
        fix.status = rootStatus(r);
        fix.db = r.x;
        fix.converged = r.outcome != RootOutcome::NotConverged;
        return fix;
    }
    const double pvTop = pa * (1.0 - 1e-9);
    const double t = enthalpyRhGuessC(pa, ha, rh);
    auto fn = [&](double db) -> std::pair<double, double> {
        const AirAt air = airAt(db);
        const SatInAir sat = satInAir(ctx, db, stablePhase(ctx, db), air.vir);
        const double pv = rh * sat.pwsKpa;
        if (!(pv < pvTop))
            return {kInf, 0.0};
        const double w = humidityRatio(pv, pa);
        const double dw = kEps * pa * pv / ((pa - pv) * (pa - pv)) * sat.dLnPwsDt;
        return {enthalpy(air, pa, w) - ha, specificHeat(air, pa, w) + enthalpyDw(air, pa, w) * dw};
    };
    // The slope is exact; h(db) curves like W, so a last step of 1e-8 K leaves about 1e-15 K.
    // Its slope is cp plus the latent heat carried by dW/dt: below 1e-6 of ha times 1/K but
    // next to boiling.
    const Root r = findRootIncreasing(fn, kTLoC, kTHiC, t,
                                      {1e-8, 1e-6 * (1.0 + std::fabs(ha)), 1e-10 * (1.0 + std::fabs(ha))});
    Fix fix;
    fix.status = rootStatus(r);
    fix.db = r.x;
    fix.w = humidityRatio(rh * keepAirAndSat(ctx, fix).pwsKpa, pa);
    fix.converged = r.outcome != RootOutcome::NotConverged;
    return fix;
}

// Pairs 15, 17, 18: a known W and enthalpy; the result must not lie beyond saturation.
Fix fromEnthalpyAndHumidity(const PressureContext& ctx, double ha, double w)
{
    const double pa = ctx.paKpa;
    if (!humidityHasState(w, pa))
        return noState(PSY_VAPOUR_AT_PA);
    if (w < -kWSlack)
        return noState(PSY_INCONSISTENT);
    w = std::max(w, 0.0);
    const Root r = dryBulbFromEnthalpy(pa, w, ha, kTLoC, kTHiC);
    if (r.outcome == RootOutcome::BelowRange || r.outcome == RootOutcome::AboveRange)
        return noState(PSY_INCONSISTENT);
    Fix fix;
    fix.db = r.x;
    fix.w = w;
    const SatInAir& sat = keepAirAndSat(ctx, fix);
    if (sat.pwsKpa < pa && w > satHumidityRatio(sat.pwsKpa, pa) * (1.0 + kWsSlack))
        return noState(PSY_INCONSISTENT);
    fix.converged = r.outcome != RootOutcome::NotConverged;
    fix.status = fix.converged ? PSY_OK : PSY_NOT_CONVERGED;
    return fix;
}

// Pairs 25, 28, 29: p_ws(db) = pv/rh, rh in (0, 1].
Fix fromVapourAndRh(const PressureContext& ctx, double pv, double rh)
{
    if (!(pv < ctx.paKpa))
        return noState(PSY_VAPOUR_AT_PA);
    if (rh <= 0.0 && rh >= -kRhSlack)
        return noState(PSY_DEGENERATE);   // rh = 0 does not fix db
    if (!clampRh(rh) || !(pv > 0.0))
        return noState(PSY_INCONSISTENT);
    const double target = pv / rh;
    const Root db = tempAtPws(ctx, target, kTLoC);
    if (db.outcome == RootOutcome::BelowRange || !(db.x >= kTLoC && db.x <= kTHiC))
        return noState(PSY_INCONSISTENT);
    Fix fix;
    fix.db = db.x;
    fix.converged = db.outcome != RootOutcome::NotConverged;
    fix.status = fix.converged ? PSY_OK : PSY_NOT_CONVERGED;
    fix.w = humidityRatio(pv, ctx.paKpa);
    return fix;
}

// Pairs with db: extrapolated past saturation and dryness, as long as pv < pa.
Fix withDryBulb(const PressureContext& ctx, double db, double w, const AirAt* air = nullptr,
                const SatInAir* sat = nullptr)
{
    if (!humidityHasState(w, ctx.paKpa))
        return noState(PSY_VAPOUR_AT_PA);
    Fix fix;
    fix.db = db;
    fix.w = w;
    if (air != nullptr)
        fix.air = *air;
    if (sat != nullptr)
        fix.sat = *sat;
    return fix;
}

Fix fromDryBulbAndWetBulb(const PressureContext& ctx, double db, double wb)
{
    Wick wick;
    if (!wickAtGiven(ctx, wb, wick))
        return noState(PSY_VAPOUR_AT_PA);
    const AirAt air = airAt(db);
    Fix fix = withDryBulb(ctx, db, humidityFromWetBulb(ctx, air, wick), &air);
    fix.wbGiven = true;
    fix.wb = wb;
    return fix;
}

// Pairs with db where the vapour pressure is known.
Fix withDryBulbAndVapour(const PressureContext& ctx, double db, double pv, const AirAt* air = nullptr,
                         const SatInAir* sat = nullptr)
{
    if (!(pv < ctx.paKpa))
        return noState(PSY_VAPOUR_AT_PA);
    return withDryBulb(ctx, db, humidityRatio(pv, ctx.paKpa), air, sat);
}

// Pairs with db and rh: pv = rh·p_ws(db).
Fix fromDryBulbAndRh(const PressureContext& ctx, double db, double rh)
{
    const AirAt air = airAt(db);
    const SatInAir sat = satInAir(ctx, db, stablePhase(ctx, db), air.vir);
    return withDryBulbAndVapour(ctx, db, rh * sat.pwsKpa, &air, &sat);
}

Fix fromDryBulbAndDensity(const PressureContext& ctx, double db, double ro)
{
    // ρ·R_da·T·Z·(1 + W/ε) = pa·(1 + W) solved for W; Z depends on W only through the small
    // mixing terms, so a few passes settle it.
    const double pa = ctx.paKpa;
    const AirAt air = airAt(db);
    const Virial& vir = air.vir;
    double w = 0.0;
    for (int i = 0; i < 60; ++i) {
        const double a = ro * kRda * vir.tK * compressibility(vir, pa, w);
        const double next = (pa - a) / (a / kEps - pa);
        const bool settled = std::fabs(next - w) <= 1e-15 * std::fabs(next) + 1e-300;
        w = next;
        if (settled || !humidityHasState(w, pa))
            break;
    }
    return withDryBulb(ctx, db, w, &air);
}

Fix fromDryBulbAndEnthalpy(const PressureContext& ctx, double db, double ha)
{
    const AirAt air = airAt(db);
    return withDryBulb(ctx, db, humidityFromBalance(ctx.paKpa, air, ha, 0.0), &air);
}

// --- The solver of each mode: (pa, v1, v2) -> (db, W), named after the pair. ---

Fix fromDryBulbAndHumidity(const PressureContext& ctx, double db, double w) { return withDryBulb(ctx, db, w); }

Fix fromDryBulbAndVapour(const PressureContext& ctx, double db, double pv) { return withDryBulbAndVapour(ctx, db, pv); }

Fix fromDryBulbAndDewPoint(const PressureContext& ctx, double db, double td)
{
    return withDryBulbAndVapour(ctx, db, satInAir(ctx, td).pwsKpa);
}

// Pairs whose second value is ps: db follows from it directly, then the pair (db, v1).
template <Fix (*withDb)(const PressureContext&, double, double)>
Fix withSatPressure(const PressureContext& ctx, double v1, double ps)
{
    double db = 0.0;
    if (!dryBulbFromSatPressure(ps, db))
        return noState(PSY_INCONSISTENT);
    return withDb(ctx, db, v1);
}

// Pairs with the wet bulb first: the state lies on the wet-bulb line of its wick.
template <Fix (*onLine)(const PressureContext&, const Wick&, double)>
Fix onWetBulbLine(const PressureContext& ctx, double wb, double v2)
{
    Wick wick;
    if (!wickAtGiven(ctx, wb, wick))
        return noState(PSY_VAPOUR_AT_PA);
    Fix fix = onLine(ctx, wick, v2);
    fix.wbGiven = true;
    fix.wb = wb;
    return fix;
}

Fix lineWithEnthalpy(const PressureContext& ctx, const Wick& wick, double ha)
{
    if (std::fabs(wick.hc) < 1e-9)
        return noState(PSY_DEGENERATE);   // a liquid wick at 0 °C: wet-bulb lines are isenthalps
    const double w = wick.ws - (wick.hs - ha) / wick.hc;
    if (!(w >= -kWSlack && w <= wick.ws * (1.0 + kWsSlack)))
        return noState(PSY_INCONSISTENT);
    return fromWetBulbAndHumidity(ctx, wick, std::clamp(w, 0.0, wick.ws));
}

Fix lineWithRh(const PressureContext& ctx, const Wick& wick, double rh)
{
    return clampRh(rh) ? fromWetBulbAndRh(ctx, wick, rh) : noState(PSY_INCONSISTENT);
}

Fix lineWithDewPoint(const PressureContext& ctx, const Wick& wick, double td)
{
    if (td > wick.tC + kTempSlack)
        return noState(PSY_INCONSISTENT);   // a dew point above the wet bulb
    const double pv = satInAir(ctx, std::min(td, wick.tC)).pwsKpa;
    return fromWetBulbAndHumidity(ctx, wick, std::min(humidityRatio(pv, ctx.paKpa), wick.ws));
}

Fix lineWithVapour(const PressureContext& ctx, const Wick& wick, double pv)
{
    if (!(pv < ctx.paKpa))
        return noState(PSY_VAPOUR_AT_PA);
    return fromWetBulbAndHumidity(ctx, wick, humidityRatio(pv, ctx.paKpa));
}

Fix fromEnthalpyAndRhChecked(const PressureContext& ctx, double ha, double rh)
{
    return clampRh(rh) ? fromEnthalpyAndRh(ctx, ha, rh) : noState(PSY_INCONSISTENT);
}

Fix fromEnthalpyAndDewPoint(const PressureContext& ctx, double ha, double td)
{
    const double pa = ctx.paKpa;
    const double pv = satInAir(ctx, td).pwsKpa;
    if (!(pv < pa))
        return noState(PSY_VAPOUR_AT_PA);
    Fix fix = fromEnthalpyAndHumidity(ctx, ha, humidityRatio(pv, pa));
    if (fix.status < PSY_NO_STATE && td > fix.db + kTempSlack)
        return noState(PSY_INCONSISTENT);   // a dew point above the dry bulb
    return fix;
}

Fix fromEnthalpyAndVapour(const PressureContext& ctx, double ha, double pv)
{
    if (!(pv < ctx.paKpa))
        return noState(PSY_VAPOUR_AT_PA);
    return fromEnthalpyAndHumidity(ctx, ha, humidityRatio(pv, ctx.paKpa));
}

Fix fromHumidityAndRh(const PressureContext& ctx, double w, double rh)
{
    if (!humidityHasState(w, ctx.paKpa))
        return noState(PSY_VAPOUR_AT_PA);
    return fromVapourAndRh(ctx, vapourPressure(w, ctx.paKpa), rh);
}

Fix fromRhAndDewPoint(const PressureContext& ctx, double rh, double td)
{
    return fromVapourAndRh(ctx, satInAir(ctx, td).pwsKpa, rh);
}

Fix fromRhAndVapour(const PressureContext& ctx, double rh, double pv) { return fromVapourAndRh(ctx, pv, rh); }

// The one description of every mode: its pair, in the order of the values given, and its solver.
using Solver = Fix (*)(const PressureContext& ctx, double v1, double v2);
struct ModeInfo {
    int code;
    Field first;
    Field second;
    Solver solve;
};
using R = TMoistAirRecord;
constexpr ModeInfo kModes[] = {
    {PSY_MODE_DB_WB, &R::db, &R::wb, fromDryBulbAndWetBulb},
    {PSY_MODE_DB_HA, &R::db, &R::ha, fromDryBulbAndEnthalpy},
    {PSY_MODE_DB_WA, &R::db, &R::wa, fromDryBulbAndHumidity},
    {PSY_MODE_DB_RH, &R::db, &R::rh, fromDryBulbAndRh},
    {PSY_MODE_DB_TD, &R::db, &R::td, fromDryBulbAndDewPoint},
    {PSY_MODE_DB_PV, &R::db, &R::pv, fromDryBulbAndVapour},
    {PSY_MODE_DB_RO, &R::db, &R::ro, fromDryBulbAndDensity},
    {PSY_MODE_WB_HA, &R::wb, &R::ha, onWetBulbLine<lineWithEnthalpy>},
    {PSY_MODE_WB_WA, &R::wb, &R::wa, onWetBulbLine<fromWetBulbAndHumidity>},
    {PSY_MODE_WB_RH, &R::wb, &R::rh, onWetBulbLine<lineWithRh>},
    {PSY_MODE_WB_TD, &R::wb, &R::td, onWetBulbLine<lineWithDewPoint>},
    {PSY_MODE_WB_PV, &R::wb, &R::pv, onWetBulbLine<lineWithVapour>},
    {PSY_MODE_WB_PS, &R::wb, &R::ps, withSatPressure<fromDryBulbAndWetBulb>},
    {PSY_MODE_WB_RO, &R::wb, &R::ro, onWetBulbLine<fromWetBulbAndDensity>},
    {PSY_MODE_HA_WA, &R::ha, &R::wa, fromEnthalpyAndHumidity},
    {PSY_MODE_HA_RH, &R::ha, &R::rh, fromEnthalpyAndRhChecked},
    {PSY_MODE_HA_TD, &R::ha, &R::td, fromEnthalpyAndDewPoint},
    {PSY_MODE_HA_PV, &R::ha, &R::pv, fromEnthalpyAndVapour},
    {PSY_MODE_HA_PS, &R::ha, &R::ps, withSatPressure<fromDryBulbAndEnthalpy>},
    {PSY_MODE_WA_RH, &R::wa, &R::rh, fromHumidityAndRh},
    {PSY_MODE_WA_PS, &R::wa, &R::ps, withSatPressure<fromDryBulbAndHumidity>},
    {PSY_MODE_RH_TD, &R::rh, &R::td, fromRhAndDewPoint},
    {PSY_MODE_RH_PV, &R::rh, &R::pv, fromRhAndVapour},
    {PSY_MODE_RH_PS, &R::rh, &R::ps, withSatPressure<fromDryBulbAndRh>},
    {PSY_MODE_TD_PS, &R::td, &R::ps, withSatPressure<fromDryBulbAndDewPoint>},
    {PSY_MODE_PV_PS, &R::pv, &R::ps, withSatPressure<fromDryBulbAndVapour>},
};

constexpr int kModeCodes = 33;
constexpr std::array<signed char, kModeCodes> kModeIndex = [] {
    std::array<signed char, kModeCodes> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        index[static_cast<std::size_t>(kModes[i].code)] = static_cast<signed char>(i);
    return index;
}();

// The mode's entry, or null for a code that is not a mode.
const ModeInfo* modeInfo(int mode)
{
    if (mode < 0 || mode >= kModeCodes || kModeIndex[static_cast<std::size_t>(mode)] < 0)
        return nullptr;
    return &kModes[kModeIndex[static_cast<std::size_t>(mode)]];
}

// The bottom of the range for derived temperatures (dew point, wet bulb): -100 °C, or the bottom
// of the evaluable domain for a dry bulb below -100 °C.
double lowEndFor(double dbC) { return dbC < kTLoC ? kTEvalLoC : kTLoC; }

// Everything else from (pa, db, W).
int complete(const PressureContext& ctx, const Fix& fix, TMoistAirRecord& rec)
{
    const double pa = ctx.paKpa, db = fix.db, w = fix.w;
    int status = fix.converged ? PSY_OK : PSY_NOT_CONVERGED;
    const AirAt air = fix.air ? *fix.air : airAt(db);
    const SatInAir sat = fix.sat ? *fix.sat : satInAir(ctx, db, stablePhase(ctx, db), air.vir);
    const double pv = vapourPressure(w, pa);
    rec.pa = pa;
    rec.db = db;
    rec.wa = w;
    rec.pv = pv;
    // Only the displayed ps switches at the triple point; p_ws switches at tx just below it.
    rec.ps = (db < kTripleTC) == (sat.phase == Phase::Ice) ? sat.psKpa : satPressureKpa(db);
    rec.f = sat.pwsKpa / rec.ps;
    rec.ws = sat.pwsKpa < pa ? satHumidityRatio(sat.pwsKpa, pa) : std::numeric_limits<double>::quiet_NaN();
    rec.rh = pv / sat.pwsKpa;
    rec.ha = enthalpy(air, pa, w);
    rec.cp = specificHeat(air, pa, w);
    rec.v = specificVolume(air.vir, pa, w);
    rec.ro = (1.0 + w) / rec.v;
    const double lowEnd = lowEndFor(db);
    if (fix.tdGiven) {
        rec.td = fix.td;
    } else if (pv > 0.0) {
        const Root td = tempAtPws(ctx, pv, lowEnd, &sat);
        rec.td = std::max(td.x, lowEnd);
        if (td.outcome == RootOutcome::NotConverged)
            status = PSY_NOT_CONVERGED;
    } else {
        rec.td = lowEnd;
    }
    if (fix.wbGiven) {
        rec.wb = fix.wb;
        rec.wick = stablePhase(ctx, fix.wb) == Phase::Ice ? 1.0 : 0.0;
    } else {
        const WetBulb wb = wetBulbOf(ctx, w, rec.ha, lowEnd, wetBulbGuessC(ctx, db, w, rec.td));
        rec.wb = wb.tC;
        rec.wick = wb.phase == Phase::Ice ? 1.0 : 0.0;
        if (wb.limited)
            status = PSY_WET_BULB_LIMIT;
        else if (!wb.converged)
            status = PSY_NOT_CONVERGED;
        else if (wb.floored)
            status = std::max(status, static_cast<int>(PSY_OUT_OF_RANGE));   // the wet bulb is below -100 °C
    }
    if (!(db >= kTLoC && db <= kTHiC))
        status = PSY_OUT_OF_RANGE;
    return status;
}

bool namedFieldsFinite(const TMoistAirRecord& r)
{
    for (const double v : {r.pa, r.db, r.wb, r.ha, r.wa, r.rh, r.td, r.pv, r.ps, r.ro, r.cp})
        if (!std::isfinite(v))
            return false;
    return true;
}

void fillNoState(TMoistAirRecord& out, double pa, const ModeInfo* info, double v1, double v2)
{
    out = TMoistAirRecord{};
    out.pa = pa;
    if (info != nullptr && info->first != nullptr) {
        out.*(info->first) = v1;
        out.*(info->second) = v2;
    }
}

// The checks every mode shares: finite inputs, a usable pressure, evaluable temperatures.
int checkInputs(double pa, const ModeInfo& info, double v1, double v2)
{
    if (!std::isfinite(pa) || !std::isfinite(v1) || !std::isfinite(v2))
        return PSY_NON_FINITE_INPUT;
    if (!(pa >= kPaMinKpa && pa <= kPaMaxKpa))
        return PSY_BAD_PRESSURE;
    for (const auto& [field, value] : {std::pair{info.first, v1}, std::pair{info.second, v2}})
        if (isTemperature(field) && !(value >= kTEvalLoC && value <= kTEvalHiC))
            return PSY_TEMPERATURE_DOMAIN;
    return PSY_OK;
}

// A given temperature outside the range of the correlations makes the result untrustworthy.
bool givenTemperatureOutOfRange(const ModeInfo& info, double v1, double v2)
{
    for (const auto& [field, value] : {std::pair{info.first, v1}, std::pair{info.second, v2}})
        if (isTemperature(field) && !(value >= kTLoC && value <= kTHiC))
            return true;
    return false;
}

}  // namespace

int solveState(const TMoistAirRecord& in, int mode, TMoistAirRecord& out)
{
    const double pa = in.pa;
    const ModeInfo* found = modeInfo(mode);
    if (found == nullptr) {
        fillNoState(out, pa, nullptr, 0.0, 0.0);
        return PSY_UNKNOWN_MODE;
    }
    const ModeInfo& info = *found;
    const double v1 = in.*(info.first), v2 = in.*(info.second);
    int status = checkInputs(pa, info, v1, v2);
    Fix fix;
    TMoistAirRecord rec{};
    if (status == PSY_OK) {
        const PressureContext ctx = pressureContext(pa);
        fix = info.solve(ctx, v1, v2);
        status = fix.status;
        if (info.first == &TMoistAirRecord::td || info.second == &TMoistAirRecord::td) {
            fix.tdGiven = true;
            fix.td = info.first == &TMoistAirRecord::td ? v1 : v2;
        }
        if (status < PSY_NO_STATE) {
            const int completed = complete(ctx, fix, rec);
            status = std::max(status, completed);
            // The two inputs verbatim: they equal the recomputed values to round-off.
            rec.*(info.first) = v1;
            rec.*(info.second) = v2;
            if (status == PSY_OK && givenTemperatureOutOfRange(info, v1, v2))
                status = PSY_OUT_OF_RANGE;
            if (!namedFieldsFinite(rec))
                status = PSY_INTERNAL;
        }
    }
    if (status >= PSY_NO_STATE)
        fillNoState(out, pa, &info, v1, v2);
    else
        out = rec;
    return status;
}

void placePair(TMoistAirRecord& rec, int mode, double value1, double value2)
{
    if (const ModeInfo* info = modeInfo(mode)) {
        rec.*(info->first) = value1;
        rec.*(info->second) = value2;
    }
}

void copyPair(TMoistAirRecord& to, const TMoistAirRecord& from, int mode)
{
    if (const ModeInfo* info = modeInfo(mode))
        placePair(to, mode, from.*(info->first), from.*(info->second));
}

bool modeAt(int index, int& mode, int& first, int& second)
{
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kModes))
        return false;
    const ModeInfo& info = kModes[index];
    // A field's place in the record: its offset in doubles, the record being fifteen of them.
    const TMoistAirRecord rec{};
    const auto place = [&rec](Field f) {
        return static_cast<int>((reinterpret_cast<const char*>(&(rec.*f)) - reinterpret_cast<const char*>(&rec))
                                / static_cast<std::ptrdiff_t>(sizeof(double)));
    };
    mode = info.code;
    first = place(info.first);
    second = place(info.second);
    return true;
}

int solveWetBulb(double paKpa, double dbC, double value, int mode, double& wbC)
{
    wbC = std::numeric_limits<double>::quiet_NaN();
    const ModeInfo* found = modeInfo(mode);
    if (found == nullptr || found->first != &TMoistAirRecord::db)
        return PSY_UNKNOWN_MODE;
    const ModeInfo& info = *found;
    int status = checkInputs(paKpa, info, dbC, value);
    if (status != PSY_OK)
        return status;
    const PressureContext ctx = pressureContext(paKpa);
    const Fix fix = info.solve(ctx, dbC, value);
    if (fix.status >= PSY_NO_STATE)
        return fix.status;
    status = fix.status;
    if (fix.wbGiven) {
        wbC = fix.wb;
    } else {
        const double pa = ctx.paKpa, w = fix.w;
        const double pv = vapourPressure(w, pa);
        const double lowEnd = lowEndFor(dbC);
        // A Magnus dew point is close enough for the starting point.
        const double tdGuess = pv > 0.0 ? magnusGuessC(pv / 1.0045, pv < ctx.pwsAtTx ? Phase::Ice : Phase::Liquid)
                                        : lowEnd;
        const WetBulb wb = wetBulbOf(ctx, w, enthalpy(fix.air ? *fix.air : airAt(dbC), pa, w), lowEnd,
                                     wetBulbGuessC(ctx, dbC, w, std::min(tdGuess, dbC)));
        wbC = wb.tC;
        if (wb.limited)
            status = std::max(status, static_cast<int>(PSY_WET_BULB_LIMIT));
        else if (!wb.converged)
            status = std::max(status, static_cast<int>(PSY_NOT_CONVERGED));
        else if (wb.floored)
            status = std::max(status, static_cast<int>(PSY_OUT_OF_RANGE));
    }
    if (status == PSY_OK && givenTemperatureOutOfRange(info, dbC, value))
        status = PSY_OUT_OF_RANGE;
    if (!std::isfinite(wbC)) {
        wbC = std::numeric_limits<double>::quiet_NaN();
        return PSY_INTERNAL;
    }
    return status;
}

}  // namespace zervo
