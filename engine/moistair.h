#pragma once
// Moist air at one barometric pressure: the saturation pressure in air p_ws in the stable phase,
// humidity ratio, enthalpy, specific heat and volume. Units: kPa, °C, kg/kg, kJ/kg dry air.

#include <cmath>

#include "engine/constants.h"
#include "engine/rootfind.h"
#include "engine/water.h"

namespace zervo {

// What every solve at one pressure needs first.
struct PressureContext {
    double paKpa = 0.0;
    // The melting point of ice under pa, °C: where f·ps over ice equals f·ps over water. Ice is the
    // stable phase below it (for p_ws, the dew point and the wick); it is 0.0027 °C at 101.325 kPa.
    double txC = 0.0;
    double pwsAtTx = 0.0;    // p_ws there, kPa (the same on both curves)
    double tbC = 0.0;        // boiling point, ps(tb) = pa, °C
    double hsLiquidAtTx = 0.0;   // h of air saturated over water at tx, kJ/kg (see wetbulb.h)
};
// The context of paKpa (1 to 10000 kPa), from series fitted once to exactPressureContext: within
// 2e-12 K (tx, tb) and 1e-12 relative (p_ws) of it, so a new pressure on every call costs no more
// than a fixed one.
PressureContext pressureContext(double paKpa);
// The context computed from its definitions, at the cost of a dozen enhancement factors.
PressureContext exactPressureContext(double paKpa);
// The melting point of ice under paKpa, °C: where f·ps over ice equals f·ps over water.
double meltingPointC(double paKpa);

// Saturated air at tx over a liquid wick, for choosing the wick of a wet bulb (see wetbulb.h).
struct SaturatedAtTx {
    double ws;   // kg/kg
    double hs;   // kJ/kg
};
SaturatedAtTx liquidSaturatedAtTx(const PressureContext& ctx);

// Saturation pressure in air at one temperature, with what its slope and the enthalpy need.
struct SatInAir {
    double tC;
    Phase phase;
    double psKpa;        // pure water, on this phase's curve
    double f;            // enhancement factor, 1 at and above boiling
    double pwsKpa;       // f·ps
    double lnPws;
    double lnF;
    double dLnPsDt;      // d ln ps/dT, 1/K
    double dLnPwsDt;     // d ln p_ws/dT = d ln ps/dT + d ln f/dT, 1/K
};
Phase stablePhase(const PressureContext& ctx, double tC);
SatInAir satInAir(const PressureContext& ctx, double tC, Phase phase, const Virial& vir);
SatInAir satInAir(const PressureContext& ctx, double tC);   // stable phase

// Temperature, °C, where p_ws in the stable phase equals pwsKpa (> 0), searched no lower than
// loC (BelowRange, x = loC, when p_ws(loC) is above pwsKpa); above pa, where f = 1, on the ps
// curve. Newton on ln p_ws with its exact slope, from the ps curve's inverse at an estimate of f
// good enough for a single step: from near (p_ws at another temperature, e.g. the dry bulb) when
// given, else from a typical 1.0045, improved by roughLnEnhancement.
Root tempAtPws(const PressureContext& ctx, double pwsKpa, double loC, const SatInAir* near = nullptr);

// ASHRAE 2017 ch. 1 eq. (20) and its inverse.
inline double humidityRatio(double pvKpa, double paKpa) { return kEps * pvKpa / (paKpa - pvKpa); }
inline double moleFractionWater(double w) { return w / (kEps + w); }
inline double vapourPressure(double w, double paKpa) { return moleFractionWater(w) * paKpa; }
// W is a state's humidity ratio only while pv < pa, that is W > -eps.
inline bool humidityHasState(double w, double paKpa)
{
    return std::isfinite(w) && w > -kEps && vapourPressure(w, paKpa) < paKpa;
}
// Saturation humidity ratio from p_ws; meaningful only for p_ws < pa.
inline double satHumidityRatio(double pwsKpa, double paKpa) { return humidityRatio(pwsKpa, paKpa); }

// Temperature-dependent parts of the enthalpy at one temperature.
struct AirAt {
    double tC;
    Virial vir;
    double ha;       // dry air, kJ/kg
    double haDt;
    double hv0;      // zero-pressure vapour, kJ/kg
    double hv0Dt;
};
AirAt airAt(double tC);

// h = h_a + W·(h_v0 + h_vr) + h_m: dry air (cubic fitted to Hyland & Wexler 1983b eq. 13), ideal
// vapour (cubic fitted to Hyland & Wexler 1983a eq. 19), the vapour's second-virial departure at pv
// and the air–water interaction. Datum of ASHRAE 2017 Table 2.
double enthalpy(const AirAt& air, double paKpa, double w);
// The virial parts of enthalpy() at one temperature and pressure: h = h_a + W·h_v0 + x_w·(W·k1 + k2).
struct EnthalpyVirialTerms {
    double k1;   // the vapour's second-virial departure per unit x_w, kJ/kg
    double k2;   // the air–water interaction per unit x_w, kJ/kg
};
EnthalpyVirialTerms enthalpyVirialTerms(const AirAt& air, double paKpa);
// ∂h/∂W at constant t and pa.
double enthalpyDw(const AirAt& air, double paKpa, double w);
// Humid specific heat ∂h/∂t at constant W and pa, per kg of dry air (the derivative of enthalpy()).
double specificHeat(const AirAt& air, double paKpa, double w);
// The dry bulb, °C, where h(db, W) = hKjKg, searched on [loC, hiC]: Newton with the exact slope cp
// from the inverse of ASHRAE 2017 ch. 1 eq. (32).
Root dryBulbFromEnthalpy(double paKpa, double w, double hKjKg, double loC, double hiC);
// ASHRAE 2017 ch. 1 eq. (26) with the second-virial compressibility of the mixture, m³/kg dry air.
double specificVolume(const Virial& vir, double paKpa, double w);
// Its slope ∂v/∂t at constant W and pa, m³/(kg dry air·K): the derivative of specificVolume().
double specificVolumeDt(const Virial& vir, double paKpa, double w);
// The dry bulb, °C, where v(db, W) = vM3Kg, searched on [loC, hiC]: Newton with the exact slope from
// the ideal-gas inverse of eq. (26).
Root dryBulbFromVolume(double paKpa, double w, double vM3Kg, double loC, double hiC);
// Its compressibility factor Z = 1 + B_m·p/(RT), B_m the second-virial mixing rule.
double compressibility(const Virial& vir, double paKpa, double w);

// Condensed water on a wick (ASHRAE 2017 ch. 1, behind eqs. 33 and 35), kJ/kg.
inline double condensedEnthalpy(double tC, Phase phase)
{
    return phase == Phase::Ice ? -333.4 + 2.1 * tC : 4.186 * tC;
}

}  // namespace zervo
