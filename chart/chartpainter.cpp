/*
 * Paints a TChartModel's laid-out geometry with a QPainter and adds only colours, pen widths and
 * fonts; every position comes from the model. paintChart paints in layers, so later layers cover
 * earlier ones. The order is the background, the white region and its outline, the lines in the
 * model's order, the ticks and the labels. The known pair's lines and the marker come last.
 * paintHover draws a separate box over whatever is already on the surface.
 */
#include "chart/chartpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "chart/chartmodel.h"

namespace {

constexpr double kMarkerRadius = 5.0;

// Dry bulb and humidity lines share a light grey as the grid. Any kind without its own case, such
// as density or dew point, falls to dark grey.
QColor colorOf(TIsoKind kind)
{
    switch (kind) {
    case TIsoKind::Saturation: return saturationColor();
    case TIsoKind::DryBulb:
    case TIsoKind::Humidity: return {200, 200, 200};
    case TIsoKind::RelHumidity: return {0, 140, 150};
    case TIsoKind::WetBulb: return {40, 140, 70};
    case TIsoKind::Enthalpy: return {170, 100, 30};
    case TIsoKind::Volume: return {140, 70, 160};
    default: return {90, 90, 90};
    }
}

// Text colour: the lines' own colours, darker for the grey grid.
QColor textColorOf(const TChartLabel& label)
{
    if (label.role != TChartLabel::Role::Line)
        return {40, 40, 40};
    // Dew point labels take the saturation colour instead of the default grey. Other line labels
    // use their line's colour through darker(115), so the text reads more strongly than the thin
    // line.
    return label.kind == TIsoKind::DewPoint ? saturationColor() : colorOf(label.kind).darker(115);
}

void drawLine(QPainter& p, const TPixelLine& line)
{
    for (const QPolygonF& part : line.parts)
        p.drawPolyline(part);
}

void paintLabels(QPainter& p, const TChartModel& model)
{
    for (const TChartLabel& label : model.labels()) {
        const QFont& font = label.role == TChartLabel::Role::Line ? model.labelFont() : model.axisFont();
        const QRectF text = QFontMetricsF(font).boundingRect(label.text);
        // The rectangle is centred on the origin, which translate and rotate then move to At and
        // turn by AngleDeg; it is one pixel wider on each side than the text.
        const QRectF r(-text.width() / 2 - 1, -text.height() / 2, text.width() + 2, text.height());
        p.setFont(font);
        p.save();
        p.translate(label.at);
        p.rotate(label.angleDeg);
        if (label.role == TChartLabel::Role::Line && label.angleDeg != 0.0)
            p.fillRect(r, Qt::white);   // a turned label lies on its line: the line must not strike it through
        p.setPen(textColorOf(label));
        p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, label.text);
        p.restore();
    }
}

void paintState(QPainter& p, const TChartModel& model, const TChartColors& colors)
{
    const TChartInput& in = model.input();
    // An invalid state keeps its lines and its place but takes the error colour, and its marker
    // below becomes a hollow ring with a 2 px outline.
    const QColor color = in.valid ? colors.known : colors.error;
    p.setPen(QPen(color, 2.5));
    for (const TPixelLine& line : model.knownLines())
        drawLine(p, line);
    const std::optional<QPointF> at = model.marker();
    // Without a marker the known lines are still drawn, but neither the dot nor the name is.
    if (!at)
        return;
    p.setBrush(in.valid ? QBrush(color) : QBrush(Qt::NoBrush));
    p.setPen(QPen(color, in.valid ? 1 : 2));
    p.drawEllipse(*at, kMarkerRadius, kMarkerRadius);
    // The brush is cleared before the name so the marker's fill does not carry over to whatever
    // the painter draws next.
    p.setBrush(Qt::NoBrush);
    p.setFont(model.axisFont());
    p.drawText(*at + QPointF(kMarkerRadius + 4, -kMarkerRadius - 2), QString::fromStdString(in.name));
}

} // namespace

QColor saturationColor()
{
    return {20, 40, 90};
}

void paintChart(QPainter& p, const TChartModel& model, const TChartColors& colors)
{
    p.fillRect(QRectF(QPointF(0, 0), model.size()), QColor(248, 248, 244));
    p.setRenderHint(QPainter::Antialiasing, true);
    // The region is filled white over the off-white background, so the area above saturation stays
    // tinted.
    p.fillPath(model.regionPath(), Qt::white);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    p.drawPath(model.regionPath());   // before the lines: the saturation curve is drawn over it
    for (const TPixelLine& line : model.lines()) {
        const bool grid = line.kind == TIsoKind::DryBulb || line.kind == TIsoKind::Humidity;
        // Widths: 2 px for saturation, 0.8 px for the grid and 1 px for every other family.
        p.setPen(QPen(colorOf(line.kind), line.kind == TIsoKind::Saturation ? 2.0 : grid ? 0.8 : 1.0));
        if (line.kind == TIsoKind::Saturation) {
            // One path, so that an SVG holds the curve as a single element.
            QPainterPath path;
            for (const QPolygonF& part : line.parts)
                path.addPolygon(part);
            p.drawPath(path);
        } else {
            drawLine(p, line);
        }
    }
    for (const TChartTick& tick : model.ticks()) {
        // Grid ticks take the outline's dark grey instead of the pale grid colour; other ticks
        // keep their line's colour.
        p.setPen(QPen(tick.kind == TIsoKind::DryBulb || tick.kind == TIsoKind::Humidity ? QColor(60, 60, 60)
                                                                                          : colorOf(tick.kind), 1.0));
        p.drawLine(tick.line);
    }
    // Labels follow the lines and ticks so that the white backing of a turned label hides the line
    // beneath it; the state comes last so nothing covers it.
    paintLabels(p, model);
    paintState(p, model, colors);
}

void paintHover(QPainter& p, const TChartModel& model, const QPointF& at, const QString& text)
{
    p.setFont(model.axisFont());
    const QFontMetricsF fm(model.axisFont());
    // Measured inside a 400 by 400 rectangle with flags, so hover text spanning several lines gets
    // its full height.
    const QRectF bounds = fm.boundingRect(QRectF(0, 0, 400, 400), Qt::AlignLeft, text);
    // Placed 14 px right of and below the pointer and padded 10 by 8, which matches the 5 and 4 px
    // margins of adjusted() below. For example, with the pointer at x 630 on a 640 wide surface
    // and a box 110 wide, the right edge of 754 moves to 620.
    QRectF box(at + QPointF(14, 14), bounds.size() + QSizeF(10, 8));
    // Kept on the surface: flipped to the other side of the pointer near the right or bottom edge.
    if (box.right() > model.size().width())
        box.moveRight(at.x() - 10);
    if (box.bottom() > model.size().height())
        box.moveBottom(at.y() - 10);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(box);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(5, 4, -5, -4), Qt::AlignLeft, text);
}
