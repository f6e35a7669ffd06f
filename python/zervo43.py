"""The psychrometric engine Zervo43 from Python, over ctypes: the full state of moist air from the
barometric pressure and any two properties that fix it.

    >>> import zervo43
    >>> s = zervo43.state(101.325, db=25.0, rh=0.5)
    >>> round(s.wb, 2)
    17.88

Units are the engine's (SI): kPa, °C, kJ/kg dry air, kg/kg dry air, fraction (0.5 = 50 %), kg/m³,
kJ/(kg dry air·K), m³/kg dry air. A state that cannot be had, or that the calculator would not
accept, raises ValueError with the calculator's own message.

states() does the same for whole NumPy arrays (broadcast together) in one call into the engine.

The library is looked for in $ZERVO43_LIBRARY, then as libZervo43.so.1 by the system's loader,
then in the build tree beside this file (build/release/Corvane/Vaporix/).
"""
import ctypes
import dataclasses
import os

__all__ = ["AirState", "state", "states", "PAIRS", "FIELDS"]

# The record's fields in their order: fifteen doubles, 120 bytes (zervo43.h).
FIELDS = ("pa", "db", "wb", "ha", "wa", "rh", "td", "pv", "ps", "ro", "cp", "v", "ws", "f", "wick")

_PSY_OK = 0
_PSY_NO_STATE = 100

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
    here = os.path.dirname(os.path.abspath(__file__))
    candidates = [os.environ.get("ZERVO43_LIBRARY"), "libZervo43.so.1",
                  os.path.join(here, "..", "build", "release", "Corvane", "Vaporix", "libZervo43.so.1")]
    errors = []
    for name in filter(None, candidates):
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
    return lib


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


def _message(status, db, wb, rh, wa):
    """The calculator's message for a computed state, '' when it accepts it (the window's checks,
    in the window's order)."""
    if status >= _PSY_NO_STATE:
        return "No air state: " + _NO_STATE.get(
            status, f"the calculation failed (engine status {status})")
    if db > 99.0:
        return "Dry bulb too high..."
    if wb > 99.0:
        return "Wet bulb too high..."
    if not db >= -60.0:
        return "Dry bulb too low..."
    if not wb >= -60.0:
        return "Wet bulb too low..."
    if not wb - db <= 0.1 + 1e-12:   # 0.1 °C of slack for a saturated wet bulb shown rounded
        return "Wet Bulb > Dry Bulb °C..."
    if rh < -0.01:
        return "Low Relative Humidity..."
    if not rh <= 1.01:
        return "High Relative Humidity..."
    if wa < -0.00001:
        return "Absolute Humidity < 0 g/kg..."
    if status != _PSY_OK:
        return "Bad data..."
    return ""


def state(pa, **pair):
    """The state at pressure pa (kPa) fixed by two properties given by keyword, for example
    state(101.325, db=25.0, rh=0.5). Raises ValueError with the calculator's message when there is
    no state or the calculator would not accept it; TypeError for a pair that fixes no state."""
    mode, swapped = _mode(tuple(pair))
    v1, v2 = (float(x) for x in pair.values())
    if swapped:
        v1, v2 = v2, v1
    record = _Record()
    _lib.SetState(ctypes.byref(record), float(pa), v1, v2, mode)
    status = _lib.PsyStatus()
    message = _message(status, record.db, record.wb, record.rh, record.wa)
    if message:
        raise ValueError(message)
    return AirState(*(getattr(record, name) for name in FIELDS))


def states(pa, **arrays):
    """The states of whole arrays at once: pa and the two properties, broadcast together, solved in
    one call into the engine. Returns a dict of arrays, one per field of AirState, and "error": the
    calculator's message per element ('' where the state is accepted; the fields are NaN there).
    Needs NumPy."""
    import numpy as np

    mode, swapped = _mode(tuple(arrays))
    first, second = arrays.values()
    if swapped:
        first, second = second, first
    p, a, b = np.broadcast_arrays(*(np.asarray(x, dtype=np.float64) for x in (pa, first, second)))
    shape = p.shape
    p, a, b = (np.ascontiguousarray(x).reshape(-1) for x in (p, a, b))
    n = p.size
    out = np.zeros(n, dtype=np.dtype([(name, np.float64) for name in FIELDS]))
    status = np.zeros(n, dtype=np.int32)
    _lib.SetStates(out.ctypes.data, status.ctypes.data, p.ctypes.data, a.ctypes.data, b.ctypes.data, n, mode)

    # The window's checks over whole columns, in its order: np.select takes the first that holds.
    db, wb, rh, wa = out["db"], out["wb"], out["rh"], out["wa"]
    with np.errstate(invalid="ignore"):
        checks = [
            (status >= _PSY_NO_STATE, None),
            (db > 99.0, "Dry bulb too high..."),
            (wb > 99.0, "Wet bulb too high..."),
            (~(db >= -60.0), "Dry bulb too low..."),
            (~(wb >= -60.0), "Wet bulb too low..."),
            (~(wb - db <= 0.1 + 1e-12), "Wet Bulb > Dry Bulb °C..."),
            (rh < -0.01, "Low Relative Humidity..."),
            (~(rh <= 1.01), "High Relative Humidity..."),
            (wa < -0.00001, "Absolute Humidity < 0 g/kg..."),
            (status != _PSY_OK, "Bad data..."),
        ]
    error = np.select([c for c, _ in checks], [np.full(n, m or "", dtype=object) for _, m in checks], "")
    for i in np.flatnonzero(checks[0][0]):   # few: their text depends on the status
        error[i] = _message(int(status[i]), 0.0, 0.0, 0.0, 0.0)
    bad = error != ""
    result = {}
    for name in FIELDS:
        column = out[name].copy()
        column[bad] = np.nan
        result[name] = column.reshape(shape)
    result["error"] = error.reshape(shape)
    return result
