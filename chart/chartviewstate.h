#pragma once
// TChartViewState: everything the chart widget's handlers read: the laid-out chart, what the
// pointer is doing and the values shown beside it.
#include <QPointF>
#include <QString>

#include "chart/chartmodel.h"
#include "chart/chartoverlay.h"
#include "chart/chartpainter.h"

struct TChartViewState {
    enum class Mode { Normal, Dragging };
    TChartModel model;
    TChartColors colors;
    TChartOverlay overlay;   // a project's points and processes over the chart
    Mode mode = Mode::Normal;
    bool hovering = false;   // the pointer is over the plot and HoverText holds its values
    QPointF hoverAt;
    QString hoverText;
};
