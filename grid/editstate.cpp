#include "grid/editstate.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include "platform/numtext.h"
#include "units/numbertext.h"

namespace {

// Bounds closer than this are taken as "no range": an unset 0..0 and a rounded pair alike.
constexpr double kNoRangeSpan = 0.00001;
// Relative slack beyond a non-zero bound: a bound converted to another unit and back rarely
// comes out exactly as typed, and refusing 100.4 for 100 would be pedantic.
constexpr double kBoundTolerance = 0.005;
// Beyond this a double rounded to an integer no longer fits the 64-bit "%d" argument.
constexpr double kInt64Limit = 9.2e18;

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool withinTolerance(double bound, double distance)
{
    return bound != 0.0 && std::fabs(distance / bound) <= kBoundTolerance;
}

}   // namespace

bool TxEditState::hasRange() const
{
    return std::fabs(minValue - maxValue) >= kNoRangeSpan;
}

bool TxEditState::checkRange(double& x) const
{
    if (isTextFormat(valueFormat) || !hasRange())
        return true;
    if (x < minValue) {
        if (withinTolerance(minValue, minValue - x))
            return true;
        x = minValue;
        return false;
    }
    if (x > maxValue) {
        if (withinTolerance(maxValue, x - maxValue))
            return true;
        x = maxValue;
        return false;
    }
    return true;
}

bool TxEditState::acceptsChar(char32_t c) const
{
    if (isPairFormat(valueFormat))
        return c >= U'-' && c <= U'9';   // "-", ".", "/" and the digits
    if (isIntFormat(valueFormat))
        return isDigit(c) || c == U'-';
    if (isRealFormat(valueFormat))
        return isDigit(c) || c == U'-' || c == U'.'
               || (isGeneralFormat(valueFormat) && (c == U'e' || c == U'E'));
    return true;
}

char32_t TxEditState::typedAs(char32_t c) const
{
    if (c == U',' && acceptsChar(U'.') && !acceptsChar(U','))
        return U'.';
    return c;
}

TxEditState::Checked TxEditState::check(std::string_view typed) const
{
    // Any failure below (not a number, a pattern that does not fit) leaves the text as typed:
    // this runs from focus and key handlers, where an exception must not escape.
    try {
        Checked out;
        if (isTextFormat(valueFormat)) {
            out.text = formatText(valueFormat, {std::string(typed)});
            return out;
        }
        const std::string normal = normalizeNumberText(typed);
        if (isPairFormat(valueFormat)) {
            double a = 0.0, b = 0.0;
            const bool pair = splitPair(normal, a, b);
            out.ok = checkRange(a);
            if (pair) {
                const bool okB = checkRange(b);   // both halves are pulled into range
                out.ok = out.ok && okB;
                out.text = formatText(valueFormat, {a, b});
            } else {
                out.text = formatFloat(valueFormat.substr(0, valueFormat.find('/')), a);
            }
            return out;
        }
        double a = strToFloat(normal);
        out.ok = checkRange(a);
        if (isIntFormat(valueFormat)) {
            const double rounded = std::nearbyint(a);   // halves to even
            if (!(std::fabs(rounded) < kInt64Limit))
                return Checked{};
            out.text = formatText(valueFormat, {static_cast<std::int64_t>(rounded)});
        } else {
            out.text = formatByDisplayMode(a, valueFormat, displayMode, decimals, sigDigits)
                           .value_or(normal);
        }
        return out;
    } catch (const std::exception&) {
        return Checked{};
    }
}
