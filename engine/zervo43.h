#pragma once
/* The psychrometric engine Zervo43: the full state of moist air from the barometric pressure and two
 * properties. A C interface, so the record and the four calls bind whatever engine is put in place.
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
 *   PSY_UNKNOWN_MODE       the mode is not in the table above (WetBulb: not one of 0 to 7).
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

/* The status of the last SetState, Vaporix or WetBulb call on this thread (codes above). */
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

#ifdef __cplusplus
}
#endif
