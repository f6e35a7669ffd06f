/*
 * Turns a moist-air state, its units and a widget size into pixel geometry for the painter:
 * isolines, ticks, labels, the region under saturation, the state's marker and the lines through
 * it. The costly isolines go into a TLineCache held by a shared pointer to const and keyed by
 * pressure, units and range. setInput rebuilds that cache only when one of the keys changes.
 * layout() converts the cache to pixels for the current size and places labels in a fixed order,
 * so each later label avoids the boxes of the earlier ones. toPixel and toData map linearly
 * between data (dry bulb, W) and the plot rectangle; hit tests and hover text use them.
 */
#include "chart/chartmodel.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/checkstate.h"
#include "platform/numtext.h"

// setInput compares pa, units and range with the new input to decide whether the lines must be
// traced again.
struct TChartModel::TLineCache {
    double pa = 0.0;
    TChartUnits units;
    TChartRange range;
    std::vector<TIsoline> lines;
    // The dew point scale: each temperature step (display value) and its saturated state (db, Ws).
    std::vector<std::pair<double, QPointF>> dewPoints;
};

namespace {

// Room around the plot for the axes' texts: the W axis and its title on the right, as handbooks
// draw it; the dry bulb axis below; room above for the enthalpy scale of lines leaving the top.
constexpr double kLeft = 34, kTop = 34, kRight = 64, kBottom = 42;
constexpr double kMarkerGrip = 8.0;      // a press this close to the marker starts a drag
constexpr double kEnthalpyLead = 14.0;   // length of an enthalpy line's lead beyond saturation
// Length in pixels of a dew point tick, pointing outward from the saturation curve; dew point
// labels sit beyond it.
constexpr double kDewTick = 5.0;

// For each temperature step, stateAt with W = 0 gives that dry bulb's Ws, which places a dew point
// mark on the saturation curve. Steps whose Ws is not finite or lies above the plot's top are
// dropped, so the scale stops where saturation leaves the plot.
std::shared_ptr<const TChartModel::TLineCache> computeLines(double pa, const TChartUnits& units,
                                                              const TChartRange& range)
{
    auto cache = std::make_shared<TChartModel::TLineCache>();
    cache->pa = pa;
    cache->units = units;
    cache->range = range;
    cache->lines = chartIsolines(pa, units, range);
    const TChartScale t = temperatureScale(units);
    // The bounds are ordered by min and max, so stepsWithin always gets a low and a high bound
    // after conversion to display units.
    for (double display : stepsWithin(std::min(t.toDisplay(range.dbMinC), t.toDisplay(range.dbMaxC)),
                                      std::max(t.toDisplay(range.dbMinC), t.toDisplay(range.dbMaxC)), t.step)) {
        TMoistAirRecord s{};
        if (stateAt(pa, t.toBase(display), 0.0, s) && std::isfinite(s.ws) && s.ws <= range.wMaxKgKg)
            cache->dewPoints.emplace_back(display, QPointF(s.db, s.ws));
    }
    return cache;
}

// Point and direction (unit vector) at a fraction of a polyline's length.
bool pointAlong(const QPolygonF& poly, double fraction, QPointF& at, QPointF& dir)
{
    double total = 0.0;
    for (int i = 1; i < poly.size(); ++i)
        total += QLineF(poly[i - 1], poly[i]).length();
    // Fewer than two points or only repeated points give zero length and no position.
    if (total <= 0.0)
        return false;
    double goal = total * fraction;
    for (int i = 1; i < poly.size(); ++i) {
        const QLineF seg(poly[i - 1], poly[i]);
        // Walks the segments, spending the goal length on each. For segments of 3 and 4 at
        // fraction 0.5, the goal 3.5 passes the first and lands at 0.5/4 of the second. The last
        // segment also takes any overshoot from rounding.
        if (goal <= seg.length() || i == poly.size() - 1) {
            const double f = seg.length() > 0 ? std::clamp(goal / seg.length(), 0.0, 1.0) : 0.0;
            at = seg.pointAt(f);
            // A repeated point yields a zero direction instead of a division by zero.
            dir = (poly[i] - poly[i - 1]) / std::max(seg.length(), 1e-9);
            return true;
        }
        goal -= seg.length();
    }
    return false;
}

// Text turned along a direction, kept upright.
double uprightAngle(const QPointF& dir)
{
    // Angles are in screen coordinates, with y pointing down. They are folded into (-90, 90] so
    // text never reads upside down: a leftward direction (180°) becomes 0°, and straight up (-90°)
    // becomes +90°.
    double a = std::atan2(dir.y(), dir.x()) * 180.0 / std::numbers::pi;
    if (a > 90.0)
        a -= 180.0;
    if (a <= -90.0)
        a += 180.0;
    return a;
}

QPointF unit(const QPointF& v)
{
    const double len = std::hypot(v.x(), v.y());
    // A zero vector falls back to pointing up on screen.
    return len > 0 ? v / len : QPointF(0, -1);
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QString stepText(double value, double step)
{
    // Decimals follow the step: 0.5 gives 1 and 10 gives 0. The epsilon keeps 0.001, whose log may
    // come out a hair above 3, at 3 decimals rather than 4.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    return qs(formatFloat("%0." + std::to_string(decimals) + "f", value));
}

TChartRange rangeFor(const TMoistAirRecord& s)
{
    // Starts from the default range on every call, so the range shrinks back once the state
    // returns inside it.
    TChartRange range;
    // Grown by whole 10 °C and 5 g/kg with a margin, so that a state moving by small amounts near an
    // edge does not grow it again at every move; held within the engine's -100...200 °C.
    if (std::isfinite(s.db) && s.db < range.dbMinC + 1)
        range.dbMinC = std::max(-100.0, std::floor((s.db - 2) / 10) * 10);
    if (std::isfinite(s.db) && s.db > range.dbMaxC - 1)
        range.dbMaxC = std::min(200.0, std::ceil((s.db + 2) / 10) * 10);
    // The top is set 10 % above W and rounded up to 0.005: W = 0.03 gives ceil(6.6)·0.005 = 0.035.
    // It is capped at 2, and a non-finite W keeps the default.
    if (std::isfinite(s.wa) && s.wa > range.wMaxKgKg * 0.97)
        range.wMaxKgKg = std::min(2.0, std::ceil(s.wa * 1.1 / 0.005) * 0.005);
    return range;
}

TChartModel::TChartModel()
{
    m_labelFont.setPixelSize(10);
    m_axisFont.setPixelSize(11);
}

// The family comes from the given font, but the sizes stay at 10 and 11 pixels; layout follows
// because every text box changes.
void TChartModel::setFont(const QFont& font)
{
    m_labelFont = font;
    m_labelFont.setPixelSize(10);
    m_axisFont = font;
    m_axisFont.setPixelSize(11);
    layout();
}

void TChartModel::setInput(const TChartInput& input)
{
    m_input = input;
    const TChartRange range = rangeFor(input.state);
    const double pa = input.state.pa;
    // The pressure is compared exactly. A state that moves within the same range and pressure
    // keeps the cached lines, and only the lines through the state are traced again.
    if (!m_cache || m_cache->pa != pa || !(m_cache->units == input.units) || !(m_cache->range == range)) {
        m_range = range;
        m_cache = computeLines(pa, input.units, range);
        // Counts the times the lines were traced.
        ++m_computations;
        layout();
    }
    layoutKnownLines();
}

void TChartModel::setSize(const QSizeF& size)
{
    m_size = size;
    layout();
}

QPointF TChartModel::toPixel(double dbC, double wKgKg) const
{
    // Linear in both axes: with the plot starting at x 34 and 500 wide over 0…50 °C, 25 °C maps to
    // x = 284. W rises from the plot's bottom at 0 to its top at the range's maximum W; toData is
    // the inverse.
    const double x = m_plot.left() + (dbC - m_range.dbMinC) / (m_range.dbMaxC - m_range.dbMinC) * m_plot.width();
    const double y = m_plot.bottom() - wKgKg / m_range.wMaxKgKg * m_plot.height();
    return {x, y};
}

QPointF TChartModel::toData(const QPointF& p) const
{
    const double db = m_range.dbMinC + (p.x() - m_plot.left()) / m_plot.width() * (m_range.dbMaxC - m_range.dbMinC);
    const double w = (m_plot.bottom() - p.y()) / m_plot.height() * m_range.wMaxKgKg;
    return {db, w};
}

bool TChartModel::inPlot(const QPointF& p) const
{
    return m_plot.contains(p);
}

std::optional<QPointF> TChartModel::marker() const
{
    const TMoistAirRecord& s = m_input.state;
    // A state without a finite dry bulb or W has no marker, so it can be neither drawn nor
    // dragged.
    if (!std::isfinite(s.db) || !std::isfinite(s.wa))
        return std::nullopt;
    return toPixel(s.db, s.wa);
}

bool TChartModel::onMarker(const QPointF& p) const
{
    const std::optional<QPointF> m = marker();
    return m && QLineF(*m, p).length() <= kMarkerGrip;
}

bool TChartModel::stateAtPixel(const QPointF& p, TMoistAirRecord& out, std::string& refusal) const
{
    const QPointF d = toData(p);
    // Refusal is set only when a state was found.
    if (!stateAt(m_input.state.pa, d.x(), d.y(), out))
        return false;
    refusal = checkState(out);   // the engine's status is still that of the state just found
    return true;
}

QString TChartModel::hoverText(const TMoistAirRecord& s, const std::string& refusal) const
{
    const TChartUnits& u = m_input.units;
    auto line = [](const char* name, const TChartScale& scale, double base) {
        // Each line reads name, value in display units, then unit. rh is stored as a fraction and
        // shown in percent, and a non-empty refusal is appended as a last line.
        return qs(name + (" " + formatFloat(scale.format, scale.toDisplay(base))) + " " + scale.label);
    };
    const TChartScale t = temperatureScale(u);
    return line("db", t, s.db) + "\n" + line("W", humidityScale(u, m_range.wMaxKgKg), s.wa) + "\n"
           + qs("rh " + formatFloat("%0.1f", s.rh * 100) + " %") + "\n" + line("wb", t, s.wb) + "\n"
           + line("h", enthalpyScale(u), s.ha) + (refusal.empty() ? QString() : "\n" + qs(refusal));
}

TPixelLine TChartModel::toPixels(const TIsoline& line) const
{
    TPixelLine out{line.kind, line.displayValue, {}};
    // Each part becomes its own polygon, so gaps in a line stay gaps.
    for (const std::vector<QPointF>& part : line.parts) {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(part.size()));
        for (const QPointF& d : part)
            poly << toPixel(d.x(), d.y());
        out.parts.push_back(std::move(poly));
    }
    return out;
}

void TChartModel::layout()
{
    // The plot is at least 10 pixels each way, so a tiny window still gives the mappings a
    // non-zero span.
    m_plot = QRectF(kLeft, kTop, std::max(10.0, m_size.width() - kLeft - kRight),
                    std::max(10.0, m_size.height() - kTop - kBottom));
    m_lines.clear();
    m_labels.clear();
    m_ticks.clear();
    m_region = QPainterPath();
    // Before the first setInput there is no cache: only the plot rectangle is set and everything
    // else stays empty.
    if (!m_cache)
        return;
    const TPixelLine* saturation = nullptr;
    for (const TIsoline& line : m_cache->lines) {
        m_lines.push_back(toPixels(line));
        if (line.kind == TIsoKind::Saturation)
            saturation = &m_lines.back();
    }
    // The region runs along the bottom edge, up to the top right only when saturation ends at the
    // top edge, then back along the saturation curve in reverse. It closes to the area under
    // saturation, or to the whole plot when there is no saturation line.
    QPolygonF outline;
    outline << m_plot.bottomLeft() << m_plot.bottomRight();
    if (saturation && !saturation->parts.empty()) {
        const QPolygonF& sat = saturation->parts.front();
        if (sat.back().y() <= m_plot.top() + 0.5)
            outline << m_plot.topRight();
        for (auto it = sat.rbegin(); it != sat.rend(); ++it)
            outline << *it;
    } else {
        outline << m_plot.topRight() << m_plot.topLeft();
    }
    m_region.addPolygon(outline);
    m_region.closeSubpath();
    // The order matters: axis and dew point labels go first, the enthalpy scale moves its texts
    // clear of them, and line labels take only the places still free.
    addAxes();
    addDewPointScale();
    addEnthalpyScale();
    addLineLabels();
    layoutKnownLines();
}

void TChartModel::layoutKnownLines()
{
    m_knownLines.clear();
    // Known lines are drawn only for a known mode with a cache. Each kind of the pair is traced
    // through the state's own value, and a non-finite value is skipped.
    if (!m_input.knownMode || !m_cache)
        return;
    for (TIsoKind kind : pairIsolines(*m_input.knownMode)) {
        const double value = isolineValue(kind, m_input.state);
        if (std::isfinite(value))
            m_knownLines.push_back(toPixels(traceIsoline(kind, value, m_input.state.pa, m_range)));
    }
}

QRectF TChartModel::textBox(const QString& text, const QFont& font, const QPointF& centre, double angleDeg) const
{
    // The text's bounds are centred on the point, padded by a pixel each side, rotated, then
    // mapped to an axis-aligned box. For turned text this box is larger than the text, so overlap
    // tests err toward refusing a place.
    const QRectF r = QFontMetricsF(font).boundingRect(text);
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angleDeg);
    return t.mapRect(QRectF(-r.width() / 2 - 1, -r.height() / 2, r.width() + 2, r.height()));
}

void TChartModel::addLabel(TChartLabel label)
{
    // Line labels use the 10-pixel font; axis texts and titles use the 11-pixel one.
    const QFont& font = label.role == TChartLabel::Role::Line ? m_labelFont : m_axisFont;
    label.box = textBox(label.text, font, label.at, label.angleDeg);
    m_labels.push_back(std::move(label));
}

bool TChartModel::placeAlong(const QPolygonF& poly, const QString& text, TIsoKind kind,
                             std::initializer_list<double> fractions)
{
    // The fractions are tried in order and the first free place wins; a degenerate polyline ends
    // the search at once.
    for (double f : fractions) {
        QPointF at, dir;
        if (!pointAlong(poly, f, at, dir))
            return false;
        const double angle = uprightAngle(dir);
        TChartLabel label{text, at, angle, textBox(text, m_labelFont, at, angle), kind, TChartLabel::Role::Line};
        const bool free = std::none_of(m_labels.begin(), m_labels.end(), [&](const TChartLabel& other) {
            return other.box.intersects(label.box);
        });
        // A place is free only if it overlaps no label placed so far and lies wholly inside the
        // plot.
        if (free && m_plot.contains(label.box)) {
            m_labels.push_back(std::move(label));
            return true;
        }
    }
    return false;   // no free place: the line stays unlabelled rather than covered by a text
}

void TChartModel::addAxes()
{
    const TChartUnits& u = m_input.units;
    const QFontMetricsF fm(m_axisFont);
    const TChartScale t = temperatureScale(u);
    for (const TIsoline& line : m_cache->lines) {
        if (line.kind != TIsoKind::DryBulb)
            continue;
        // Dry bulb ticks follow the dry bulb isolines, 4 pixels below the plot, with their labels
        // beneath.
        const double x = toPixel(line.value, 0).x();
        m_ticks.push_back({QLineF(x, m_plot.bottom(), x, m_plot.bottom() + 4), TIsoKind::DryBulb});
        addLabel({stepText(line.displayValue, t.step), QPointF(x, m_plot.bottom() + 6 + fm.height() / 2), 0,
                  {}, TIsoKind::DryBulb, TChartLabel::Role::Axis});
    }
    const TChartScale w = humidityScale(u, m_range.wMaxKgKg);
    for (double display : stepsWithin(0, w.toDisplay(m_range.wMaxKgKg), w.step)) {
        const double y = toPixel(0, w.toBase(display)).y();
        const QString text = stepText(display, w.step);
        m_ticks.push_back({QLineF(m_plot.right(), y, m_plot.right() + 4, y), TIsoKind::Humidity});
        // Each label is centred half its width to the right of a point 7 pixels past the plot, so
        // its left edge lines up there.
        addLabel({text, QPointF(m_plot.right() + 7 + fm.horizontalAdvance(text) / 2, y), 0, {}, TIsoKind::Humidity,
                  TChartLabel::Role::Axis});
    }
    addLabel({qs("Dry bulb temperature, " + t.label),
              QPointF(m_plot.center().x(), m_plot.bottom() + 8 + fm.height() * 1.5), 0, {}, TIsoKind::DryBulb,
              TChartLabel::Role::Axis});
    // Turned 90° and set near the widget's right edge, beyond the W labels.
    addLabel({qs("Humidity ratio, " + w.label), QPointF(m_size.width() - fm.height() / 2 - 2, m_plot.center().y()),
              90, {}, TIsoKind::Humidity, TChartLabel::Role::Axis});
    const TChartScale pa = pressureScale(u);
    const QString title = qs("Psychrometric chart at " + formatFloat(pa.format, pa.toDisplay(m_input.state.pa)) + " "
                             + pa.label);
    addLabel({title, QPointF(m_plot.left() + fm.horizontalAdvance(title) / 2 + 8, m_plot.top() + fm.height()), 0, {},
              TIsoKind::Saturation, TChartLabel::Role::Title});
    const QString legend = qs("Wet bulb, dew point " + t.label + "   Enthalpy " + enthalpyScale(u).label
                              + "   Volume " + volumeScale(u).label);
    addLabel({legend, QPointF(m_plot.left() + fm.horizontalAdvance(legend) / 2 + 8, m_plot.top() + fm.height() * 2.3),
              0, {}, TIsoKind::Saturation, TChartLabel::Role::Title});
}

void TChartModel::addDewPointScale()
{
    const TChartScale t = temperatureScale(m_input.units);
    for (const auto& [display, data] : m_cache->dewPoints) {
        // The curve's outward normal from a chord either side of the point.
        const QPointF p = toPixel(data.x(), data.y());
        // A chord from 0.5 °C and 3 % of W either side approximates the saturation curve's
        // tangent.
        const QPointF a = toPixel(data.x() - 0.5, data.y() * 0.97);
        const QPointF b = toPixel(data.x() + 0.5, data.y() * 1.03);
        const QPointF tangent = unit(b - a);
        const QPointF normal(tangent.y(), -tangent.x());
        // Of the two normals, the one pointing up or left on screen is kept, which is away from
        // the region under the curve.
        const QPointF outward = normal.y() < 0 || normal.x() < 0 ? normal : -normal;
        m_ticks.push_back({QLineF(p, p + outward * kDewTick), TIsoKind::DewPoint});
        const QString text = stepText(display, t.step);
        const QRectF box = textBox(text, m_labelFont, QPointF(), 0);
        // The label's centre lies past the tick, a 2-pixel gap and half the text's width.
        addLabel({text, p + outward * (kDewTick + 2 + box.width() / 2), 0, {}, TIsoKind::DewPoint,
                  TChartLabel::Role::Line});
    }
}

void TChartModel::addEnthalpyScale()
{
    const TChartScale h = enthalpyScale(m_input.units);
    for (std::size_t i = 0; i < m_cache->lines.size(); ++i) {
        const TIsoline& line = m_cache->lines[i];
        // m_lines holds one entry per cached isoline, in the same order, so index i pairs them.
        if (line.kind != TIsoKind::Enthalpy || m_lines[i].parts.empty())
            continue;
        const QPolygonF& poly = m_lines[i].parts.front();
        const QPointF end = poly.front();
        if (end.x() <= m_plot.left() + 0.5)
            continue;   // the line leaves through the left edge: no scale there
        // The outward direction runs from the second point to the first; a one-point line gives a
        // zero vector, which unit turns upward.
        const QPointF outward = unit(end - poly[std::min<qsizetype>(1, poly.size() - 1)]);
        const QString text = stepText(line.displayValue, h.step);
        const double half = textBox(text, m_labelFont, QPointF(), 0).width() / 2 + 2;
        // The lead grows past a dew point label in its way, so that both stay readable.
        double lead = kEnthalpyLead;
        // Leads of 14, 28 and 42 pixels are tried. If none is free the label stays at 14 pixels,
        // overlapping.
        for (double tried : {kEnthalpyLead, 2 * kEnthalpyLead, 3 * kEnthalpyLead}) {
            const QRectF box = textBox(text, m_labelFont, end + outward * (tried + half), 0);
            if (std::none_of(m_labels.begin(), m_labels.end(), [&](const TChartLabel& l) { return l.box.intersects(box); })) {
                lead = tried;
                break;
            }
        }
        m_ticks.push_back({QLineF(end, end + outward * lead), TIsoKind::Enthalpy});
        addLabel({text, end + outward * (lead + half), 0, {}, TIsoKind::Enthalpy, TChartLabel::Role::Line});
    }
}

void TChartModel::addLineLabels()
{
    const TChartUnits& u = m_input.units;
    const TChartScale t = temperatureScale(u);
    const TChartScale v = volumeScale(u);
    for (std::size_t i = 0; i < m_cache->lines.size(); ++i) {
        const TIsoline& line = m_cache->lines[i];
        const TPixelLine& px = m_lines[i];
        if (px.parts.empty())
            continue;
        const QPolygonF& poly = px.parts.front();
        switch (line.kind) {
        case TIsoKind::RelHumidity:
            // Relative humidity labels have no decimals; the first place tried is 80 % along the
            // line.
            placeAlong(poly, stepText(line.displayValue, 10) + " %", line.kind, {0.8, 0.7, 0.9, 0.6, 0.5, 0.4});
            break;
        case TIsoKind::WetBulb:
            placeAlong(poly, stepText(line.displayValue, t.step), line.kind, {0.12, 0.2, 0.3, 0.4, 0.05});
            break;
        case TIsoKind::Volume:
            placeAlong(poly, stepText(line.displayValue, v.step), line.kind, {0.15, 0.08, 0.25, 0.35, 0.5});
            break;
        // Other kinds get no label here: dry bulb and W are on the axes, and enthalpy and dew
        // point on their own scales.
        default:
            break;
        }
    }
}
