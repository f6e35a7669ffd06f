// The property calls: the engine's building blocks exported one by one. Each body checks its
// inputs as the full-state calls do, then calls the very internal function the record is
// completed with, so that a value agrees with the record's field to round-off or bit for bit.
#include "engine/zervo43.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/callguard.h"
#include "engine/constants.h"
#include "engine/moistair.h"
#include "engine/wetbulb.h"

namespace {

using namespace zervo;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The status of one call, built from its checks: the first no-state code stays, else the worst.
class CallStatus {
public:
    void add(int code)
    {
        if (m_code < PSY_NO_STATE)
            m_code = code >= PSY_NO_STATE ? code : std::max(m_code, code);
    }
    bool failed() const { return m_code >= PSY_NO_STATE; }
    int code() const { return m_code; }

private:
    int m_code = PSY_OK;
};

bool allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void checkPressure(CallStatus& s, double pa)
{
    if (!(pa >= kPaMinKpa && pa <= kPaMaxKpa))
        s.add(PSY_BAD_PRESSURE);
}

// A temperature given or found: beyond the evaluable domain no value; outside the correlations'
// range a value not to be trusted.
void checkTemperature(CallStatus& s, double tC)
{
    if (!(tC >= kTEvalLoC && tC <= kTEvalHiC))
        s.add(PSY_TEMPERATURE_DOMAIN);
    else if (!(tC >= kTLoC && tC <= kTHiC))
        s.add(PSY_OUT_OF_RANGE);
}

void checkPhase(CallStatus& s, int32_t code, Phase& phase)
{
    if (code == PSY_PHASE_LIQUID)
        phase = Phase::Liquid;
    else if (code == PSY_PHASE_ICE)
        phase = Phase::Ice;
    else
        s.add(PSY_UNKNOWN_MODE);
}

void checkHumidity(CallStatus& s, double w, double pa)
{
    if (!humidityHasState(w, pa))
        s.add(PSY_VAPOUR_AT_PA);
}

// W where it must be physical: searches in db assume a rising function of it, which W < 0 need
// not give.
void checkHumidityPhysical(CallStatus& s, double w, double pa)
{
    checkHumidity(s, w, pa);
    if (!(w >= -kWSlack))
        s.add(PSY_INCONSISTENT);
}

int rootStatus(const Root& r)
{
    switch (r.outcome) {
    case RootOutcome::Found: return PSY_OK;
    case RootOutcome::NotConverged: return PSY_NOT_CONVERGED;
    case RootOutcome::BelowRange:
    case RootOutcome::AboveRange: break;
    }
    return PSY_INCONSISTENT;
}

// Runs Body(status) under the floating-point guard with every exception caught; the call's status
// becomes the thread's. NaN when there is no value: a status of 100 and above, or a result that is
// not a number though nothing said so (never reported as a value).
template <class Body>
double guarded(std::initializer_list<double> inputs, Body&& body)
{
    FloatingPointGuard guard;
    try {
        CallStatus s;
        if (!allFinite(inputs))
            s.add(PSY_NON_FINITE_INPUT);
        double x = s.failed() ? kNaN : body(s);
        if (s.failed())
            x = kNaN;
        else if (!std::isfinite(x)) {
            s.add(PSY_INTERNAL);
            x = kNaN;
        }
        callStatus() = s.code();
        return x;
    } catch (...) {
        callStatus() = PSY_INTERNAL;
        return kNaN;
    }
}

// p_ws at tC in the stable phase under the context's pressure: what the record's ws and rh use.
SatInAir stableSat(const PressureContext& ctx, double tC)
{
    return satInAir(ctx, tC, stablePhase(ctx, tC), virialAt(tC));
}

}  // namespace

extern "C" {

ZERVO43_API double PsySatPressure(double Temperature, int32_t Phase)
{
    return guarded({Temperature}, [&](CallStatus& s) {
        zervo::Phase phase = zervo::Phase::Liquid;
        checkPhase(s, Phase, phase);
        checkTemperature(s, Temperature);
        return s.failed() ? kNaN : satPressure(Temperature, phase).kpa;
    });
}

ZERVO43_API double PsyMeltingPoint(double Pressure)
{
    return guarded({Pressure}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        return s.failed() ? kNaN : pressureContext(Pressure).txC;
    });
}

ZERVO43_API double PsyEnhancementFactor(double Pressure, double Temperature, int32_t Phase)
{
    return guarded({Pressure, Temperature}, [&](CallStatus& s) {
        zervo::Phase phase = zervo::Phase::Liquid;
        checkPhase(s, Phase, phase);
        checkPressure(s, Pressure);
        checkTemperature(s, Temperature);
        if (s.failed())
            return kNaN;
        return satInAir(pressureContext(Pressure), Temperature, phase, virialAt(Temperature)).f;
    });
}

ZERVO43_API double PsySatHumidityRatio(double Pressure, double DryBulb)
{
    return guarded({Pressure, DryBulb}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        checkTemperature(s, DryBulb);
        if (s.failed())
            return kNaN;
        const SatInAir sat = stableSat(pressureContext(Pressure), DryBulb);
        if (!(sat.pwsKpa < Pressure)) {
            s.add(PSY_VAPOUR_AT_PA);   // at or above boiling: no saturated air
            return kNaN;
        }
        return satHumidityRatio(sat.pwsKpa, Pressure);
    });
}

ZERVO43_API double PsyHumidityRatio(double Pressure, double VapourPressure)
{
    return guarded({Pressure, VapourPressure}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        if (!(VapourPressure < Pressure))
            s.add(PSY_VAPOUR_AT_PA);
        return s.failed() ? kNaN : humidityRatio(VapourPressure, Pressure);
    });
}

ZERVO43_API double PsyVapourPressure(double Pressure, double HumidityRatio)
{
    return guarded({Pressure, HumidityRatio}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        if (!s.failed())
            checkHumidity(s, HumidityRatio, Pressure);
        return s.failed() ? kNaN : vapourPressure(HumidityRatio, Pressure);
    });
}

ZERVO43_API double PsyDewPoint(double Pressure, double HumidityRatio)
{
    return guarded({Pressure, HumidityRatio}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        if (!s.failed())
            checkHumidity(s, HumidityRatio, Pressure);
        if (s.failed())
            return kNaN;
        const double pv = vapourPressure(HumidityRatio, Pressure);
        // No dew point for pv <= 0 (it lies at -infinity): the record's bottom of the range.
        if (!(pv > 0.0)) {
            s.add(PSY_OUT_OF_RANGE);
            return kTLoC;
        }
        const Root td = tempAtPws(pressureContext(Pressure), pv, kTLoC);
        if (td.outcome == RootOutcome::BelowRange || td.x < kTLoC) {
            s.add(PSY_OUT_OF_RANGE);
            return kTLoC;
        }
        s.add(td.outcome == RootOutcome::NotConverged ? PSY_NOT_CONVERGED : PSY_OK);
        checkTemperature(s, td.x);
        return td.x;
    });
}

}  // extern "C"

namespace {

// The inputs of a call at a state given by pa, db and W: each checked as the full-state calls do.
void checkStateInputs(CallStatus& s, double pa, double db, double w)
{
    checkPressure(s, pa);
    checkTemperature(s, db);
    if (!s.failed())
        checkHumidity(s, w, pa);
}

}  // namespace

extern "C" {

ZERVO43_API double PsyEnthalpy(double Pressure, double DryBulb, double HumidityRatio)
{
    return guarded({Pressure, DryBulb, HumidityRatio}, [&](CallStatus& s) {
        checkStateInputs(s, Pressure, DryBulb, HumidityRatio);
        return s.failed() ? kNaN : enthalpy(airAt(DryBulb), Pressure, HumidityRatio);
    });
}

ZERVO43_API double PsyDryBulbFromEnthalpy(double Pressure, double Enthalpy, double HumidityRatio)
{
    return guarded({Pressure, Enthalpy, HumidityRatio}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        if (!s.failed())
            checkHumidityPhysical(s, HumidityRatio, Pressure);
        if (s.failed())
            return kNaN;
        const Root r = dryBulbFromEnthalpy(Pressure, HumidityRatio, Enthalpy, kTLoC, kTHiC);
        s.add(rootStatus(r));
        return r.x;
    });
}

ZERVO43_API double PsyHumidityRatioFromWetBulb(double Pressure, double DryBulb, double WetBulb)
{
    return guarded({Pressure, DryBulb, WetBulb}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        checkTemperature(s, DryBulb);
        checkTemperature(s, WetBulb);
        if (s.failed())
            return kNaN;
        const PressureContext ctx = pressureContext(Pressure);
        Wick wick;
        if (!wickAt(ctx, WetBulb, stablePhase(ctx, WetBulb), wick, WickSlope::Skip)) {
            s.add(PSY_VAPOUR_AT_PA);   // a wet bulb at or above boiling
            return kNaN;
        }
        const double w = humidityFromWetBulb(ctx, airAt(DryBulb), wick);
        checkHumidity(s, w, Pressure);
        return w;
    });
}

ZERVO43_API double PsySpecificVolume(double Pressure, double DryBulb, double HumidityRatio)
{
    return guarded({Pressure, DryBulb, HumidityRatio}, [&](CallStatus& s) {
        checkStateInputs(s, Pressure, DryBulb, HumidityRatio);
        return s.failed() ? kNaN : specificVolume(virialAt(DryBulb), Pressure, HumidityRatio);
    });
}

ZERVO43_API double PsyDensity(double Pressure, double DryBulb, double HumidityRatio)
{
    return guarded({Pressure, DryBulb, HumidityRatio}, [&](CallStatus& s) {
        checkStateInputs(s, Pressure, DryBulb, HumidityRatio);
        // ASHRAE 2017 ch. 1 eq. (11): the moist air's mass per volume, (1 + W)/v.
        return s.failed() ? kNaN : (1.0 + HumidityRatio) / specificVolume(virialAt(DryBulb), Pressure, HumidityRatio);
    });
}

ZERVO43_API double PsyDryBulbFromVolume(double Pressure, double SpecificVolume, double HumidityRatio)
{
    return guarded({Pressure, SpecificVolume, HumidityRatio}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        if (!s.failed())
            checkHumidityPhysical(s, HumidityRatio, Pressure);
        if (s.failed())
            return kNaN;
        const Root r = dryBulbFromVolume(Pressure, HumidityRatio, SpecificVolume, kTLoC, kTHiC);
        s.add(rootStatus(r));
        return r.x;
    });
}

ZERVO43_API double PsyWaterEnthalpy(double Temperature, int32_t Phase)
{
    return guarded({Temperature}, [&](CallStatus& s) {
        zervo::Phase phase = zervo::Phase::Liquid;
        checkPhase(s, Phase, phase);
        checkTemperature(s, Temperature);
        return s.failed() ? kNaN : condensedEnthalpy(Temperature, phase);
    });
}

ZERVO43_API double PsySteamEnthalpy(double Temperature)
{
    return guarded({Temperature}, [&](CallStatus& s) {
        checkTemperature(s, Temperature);
        if (s.failed())
            return kNaN;
        // Pure saturated vapour is the vapour of enthalpy() at x_w = 1 and pv = ps: h_v0 plus its
        // second-virial departure at ps (k1 at pa = ps), over the stable phase of pure water.
        const AirAt air = airAt(Temperature);
        const double ps = satPressureKpa(Temperature);
        return air.hv0 + enthalpyVirialTerms(air, ps).k1;
    });
}

// ASHRAE Handbook - Fundamentals 2017, ch. 1, eq. (3): p = 101.325 (1 - 2.25577e-5 Z)^5.2559.
constexpr double kStandardSeaLevelKpa = 101.325;
constexpr double kStandardLapsePerM = 2.25577e-5;
constexpr double kStandardExponent = 5.2559;

ZERVO43_API double PsyStandardPressure(double Altitude)
{
    return guarded({Altitude}, [&](CallStatus& s) {
        const double base = 1.0 - kStandardLapsePerM * Altitude;
        const double pa = base > 0.0 ? kStandardSeaLevelKpa * std::pow(base, kStandardExponent) : 0.0;
        checkPressure(s, pa);
        return s.failed() ? kNaN : pa;
    });
}

ZERVO43_API double PsyStandardAltitude(double Pressure)
{
    return guarded({Pressure}, [&](CallStatus& s) {
        checkPressure(s, Pressure);
        return s.failed() ? kNaN
                          : (1.0 - std::pow(Pressure / kStandardSeaLevelKpa, 1.0 / kStandardExponent)) / kStandardLapsePerM;
    });
}

}  // extern "C"
