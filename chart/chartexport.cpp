#include "chart/chartexport.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/chartmodel.h"

namespace {

// Exports use a copy laid out at their size; the lines stay shared with the window's chart.
TChartModel modelAt(const TChartModel& model, const QSize& size)
{
    TChartModel copy = model;
    copy.setSize(size);
    return copy;
}

void fail(const QString& fileName)
{
    throw EChartExportError("The chart could not be written to " + fileName.toStdString());
}

void saveSvg(const QString& fileName, const TChartModel& model, const TChartColors& colors)
{
    QSvgGenerator svg;
    svg.setFileName(fileName);
    const QSize size = model.size().toSize();
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle("Psychrometric chart");
    QPainter p;
    if (!p.begin(&svg))
        fail(fileName);
    paintChart(p, model, colors);
    p.end();
}

void savePdf(const QString& fileName, const TChartModel& model, const TChartColors& colors)
{
    constexpr int kDpi = 96;
    QPdfWriter pdf(fileName);
    pdf.setResolution(kDpi);
    const QSizeF points = model.size() * 72.0 / kDpi;
    pdf.setPageSize(QPageSize(points, QPageSize::Point, "Chart", QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle("Psychrometric chart");
    QPainter p;
    if (!p.begin(&pdf))
        fail(fileName);
    paintChart(p, model, colors);
    p.end();
}

} // namespace

QImage chartImage(const TChartModel& model, const TChartColors& colors, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    paintChart(p, modelAt(model, size), colors);
    return image;
}

void saveChart(const QString& fileName, const TChartModel& model, const TChartColors& colors, const QSize& size)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "png") {
        if (!chartImage(model, colors, size).save(fileName, "PNG"))
            fail(fileName);
    } else if (suffix == "svg") {
        saveSvg(fileName, modelAt(model, size), colors);
    } else if (suffix == "pdf") {
        savePdf(fileName, modelAt(model, size), colors);
    } else {
        throw EChartExportError("A chart is saved as PNG, SVG or PDF, not as '" + suffix.toStdString() + "'");
    }
    if (!QFileInfo(fileName).isFile())
        fail(fileName);
}

QString chartFileFilter()
{
    return "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)";
}
