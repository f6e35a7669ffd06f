#include "cli/property.h"

#include <algorithm>
#include <string>

#include "platform/errors.h"

namespace {

// The kinds are those of the window's rows; specific volume is the record's further field v.
constexpr TProperty kProperties[] = {
    {"pa", 'p', &TMoistAirRecord::pa, 36, "pressure"},
    {"db", 't', &TMoistAirRecord::db, 43, "dry bulb"},
    {"wb", 'b', &TMoistAirRecord::wb, 43, "wet bulb"},
    {"ha", 'h', &TMoistAirRecord::ha, 18, "enthalpy"},
    {"wa", 'w', &TMoistAirRecord::wa, 22, "absolute humidity"},
    {"rh", 'f', &TMoistAirRecord::rh, 40, "relative humidity"},
    {"td", 'd', &TMoistAirRecord::td, 43, "dew point"},
    {"pv", 'v', &TMoistAirRecord::pv, 35, "vapour pressure"},
    {"ps", 's', &TMoistAirRecord::ps, 35, "saturation pressure"},
    {"ro", 'r', &TMoistAirRecord::ro, 12, "density"},
    {"cp", 'c', &TMoistAirRecord::cp, 41, "specific heat"},
    {"v", 0, &TMoistAirRecord::v, 42, "specific volume"},
};

}  // namespace

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::span<const TProperty> properties()
{
    return kProperties;
}

const TProperty& propertyByCode(std::string_view code)
{
    for (const TProperty& p : kProperties)
        if (code == p.code)
            return p;
    std::string codes;
    for (const TProperty& p : kProperties)
        codes += std::string(codes.empty() ? "" : ", ") + p.code;
    throw EError("'" + std::string(code) + "' is not a property; the properties are " + codes);
}

const TUnitDef& unitByLabel(const TProperty& property, std::string_view label)
{
    const auto units = quantityKind(property.kind).units;
    for (const TUnitDef& u : units)
        if (label == u.label)
            return u;
    for (const TUnitDef& u : units)
        if (equalIgnoringAsciiCase(label, u.label))
            return u;
    std::string labels;
    for (const TUnitDef& u : units)
        labels += std::string(labels.empty() ? "" : ", ") + u.label;
    throw EError("'" + std::string(label) + "' is not a unit of " + property.name + "; its units are " + labels);
}
