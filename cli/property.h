#pragma once
// The properties of an air state as the command line names them: by the codes of the property
// table (core/propertytable.h), units by their labels in the unit catalogue.
#include <string_view>

#include "core/propertytable.h"

// Whether A and B are the same but for the case of ASCII letters: how column names and unit
// labels typed on a command line are matched when they do not match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// The property with Code; throws EError naming the codes there are.
const TPropertyDef& propertyByCode(std::string_view code);

// The unit of Property's kind with Label (exact, else ignoring ASCII case); throws EError naming
// the labels there are.
const TUnitDef& unitByLabel(const TPropertyDef& property, std::string_view label);
