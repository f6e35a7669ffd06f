/*
 * Checks the property table while compiling and offers lookups by code, plus the unit and row
 * texts built from each entry.
 */
#include "core/propertytable.h"

#include <string>

#include "platform/numtext.h"

// The table's own promises, checked where it is compiled: ids in order, letters and codes unique.
static_assert([] {
    // A false result stops compilation with the message below.
    for (std::size_t i = 0; i < kProperties.size(); ++i) {
        // Id equal to index is what lets property(id) index the array directly.
        if (static_cast<std::size_t>(kProperties[i].id) != i)
            return false;
        for (std::size_t j = i + 1; j < kProperties.size(); ++j)
            if (kProperties[i].letter == kProperties[j].letter
                || std::string_view(kProperties[i].code) == kProperties[j].code)
                return false;
    }
    return true;
}(), "each property at the place of its id, with a letter and a code of its own");

const TPropertyDef* findProperty(std::string_view code)
{
    // Exact, case-sensitive match; the codes are unique by the check above, so at most one entry
    // matches.
    for (const TPropertyDef& p : kProperties)
        if (code == p.code)
            return &p;
    return nullptr;
}

const TUnitDef& propertyUnit(const TPropertyDef& property, TUnitIndex unit)
{
    // Example: unit 5 of a kind with 3 units throws "Unit 5 is not one of the 3 units of dry
    // bulb".
    if (unit >= unitCount(property.kind))
        throw EUnitError("Unit " + std::to_string(unit) + " is not one of the " + std::to_string(unitCount(property.kind))
                         + " units of " + property.name);
    return quantityKind(property.kind).units[unit];
}

std::string formatAndUnit(const TPropertyDef& property)
{
    // Always the SI unit's label, whatever unit the row currently shows.
    return std::string(property.format) + "; " + propertyUnit(property, property.siUnit).label + ";;";
}

std::string rowDefinition(const TPropertyDef& property)
{
    return std::string(property.caption) + ";" + formatAndUnit(property) + floatToStr(property.lo) + ";"
           + floatToStr(property.hi);
}
