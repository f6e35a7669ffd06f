"""The psychrometric engine Zervo43 from Python, over ctypes: the full state of moist air from the
barometric pressure and any two properties that fix it, and the engine's building blocks one by one.

    >>> import zervo43
    >>> s = zervo43.state(101.325, db=25.0, rh=0.5)
    >>> round(s.wb, 2)
    17.88
    >>> zervo43.enthalpy(101.325, s.db, s.wa) == s.ha
    True

Units are the engine's (SI): kPa, °C, kJ/kg dry air, kg/kg dry air, fraction (0.5 = 50 %), kg/m³,
kJ/(kg dry air·K), m³/kg dry air. A state that cannot be had, or that the calculator would not
accept (the engine's acceptance rule: pressure within 60 to 130 kPa, dry and wet bulb within -60
to 99 °C, no fog beyond saturation, ...), raises ValueError with the calculator's own message;
limits=False takes the states outside the rule as well.

states() does the same for whole NumPy arrays (broadcast together) in one call into the engine.

The building blocks (sat_pressure, sat_humidity_ratio, humidity_ratio, vapour_pressure, dew_point,
enthalpy, dry_bulb_from_enthalpy, humidity_ratio_from_wet_bulb, wet_bulb, specific_volume,
density, dry_bulb_from_volume, enhancement_factor, melting_point, water_enthalpy, steam_enthalpy)
are the very formulas the states are made of, so they agree with a state's fields to round-off.
They judge nothing: W above saturation or below 0 is evaluated as given. check() applies the
acceptance rule to a state.

The library is the one $ZERVO43_LIBRARY names (an ImportError naming it when it does not load);
without it, libZervo43.so.1 found by the system's loader, then the build tree beside this file
(build/release/Corvane/Vaporix/).
"""
import ctypes
import dataclasses
import os

__all__ = ["AirState", "state", "states", "check", "PAIRS", "FIELDS", "sat_pressure", "melting_point",
           "enhancement_factor", "sat_humidity_ratio", "humidity_ratio", "vapour_pressure", "dew_point",
           "enthalpy", "dry_bulb_from_enthalpy", "humidity_ratio_from_wet_bulb", "wet_bulb", "specific_volume",
           "density", "dry_bulb_from_volume", "water_enthalpy", "steam_enthalpy", "standard_pressure",
           "standard_altitude"]

# The record's fields in their order: fifteen doubles, 120 bytes (zervo43.h).
FIELDS = ("pa", "db", "wb", "ha", "wa", "rh", "td", "pv", "ps", "ro", "cp", "v", "ws", "f", "wick")

_PSY_OK = 0
_PSY_NO_STATE = 100
_PSY_MODE_DB_WA = 2
_PSY_CHECK_BAD_DATA = 10   # the last acceptance code
_PHASES = {"liquid": 0, "ice": 1}
_BLOCK = 1 << 16   # elements states() solves at a time

# The calculator's texts for a state without a state (status 100 and above), by engine status.
_NO_STATE = {
    100: "a value is not a finite number",
    101: "the barometric pressure lies outside 1 to 10000 kPa",
    103: "the vapour pressure reaches the barometric pressure",
    104: "the two values lie beyond saturation or dry air",
    105: "the two values do not fix the dry bulb",
    106: "a temperature lies outside -173.15 to 370 °C",
    107: "no record was given",
}


@dataclasses.dataclass(frozen=True)
class AirState:
    """One state of moist air: the engine's record, field by field."""
    pa: float    # barometric pressure, kPa
    db: float    # dry bulb, °C
    wb: float    # thermodynamic wet bulb, °C
    ha: float    # enthalpy, kJ/kg dry air
    wa: float    # humidity ratio, kg/kg dry air
    rh: float    # relative humidity, fraction
    td: float    # dew point (frost point below freezing), °C
    pv: float    # vapour pressure, kPa
    ps: float    # saturation pressure at db, kPa
    ro: float    # density of the moist air, kg/m³
    cp: float    # humid specific heat, kJ/(kg dry air·K)
    v: float     # specific volume, m³/kg dry air
    ws: float    # saturation humidity ratio at db, kg/kg
    f: float     # enhancement factor at db
    wick: float  # phase of the wick behind wb: 0 liquid, 1 ice


class _Record(ctypes.Structure):
    _fields_ = [(name, ctypes.c_double) for name in FIELDS]


def _load():
    # A library the user names is the one used, or none: passing over a name that does not load
    # to another copy found elsewhere would compute with a library nobody asked for.
    named = os.environ.get("ZERVO43_LIBRARY")
    if named:
        try:
            lib = ctypes.CDLL(named)
        except OSError as e:
            raise ImportError("ZERVO43_LIBRARY names " + named + ", which cannot be loaded: " + str(e)) from None
    else:
        here = os.path.dirname(os.path.abspath(__file__))
        candidates = ["libZervo43.so.1", os.path.join(here, "..", "build", "release", "Corvane", "Vaporix", "libZervo43.so.1")]
        errors = []
        for name in candidates:
            try:
                lib = ctypes.CDLL(name)
                break
            except OSError as e:
                errors.append(str(e))
        else:
            raise ImportError("the engine library libZervo43 was not found: " + "; ".join(errors))
    lib.SetState.argtypes = [ctypes.POINTER(_Record), ctypes.c_double, ctypes.c_double, ctypes.c_double,
                             ctypes.c_int32]
    lib.SetState.restype = None
    lib.PsyStatus.argtypes = []
    lib.PsyStatus.restype = ctypes.c_int32
    lib.SetStates.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                              ctypes.c_void_p, ctypes.c_int64, ctypes.c_int32]
    lib.SetStates.restype = ctypes.c_int64
    lib.PsyModePair.argtypes = [ctypes.c_int32] + [ctypes.POINTER(ctypes.c_int32)] * 3
    lib.PsyModePair.restype = ctypes.c_int32
    lib.WetBulb.argtypes = [ctypes.c_double] * 3 + [ctypes.c_int32]
    lib.WetBulb.restype = ctypes.c_double
    lib.PsyCheckState.argtypes = [ctypes.POINTER(_Record), ctypes.c_int32]
    lib.PsyCheckState.restype = ctypes.c_int32
    lib.PsyCheckStates.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    lib.PsyCheckStates.restype = ctypes.c_int64
    lib.PsyCheckMessage.argtypes = [ctypes.c_int32]
    lib.PsyCheckMessage.restype = ctypes.c_char_p
    # The property calls: (name, how many doubles before an optional phase, whether a phase follows).
    for name, doubles, phase in _PROPERTY_CALLS:
        call = getattr(lib, name)
        call.argtypes = [ctypes.c_double] * doubles + ([ctypes.c_int32] if phase else [])
        call.restype = ctypes.c_double
    return lib


_PROPERTY_CALLS = (
    ("PsySatPressure", 1, True), ("PsyMeltingPoint", 1, False), ("PsyEnhancementFactor", 2, True),
    ("PsySatHumidityRatio", 2, False), ("PsyHumidityRatio", 2, False), ("PsyVapourPressure", 2, False),
    ("PsyDewPoint", 2, False), ("PsyEnthalpy", 3, False), ("PsyDryBulbFromEnthalpy", 3, False),
    ("PsyHumidityRatioFromWetBulb", 3, False), ("PsySpecificVolume", 3, False), ("PsyDensity", 3, False),
    ("PsyDryBulbFromVolume", 3, False), ("PsyWaterEnthalpy", 1, True), ("PsySteamEnthalpy", 1, False),
    ("PsyStandardPressure", 1, False), ("PsyStandardAltitude", 1, False),
)


_lib = _load()


def _pairs():
    """The engine's own table of modes, by pair of field names (first property first)."""
    mode, first, second = ctypes.c_int32(), ctypes.c_int32(), ctypes.c_int32()
    pairs = {}
    index = 0
    while _lib.PsyModePair(index, ctypes.byref(mode), ctypes.byref(first), ctypes.byref(second)):
        pairs[(FIELDS[first.value], FIELDS[second.value])] = mode.value
        index += 1
    return pairs


# The engine's state modes by their pair of properties, first property first: read from the
# engine, which solves exactly these.
PAIRS = _pairs()


def _mode(pair):
    """The mode of the two keyword names and whether they come second property first."""
    if len(pair) != 2:
        raise TypeError("give exactly two properties, for example db=25.0, rh=0.5")
    a, b = pair
    if (a, b) in PAIRS:
        return PAIRS[(a, b)], False
    if (b, a) in PAIRS:
        return PAIRS[(b, a)], True
    raise TypeError(f"{a} and {b} do not fix a state together; the pairs are "
                    + ", ".join(f"{x}+{y}" for x, y in PAIRS))


# The acceptance rule's messages by code, from the engine: "" for an accepted state.
_CHECK_MESSAGES = [_lib.PsyCheckMessage(code).decode("utf-8") for code in range(_PSY_CHECK_BAD_DATA + 1)]


def _no_state(status):
    """The calculator's text for a call without a state (status 100 and above)."""
    return "No air state: " + _NO_STATE.get(status, f"the calculation failed (engine status {status})")


def _message(status, record, limits):
    """The calculator's message for a computed record, '' when it is taken: the engine's acceptance
    rule, or with limits=False only the lack of a state."""
    if status >= _PSY_NO_STATE:
        return _no_state(status)
    if not limits:
        return ""
    return _CHECK_MESSAGES[_lib.PsyCheckState(ctypes.byref(record), status)]


def state(pa, *, limits=True, **pair):
    """The state at pressure pa (kPa) fixed by two properties given by keyword, for example
    state(101.325, db=25.0, rh=0.5). Raises ValueError with the calculator's message when there is
    no state or the calculator would not accept it (the engine's acceptance rule: pressure 60 to
    130 kPa, dry and wet bulb -60 to 99 °C, not beyond saturation, W not below 0, a trusted
    result). limits=False returns every state the engine computes, those the rule refuses too; a
    pair without a state still raises. TypeError for a pair that fixes no state."""
    mode, swapped = _mode(tuple(pair))
    v1, v2 = (float(x) for x in pair.values())
    if swapped:
        v1, v2 = v2, v1
    record = _Record()
    _lib.SetState(ctypes.byref(record), float(pa), v1, v2, mode)
    message = _message(_lib.PsyStatus(), record, limits)
    if message:
        raise ValueError(message)
    return AirState(*(getattr(record, name) for name in FIELDS))


def check(s, status=0):
    """The calculator's message for AirState s, '' when the acceptance rule takes it. status is the
    engine status of the computation that gave it (0: trusted)."""
    record = _Record(*(float(getattr(s, name)) for name in FIELDS))
    return _CHECK_MESSAGES[_lib.PsyCheckState(ctypes.byref(record), int(status))]


def states(pa, *, limits=True, **arrays):
    """The states of whole arrays at once: pa and the two properties, broadcast together, solved in
    one call into the engine. Returns a dict of arrays, one per field of AirState, and "error": the
    calculator's message per element ('' where the state is accepted; the fields are NaN where it
    is not). limits=False keeps the states the acceptance rule refuses, as state() does. Needs
    NumPy."""
    import numpy as np

    mode, swapped = _mode(tuple(arrays))
    first, second = arrays.values()
    if swapped:
        first, second = second, first
    inputs = [np.asarray(x, dtype=np.float64) for x in (pa, first, second)]
    shape = np.broadcast_shapes(*(x.shape for x in inputs))
    views = [np.broadcast_to(x, shape) for x in inputs]
    n = int(np.prod(shape, dtype=np.int64))
    result = {name: np.empty(n) for name in FIELDS}
    error = np.empty(n, dtype=object)
    messages = np.array(_CHECK_MESSAGES, dtype=object)
    # A block at a time: the engine's records, statuses and codes, and the inputs of a broadcast,
    # exist for one block only, so that the memory beyond the result's own arrays stays fixed
    # however long the arrays are.
    block = min(n, _BLOCK)
    records = np.zeros(block, dtype=np.dtype([(name, np.float64) for name in FIELDS]))
    status = np.zeros(block, dtype=np.int32)
    codes = np.zeros(block, dtype=np.int32)
    for begin in range(0, n, _BLOCK):
        end = min(n, begin + _BLOCK)
        m = end - begin
        p, a, b = (np.ascontiguousarray(v.flat[begin:end], dtype=np.float64) for v in views)
        _lib.SetStates(records.ctypes.data, status.ctypes.data, p.ctypes.data, a.ctypes.data, b.ctypes.data, m,
                       mode)
        codes[:m] = 0
        if limits:   # the acceptance rule over the block in one call, then its codes as messages
            _lib.PsyCheckStates(records.ctypes.data, status.ctypes.data, codes.ctypes.data, m)
        text = messages[codes[:m]]
        for i in np.flatnonzero(status[:m] >= _PSY_NO_STATE):   # few: their text depends on the status
            text[i] = _no_state(int(status[i]))
        bad = text != ""
        for name in FIELDS:
            column = result[name][begin:end]
            column[:] = records[name][:m]
            column[bad] = np.nan
        error[begin:end] = text
    result = {name: column.reshape(shape) for name, column in result.items()}
    result["error"] = error.reshape(shape)
    return result


# The building blocks. Each raises ValueError with the engine's reason where it gives no value
# (a status of 100 and above); a value outside the range of the correlations is returned.

_NO_VALUE = {**_NO_STATE,
             103: "the vapour pressure reaches the barometric pressure (or saturation lies at or above boiling)",
             104: "no dry bulb within -100 to 200 °C gives this value, or W is below 0"}


def _call(name, *args):
    value = getattr(_lib, name)(*args)
    status = _lib.PsyStatus()
    if status >= _PSY_NO_STATE:
        raise ValueError("No value: " + _NO_VALUE.get(status, f"the calculation failed (engine status {status})"))
    return value


def _phase(phase):
    if phase not in _PHASES:
        raise ValueError(f"phase is 'liquid' or 'ice', not {phase!r}")
    return _PHASES[phase]


def sat_pressure(t, phase="liquid"):
    """Saturation pressure of pure water at t (°C), kPa, over 'liquid' water or 'ice'."""
    return _call("PsySatPressure", float(t), _phase(phase))


def melting_point(pa):
    """The melting point of ice under pa (kPa), °C: the engine takes ice below it."""
    return _call("PsyMeltingPoint", float(pa))


def enhancement_factor(pa, t, phase="liquid"):
    """Enhancement factor f at t (°C) under pa (kPa) over 'liquid' water or 'ice'; 1 above boiling."""
    return _call("PsyEnhancementFactor", float(pa), float(t), _phase(phase))


def sat_humidity_ratio(pa, db):
    """Saturation humidity ratio at db (°C) under pa (kPa), kg/kg, over ice below the melting point;
    ValueError at and above the boiling point."""
    return _call("PsySatHumidityRatio", float(pa), float(db))


def humidity_ratio(pa, pv):
    """Humidity ratio of vapour pressure pv (kPa) under pa (kPa), kg/kg."""
    return _call("PsyHumidityRatio", float(pa), float(pv))


def vapour_pressure(pa, w):
    """Vapour pressure of humidity ratio w (kg/kg) under pa (kPa), kPa."""
    return _call("PsyVapourPressure", float(pa), float(w))


def dew_point(pa, w):
    """Dew point (frost point below the melting point) of humidity ratio w under pa, °C; -100 for
    w at or below 0."""
    return _call("PsyDewPoint", float(pa), float(w))


def enthalpy(pa, db, w):
    """Enthalpy of moist air at db (°C) and w (kg/kg) under pa (kPa), kJ/kg dry air."""
    return _call("PsyEnthalpy", float(pa), float(db), float(w))


def dry_bulb_from_enthalpy(pa, h, w):
    """The dry bulb (°C) of enthalpy h (kJ/kg dry air) at w (kg/kg, not below 0) under pa."""
    return _call("PsyDryBulbFromEnthalpy", float(pa), float(h), float(w))


def humidity_ratio_from_wet_bulb(pa, db, wb):
    """Humidity ratio (kg/kg) of the state at db whose thermodynamic wet bulb is wb, under pa."""
    return _call("PsyHumidityRatioFromWetBulb", float(pa), float(db), float(wb))


def wet_bulb(pa, db, w):
    """Thermodynamic wet bulb (°C) of the state at db (°C) and w (kg/kg) under pa (kPa)."""
    return _call("WetBulb", float(pa), float(db), float(w), _PSY_MODE_DB_WA)


def specific_volume(pa, db, w):
    """Specific volume at db and w under pa, m³/kg dry air."""
    return _call("PsySpecificVolume", float(pa), float(db), float(w))


def density(pa, db, w):
    """Density of the moist air at db and w under pa, kg/m³."""
    return _call("PsyDensity", float(pa), float(db), float(w))


def dry_bulb_from_volume(pa, v, w):
    """The dry bulb (°C) of specific volume v (m³/kg dry air) at w (kg/kg, not below 0) under pa."""
    return _call("PsyDryBulbFromVolume", float(pa), float(v), float(w))


def water_enthalpy(t, phase="liquid"):
    """Enthalpy of 'liquid' water or 'ice' at t (°C), kJ/kg, on the datum of the states' enthalpy:
    what the wet-bulb balance gives the wick."""
    return _call("PsyWaterEnthalpy", float(t), _phase(phase))


def steam_enthalpy(t):
    """Enthalpy of saturated steam at t (°C), kJ/kg, on the datum of the states' enthalpy."""
    return _call("PsySteamEnthalpy", float(t))


def standard_pressure(altitude):
    """Barometric pressure of the standard atmosphere at altitude (m), kPa."""
    return _call("PsyStandardPressure", float(altitude))


def standard_altitude(pa):
    """Altitude (m) at which the standard atmosphere has pressure pa (kPa)."""
    return _call("PsyStandardAltitude", float(pa))
