/*
 * Stores a row descriptor's accessory style and value format; the destructor is virtual.
 */
#include "entry/field.h"

#include <utility>

TField::TField(TFieldStyle aStyle, std::string aValueFormat)
    : valueFormat(std::move(aValueFormat)), style(aStyle)
{
}

TField::~TField() = default;
