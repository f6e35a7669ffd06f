#pragma once
/* The psychrometric engine Zervo43: the full state of moist air from the barometric pressure and two
 * properties, the building blocks it is made of, and the one rule that decides whether a state is
 * acceptable. A C interface, so the record and the calls bind whatever engine is put in place.
 *
 * Units throughout: kPa, °C, kJ/kg dry air, kg water/kg dry air, fraction (1.0 = 100 %), kg/m³,
 * kJ/(kg dry air·K). The correlations (each source is named beside its function): saturation over
 * water (Wagner & Pruß 1993) and ice (IAPWS R14-08), the Hyland–Wexler enhancement factor, real-gas
 * enthalpy and volume (ASHRAE Handbook - Fundamentals 2017, ch. 1), the thermodynamic wet bulb. They
 * hold from -100 to 200 °C; every solved value is converged to about 1e-12 relative.
 *
 * STATE MODES. The mode names the two properties that fix the state together with pa; Value1 (or
 * the first field read from In) is the first property, Value2 the second:
 *
 *    0 db wb     5 db pv     10 wb rh    15 ha wa    19 ha ps    29 rh pv
 *    1 db ha     7 db ro     11 wb td    16 ha rh    25 wa rh    30 rh ps
 *    2 db wa     8 wb ha     12 wb pv    17 ha td    26 wa ps    31 td ps
 *    3 db rh     9 wb wa     13 wb ps    18 ha pv    28 rh td    32 pv ps
 *    4 db td                 14 wb ro
 *
 * The constants PSY_MODE_<first>_<second> below name them. Any other mode fails with
 * PSY_UNKNOWN_MODE.
 *
 * How pairs beyond saturation are treated. Pairs with db (modes 0 to 7) and pairs whose ps gives db
 * directly (13, 19, 26, 30, 31, 32) are extrapolated: the equations are evaluated past saturation or
 * dryness (rh above 1 or below 0, W below 0, wb or td above db) as long as pv < pa, and the call
 * succeeds. The caller's range checks then name the problem. The other pairs need a root search in
 * db and fail with PSY_INCONSISTENT when the pair has no state.
 *
 * The wet bulb of a computed state is unique: below 9.4 °C (at 101.325 kPa) a narrow band of W has
 * both a liquid-wick and an ice-wick solution; the liquid one is taken whenever it exists, since a
 * wetted wick at or above the ice point needs no supercooling. The field wick says which. A wet bulb
 * given as input keeps its value, and its wick is ice below the melting point of ice under pa
 * (0.0027 °C at 101.325 kPa).
 *
 * Calls never raise and never let a floating-point exception escape: every body catches
 * everything, and the caller's floating-point environment is restored on return. The engine keeps
 * the status of its last call per thread, and nothing per pressure: a new pressure on every call
 * costs no more than a fixed one.
 */
#include <stddef.h>
#include <stdint.h>

/* The library is built with hidden visibility: only the functions below are exported. */
#define ZERVO43_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* The air state record: fifteen doubles, 120 bytes, no padding. It is also the content of the
 * program's state files, so the layout must not change. */
typedef struct TMoistAirRecord {
    double pa;    /* barometric pressure, kPa */
    double db;    /* dry bulb, °C */
    double wb;    /* thermodynamic wet bulb, °C; -100 at the lowest (see td) */
    double ha;    /* enthalpy, kJ/kg dry air (0 for dry air at 0 °C and for liquid water at 0.01 °C) */
    double wa;    /* humidity ratio (absolute humidity), kg/kg dry air */
    double rh;    /* relative humidity, fraction: pv over the saturation pressure in air at db, relative
                     to ice below the melting point */
    double td;    /* dew point (frost point below the melting point), °C; -100 when pv <= 0 or when it
                     would lie below -100 °C (-173.15 for a dry bulb below -100 °C) */
    double pv;    /* partial pressure of the water vapour, kPa */
    double ps;    /* saturation pressure of pure water at db, kPa: over ice below 0.01 °C */
    double ro;    /* density of the moist air, kg/m³ */
    double cp;    /* humid specific heat at constant W and pa, kJ/(kg dry air·K) */
    /* The four further fields. */
    double v;     /* specific volume, m³/kg dry air */
    double ws;    /* saturation humidity ratio at db, kg/kg; NaN when db is at or above the boiling
                     point at pa (no saturated state exists there) */
    double f;     /* enhancement factor at db: saturation pressure in air over ps; 1 above boiling */
    double wick;  /* phase of the wick behind wb: 0 liquid, 1 ice */
} TMoistAirRecord;

#ifdef __cplusplus
}  /* extern "C" */
#  include <type_traits>
static_assert(std::is_standard_layout_v<TMoistAirRecord> && std::is_trivially_copyable_v<TMoistAirRecord>,
              "TMoistAirRecord is exchanged as plain bytes");
extern "C" {
#  define ZERVO43_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#  define ZERVO43_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
ZERVO43_STATIC_ASSERT(sizeof(TMoistAirRecord) == 120, "TMoistAirRecord is 120 bytes");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, pa) == 0, "pa at 0");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, db) == 8, "db at 8");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, wb) == 16, "wb at 16");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, ha) == 24, "ha at 24");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, wa) == 32, "wa at 32");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, rh) == 40, "rh at 40");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, td) == 48, "td at 48");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, pv) == 56, "pv at 56");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, ps) == 64, "ps at 64");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, ro) == 72, "ro at 72");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, cp) == 80, "cp at 80");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, v) == 88, "v at 88");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, ws) == 96, "ws at 96");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, f) == 104, "f at 104");
ZERVO43_STATIC_ASSERT(offsetof(TMoistAirRecord, wick) == 112, "wick at 112");
#undef ZERVO43_STATIC_ASSERT

/* The modes, named after their pairs (the table above). */
enum {
    PSY_MODE_DB_WB = 0,
    PSY_MODE_DB_HA = 1,
    PSY_MODE_DB_WA = 2,
    PSY_MODE_DB_RH = 3,
    PSY_MODE_DB_TD = 4,
    PSY_MODE_DB_PV = 5,
    PSY_MODE_DB_RO = 7,
    PSY_MODE_WB_HA = 8,
    PSY_MODE_WB_WA = 9,
    PSY_MODE_WB_RH = 10,
    PSY_MODE_WB_TD = 11,
    PSY_MODE_WB_PV = 12,
    PSY_MODE_WB_PS = 13,
    PSY_MODE_WB_RO = 14,
    PSY_MODE_HA_WA = 15,
    PSY_MODE_HA_RH = 16,
    PSY_MODE_HA_TD = 17,
    PSY_MODE_HA_PV = 18,
    PSY_MODE_HA_PS = 19,
    PSY_MODE_WA_RH = 25,
    PSY_MODE_WA_PS = 26,
    PSY_MODE_RH_TD = 28,
    PSY_MODE_RH_PV = 29,
    PSY_MODE_RH_PS = 30,
    PSY_MODE_TD_PS = 31,
    PSY_MODE_PV_PS = 32
};

/* Status of the last call, as PsyStatus returns it.
 *
 * 0: the state was computed; every one of the eleven named fields is finite (of the further
 *    fields, ws is NaN at and above the boiling point).
 *
 * 1 to 99: the state was computed and the record is complete and finite in its named fields, but is
 * not to be trusted; callers keep it and report it as bad data.
 *   PSY_OUT_OF_RANGE     db lies outside -100...200 °C, where the correlations hold (a given db, or
 *                        a given wb or td there), or the wet bulb would lie below -100 °C and was
 *                        cut there; the formulas were extrapolated.
 *   PSY_NOT_CONVERGED    a solver stopped after its iteration limit short of its tolerance.
 *   PSY_WET_BULB_LIMIT   the wet-bulb relation has no root up to the boiling point (W absurdly far
 *                        above saturation); wb holds the boiling point less 1e-7 K.
 *
 * 100 and above: there is no state. The record holds pa, the two input values in their own fields
 * (none for an unknown mode) and 0 everywhere else, the further fields included; WetBulb returns
 * NaN.
 *   PSY_NON_FINITE_INPUT   pa or one of the two input values is NaN or infinite.
 *   PSY_BAD_PRESSURE       pa is not within 1...10000 kPa (zero and negative pressures included).
 *   PSY_UNKNOWN_MODE       the mode is not in the table above (WetBulb: not one of 0 to 7); for the
 *                          property calls, a phase other than PSY_PHASE_LIQUID or PSY_PHASE_ICE.
 *   PSY_VAPOUR_AT_PA       the vapour pressure reaches the barometric pressure: pv >= pa, W <= -0.622,
 *                          or a wb or td at or above the boiling point at pa.
 *   PSY_INCONSISTENT       the pair has no state: beyond saturation or dryness for a pair solved by
 *                          a root search in db, rh outside [0, 1] where rh fixes db, or a ps outside
 *                          the saturation pressures of -100...200 °C.
 *   PSY_DEGENERATE         the pair does not fix db: rh = 0 with wa, td or pv; wb + ha where the
 *                          enthalpy of the condensed water at wb is zero.
 *   PSY_TEMPERATURE_DOMAIN a given temperature lies outside -173.15...370 °C, where the correlations
 *                          cannot be evaluated at all.
 *   PSY_NULL_RECORD        a record pointer is null; nothing was written.
 *   PSY_INTERNAL           an unexpected failure inside the engine (a non-finite result or a caught
 *                          exception); no state is reported rather than a wrong one.
 */
enum {
    PSY_OK = 0,
    PSY_OUT_OF_RANGE = 1,
    PSY_NOT_CONVERGED = 2,
    PSY_WET_BULB_LIMIT = 3,
    PSY_NO_STATE = 100, /* the first code with no state */
    PSY_NON_FINITE_INPUT = 100,
    PSY_BAD_PRESSURE = 101,
    PSY_UNKNOWN_MODE = 102,
    PSY_VAPOUR_AT_PA = 103,
    PSY_INCONSISTENT = 104,
    PSY_DEGENERATE = 105,
    PSY_TEMPERATURE_DOMAIN = 106,
    PSY_NULL_RECORD = 107,
    PSY_INTERNAL = 108
};

/* Fills *Out completely with the state at Pressure fixed by Value1 and Value2, the first and second
 * property of Mode's pair; Out->pa holds Pressure. */
ZERVO43_API void SetState(TMoistAirRecord* Out, double Pressure, double Value1, double Value2,
                          int32_t Mode);

/* The full state: reads pa and the two properties of Mode's pair from *In and fills *Out completely.
 * In and Out may be the same record. */
ZERVO43_API void Vaporix(TMoistAirRecord* Out, const TMoistAirRecord* In, int32_t Mode);

/* The wet bulb, °C, of the state at Pressure fixed by DryBulb and Value, the second property of
 * Mode's pair; Mode is one of 0 to 7 (dry bulb first). NaN when there is no state. */
ZERVO43_API double WetBulb(double Pressure, double DryBulb, double Value, int32_t Mode);

/* The status of the last computing call on this thread (codes above): SetState, Vaporix, WetBulb,
 * SetStates and the property calls below. PsyModePair and the acceptance calls do not change it. */
ZERVO43_API int32_t PsyStatus(void);

/* A fifth exported call, for callers with whole columns of rows. The states of Count rows at
 * once, row i as SetState(&Out[i], Pressure[i], Value1[i], Value2[i],
 * Mode) fills it, and its status (the codes above) in Status[i] unless Status is null. Returns how
 * many rows have no state (status 100 and above); PsyStatus is then that of the last row. A null
 * Out, Pressure, Value1 or Value2 writes nothing, sets PSY_NULL_RECORD and returns Count. */
ZERVO43_API int64_t SetStates(TMoistAirRecord* Out, int32_t* Status, const double* Pressure,
                              const double* Value1, const double* Value2, int64_t Count, int32_t Mode);

/* The table of modes, for programs that offer the pairs to their users rather than write them out
 * again: entry Index (0 up, in the order of the table above) puts the mode in *Mode and the places
 * in the record of its first and second property (0 pa, 1 db, ... 10 cp; 15 fields in all) in
 * *First and *Second, and returns 1. Past the last entry, or with a null pointer, it returns 0 and
 * writes nothing. PsyStatus is not changed. */
ZERVO43_API int32_t PsyModePair(int32_t Index, int32_t* Mode, int32_t* First, int32_t* Second);

/* PROPERTY CALLS: the engine's building blocks, each the very formula or solver the full state is
 * made of, so that a program above the engine (a process, a chart line) needs no physics of its
 * own and agrees with the states to round-off. Same units as the record; W is the humidity ratio in
 * kg water/kg dry air. Each call sets PsyStatus:
 *   0                       the value was computed.
 *   PSY_OUT_OF_RANGE        a temperature given or found lies outside -100...200 °C, where the
 *                           correlations hold; or a dew point below -100 °C was cut there. The
 *                           value is returned.
 *   PSY_NOT_CONVERGED       a search stopped short of its tolerance; its last value is returned.
 *   100 and above           NaN is returned: PSY_NON_FINITE_INPUT, PSY_BAD_PRESSURE (pa outside
 *                           1...10000 kPa), PSY_TEMPERATURE_DOMAIN (a temperature outside
 *                           -173.15...370 °C), PSY_UNKNOWN_MODE (a bad phase), PSY_VAPOUR_AT_PA
 *                           (W <= -0.621945, pv >= pa, or saturation asked for, or a wet bulb
 *                           given, at or above the boiling point under pa), PSY_INCONSISTENT (a
 *                           dry bulb searched for has none within -100...200 °C, or W below 0
 *                           where W must be physical), PSY_INTERNAL.
 * As the pairs with db do, the calls that take db and W evaluate W below 0 or above saturation
 * without complaint: judging a state is the acceptance rule's task (PsyCheckState). */

/* The phase of condensed water, as the record's wick field writes it. */
enum {
    PSY_PHASE_LIQUID = 0,
    PSY_PHASE_ICE = 1
};

/* Saturation pressure of pure water at Temperature (°C), kPa: over liquid water (Wagner & Pruß
 * 1993, eq. 1) or over ice Ih (IAPWS R14-08(2011), eq. 6). The record's ps is the liquid value from
 * 0.01 °C up and the ice value below. */
ZERVO43_API double PsySatPressure(double Temperature, int32_t Phase);

/* The melting point of ice under Pressure, °C: where the saturation pressures in air over ice and
 * over liquid water meet (0.0027 °C at 101.325 kPa). The engine takes ice below it for saturation,
 * the dew point (a frost point) and the wick. */
ZERVO43_API double PsyMeltingPoint(double Pressure);

/* Enhancement factor f at Temperature under Pressure over the given phase: the saturation pressure
 * of water in air over that of pure water (Hyland & Wexler 1983b, eq. 18, with the air–water
 * coefficient of Harvey & Huang 2007). 1 at and above the boiling point. */
ZERVO43_API double PsyEnhancementFactor(double Pressure, double Temperature, int32_t Phase);

/* Saturation humidity ratio at DryBulb under Pressure, kg/kg: ASHRAE Handbook - Fundamentals 2017,
 * ch. 1, eq. (20) at f·ps, over ice below the melting point (the record's ws). NaN with
 * PSY_VAPOUR_AT_PA at and above the boiling point, where no saturated air exists. */
ZERVO43_API double PsySatHumidityRatio(double Pressure, double DryBulb);

/* Humidity ratio of VapourPressure (kPa) under Pressure, kg/kg, and back: ASHRAE 2017 ch. 1
 * eq. (20). A negative vapour pressure gives W below 0. */
ZERVO43_API double PsyHumidityRatio(double Pressure, double VapourPressure);
ZERVO43_API double PsyVapourPressure(double Pressure, double HumidityRatio);

/* Dew point of HumidityRatio under Pressure, °C, a frost point below the melting point: ASHRAE 2017
 * ch. 1 eq. (36) with f included, solved for the temperature (the record's td). For W at or below 0,
 * or a dew point below -100 °C, -100 with PSY_OUT_OF_RANGE (the record writes the same -100). */
ZERVO43_API double PsyDewPoint(double Pressure, double HumidityRatio);

/* Enthalpy of moist air at DryBulb and HumidityRatio under Pressure, kJ/kg dry air: the record's ha,
 * ASHRAE 2017 ch. 1 with real-gas terms (Hyland & Wexler 1983a, 1983b), 0 for dry air at 0 °C and
 * liquid water at 0.01 °C. */
ZERVO43_API double PsyEnthalpy(double Pressure, double DryBulb, double HumidityRatio);

/* The dry bulb, °C, of Enthalpy (kJ/kg dry air) at HumidityRatio under Pressure: PsyEnthalpy
 * solved for it, within -100...200 °C (else PSY_INCONSISTENT). W must be at least 0. */
ZERVO43_API double PsyDryBulbFromEnthalpy(double Pressure, double Enthalpy, double HumidityRatio);

/* The humidity ratio, kg/kg, of the state at DryBulb whose thermodynamic wet bulb is WetBulb: the
 * adiabatic-saturation balance (ASHRAE 2017 ch. 1, behind eqs. 33 and 35) with the engine's own
 * enthalpy, the wick of ice below the melting point (SetState's W for mode 0). WetBulb at or above
 * the boiling point: PSY_VAPOUR_AT_PA. The wet bulb of a state is WetBulb(Pressure, DryBulb, W,
 * PSY_MODE_DB_WA). */
ZERVO43_API double PsyHumidityRatioFromWetBulb(double Pressure, double DryBulb, double WetBulb);

/* Specific volume, m³/kg dry air, and density of the moist air, kg/m³, at DryBulb and HumidityRatio
 * under Pressure: ASHRAE 2017 ch. 1 eqs. (26) and (11) with the second-virial compressibility of
 * the mixture (the record's v and ro). */
ZERVO43_API double PsySpecificVolume(double Pressure, double DryBulb, double HumidityRatio);
ZERVO43_API double PsyDensity(double Pressure, double DryBulb, double HumidityRatio);

/* The dry bulb, °C, of SpecificVolume (m³/kg dry air) at HumidityRatio under Pressure:
 * PsySpecificVolume solved for it, within -100...200 °C (else PSY_INCONSISTENT). W must be at least
 * 0. */
ZERVO43_API double PsyDryBulbFromVolume(double Pressure, double SpecificVolume, double HumidityRatio);

/* Enthalpy of the water a process adds or removes, kJ/kg water, on the datum of the record's ha.
 * PsyWaterEnthalpy: liquid water (4.186·t) or ice (-333.4 + 2.1·t) at Temperature, the
 * approximations behind ASHRAE 2017 ch. 1 eqs. (33) and (35); the very values the wet-bulb balance
 * gives the wick, so that h(db, W) + (Ws(wb) - W)·PsyWaterEnthalpy(wb, wick) = h(wb, Ws(wb)) holds to
 * round-off for the engine's own states. PsySteamEnthalpy: saturated steam at Temperature, the
 * engine's vapour enthalpy at the saturation pressure of pure water (Hyland & Wexler 1983a eq. 19
 * with its second-virial departure); within 0.7 kJ/kg of the IAPWS steam tables at 100 to 110 °C,
 * 3.7 at 150 °C, where the higher virial terms it leaves out grow. */
ZERVO43_API double PsyWaterEnthalpy(double Temperature, int32_t Phase);
ZERVO43_API double PsySteamEnthalpy(double Temperature);

/* The standard atmosphere (ASHRAE 2017 ch. 1, eq. 3): the barometric pressure, kPa, at Altitude (m
 * above sea level), and the altitude of a pressure. NaN with PSY_BAD_PRESSURE where the pressure lies
 * outside 1...10000 kPa (above some 48 km, or a pressure given there). */
ZERVO43_API double PsyStandardPressure(double Altitude);
ZERVO43_API double PsyStandardAltitude(double Pressure);

/* ACCEPTANCE: the one rule that decides whether a record is an acceptable state of moist air, used
 * by the calculator, its chart, the batch solver and the Python module alike. The checks, in this
 * order; the first that fails gives the code:
 *   PSY_CHECK_PRESSURE        pa outside PSY_LIMIT_PA_LO...PSY_LIMIT_PA_HI (60...130 kPa), the
 *                             barometric pressures the calculator takes.
 *   PSY_CHECK_DRY_BULB_HIGH   db above PSY_LIMIT_T_HI (99 °C).
 *   PSY_CHECK_WET_BULB_HIGH   wb above 99 °C.
 *   PSY_CHECK_DRY_BULB_LOW    db not at least PSY_LIMIT_T_LO (-60 °C).
 *   PSY_CHECK_WET_BULB_LOW    wb not at least -60 °C.
 *   PSY_CHECK_WET_ABOVE_DRY   wb more than 0.1 K above db: the slack lets a saturated state typed
 *                             back as shown, rounded, pass; fog beyond it is refused below.
 *   PSY_CHECK_RH_LOW          rh below -0.01 (rounding slack; W below 0 is refused next).
 *   PSY_CHECK_RH_HIGH         the state lies beyond saturation: rh above 1 by more than 1e-9, or W
 *                             above the saturation humidity ratio at db by more than 1e-9 of it.
 *                             Ws is the engine's own, computed from pa and db (not read from the
 *                             record's ws, which a record from elsewhere may fill otherwise). Near
 *                             the boiling point a small excess of rh is a large one of W, so both
 *                             are checked. At and above the boiling point no saturation exists:
 *                             any W with pv < pa is unsaturated (superheated) moist air.
 *   PSY_CHECK_W_NEGATIVE      W below 0 by more than round-off (1e-12).
 *   PSY_CHECK_BAD_DATA        Status, the engine status of the computation that gave the record, is
 *                             not 0 (the state is not to be trusted, or there is none).
 * A NaN fails every check written "not at least" or "not ... more than": a NaN db is "too low", a
 * NaN rh "high", a NaN W "below 0". */
enum {
    PSY_CHECK_OK = 0,
    PSY_CHECK_PRESSURE = 1,
    PSY_CHECK_DRY_BULB_HIGH = 2,
    PSY_CHECK_WET_BULB_HIGH = 3,
    PSY_CHECK_DRY_BULB_LOW = 4,
    PSY_CHECK_WET_BULB_LOW = 5,
    PSY_CHECK_WET_ABOVE_DRY = 6,
    PSY_CHECK_RH_LOW = 7,
    PSY_CHECK_RH_HIGH = 8,
    PSY_CHECK_W_NEGATIVE = 9,
    PSY_CHECK_BAD_DATA = 10
};

/* The limits of the acceptance rule: barometric pressure in kPa, dry and wet bulb in °C. */
#define PSY_LIMIT_PA_LO 60.0
#define PSY_LIMIT_PA_HI 130.0
#define PSY_LIMIT_T_LO (-60.0)
#define PSY_LIMIT_T_HI 99.0

/* The code of the first check *State fails (0 when it is acceptable); Status is the engine status of
 * the call that computed it (PsyStatus() right after it, or SetStates' Status[i]): a record does not
 * carry its status, and PsyStatus would speak of whatever call came last on the thread. A null
 * State gives PSY_CHECK_BAD_DATA. PsyStatus is not changed. */
ZERVO43_API int32_t PsyCheckState(const TMoistAirRecord* State, int32_t Status);

/* PsyCheckState for Count records at once: Codes[i] (unless Codes is null) gets the code of
 * States[i] with Status[i] (0 for all when Status is null). Returns how many are refused; a null
 * States writes nothing and returns Count. */
ZERVO43_API int64_t PsyCheckStates(const TMoistAirRecord* States, const int32_t* Status, int32_t* Codes,
                                   int64_t Count);

/* The message the calculator shows for a check code, UTF-8, static: "" for PSY_CHECK_OK, "Dry bulb
 * too high...", "Wet bulb too high...", "Dry bulb too low...", "Wet bulb too low...", "Wet Bulb > Dry
 * Bulb °C...", "Low Relative Humidity...", "High Relative Humidity...", "Absolute Humidity < 0
 * g/kg...", "Pressure outside 60 to 130 kPa...", "Bad data...". Null for a code not listed. */
ZERVO43_API const char* PsyCheckMessage(int32_t Code);

#ifdef __cplusplus
}
#endif
