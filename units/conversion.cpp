#include "units/conversion.h"

#include <algorithm>
#include <string>

namespace {

constexpr TQuantityKind kNone = 0;
constexpr const char* kNoneFormat = "%0.1f";   // a plain number without units

// The unit's entry, checked first: a bad index from a stored setting must not read past the
// kind's array.
const TUnitDef& unitOf(TQuantityKind kind, int unit)
{
    const TKindDef& k = quantityKind(kind);
    const int count = static_cast<int>(k.units.size());
    if (unit < 0 || unit >= count)
        throw EUnitError("Unit " + std::to_string(unit) + " is out of range for the quantity \""
                         + k.name + "\" (0 to " + std::to_string(count - 1) + ")");
    return k.units[static_cast<std::size_t>(unit)];
}

}   // namespace

double scaleToUnit(double x, double factor, double offset)
{
    return x * factor + offset;
}

double scaleFromUnit(double y, double factor, double offset)
{
    return (y - offset) / factor;
}

std::string unitLabel(TQuantityKind kind, int unit)
{
    if (kind == kNone)
        return {};
    return unitOf(kind, unit).label;
}

std::string unitFormat(TQuantityKind kind, int unit)
{
    if (kind == kNone)
        return kNoneFormat;
    return unitOf(kind, unit).format;
}

void unitConversion(TQuantityKind kind, int displayUnit, int internalUnit, std::string& label,
                    double& factor, double& offset, std::string& format)
{
    if (kind == kNone) {
        label.clear();
        format = kNoneFormat;
        return;   // factor and offset are the caller's own
    }
    const TUnitDef& shown = unitOf(kind, displayUnit);
    const TUnitDef& held = unitOf(kind, internalUnit);
    label = shown.label;
    format = shown.format;
    factor = shown.factor / held.factor;
    // The held unit's offset is taken off first, so a temperature held in K or °F shows right
    // too; every value the program holds is in a unit without offset, where this is the display
    // unit's offset alone. Units without an offset have 0 here, kind 44's differences included.
    offset = shown.offset - held.offset * factor;
}

int clampUnit(TQuantityKind kind, int index)
{
    const int count = unitCount(kind);
    if (count == 0)
        return index;
    return std::clamp(index, 0, count - 1);
}
