#include "chart/isolines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/pairtable.h"
#include "core/psyengine.h"

namespace {

using TState = std::optional<TMoistAirRecord>;
// A line as a function of one parameter: the state at T, none where the engine finds none.
using TCurve = std::function<TState(double t)>;

// Halving the bracket of a crossing 26 times puts it within 2e-8 of the parameter's span: far
// below a pixel at any size a screen or an export has.
constexpr int kBisections = 26;

TState solve(double pa, double value1, double value2, TStateMode mode)
{
    TMoistAirRecord out{};
    try {
        callSetState(out, pa, value1, value2, mode);
    } catch (const EError&) {
        return std::nullopt;
    }
    return out;
}

// Within the axes' ranges and not above saturation; a saturated state counts as inside.
bool inside(const TState& s, const TChartRange& range)
{
    if (!s)
        return false;
    const double dbSlack = 1e-9 * (range.dbMaxC - range.dbMinC);
    const double wSlack = 1e-9 * range.wMaxKgKg;
    if (!(s->db >= range.dbMinC - dbSlack && s->db <= range.dbMaxC + dbSlack))
        return false;
    if (!(s->wa >= -wSlack && s->wa <= range.wMaxKgKg + wSlack))
        return false;
    return !(std::isfinite(s->ws) && s->wa > s->ws * (1 + 1e-9) + 1e-12);
}

QPointF dataPoint(const TMoistAirRecord& s)
{
    return {s.db, s.wa};
}

// The state where the line crosses the region's edge between Tin (inside) and Tout (outside).
TMoistAirRecord edgeBetween(const TCurve& curve, double tIn, TMoistAirRecord sIn, double tOut,
                            const TChartRange& range)
{
    for (int i = 0; i < kBisections; ++i) {
        const double t = 0.5 * (tIn + tOut);
        const TState s = curve(t);
        if (inside(s, range)) {
            tIn = t;
            sIn = *s;
        } else {
            tOut = t;
        }
    }
    return sIn;
}

// Samples T0...T1 at Count points (at least 2) and keeps the pieces inside the region, each edge
// found by bisection.
std::vector<std::vector<QPointF>> trace(const TCurve& curve, double t0, double t1, int count,
                                        const TChartRange& range)
{
    std::vector<std::vector<QPointF>> parts;
    if (!(t0 < t1) && !(t0 > t1))
        return parts;
    double tPrev = t0;
    TState sPrev = curve(t0);
    bool inPrev = inside(sPrev, range);
    if (inPrev)
        parts.push_back({dataPoint(*sPrev)});
    for (int i = 1; i < count; ++i) {
        const double t = t0 + (t1 - t0) * i / (count - 1);
        const TState s = curve(t);
        const bool in = inside(s, range);
        if (in && !inPrev)
            parts.push_back({dataPoint(edgeBetween(curve, t, *s, tPrev, range))});
        if (!in && inPrev)
            parts.back().push_back(dataPoint(edgeBetween(curve, tPrev, *sPrev, t, range)));
        if (in)
            parts.back().push_back(dataPoint(*s));
        tPrev = t;
        sPrev = s;
        inPrev = in;
    }
    std::erase_if(parts, [](const std::vector<QPointF>& p) { return p.size() < 2; });
    return parts;
}

// The state of specific volume V at humidity ratio W: the engine's dry bulb of that volume, then
// the state there. None where the engine finds no dry bulb within its range.
TState volumeState(double pa, double vM3Kg, double wKgKg)
{
    try {
        return solve(pa, callProperty(PsyDryBulbFromVolume, pa, vM3Kg, wKgKg), wKgKg, TStateMode::DbWa);
    } catch (const EError&) {
        return std::nullopt;
    }
}

// The dry bulb of the first state the engine finds for the pair, else Fallback.
double dbOr(const TState& s, double fallback)
{
    return s ? s->db : fallback;
}

// Samples per degree of the range for the curved lines: their chords then stay well within a
// tenth of a pixel at 1200 pixels across.
int curveSamples(const TChartRange& range, double perDegree)
{
    return std::clamp(static_cast<int>((range.dbMaxC - range.dbMinC) * perDegree) + 1, 24, 800);
}

} // namespace

bool stateAt(double paKpa, double dbC, double wKgKg, TMoistAirRecord& out)
{
    const TState s = solve(paKpa, dbC, wKgKg, TStateMode::DbWa);
    if (s)
        out = *s;
    return s.has_value();
}

TIsoline traceIsoline(TIsoKind kind, double value, double pa, const TChartRange& range)
{
    TIsoline line{kind, value, value, {}};
    const double lo = range.dbMinC;
    const double hi = range.dbMaxC;
    const double wMax = range.wMaxKgKg;
    auto byDb = [&](TStateMode mode) { return [=](double db) { return solve(pa, db, value, mode); }; };
    switch (kind) {
    case TIsoKind::Saturation:
        line.value = 1.0;
        line.parts = trace([=](double db) { return solve(pa, db, 1.0, TStateMode::DbRh); }, lo, hi,
                           curveSamples(range, 4), range);
        break;
    case TIsoKind::RelHumidity:
        line.parts = trace(byDb(TStateMode::DbRh), lo, hi, curveSamples(range, 2), range);
        break;
    case TIsoKind::Density:
        line.parts = trace(byDb(TStateMode::DbRo), lo, hi, curveSamples(range, 0.5), range);
        break;
    case TIsoKind::Humidity:
        line.parts = trace(byDb(TStateMode::DbWa), lo, hi, 2, range);
        break;
    case TIsoKind::DewPoint:
        line.parts = trace(byDb(TStateMode::DbTd), lo, hi, 2, range);
        break;
    case TIsoKind::VapPressure:
        line.parts = trace(byDb(TStateMode::DbPv), lo, hi, 2, range);
        break;
    case TIsoKind::DryBulb:
        line.parts = trace([=](double w) { return solve(pa, value, w, TStateMode::DbWa); }, 0.0, wMax, 2, range);
        break;
    case TIsoKind::SatPressure:
        line.parts = trace([=](double w) { return solve(pa, w, value, TStateMode::WaPs); }, 0.0, wMax, 2, range);
        break;
    case TIsoKind::WetBulb: {
        // From saturation (db = wb) down to dry air, where the line meets W = 0.
        const double end = dbOr(solve(pa, value, 0.0, TStateMode::WbWa), hi);
        line.parts = trace([=](double db) { return solve(pa, db, value, TStateMode::DbWb); }, value,
                           std::min(end, hi + (hi - lo)), 16, range);
        break;
    }
    case TIsoKind::Enthalpy: {
        const double start = dbOr(solve(pa, value, 1.0, TStateMode::HaRh), lo);
        const double end = dbOr(solve(pa, value, 0.0, TStateMode::HaWa), hi);
        line.parts = trace(byDb(TStateMode::DbHa), std::max(start, lo - (hi - lo)),
                           std::min(end, hi + (hi - lo)), 16, range);
        break;
    }
    case TIsoKind::Volume:
        line.parts = trace([=](double w) { return volumeState(pa, value, w); }, 0.0, wMax, 12, range);
        break;
    }
    return line;
}

namespace {

// Values of one family: multiples of the scale's step between two base values, as base values,
// the step widened (1-2-5) while there would be more than MaxCount lines.
std::vector<std::pair<double, double>> familyValues(const TChartScale& scale, double baseA, double baseB,
                                                    std::size_t maxCount)
{
    const double a = scale.toDisplay(baseA);
    const double b = scale.toDisplay(baseB);
    double step = scale.step;
    std::vector<double> display = stepsWithin(std::min(a, b), std::max(a, b), step);
    while (display.size() > maxCount) {
        step = niceStep(step * 1.5);
        display = stepsWithin(std::min(a, b), std::max(a, b), step);
    }
    std::vector<std::pair<double, double>> values;
    for (double d : display)
        values.emplace_back(scale.toBase(d), d);
    return values;
}

void addFamily(std::vector<TIsoline>& lines, TIsoKind kind, const std::vector<std::pair<double, double>>& values,
               double pa, const TChartRange& range)
{
    for (const auto& [base, display] : values) {
        TIsoline line = traceIsoline(kind, base, pa, range);
        line.displayValue = display;
        if (!line.parts.empty())
            lines.push_back(std::move(line));
    }
}

// A property at a corner of the region, or Fallback when the engine finds no state there.
double cornerValue(double pa, double db, double w, double TMoistAirRecord::*field, double fallback)
{
    const TState s = solve(pa, db, w, TStateMode::DbWa);
    return s ? (*s).*field : fallback;
}

} // namespace

std::vector<TIsoline> chartIsolines(double pa, const TChartUnits& units, const TChartRange& range)
{
    constexpr std::size_t kMaxLines = 24;
    std::vector<TIsoline> lines;
    const TChartScale t = temperatureScale(units);
    const auto temperatures = familyValues(t, range.dbMinC, range.dbMaxC, kMaxLines);
    addFamily(lines, TIsoKind::DryBulb, temperatures, pa, range);
    addFamily(lines, TIsoKind::Humidity, familyValues(humidityScale(units, range.wMaxKgKg), 0.0,
                                                      range.wMaxKgKg, kMaxLines), pa, range);
    const double hLo = cornerValue(pa, range.dbMinC, 0.0, &TMoistAirRecord::ha, -10.0);
    const double hHi = cornerValue(pa, range.dbMaxC, range.wMaxKgKg, &TMoistAirRecord::ha, 130.0);
    addFamily(lines, TIsoKind::Enthalpy, familyValues(enthalpyScale(units), hLo, hHi, kMaxLines), pa, range);
    const double vLo = cornerValue(pa, range.dbMinC, 0.0, &TMoistAirRecord::v, 0.75);
    const double vHi = cornerValue(pa, range.dbMaxC, range.wMaxKgKg, &TMoistAirRecord::v, 0.96);
    addFamily(lines, TIsoKind::Volume, familyValues(volumeScale(units), vLo, vHi, kMaxLines), pa, range);
    addFamily(lines, TIsoKind::WetBulb, temperatures, pa, range);
    std::vector<std::pair<double, double>> rh;
    for (int percent = 10; percent <= 90; percent += 10)
        rh.emplace_back(percent / 100.0, percent);
    addFamily(lines, TIsoKind::RelHumidity, rh, pa, range);
    TIsoline saturation = traceIsoline(TIsoKind::Saturation, 1.0, pa, range);
    saturation.displayValue = 100;
    lines.push_back(std::move(saturation));
    return lines;
}

std::array<TIsoKind, 2> pairIsolines(TStateMode mode)
{
    // The line that keeps a property of a pair constant; pressure and specific heat are in no pair.
    const auto lineOf = [](TPropertyId id) {
        switch (id) {
        case TPropertyId::DryBulb: return TIsoKind::DryBulb;
        case TPropertyId::WetBulb: return TIsoKind::WetBulb;
        case TPropertyId::Enthalpy: return TIsoKind::Enthalpy;
        case TPropertyId::AbsHumidity: return TIsoKind::Humidity;
        case TPropertyId::RelHumidity: return TIsoKind::RelHumidity;
        case TPropertyId::DewPoint: return TIsoKind::DewPoint;
        case TPropertyId::VapPressure: return TIsoKind::VapPressure;
        case TPropertyId::SatPressure: return TIsoKind::SatPressure;
        case TPropertyId::Density: return TIsoKind::Density;
        case TPropertyId::SpecificVolume: return TIsoKind::Volume;
        case TPropertyId::Pressure:
        case TPropertyId::SpecificHeat: break;
        }
        return TIsoKind::Saturation;
    };
    for (const TKnownPair& pair : knownPairs())
        if (pair.mode == mode)
            return {lineOf(pair.first), lineOf(pair.second)};
    return {TIsoKind::DryBulb, TIsoKind::WetBulb};   // codes outside the table never reach the engine either
}

double isolineValue(TIsoKind kind, const TMoistAirRecord& s)
{
    switch (kind) {
    case TIsoKind::Saturation: return 1.0;
    case TIsoKind::DryBulb: return s.db;
    case TIsoKind::Humidity: return s.wa;
    case TIsoKind::RelHumidity: return s.rh;
    case TIsoKind::WetBulb: return s.wb;
    case TIsoKind::Enthalpy: return s.ha;
    case TIsoKind::Volume: return s.v;
    case TIsoKind::Density: return s.ro;
    case TIsoKind::DewPoint: return s.td;
    case TIsoKind::VapPressure: return s.pv;
    case TIsoKind::SatPressure: return s.ps;
    }
    return 0.0;
}
