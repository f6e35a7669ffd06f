#include "entry/fieldvalue.h"

#include <cmath>
#include <cstdint>

#include "entry/delimnumfield.h"
#include "entry/enumfield.h"
#include "platform/numtext.h"
#include "units/conversion.h"
#include "units/numbertext.h"

namespace {

QVariant textVariant(const std::string& text)
{
    return QVariant(QString::fromStdString(text));
}

// Rounds to the nearest integer, halves to even, as an integer row stores its value. Values that
// have no 64-bit integer are refused rather than converted with undefined behaviour.
bool roundToInteger(double value, std::int64_t& result)
{
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18)
        return false;
    result = static_cast<std::int64_t>(rounded);
    return true;
}

// A pair row's text in base units. A single number (no "/") keeps one number, written briefly.
QVariant readPair(const TNumField& field, const std::string& text)
{
    double a = 0.0;
    double b = 0.0;
    if (splitPair(text.empty() ? std::string("0.0/0.0") : text, a, b))
        return textVariant(formatText(field.valueFormat, {scaleFromUnit(a, field.factor, field.offset),
                                                          scaleFromUnit(b, field.factor, field.offset)}));
    return textVariant(formatFloat("%0.04g", scaleFromUnit(a, field.factor, field.offset)));
}

QVariant readNumber(const TNumField& field, const std::string& text)
{
    const double value = scaleFromUnit(strToFloat(normalizeNumberText(text)), field.factor, field.offset);
    if (!isIntFormat(field.valueFormat))
        return QVariant(value);
    std::int64_t integer = 0;
    if (!roundToInteger(value, integer))
        return textVariant(text);
    return QVariant(static_cast<qlonglong>(integer));
}

QVariant readChoice(const TEnumField& field, const std::string& text)
{
    const QString wanted = QString::fromStdString(text);
    for (std::size_t i = 0; i < field.choices.size(); ++i)
        if (QString::fromStdString(field.choices[i]).compare(wanted, Qt::CaseInsensitive) == 0)
            return QVariant(static_cast<int>(i));
    return QVariant(-1);
}

// A pair value whose text holds one number is written with the part of the format before its
// "/", as the editor writes a single number typed into a pair row; so a cell never shows a second
// number nobody entered.
std::string formatPair(const TNumField& field, const QVariant& value)
{
    double a = 0.0;
    double b = 0.0;
    const bool pair = splitPair(variantToText(value), a, b);
    const double shownA = scaleToUnit(a, field.factor, field.offset);
    if (!pair)
        return formatFloat(field.valueFormat.substr(0, field.valueFormat.find('/')), shownA);
    return formatText(field.valueFormat, {shownA, scaleToUnit(b, field.factor, field.offset)});
}

std::string formatNumber(const TNumField& field, const QVariant& value)
{
    double number = 0.0;
    if (!variantToDouble(value, number))
        return {};
    const double shown = scaleToUnit(number, field.factor, field.offset);
    if (isIntFormat(field.valueFormat)) {
        std::int64_t integer = 0;
        return roundToInteger(shown, integer) ? formatText(field.valueFormat, {integer}) : std::string();
    }
    if (!isRealFormat(field.valueFormat))
        return {};
    return formatByDisplayMode(shown, field.valueFormat, field.displayMode, field.decimals(),
                               field.sigDigits).value_or(std::string());
}

std::string formatChoice(const TEnumField& field, const QVariant& value)
{
    bool ok = false;
    const qlonglong index = value.toLongLong(&ok);
    if (!ok || index < 0 || index >= static_cast<qlonglong>(field.choices.size()))
        return {};
    return field.choices[static_cast<std::size_t>(index)];
}

std::string formatPlain(const TField& field, const QVariant& value)
{
    if (isTextFormat(field.valueFormat) || value.typeId() == QMetaType::QString)
        return formatText(field.valueFormat, {variantToText(value)});
    double number = 0.0;
    if (!variantToDouble(value, number))
        return {};
    std::int64_t integer = 0;
    if (isIntFormat(field.valueFormat) && roundToInteger(number, integer))
        return formatText(field.valueFormat, {integer});
    return formatText(field.valueFormat, {number});
}

} // namespace

bool variantToDouble(const QVariant& value, double& number)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Bool:
        number = value.toDouble();
        return true;
    case QMetaType::QString:
        return tryStrToFloat(value.toString().toStdString(), number);
    default:
        return false;
    }
}

std::string variantToText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        return floatToStr(value.toDouble());
    default:
        return value.toString().toStdString();
    }
}

QVariant readValue(const TField& field, const std::string& text)
{
    try {
        if (const auto* pair = dynamic_cast<const TDelimNumField*>(&field))
            return readPair(*pair, text);
        if (const auto* number = dynamic_cast<const TNumField*>(&field))
            return readNumber(*number, text);
        if (const auto* choice = dynamic_cast<const TEnumField*>(&field))
            return readChoice(*choice, text);
    } catch (const EError&) {
        // A text that is not a value stays the text: the row shows what was typed.
    }
    return textVariant(text);
}

std::string formatValue(const TField& field, const QVariant& value)
{
    try {
        if (const auto* pair = dynamic_cast<const TDelimNumField*>(&field))
            return formatPair(*pair, value);
        if (const auto* number = dynamic_cast<const TNumField*>(&field))
            return formatNumber(*number, value);
        if (const auto* choice = dynamic_cast<const TEnumField*>(&field))
            return formatChoice(*choice, value);
        return formatPlain(field, value);
    } catch (const EError&) {
        return {};   // a value the row cannot show leaves the cell empty
    }
}
