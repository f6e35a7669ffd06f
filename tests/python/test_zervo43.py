"""The Python module against the engine and against the calculator's own validation, as the batch
solver (which links it) writes it: the same numbers and the same messages, row for row."""
import csv
import doctest
import math
import os
import subprocess
import sys
import unittest

import zervo43

try:
    import numpy as np
except ImportError:
    np = None

SOLVER = os.environ.get("VAPORIX_SOLVE")

# The limits table the batch solver's test reads too: pairs the calculator refuses, with its message.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "limitcases.csv"), encoding="utf-8") as f:
    LIMIT_CASES = list(csv.DictReader(f))

# (pressure, first property, value, second property, value): accepted states, states the window
# rejects, states without any, for pairs of each kind of solution.
ROWS = [
    (101.325, "db", 25.0, "rh", 0.5),
    (95.0, "rh", 0.3, "db", 35.0),
    (101.325, "db", 25.0, "wb", 18.0),
    (80.0, "wb", 15.0, "rh", 0.7),
    (101.325, "ha", 50.0, "wa", 0.01),
    (101.325, "td", 10.0, "ps", 3.0),
    (101.325, "db", 25.0, "rh", 1.5),    # wet bulb above the dry bulb
    (101.325, "db", -70.0, "rh", 0.5),   # dry bulb too low
    (101.325, "db", 120.0, "rh", 0.01),  # dry bulb too high
    (101.325, "db", 25.0, "pv", 200.0),  # vapour pressure at the barometric pressure
    (101.325, "wb", 20.0, "rh", 1.5),    # beyond saturation, no state
    (0.5, "db", 25.0, "rh", 0.5),        # pressure out of the engine's range
]


def solver_output(rows):
    """Each row through vaporix-solve: its eleven fields (as text) and its error."""
    out = []
    for pa, a, x, b, y in rows:
        text = subprocess.run([SOLVER, "--pair", f"{a},{b}", "--pressure-column", "P", "--no-input",
                               "--out", ",".join(("pa",) + zervo43.FIELDS[1:12])],
                              input=f"P,{a},{b}\n{pa!r},{x!r},{y!r}\n", capture_output=True, text=True).stdout
        fields = text.splitlines()[1].split(",", 12)
        out.append((fields[:12], fields[12]))
    return out


class StateTest(unittest.TestCase):
    def test_every_pair_in_either_order_gives_the_same_state(self):
        reference = zervo43.state(95.0, db=28.0, rh=0.45)
        for a, b in zervo43.PAIRS:
            with self.subTest(pair=a + b):
                one = zervo43.state(95.0, **{a: getattr(reference, a), b: getattr(reference, b)})
                other = zervo43.state(95.0, **{b: getattr(reference, b), a: getattr(reference, a)})
                self.assertEqual(one, other)
                self.assertAlmostEqual(one.db, reference.db, delta=1e-6)
                self.assertAlmostEqual(one.wa, reference.wa, delta=1e-9)

    def test_raises_the_calculators_message(self):
        with self.assertRaisesRegex(ValueError, r"^No air state: the vapour pressure reaches"):
            zervo43.state(101.325, db=25.0, pv=200.0)
        with self.assertRaisesRegex(ValueError, r"^Dry bulb too low\.\.\.$"):
            zervo43.state(101.325, db=-70.0, rh=0.5)

    def test_refuses_what_the_calculator_refuses_unless_limits_are_off(self):
        self.assertGreaterEqual(len(LIMIT_CASES), 10)
        for case in LIMIT_CASES:
            pair = {case["first"]: float(case["value1"]), case["second"]: float(case["value2"])}
            pa, message = float(case["pa"]), case["message"]
            with self.subTest(case=case["case"]):
                if message:
                    with self.assertRaises(ValueError) as refused:
                        zervo43.state(pa, **pair)
                    self.assertEqual(str(refused.exception), message)
                else:
                    zervo43.state(pa, **pair)
                if message.startswith("No air state"):
                    with self.assertRaises(ValueError):
                        zervo43.state(pa, limits=False, **pair)
                else:
                    s = zervo43.state(pa, limits=False, **pair)
                    self.assertEqual(zervo43.check(s, 0), message)

    def test_a_pair_that_fixes_no_state_is_a_type_error(self):
        for kwargs in ({"db": 25.0}, {"db": 25.0, "cp": 1.0}, {"db": 1.0, "rh": 0.5, "wa": 0.01}):
            with self.subTest(kwargs=kwargs), self.assertRaises(TypeError):
                zervo43.state(101.325, **kwargs)

    def test_docstring_example(self):
        self.assertEqual(doctest.testmod(zervo43, verbose=False).failed, 0)

    @unittest.skipUnless(SOLVER, "VAPORIX_SOLVE names the batch solver")
    def test_same_numbers_and_messages_as_the_batch_solver(self):
        for row, (fields, error) in zip(ROWS, solver_output(ROWS)):
            pa, a, x, b, y = row
            with self.subTest(row=row):
                try:
                    s = zervo43.state(pa, **{a: x, b: y})
                    message = ""
                    self.assertEqual([float(f) for f in fields],
                                     [getattr(s, name) for name in zervo43.FIELDS[:12]])
                except ValueError as e:
                    message = str(e)
                self.assertEqual(message, error)


@unittest.skipIf(np is None, "NumPy is not installed")
class StatesTest(unittest.TestCase):
    def test_arrays_give_the_states_one_by_one(self):
        for pair in {(a, b) for _, a, _, b, _ in ROWS}:
            rows = [r for r in ROWS if (r[1], r[3]) == pair]
            got = zervo43.states(np.array([r[0] for r in rows]), **{pair[0]: np.array([r[2] for r in rows]),
                                                                    pair[1]: np.array([r[4] for r in rows])})
            for i, (pa, a, x, b, y) in enumerate(rows):
                with self.subTest(row=rows[i]):
                    try:
                        s = zervo43.state(pa, **{a: x, b: y})
                        self.assertEqual(got["error"][i], "")
                        for name in zervo43.FIELDS:
                            self.assertEqual(got[name][i], getattr(s, name))
                    except ValueError as e:
                        self.assertEqual(got["error"][i], str(e))
                        self.assertTrue(np.isnan(got["db"][i]))

    def test_limits_off_keeps_the_states_the_rule_refuses(self):
        cases = [c for c in LIMIT_CASES if (c["first"], c["second"]) == ("db", "rh")]
        pa = np.array([float(c["pa"]) for c in cases])
        db = np.array([float(c["value1"]) for c in cases])
        rh = np.array([float(c["value2"]) for c in cases])
        judged = zervo43.states(pa, db=db, rh=rh)
        kept = zervo43.states(pa, db=db, rh=rh, limits=False)
        for i, case in enumerate(cases):
            with self.subTest(case=case["case"]):
                self.assertEqual(judged["error"][i], case["message"])
                self.assertEqual(kept["error"][i], "")
                self.assertEqual(kept["db"][i], zervo43.state(pa[i], db=db[i], rh=rh[i], limits=False).db)

    def test_broadcasts_a_scalar_pressure_and_keeps_the_shape(self):
        db = np.linspace(-10.0, 40.0, 12).reshape(3, 4)
        got = zervo43.states(101.325, db=db, rh=0.5)
        self.assertEqual(got["wb"].shape, (3, 4))
        self.assertEqual(got["wb"][2, 3], zervo43.state(101.325, db=db[2, 3], rh=0.5).wb)
        self.assertTrue((got["pa"] == 101.325).all())


    def test_arrays_longer_than_a_block_are_solved_whole(self):
        # Solved a block at a time: every block's states, refusals and messages land in their places,
        # a broadcast over several blocks included.
        saved = zervo43._BLOCK
        zervo43._BLOCK = 7
        try:
            db = np.linspace(-70.0, 110.0, 40).reshape(5, 8)
            rh = np.where(np.arange(40).reshape(5, 8) % 9 == 0, 1.2, 0.4)
            got = zervo43.states(np.array([[101.325], [90.0], [80.0], [70.0], [200.0]]), db=db, rh=rh)
        finally:
            zervo43._BLOCK = saved
        whole = zervo43.states(np.array([[101.325], [90.0], [80.0], [70.0], [200.0]]), db=db, rh=rh)
        self.assertEqual(got["db"].shape, (5, 8))
        self.assertTrue((got["error"] == whole["error"]).all())
        self.assertTrue(np.array_equal(got["wb"], whole["wb"], equal_nan=True))
        self.assertGreater((got["error"] != "").sum(), 5)
        self.assertGreater((got["error"] == "").sum(), 5)


class LibraryChoiceTest(unittest.TestCase):
    def test_a_named_library_that_does_not_load_is_an_error_naming_it(self):
        env = dict(os.environ, ZERVO43_LIBRARY="/nonexistent/libZervo43.so.1")
        run = subprocess.run([sys.executable, "-c", "import zervo43"], env=env, capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("ImportError: ZERVO43_LIBRARY names /nonexistent/libZervo43.so.1", run.stderr)


class BuildingBlockTest(unittest.TestCase):
    """The engine's building blocks from Python: each gives the field of the state it is part of."""

    def test_blocks_give_the_fields_of_a_state(self):
        for pa, db, rh in ((101.325, 25.0, 0.5), (80.0, -12.0, 0.8), (60.0, 95.0, 0.3)):
            s = zervo43.state(pa, db=db, rh=rh)
            with self.subTest(pa=pa, db=db, rh=rh):
                self.assertEqual(zervo43.enthalpy(pa, db, s.wa), s.ha)
                self.assertEqual(zervo43.specific_volume(pa, db, s.wa), s.v)
                self.assertEqual(zervo43.density(pa, db, s.wa), s.ro)
                self.assertEqual(zervo43.vapour_pressure(pa, s.wa), s.pv)
                self.assertEqual(zervo43.sat_pressure(db, "ice" if db < 0.01 else "liquid"), s.ps)
                self.assertAlmostEqual(zervo43.humidity_ratio(pa, s.pv), s.wa, delta=1e-15)
                self.assertAlmostEqual(zervo43.dew_point(pa, s.wa), s.td, delta=1e-9)
                self.assertAlmostEqual(zervo43.wet_bulb(pa, db, s.wa), s.wb, delta=1e-9)
                self.assertAlmostEqual(zervo43.humidity_ratio_from_wet_bulb(pa, db, s.wb), s.wa, delta=1e-12)
                self.assertAlmostEqual(zervo43.dry_bulb_from_enthalpy(pa, s.ha, s.wa), db, delta=1e-9)
                self.assertAlmostEqual(zervo43.dry_bulb_from_volume(pa, s.v, s.wa), db, delta=1e-9)
                if math.isnan(s.ws):   # above the boiling point no saturated air exists
                    with self.assertRaisesRegex(ValueError, "^No value: "):
                        zervo43.sat_humidity_ratio(pa, db)
                else:
                    self.assertEqual(zervo43.sat_humidity_ratio(pa, db), s.ws)
                    self.assertAlmostEqual(zervo43.enhancement_factor(pa, db, "ice" if db < 0 else "liquid"), s.f,
                                           delta=1e-15)

    def test_the_water_added_closes_the_wet_bulb_balance(self):
        s = zervo43.state(93.0, db=25.0, wb=17.0)
        ws = zervo43.sat_humidity_ratio(93.0, s.wb)
        self.assertAlmostEqual(s.ha + (ws - s.wa) * zervo43.water_enthalpy(s.wb, "liquid"),
                               zervo43.enthalpy(93.0, s.wb, ws), delta=1e-12)
        self.assertLess(abs(zervo43.steam_enthalpy(100.0) - 2675.6), 0.5)   # IAPWS-95 steam tables
        self.assertAlmostEqual(zervo43.melting_point(101.325), 0.0027, delta=5e-5)

    def test_no_value_and_bad_phase_raise(self):
        with self.assertRaisesRegex(ValueError, "^No value: the barometric pressure"):
            zervo43.enthalpy(0.0, 25.0, 0.01)
        with self.assertRaisesRegex(ValueError, "phase"):
            zervo43.sat_pressure(25.0, "steam")


@unittest.skipUnless(SOLVER, "VAPORIX_SOLVE names the batch solver")
class PropertiesTest(unittest.TestCase):
    """The module's names and pairs against the batch solver's, which come from the calculator's
    property table."""

    @classmethod
    def setUpClass(cls):
        usage = subprocess.run([SOLVER, "--help"], capture_output=True, text=True, check=True).stdout
        line = next(l for l in usage.splitlines() if l.startswith("Properties: "))
        cls.codes = line[len("Properties: "):].split(".")[0].split()

    def test_fields_begin_with_the_solvers_properties_in_its_order(self):
        self.assertEqual(list(zervo43.FIELDS[:len(self.codes)]), self.codes)

    def test_pairs_are_exactly_those_the_solver_takes(self):
        for i, a in enumerate(self.codes):
            for b in self.codes[i + 1:]:
                with self.subTest(pair=a + b):
                    run = subprocess.run([SOLVER, "--pair", f"{a},{b}"], input=f"{a},{b}\n",
                                         capture_output=True, text=True)
                    self.assertEqual(run.returncode == 0, (a, b) in zervo43.PAIRS or (b, a) in zervo43.PAIRS,
                                     run.stderr)


if __name__ == "__main__":
    unittest.main()
