#include "app/project/projectunits.h"

#include <string>

#include "core/calcmodel.h"
#include "platform/numtext.h"
#include "units/conversion.h"
#include "units/numbertext.h"

QString TShownUnit::text(double base) const
{
    const std::string pattern = "%0." + std::to_string(decimals) + "f";
    return QString::fromStdString(formatFloat(pattern, toDisplay(base))) + ' ' + label;
}

TShownUnit shownUnit(TQuantityKind kind, int unit, int decimals)
{
    TShownUnit u;
    std::string label, format;
    unitConversion(kind, unit, 0, label, u.factor, u.offset, format);
    u.label = QString::fromStdString(label).trimmed();
    u.decimals = decimals >= 0 ? decimals : formatDecimals(format);
    return u;
}

TProjectUnits projectUnits(const TCalcModel& calc)
{
    return {calc.unit(TCalcModel::DryBulb), calc.unit(TCalcModel::AbsHumidity), calc.unit(TCalcModel::Enthalpy)};
}
