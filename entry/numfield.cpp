/*
 * Constructs a number-row descriptor, handing style and format to the base, and derives its
 * decimal count from the format on each call.
 */
#include "entry/numfield.h"

#include <utility>

#include "units/numbertext.h"

TNumField::TNumField(TFieldStyle aStyle, std::string aValueFormat, double aLo, double aHi,
                     double aStep)
    : TField(aStyle, std::move(aValueFormat)), lo(aLo), hi(aHi), step(aStep)
{
}

int TNumField::decimals() const
{
    return formatDecimals(valueFormat);
}
