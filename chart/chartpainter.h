#pragma once
// Paints a laid-out chart on any surface: the widget, an image, an SVG or a PDF page.
#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;
class TChartModel;

// The colours that come from the calculator window: its known-input and error colours.
struct TChartColors {
    QColor known{0, 0, 238};
    QColor error{200, 0, 0};
};

// The whole chart: plot, lines, ticks, labels, the known pair's lines and the state's marker with
// its name; a state reported invalid is drawn hollow in the error colour.
void paintChart(QPainter& p, const TChartModel& model, const TChartColors& colors);

// The values under the pointer in a box beside At.
void paintHover(QPainter& p, const TChartModel& model, const QPointF& at, const QString& text);

// The colour of the saturation curve: unique on the chart, so an export's curve can be found.
QColor saturationColor();
