#pragma once
// What the formatted edit knows besides its text: format, range and display mode, and the rules
// that need no widget (which characters a format takes, the range check, the corrected text).
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "units/displaymode.h"

struct TxEditState {
    QString oldText;               // the text when the edit was entered; Esc brings it back
    double minValue = 0.0;         // no range while the bounds lie within 0.00001 of each other
    double maxValue = 0.0;
    int decimals = 0;              // read by dmAuto only; deliberately not derived from the format
    TDisplayMode displayMode = dmFormat;
    int sigDigits = 5;             // for dmSignificant and dmAuto
    std::string valueFormat = "%0.1f";

    // Outcome of checking a typed text: Ok is false when a number had to be pulled to a bound;
    // Text is what the edit shows next, absent when the typed text stays as it is.
    struct Checked {
        bool ok = true;
        std::optional<std::string> text;
    };

    bool hasRange() const;
    // True when X may stay; else X becomes the bound it passed. Up to 0.5 % beyond a non-zero
    // bound is let through because a converted bound rarely comes back exactly as typed.
    bool checkRange(double& x) const;
    // The characters a format lets through; a text format takes every character.
    bool acceptsChar(char32_t c) const;
    // The character a typed one stands for: where a format takes "." but refuses ",", a "," is
    // the decimal separator of many keyboards and is written as ".". Anything else stays itself.
    char32_t typedAs(char32_t c) const;
    // Never throws: a text that is not a number stays as typed and counts as acceptable.
    Checked check(std::string_view typed) const;
};
