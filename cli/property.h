#pragma once
// The properties of an air state a file can give or ask for: their codes on the command line,
// their record fields and the quantity kinds their units come from.
#include <span>
#include <string_view>

#include "engine/zervo43.h"
#include "units/unitcatalogue.h"

struct TProperty {
    const char* code;                   // as on the command line: "db", "rh", ...
    char letter;                        // the property's letter in TAirCombin::kCodes; 0 for none
    double TMoistAirRecord::*field;
    TQuantityKind kind;
    const char* name;                   // for messages
};

// Every property, pressure first; the rest in the order of the default output columns.
std::span<const TProperty> properties();

// Whether A and B are the same but for the case of ASCII letters: how column names and unit
// labels typed on a command line are matched when they do not match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// The property with Code; throws EError naming the codes there are.
const TProperty& propertyByCode(std::string_view code);

// The unit of Property's kind with Label (exact, else ignoring ASCII case); throws EError naming
// the labels there are.
const TUnitDef& unitByLabel(const TProperty& property, std::string_view label);
