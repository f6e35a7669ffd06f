#pragma once
// The chart as a file or an image: laid out again at the size asked for, painted as the widget
// paints it.
#include <QImage>
#include <QSize>
#include <QString>

#include "chart/chartpainter.h"
#include "platform/errors.h"

class TChartModel;

// A chart file that could not be written; the message names the file.
struct EChartExportError : EError {
    using EError::EError;
};

// The chart drawn at Size pixels.
QImage chartImage(const TChartModel& model, const TChartColors& colors, const QSize& size);

// Writes the chart at Size to FileName, the format by its suffix: "png", "svg" or "pdf" (a page of
// Size at 96 pixels to the inch). Throws EChartExportError for another suffix or a failed write.
void saveChart(const QString& fileName, const TChartModel& model, const TChartColors& colors, const QSize& size);

// The file filter of the save dialog, in the order the formats are offered.
QString chartFileFilter();
