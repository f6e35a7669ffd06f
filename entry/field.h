#pragma once
// The descriptor of an entry-grid row whose value is plain text, and the base of every descriptor:
// how the row's value cell is edited and which accessory it shows.
#include <cstdint>
#include <functional>
#include <string>

class QVariant;

enum TFieldStyle : std::uint8_t {
    fsNone = 0,       // no accessory
    fsPropEdit = 1,   // property-editor button
    fsChoice = 2,     // pull-down list (every choice row)
    fsSpin = 3,       // spin buttons
};

// What a property editor answers: take the changed value, only refocus the grid, or nothing.
enum : int { kPropEditTakeValue = 1, kPropEditRefocus = 2 };

class TField {
public:
    TField(TFieldStyle aStyle, std::string aValueFormat);
    virtual ~TField();   // descriptors are told apart by their class

    std::string valueFormat;   // "%0.3f", "%d", "%S"...; empty for a choice row
    TFieldStyle style;
    bool enabled = true;       // a disabled row is grey, never edited, shows no accessory
    bool editable = true;      // false keeps the in-place editor off the row
    // Edits the row's value in place; returns kPropEditTakeValue, kPropEditRefocus or anything else.
    std::function<int(QVariant& value)> onPropertyEdit;
};
