#pragma once
// The descriptor of a row whose value is one of a list of choices, exchanged as its position.
#include <string>
#include <vector>

#include "entry/field.h"

class TEnumField : public TField {
public:
    explicit TEnumField(std::vector<std::string> aChoices);

    std::vector<std::string> choices;
};
