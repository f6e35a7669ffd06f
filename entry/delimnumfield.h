#pragma once
// The descriptor of a row holding a pair of numbers written "a/b"; its format joins two
// conversions by "/".
#include "entry/numfield.h"

class TDelimNumField : public TNumField {
public:
    using TNumField::TNumField;
};
