#pragma once
// TChartOverlay: the named points of a project and the processes between them, drawn over a
// laid-out chart: an arrow from each process's entering state to its result, the mixing line
// through the mixed point, and a coil's line on to its apparatus dew point on the saturation curve.
#include <QLineF>
#include <QPointF>
#include <QString>
#include <vector>

struct TAirProject;
class QPainter;
class TChartModel;
struct TChartColors;

struct TChartOverlay {
    struct Point {
        QString name;
        double dbC = 0.0;
        double wKgKg = 0.0;
    };
    // A straight line in (dry bulb, humidity ratio); the chart's W axis is linear and its dry-bulb
    // axis nearly so, so a line between two states is drawn straight.
    struct Segment {
        enum class Kind { Arrow, Mixing, CoilToApparatus };
        Kind kind = Kind::Arrow;
        double db1 = 0.0, w1 = 0.0, db2 = 0.0, w2 = 0.0;
    };
    std::vector<Point> points;
    std::vector<Segment> segments;
    bool operator==(const TChartOverlay&) const = default;
};

// The points and processes of Project as the chart draws them.
TChartOverlay projectOverlay(const TAirProject& project);

// Where the overlay lies on Model's surface: each point's centre and each segment's line, in the
// order of the overlay. Both the widget and the report paint from this.
struct TOverlayPixels {
    std::vector<QPointF> points;
    std::vector<QLineF> segments;
};
TOverlayPixels overlayPixels(const TChartModel& model, const TChartOverlay& overlay);

// Paints the overlay inside the plot: segments first (an arrowhead at a process's result, the
// mixing line dashed, the coil's extension dotted), then the points with their names.
void paintOverlay(QPainter& p, const TChartModel& model, const TChartOverlay& overlay, const TChartColors& colors);
