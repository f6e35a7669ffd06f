#include "chart/chartexport.h"

#include <QFileInfo>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/chartmodel.h"
#include "platform/atomicfile.h"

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

// What a Qt writer produces, collected and then put in place by the program's one atomic writer:
// a temporary file beside the target, flushed to disk and renamed over it. A failure (a full
// disk, a kill half way) leaves the previous file as it was. (Qt's own QSaveFile was tried: a
// write cut short by a full disk passed its commit as success and replaced the file with a cut
// one.)
class TExportFile {
public:
    explicit TExportFile(const QString& fileName) : m_fileName(fileName) { m_buffer.open(QIODevice::WriteOnly); }
    QIODevice* device() { return &m_buffer; }
    void commit()
    {
        const QByteArray& bytes = m_buffer.data();
        std::string why;
        if (!replaceFileAtomically(m_fileName.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), why, 0666, TMissingFolder::Refuse))
            throw EChartExportError("The chart could not be written: " + why);
    }

private:
    QString m_fileName;
    QBuffer m_buffer;
};

void saveSvg(TExportFile& file, const QString& fileName, const TChartModel& model, const TChartColors& colors)
{
    QSvgGenerator svg;
    svg.setOutputDevice(file.device());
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

void savePdf(TExportFile& file, const QString& fileName, const TChartModel& model, const TChartColors& colors)
{
    constexpr int kDpi = 96;
    QPdfWriter pdf(file.device());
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
    if (suffix != "png" && suffix != "svg" && suffix != "pdf")
        throw EChartExportError("A chart is saved as PNG, SVG or PDF, not as '" + suffix.toStdString() + "'");
    TExportFile file(fileName);
    if (suffix == "png") {
        if (!chartImage(model, colors, size).save(file.device(), "PNG"))
            fail(fileName);
    } else if (suffix == "svg") {
        saveSvg(file, fileName, modelAt(model, size), colors);
    } else {
        savePdf(file, fileName, modelAt(model, size), colors);
    }
    file.commit();
}

QString chartFileFilter()
{
    return "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)";
}
