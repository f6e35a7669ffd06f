#pragma once
// Air-conditioning processes between states of moist air and their loads, per kg of dry air in
// steady flow: the dry-air mass flow is what every process conserves. Small pure functions over
// the engine (through psyengine, so a missing state throws); no Qt, so the chart, the forms, the
// project and the report compute them alike.
#include <string>

#include "engine/zervo43.h"
#include "platform/errors.h"

// A process whose inputs give no result; the message says why.
struct EProcessError : EError {
    using EError::EError;
};

// Dry-air mass flow (kg/s) of a volume flow (m³/s) measured at State: V/v, v being the state's
// specific volume per kg of dry air (ASHRAE 2017 ch. 1, eq. 26).
double dryAirMassFlowKgs(const TMoistAirRecord& at, double volumeM3s);

// The saturated state at dry bulb tC and pressure pa: an apparatus dew point.
TMoistAirRecord saturatedState(double paKpa, double tC);

// The state of enthalpy hKjKg and humidity ratio wKgKg at pa (mode ha + wa). Throws EProcessError
// when the pair lies beyond saturation (the air would fog) or has no state.
TMoistAirRecord stateFromEnthalpy(double paKpa, double hKjKg, double wKgKg);

// Sensible heating or cooling: A brought to dry bulb dbC at constant W (ASHRAE 2017 ch. 1,
// "Moist-Air Sensible Heating or Cooling"). Throws EProcessError when dbC lies below A's dew point
// (the air would condense: that is a coil's work) or outside -60...99 °C.
TMoistAirRecord sensibleProcess(const TMoistAirRecord& a, double dbC);

// The apparatus dew point and bypass factor of a coil. ADP is the saturated state at the coil's
// apparatus dew point. Dry: the ADP lies at or above A's dew point, so no water condenses and the
// air is only cooled, at A's W, towards the ADP's temperature.
struct TCoilApparatus {
    TMoistAirRecord adp{};
    double bypassFactor = 0.0;
    bool dry = false;
};

// Cooling coil, the leaving state from the apparatus dew point and the bypass factor. Wet (ADP
// below A's dew point): h and W on the straight line A–ADP, leaving = ADP + BF·(A − ADP) (the
// bypass-factor model of a wet coil). Dry: W stays A's, t2 = ADP + BF·(t1 − ADP). Throws
// EProcessError for a bypass factor outside 0...1, an ADP not below A's dry bulb or below -60 °C,
// and a line A–ADP whose leaving state lies beyond saturation.
TMoistAirRecord coilLeaving(const TMoistAirRecord& a, double adpC, double bypassFactor);
// Its two steps: the apparatus (the inputs checked, dry or wet decided), then the leaving state.
TCoilApparatus coilAtApparatus(const TMoistAirRecord& a, double adpC, double bypassFactor);
TMoistAirRecord coilLeaving(const TMoistAirRecord& a, const TCoilApparatus& coil);

// The apparatus of a coil that takes A to Leaving: the line A–Leaving in (h, W) extended beyond
// Leaving to the saturation curve, BF = |Leaving − ADP| / |A − ADP|. A leaving state at A's W is a
// dry coil whose ADP is A's dew point. Throws EProcessError when Leaving holds more water than A
// (a coil only removes water) or is warmer than A, "The coil line never meets the saturation curve"
// when the extended line meets it nowhere within -60...99 °C, and another when Leaving equals A.
TCoilApparatus coilApparatus(const TMoistAirRecord& a, const TMoistAirRecord& leaving);

// Adiabatic mixing of A and B by their dry-air mass flows (kg/s): mass and enthalpy balance per kg
// dry air, W and h the mass-weighted means (ASHRAE 2017 ch. 1, "Adiabatic Mixing of Two Moist
// Airstreams"). Throws EProcessError
// when the streams' pressures differ or the flows are not positive.
TMoistAirRecord mixStreams(const TMoistAirRecord& a, double massAKgs, const TMoistAirRecord& b, double massBKgs);

// Evaporative (adiabatic) humidification with water recirculated at A's wet bulb: the thermodynamic
// wet bulb stays constant (ASHRAE 2017 ch. 1, the adiabatic-saturation balance behind eq. 33). To a
// relative humidity (fraction, from A's own up to 1), or by a saturation effectiveness
// (t1 − t2)/(t1 − wb1) within 0...1.
TMoistAirRecord evaporativeToRh(const TMoistAirRecord& a, double rh);
TMoistAirRecord evaporativeByEffectiveness(const TMoistAirRecord& a, double effectiveness);

// The engine's enthalpies of the water a process adds or removes, kJ/kg on the datum of the air's
// enthalpy: saturated steam at tC (PsySteamEnthalpy), liquid water and ice at tC (PsyWaterEnthalpy).
double saturatedSteamEnthalpyKjKg(double tC);
double liquidWaterEnthalpyKjKg(double tC);
double iceEnthalpyKjKg(double tC);
// The water a wick or a coil holds at tC: ice when Ice (a record's wick field 1, which the engine
// sets below the melting point of ice under pa), else liquid. The engine's wet-bulb balance prices
// its wick water with these same two, so an adiabatic humidifier's balance closes to round-off.
double condensedWaterEnthalpyKjKg(double tC, bool ice);

// Steam humidification of A to humidity ratio wKgKg with saturated steam at steamC:
// h2 = h1 + (W2 − W1)·hg (ASHRAE 2017 ch. 1, "Adiabatic Mixing of Water Injected into Moist Air").
// Throws EProcessError when wKgKg is below A's W or the result lies beyond saturation.
TMoistAirRecord steamHumidify(const TMoistAirRecord& a, double wKgKg, double steamC);

// The loads of a process from In to Out for a dry-air mass flow, kW and kg/s. Total is the air's
// enthalpy gain m·(h2 − h1); sensible the part at In's W, m·[h(t2, W1) − h1], the exact integral of
// cp at constant W; latent the rest. Water is the moisture added (negative: the condensate),
// m·(W2 − W1). Apparatus is the heat through the coil or heater once the water's own enthalpy is
// taken off, m·[(h2 − h1) − (W2 − W1)·hw] (ASHRAE 2017 ch. 1, "Moist-Air Cooling and
// Dehumidification"): a cooling coil's refrigeration load (negative), zero to round-off for an
// adiabatic humidifier. No load is -0.
struct TProcessLoads {
    double massFlowKgs = 0.0;
    double sensibleKw = 0.0;
    double latentKw = 0.0;
    double totalKw = 0.0;
    double apparatusKw = 0.0;
    double waterKgs = 0.0;
    // Sensible over total; NaN where it means nothing: a total within round-off of zero, or a
    // sensible and a latent part of opposite signs (an evaporative cooler).
    double sensibleHeatRatio = 0.0;
};
TProcessLoads processLoads(const TMoistAirRecord& in, const TMoistAirRecord& out, double massFlowKgs,
                           double waterEnthalpyKjKg);

// A process as the user sets it up: its kind, its one or two numbers, and the airflow.
enum class TProcessKind {
    Sensible,                     // Value1: the leaving dry bulb, °C
    CoilByApparatus,              // Value1: the apparatus dew point, °C; Value2: the bypass factor
    CoilByLeaving,                // Value1: the leaving dry bulb, °C; Value2: its relative humidity
    Mixing,                       // A with B, by FlowA and FlowB
    EvaporativeToRh,              // Value1: the leaving relative humidity, fraction
    EvaporativeByEffectiveness,   // Value1: the saturation effectiveness, fraction
    Steam,                        // Value1: the leaving humidity ratio, kg/kg; Value2: the steam, °C
};

// An airflow: a volume flow measured at the entering state, or a dry-air mass flow.
struct TAirflow {
    enum class Basis { VolumeM3s, DryAirKgs };
    Basis basis = Basis::VolumeM3s;
    double value = 1.0;
    bool operator==(const TAirflow&) const = default;
};

struct TProcessSetup {
    TProcessKind kind = TProcessKind::Sensible;
    double value1 = 0.0;
    double value2 = 0.0;
    TAirflow flowA;   // the entering air; stream A when mixing
    TAirflow flowB;   // stream B when mixing
    bool operator==(const TProcessSetup&) const = default;
};

// What a process gives: the leaving state, its loads (mixing: the mixed flow, no heat), and for a
// coil its apparatus dew point and bypass factor.
struct TProcessResult {
    TMoistAirRecord out{};
    TProcessLoads loads;
    bool hasApparatus = false;
    TCoilApparatus apparatus;
};

// Dry-air mass flow of Flow entering at State, kg/s. A plain conversion, which never throws (the
// form converts whatever the user typed when the unit changes); runProcess refuses flows not
// above zero.
double massFlowKgs(const TAirflow& flow, const TMoistAirRecord& at);

// Runs Setup from A (and B when mixing). The water enthalpy of the apparatus heat is the
// condensate's at the ADP (ice below the melting point), the spray water's at A's wet bulb in the
// phase of A's wick, the steam's. Never gives a state beyond saturation or outside -60...99 °C.
// Throws EProcessError (or EAirStateError from the engine) when the inputs give no result: an
// airflow not above zero among them.
TProcessResult runProcess(const TProcessSetup& setup, const TMoistAirRecord& a, const TMoistAirRecord& b);
