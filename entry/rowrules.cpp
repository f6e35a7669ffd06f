#include "entry/rowrules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "entry/delimnumfield.h"
#include "entry/enumfield.h"
#include "entry/numfield.h"
#include "platform/numtext.h"
#include "units/numbertext.h"

namespace {

constexpr double kOnMultiple = 0.00001;   // a spin value this close to a multiple of Step is on it

// Blanks and control characters: every byte up to the space, as the definitions are trimmed.
bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

bool sameLetters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

TFieldStyle styleOf(std::string_view marker)
{
    if (sameLetters(marker, "PE"))
        return fsPropEdit;
    if (sameLetters(marker, "Spin"))
        return fsSpin;
    return fsNone;
}

// The text a new row shows first, chosen by its format as the definition gave it.
std::string firstText(const std::string& format, const TField& field)
{
    try {
        if (isPairFormat(format))
            return formatText(format, {0.0, 0.0});
        if (isIntFormat(format))
            return formatText(format, {std::int64_t{0}});
        if (isRealFormat(format))
            return formatText(format, {0.0});
    } catch (const EError&) {
        return {};   // a format that takes no number ("%S/%S") starts empty
    }
    const auto* choice = dynamic_cast<const TEnumField*>(&field);
    return choice != nullptr && !choice->choices.empty() ? choice->choices.front() : std::string();
}

// The descriptor a definition declares, its class chosen by the format piece. Given is the number
// of pieces the definition itself had, before the short-definition padding. Throws EConvertError
// for a bound or step that is no number.
std::unique_ptr<TField> makeDescriptor(std::vector<std::string>& pieces, std::size_t given, TFieldStyle style)
{
    const std::string& format = pieces[1];
    if (isIntFormat(format) || isRealFormat(format)) {
        if (pieces.size() < 7)
            pieces.resize(8);
        // strToFloat refuses what is no finite number: "abc", "1e999", "NaN", an empty bound.
        const double step = pieces[6].empty() ? 1.0 : strToFloat(pieces[6]);
        const double lo = strToFloat(pieces[4]);
        const double hi = strToFloat(pieces[5]);
        if (isPairFormat(format))
            return std::make_unique<TDelimNumField>(style, format, lo, hi, step);
        return std::make_unique<TNumField>(style, format, lo, hi, step);
    }
    if (sameLetters(format, "enum")) {
        // The choices are the pieces the definition gave from the 4th on; the blanks the padding
        // adds are no choices.
        std::vector<std::string> choices;
        if (given > 3)
            choices.assign(pieces.begin() + 3, pieces.begin() + static_cast<std::ptrdiff_t>(given));
        return std::make_unique<TEnumField>(std::move(choices));
    }
    return std::make_unique<TField>(style, format);
}

}   // namespace

std::vector<std::string> splitDefinition(std::string_view text, char delim)
{
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::size_t at = text.find(delim);
        if (at == std::string_view::npos) {
            pieces.push_back(trimmed(text));
            break;
        }
        pieces.push_back(trimmed(text.substr(0, at)));
        text.remove_prefix(at + 1);
    }
    return pieces;
}

TRowDefinition parseRowDefinition(std::string_view text, char delim)
{
    TRowDefinition row;
    std::vector<std::string> pieces = splitDefinition(text, delim);
    const std::size_t given = pieces.size();
    if (pieces.size() < 4)
        pieces.resize(6);
    const std::string format = pieces[1];
    const TFieldStyle style = styleOf(pieces[3]);
    try {
        row.field = makeDescriptor(pieces, given, style);
    } catch (const EError&) {
        row.field = std::make_unique<TField>(style, "%S");
        row.failed = true;
    }
    pieces[1] = firstText(format, *row.field);
    row.cells = std::move(pieces);
    return row;
}

double roundedAsShown(double v, const std::string& format)
{
    if (isIntFormat(format))
        return std::nearbyint(v);
    try {
        return strToFloat(formatFloat(format, v));
    } catch (const EError&) {
        return v;
    }
}

double nextMultiple(double v, double step, bool up, bool cutGoesBack)
{
    const double q = v / step;
    double cut = 0.0;
    if (std::fabs((q - std::nearbyint(q)) * step) < kOnMultiple) {
        // On a multiple up to rounding: 0.3 / 0.1 is 2.9999..., whose fraction is no step.
        v = std::nearbyint(q) * step;
    } else {
        cut = (q - std::trunc(q)) * step;   // keeps the sign of v
        v = std::trunc(q) * step;
    }
    if (cut == 0.0 || cutGoesBack)
        v += up ? step : -step;
    return v;
}

