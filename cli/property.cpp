#include "cli/property.h"

#include <algorithm>
#include <string>

#include "platform/errors.h"

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

const TPropertyDef& propertyByCode(std::string_view code)
{
    if (const TPropertyDef* p = findProperty(code))
        return *p;
    std::string codes;
    for (const TPropertyDef& p : kProperties)
        codes += std::string(codes.empty() ? "" : ", ") + p.code;
    throw EError("'" + std::string(code) + "' is not a property; the properties are " + codes);
}

const TUnitDef& unitByLabel(const TPropertyDef& property, std::string_view label)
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
