#include "core/weakpair.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/psyengine.h"
#include "platform/numtext.h"

namespace {

double writtenDigitStep(std::string_view text);

// Points along each edge of the inputs' rectangle: the dry bulb is smooth along an edge, so its
// extremes there are at the corners or where saturation cuts the edge (found by halving, below).
constexpr int kEdgePoints = 24;
constexpr int kHalvings = 40;   // a cut to 1e-12 of the edge

// Relative humidity and W of air: a state beyond saturation or below dryness is none the user could
// have meant. The margins are round-off, as a saturated input gives rh 1 to a few ulps.
bool isAir(const TMoistAirRecord& s)
{
    return s.rh <= 1.0 + 1e-9 && s.wa >= -1e-12;
}

// The dry bulb of Mode's pair at inputs X, or NaN where they give no state that is air.
class TDryBulbOf {
public:
    TDryBulbOf(const TMoistAirRecord& solved, TStateMode mode, double TMoistAirRecord::*f1,
               double TMoistAirRecord::*f2)
        : m_solved(solved), m_mode(mode), m_f1(f1), m_f2(f2) {}

    double operator()(double x1, double x2) const
    {
        TMoistAirRecord in = m_solved;
        in.*m_f1 = x1;
        in.*m_f2 = x2;
        TMoistAirRecord out{};
        try {
            callVaporix(out, in, m_mode);
        } catch (const EError&) {
            return std::nan("");
        }
        return isAir(out) ? out.db : std::nan("");
    }

private:
    TMoistAirRecord m_solved;
    TStateMode m_mode;
    double TMoistAirRecord::*m_f1;
    double TMoistAirRecord::*m_f2;
};

} // namespace

double dryBulbSpreadK(const TMoistAirRecord& solved, TStateMode mode, const std::array<TKnownInput, 2>& inputs)
{
    const TKnownInput& a = inputs[0];
    const TKnownInput& b = inputs[1];
    if (a.field == nullptr || b.field == nullptr || !(a.step > 0.0 || b.step > 0.0))
        return 0.0;
    const TDryBulbOf dbAt(solved, mode, a.field, b.field);
    const double x1 = solved.*a.field, x2 = solved.*b.field;
    const double db0 = dbAt(x1, x2);
    if (std::isnan(db0))
        return 0.0;
    const double h1 = std::max(a.step, 0.0) / 2, h2 = std::max(b.step, 0.0) / 2;
    double spread = 0.0;
    const auto take = [&](double db) {
        if (!std::isnan(db))
            spread = std::max(spread, std::abs(db - db0));
    };
    // The four edges, each from one corner to the next, as (u, v) in units of the half steps.
    const double corners[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (int e = 0; e < 4; ++e) {
        const auto at = [&](double t) {
            const double u = corners[e][0] + t * (corners[e + 1][0] - corners[e][0]);
            const double v = corners[e][1] + t * (corners[e + 1][1] - corners[e][1]);
            return dbAt(x1 + u * h1, x2 + v * h2);
        };
        double tPrev = 0.0, dbPrev = at(0.0);
        take(dbPrev);
        for (int i = 1; i <= kEdgePoints; ++i) {
            const double t = static_cast<double>(i) / kEdgePoints;
            const double db = at(t);
            take(db);
            if (std::isnan(db) != std::isnan(dbPrev)) {
                // Saturation or dryness cuts the edge here: the last state that is air.
                double air = std::isnan(dbPrev) ? t : tPrev, none = std::isnan(dbPrev) ? tPrev : t;
                for (int k = 0; k < kHalvings; ++k) {
                    const double mid = 0.5 * (air + none);
                    const double dbMid = at(mid);
                    take(dbMid);
                    (std::isnan(dbMid) ? none : air) = mid;
                }
            }
            tPrev = t;
            dbPrev = db;
        }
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
