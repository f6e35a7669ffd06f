/*
 * Formats base-unit values for display. shownUnit copies one catalogue unit's factor, offset,
 * trimmed label and decimals into a TShownUnit, and number builds a printf pattern from those
 * decimals. projectUnits reads the calculator's three row units.
 */
#include "app/project/projectunits.h"

#include <cmath>
#include <string>

#include "core/calcmodel.h"
#include "platform/numtext.h"
#include "units/conversion.h"
#include "units/numbertext.h"

QString TShownUnit::text(double base) const
{
    return number(base) + ' ' + label;
}

QString TShownUnit::number(double base) const
{
    return QString::fromStdString(formatFloat("%0." + std::to_string(decimals) + "f", toDisplay(base)));
}

QString plainNumber(double value, int decimals)
{
    return std::isfinite(value) ? QString::fromStdString(formatFloat("%0." + std::to_string(decimals) + "f", value))
                                : QStringLiteral("—");
}

TShownUnit shownUnit(TQuantityKind kind, int unit, int decimals)
{
    TShownUnit u;
    std::string label, format;
    unitConversion(kind, unit, 0, label, u.factor, u.offset, format);
    u.label = QString::fromStdString(label).trimmed();
    // A negative Decimals takes the count from the catalogue's number pattern, so the default of
    // -1 follows the catalogue.
    u.decimals = decimals >= 0 ? decimals : formatDecimals(format);
    return u;
}

TProjectUnits projectUnits(const TCalcModel& calc)
{
    return {calc.unit(TCalcModel::DryBulb), calc.unit(TCalcModel::AbsHumidity), calc.unit(TCalcModel::Enthalpy)};
}
