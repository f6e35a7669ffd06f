#include "core/weakpair.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/psyengine.h"
#include "platform/numtext.h"

namespace {

double writtenDigitStep(std::string_view text);

// The dry bulb solved from Solved with Field moved by Step, or NaN without a state.
double movedDryBulb(const TMoistAirRecord& solved, TStateMode mode, double TMoistAirRecord::*field, double step)
{
    TMoistAirRecord in = solved;
    in.*field += step;
    TMoistAirRecord out{};
    try {
        callVaporix(out, in, mode);
    } catch (const EError&) {
        return std::nan("");
    }
    return out.db;
}

} // namespace

double dryBulbSpreadK(const TMoistAirRecord& solved, TStateMode mode, const std::array<TKnownInput, 2>& inputs)
{
    double spread = 0.0;
    for (const TKnownInput& input : inputs) {
        if (input.field == nullptr || !(input.step > 0.0))
            continue;
        double db = movedDryBulb(solved, mode, input.field, input.step);
        if (std::isnan(db))   // the step crossed saturation or dry air: the other side shows the same
            db = movedDryBulb(solved, mode, input.field, -input.step);
        if (!std::isnan(db))
            spread = std::max(spread, std::abs(db - solved.db));
    }
    return spread;
}

double lastDigitStep(std::string_view text, int significantDigits)
{
    const double written = writtenDigitStep(text);
    double value = 0.0;
    if (significantDigits <= 0 || written == 0.0 || !tryStrToFloat(text, value) || value == 0.0)
        return written;
    return std::min(written, std::pow(10.0, std::floor(std::log10(std::abs(value))) - significantDigits + 1));
}

namespace {

double writtenDigitStep(std::string_view text)
{
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    if (mantissa.find_first_of("0123456789") == std::string_view::npos)
        return 0.0;
    const std::size_t point = mantissa.find('.');
    int decimals = 0;
    if (point != std::string_view::npos)
        for (std::size_t i = point + 1; i < mantissa.size() && mantissa[i] >= '0' && mantissa[i] <= '9'; ++i)
            ++decimals;
    const int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
    return std::pow(10.0, exponent - decimals);
}

} // namespace
