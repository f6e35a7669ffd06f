#pragma once
// The descriptor of a row holding one number: bounds and spin step in the base unit, the
// quantity kind and the units it is shown and exchanged in, and how it is written.
#include <functional>

#include "entry/field.h"
#include "units/displaymode.h"
#include "units/unitcatalogue.h"

class TNumField : public TField {
public:
    TNumField(TFieldStyle aStyle, std::string aValueFormat, double aLo, double aHi, double aStep);

    double lo;                  // bounds, in the base unit
    double hi;
    double step;                // spin step, in the base unit
    std::function<double(double)> onSpinUp;     // replaces the spin-up rule when set
    std::function<double(double)> onSpinDown;
    TQuantityKind kind = 0;     // 0: a plain number with the caller's factor and offset
    int unitIndex = 0;          // unit the value is shown in
    int baseUnit = 0;           // unit the value is exchanged in
    double factor = 1.0;        // shown = offset + factor * base
    double offset = 0.0;
    std::uint8_t displayMode = dmFormat;   // a TDisplayMode; other values write nothing
    int sigDigits = 5;

    // The decimal count of valueFormat. Computed from it, so it follows every change of format.
    int decimals() const;
};
