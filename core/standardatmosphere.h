#pragma once
// The barometric pressure of the standard atmosphere at an altitude, and back: the engine's
// (PsyStandardPressure, PsyStandardAltitude); NaN beyond 1...10000 kPa.

// ASHRAE Handbook - Fundamentals 2017, ch. 1, eq. (3): p = 101.325 (1 - 2.25577e-5 Z)^5.2559, Z in m.
double standardPressureKpa(double altitudeM);
// Eq. (3) solved for Z: the altitude (m) at which the standard atmosphere has pressure pKpa.
double standardAltitudeM(double pKpa);
