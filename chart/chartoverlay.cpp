/*
 * Turns a project's points and processes into an overlay of states in (dry bulb, humidity ratio),
 * maps them to pixels through the chart model, and paints them over the chart. projectOverlay
 * builds the overlay from the project, and overlayPixels converts it with the model's toPixel. The
 * pixel lists keep the overlay's order, so index i of a pixel list matches index i of the overlay.
 * paintOverlay draws the segments before the points, so the points' white discs lie on top of the
 * lines. Both the pixels and the clip come from the model's current layout, so the overlay follows
 * each resize or new state.
 */
#include "chart/chartoverlay.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

#include "chart/chartmodel.h"
#include "chart/chartpainter.h"
#include "core/airproject.h"

namespace {

constexpr double kPointRadius = 4.0;
constexpr double kArrowLength = 10.0;
const QColor kProcessColor{190, 60, 20};

Qt::PenStyle styleOf(TChartOverlay::Segment::Kind kind)
{
    switch (kind) {
    case TChartOverlay::Segment::Kind::Mixing: return Qt::DashLine;
    case TChartOverlay::Segment::Kind::CoilToApparatus: return Qt::DotLine;
    default: return Qt::SolidLine;
    }
}

void paintArrowHead(QPainter& p, const QLineF& line)
{
    // A segment shorter than two head lengths gets no head: a 10 pixel head on a line under 20
    // pixels would cover half of it or more.
    if (line.length() < 2 * kArrowLength)
        return;
    // Measured from the result back toward the start, so each side, kArrowLength long and turned
    // 22 degrees off that line, ends behind the tip; the triangle from the tip to both side ends
    // is filled in the pen's colour.
    const QLineF back(line.p2(), line.p1());
    QLineF side1 = back, side2 = back;
    side1.setLength(kArrowLength);
    side2.setLength(kArrowLength);
    side1.setAngle(back.angle() + 22);
    side2.setAngle(back.angle() - 22);
    QPainterPath head;
    head.moveTo(line.p2());
    head.lineTo(side1.p2());
    head.lineTo(side2.p2());
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

}  // namespace

// Points are not filtered here: paintOverlay skips any whose pixel is not finite.
TOverlayPixels overlayPixels(const TChartModel& model, const TChartOverlay& overlay)
{
    TOverlayPixels px;
    for (const TChartOverlay::Point& point : overlay.points)
        px.points.push_back(model.toPixel(point.dbC, point.wKgKg));
    for (const TChartOverlay::Segment& s : overlay.segments)
        px.segments.emplace_back(model.toPixel(s.db1, s.w1), model.toPixel(s.db2, s.w2));
    return px;
}

void paintOverlay(QPainter& p, const TChartModel& model, const TChartOverlay& overlay, const TChartColors& colors)
{
    const TOverlayPixels px = overlayPixels(model, overlay);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Clipped to the plot, so a state beyond the axes' range draws nothing outside the plot
    // rectangle.
    p.setClipRect(model.plotRect());
    // A segment and its pixel line share an index, because overlayPixels keeps the overlay's
    // order.
    for (std::size_t i = 0; i < px.segments.size(); ++i) {
        const TChartOverlay::Segment::Kind kind = overlay.segments[i].kind;
        // Every segment takes the same process colour at 2 px; only the dash style from styleOf
        // tells an arrow, a mixing line and a coil's extension apart.
        p.setPen(QPen(kProcessColor, 2.0, styleOf(kind)));
        p.drawLine(px.segments[i]);
        if (kind == TChartOverlay::Segment::Kind::Arrow)
            paintArrowHead(p, px.segments[i]);
    }
    p.setFont(model.axisFont());
    const std::optional<QPointF> marker = model.marker();
    for (std::size_t i = 0; i < px.points.size(); ++i) {
        // A point whose pixel is not a number has no place on the chart; it is skipped along with
        // its name.
        if (!std::isfinite(px.points[i].x()) || !std::isfinite(px.points[i].y()))
            continue;
        p.setPen(QPen(colors.known, 2.0));
        p.setBrush(Qt::white);
        p.drawEllipse(px.points[i], kPointRadius, kPointRadius);
        // The point the calculator shows already has its name beside the chart's own marker.
        const bool named = marker && QLineF(*marker, px.points[i]).length() < 0.5
                        && QString::fromStdString(model.input().name) == overlay.points[i].name;
        // Named needs both a position within half a pixel of the marker and an equal name, so a
        // different point at the same spot still gets its label.
        if (!named)
            p.drawText(px.points[i] + QPointF(kPointRadius + 3, kPointRadius + 12), overlay.points[i].name);
    }
    p.restore();
}

TChartOverlay projectOverlay(const TAirProject& project)
{
    TChartOverlay overlay;
    for (const TProjectPoint& p : project.points)
        overlay.points.push_back({QString::fromStdString(p.name), p.state.db, p.state.wa});
    using Kind = TChartOverlay::Segment::Kind;
    for (const TProjectProcess& process : project.processes) {
        const TProjectPoint* a = project.point(process.fromId);
        const TProjectPoint* r = project.point(process.resultId);
        // A process with a missing end or an error gets no line; its points are still drawn from
        // the loop above.
        if (!a || !r || !process.error.empty())
            continue;
        if (process.setup.kind == TProcessKind::Mixing) {
            // The mixing line joins the two streams; the mixed point lies on it.
            if (const TProjectPoint* b = project.point(process.withId))
                overlay.segments.push_back({Kind::Mixing, a->state.db, a->state.wa, b->state.db, b->state.wa});
            continue;
        }
        // Every process other than mixing gets an arrow from the entering state A to the result R.
        overlay.segments.push_back({Kind::Arrow, a->state.db, a->state.wa, r->state.db, r->state.wa});
        // A dry coil's surface stays above the air's dew point: a line to saturation would say
        // the air gives up water there.
        if (process.result.hasApparatus && !process.result.apparatus.dry) {
            // The coil's dotted line runs on from the result to the apparatus dew point.
            const TMoistAirRecord& adp = process.result.apparatus.adp;
            overlay.segments.push_back({Kind::CoilToApparatus, r->state.db, r->state.wa, adp.db, adp.wa});
        }
    }
    return overlay;
}
