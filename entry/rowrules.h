#pragma once
// The rules of an entry-grid row that need no widget: what a row definition string declares (the
// descriptor and the texts its cells start with) and how a spin button steps a value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "entry/field.h"

// A definition cut at every Delim, each piece trimmed of blanks and control characters. An empty
// text gives no pieces, a trailing Delim no empty last piece, two in a row an empty one.
std::vector<std::string> splitDefinition(std::string_view text, char delim);

// What one definition declares. A bound or step that is no number makes a text row with the
// "%S" format and Failed set: the grid reports "Error initialising <name>" and goes on.
struct TRowDefinition {
    std::unique_ptr<TField> field;
    std::vector<std::string> cells;   // name, first value text, unit, ...; padded with empties
    bool failed = false;
};
TRowDefinition parseRowDefinition(std::string_view text, char delim);

// V as the row shows it and reads it back: rounded to the format's decimals. An integer format
// shows whole numbers; a format that takes no number leaves V as it is.
double roundedAsShown(double v, const std::string& format);

// The next multiple of Step above (Up) or below V. V is first cut to a multiple towards zero,
// which moves it against the direction when it lies on the direction's side of zero (CutGoesBack:
// V > 0 going up, V < 0 going down); then one step follows unless the cut alone already moved it
// the right way. So 2.5 goes up to 3 and down to 2, -2.5 up to -2 and down to -3.
double nextMultiple(double v, double step, bool up, bool cutGoesBack);
