#include "units/displaymode.h"

#include <cmath>

#include "platform/numtext.h"
#include "units/numbertext.h"

namespace {

// The entry controls never show more decimals than this in the significant-digit format.
constexpr int kSignificantMaxDecimals = 12;

bool containsAny(std::string_view text, std::string_view letters)
{
    return text.find_first_of(letters) != std::string_view::npos;
}

std::string formatSignificant(double y, int sigDigits)
{
    return formatFloat(significantFormat(sigDigits, kSignificantMaxDecimals, y), y);
}

}   // namespace

bool isTextFormat(std::string_view format)
{
    return containsAny(format, "sS");
}

bool isIntFormat(std::string_view format)
{
    return containsAny(format, "dD");
}

bool isGeneralFormat(std::string_view format)
{
    return containsAny(format, "gG");
}

bool isRealFormat(std::string_view format)
{
    return containsAny(format, "fF") || isGeneralFormat(format);
}

bool isPairFormat(std::string_view format)
{
    return containsAny(format, "/");
}

std::optional<std::string> formatByDisplayMode(double y, std::string_view valueFormat,
                                               std::uint8_t mode, int decimals, int sigDigits)
{
    switch (mode) {
    case dmSignificant:
        return formatSignificant(y, sigDigits);
    case dmFormat:
    case dmKeepFormat:
        return formatFloat(valueFormat, y);
    case dmAuto:
        // Small values would lose their digits to the row's few decimals. The exponent is taken
        // in double so that no decimal count can overflow it; negatives are always below.
        if (std::pow(10.0, 2.0 - decimals) > y)
            return formatSignificant(y, sigDigits);
        return formatFloat(valueFormat, y);
    default:
        return std::nullopt;
    }
}
