/*
 * Builds a choice-row descriptor with a pull-down accessory, an empty value format and the given
 * choices.
 */
#include "entry/enumfield.h"

#include <utility>

TEnumField::TEnumField(std::vector<std::string> aChoices)
    : TField(fsChoice, std::string()), choices(std::move(aChoices))
{
}
