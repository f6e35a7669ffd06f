#pragma once
// TChartModel: everything the chart widget's handlers read, without a widget: the state shown, its
// pressure and units, the axes' range, the lines of one pressure, range and unit choice (computed
// once and kept), and their layout in pixels: lines, labels, ticks, the marker and the hit tests.
#include <QFont>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/isolines.h"

// What the calculator shows, as the chart needs it.
struct TChartInput {
    TMoistAirRecord state{};
    std::string name;                       // the point's name, written beside the marker
    std::optional<TStateMode> knownMode;    // the known pair; empty before the first edit
    bool valid = true;                      // false: the window reports the state as invalid
    TChartUnits units;
};

// A line in pixels.
struct TPixelLine {
    TIsoKind kind = TIsoKind::Saturation;
    double displayValue = 0.0;   // as the line's label writes it
    std::vector<QPolygonF> parts;
};

// A text on the chart: centred on At, turned by AngleDeg (clockwise, as QPainter turns), Box its
// extent on screen. Kind says whose colour it takes; Axis texts take the text colour.
struct TChartLabel {
    enum class Role { Axis, Line, Title };
    QString text;
    QPointF at;
    double angleDeg = 0.0;
    QRectF box;
    TIsoKind kind = TIsoKind::Saturation;
    Role role = Role::Line;
};

// A short stroke: an axis tick, a dew point tick, an enthalpy line's lead to its scale.
struct TChartTick {
    QLineF line;
    TIsoKind kind = TIsoKind::DryBulb;
};

class TChartModel {
public:
    TChartModel();

    // A new state; the lines are computed again only when the pressure, the units or the range
    // changes. The range is the default one, grown to take in the state.
    void setInput(const TChartInput& input);
    // The pixel size of the surface drawn on; lays the lines and labels out again.
    void setSize(const QSizeF& size);
    void setFont(const QFont& font);

    const TChartInput& input() const { return m_input; }
    const TChartRange& range() const { return m_range; }
    QSizeF size() const { return m_size; }
    QFont labelFont() const { return m_labelFont; }
    QFont axisFont() const { return m_axisFont; }
    QRectF plotRect() const { return m_plot; }
    // The part of the plot at or below saturation: the chart's outline.
    const QPainterPath& regionPath() const { return m_region; }
    // The chart's lines in paint order, saturation last.
    const std::vector<TPixelLine>& lines() const { return m_lines; }
    const std::vector<TChartLabel>& labels() const { return m_labels; }
    const std::vector<TChartTick>& ticks() const { return m_ticks; }
    // The two lines of the known pair through the state; empty without a known pair.
    const std::vector<TPixelLine>& knownLines() const { return m_knownLines; }
    // Where the state is drawn; empty when its dry bulb or humidity ratio is not a number.
    std::optional<QPointF> marker() const;
    // How many times the lines were computed: a drag must not add to it.
    int lineComputations() const { return m_computations; }

    // Pixel of (dry bulb °C, humidity ratio kg/kg) and back.
    QPointF toPixel(double dbC, double wKgKg) const;
    QPointF toData(const QPointF& pixel) const;
    bool inPlot(const QPointF& pixel) const;
    bool onMarker(const QPointF& pixel) const;
    // The state under the pointer, one engine call (mode 2), and Refusal the acceptance rule's
    // message for it (empty: acceptable air); false when there is no state.
    bool stateAtPixel(const QPointF& pixel, TMoistAirRecord& out, std::string& refusal) const;
    // The hover text of a state: dry bulb, humidity ratio, relative humidity, wet bulb and
    // enthalpy, one a line, in the chart's units; a refused state (fog above the saturation
    // curve, a state outside the limits) ends with the refusal, so that it does not read as air.
    QString hoverText(const TMoistAirRecord& state, const std::string& refusal = {}) const;

    struct TLineCache;

private:
    void layout();
    void layoutKnownLines();
    void addAxes();
    void addLineLabels();
    void addEnthalpyScale();
    void addDewPointScale();
    TPixelLine toPixels(const TIsoline& line) const;
    bool placeAlong(const QPolygonF& poly, const QString& text, TIsoKind kind, std::initializer_list<double> fractions);
    void addLabel(TChartLabel label);
    QRectF textBox(const QString& text, const QFont& font, const QPointF& centre, double angleDeg) const;

    TChartInput m_input;
    TChartRange m_range;
    std::shared_ptr<const TLineCache> m_cache;   // shared by copies made for exports
    QSizeF m_size{640, 480};
    QFont m_labelFont, m_axisFont;
    QRectF m_plot;
    QPainterPath m_region;
    std::vector<TPixelLine> m_lines;
    std::vector<TChartLabel> m_labels;
    std::vector<TChartTick> m_ticks;
    std::vector<TPixelLine> m_knownLines;
    int m_computations = 0;
};

// The default range grown to take in a state whose dry bulb or humidity ratio lies outside it.
TChartRange rangeFor(const TMoistAirRecord& state);

// A number as a chart label writes it: as many decimals as Step needs.
QString stepText(double value, double step);
