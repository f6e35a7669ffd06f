/*
 * Writes a project report as an A4 landscape PDF. The first page is the chart with the project's
 * overlay, laid out again at the page size. The next pages hold a points table and a processes
 * table drawn by TReportTable. The whole PDF is built in a memory buffer and only then passed to
 * replaceFileAtomically. defaultReportColumns makes one column per record property in the
 * project's units.
 */
#include "app/report/projectreport.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "app/project/processform.h"
#include "chart/chartmodel.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"

namespace {

constexpr int kDpi = 96;   // the chart lays out in screen pixels; one page pixel is one of them

// A table drawn row by row down the page, starting a new page when the next row does not fit.
class TReportTable {
public:
    // m_y is the top of the next row in page pixels, starting at top and reset to 0 on each new
    // page.
    TReportTable(QPdfWriter& writer, QPainter& p, double top) : m_writer(writer), m_p(p), m_y(top) {}

    void title(const QString& text)
    {
        QFont bold = m_p.font();
        bold.setBold(true);
        if (bold.pointSizeF() > 0)   // a font set in pixels has no point size
            bold.setPointSizeF(bold.pointSizeF() * 1.2);
        else
            bold.setPixelSize(qRound(bold.pixelSize() * 1.2));
        m_p.save();
        m_p.setFont(bold);
        // A title is one cell the width of the page and 1.8 lines high; save and restore bring the
        // normal font back for the rows that follow.
        row({text}, {width()}, 1.8);
        m_p.restore();
    }

    // Cells of one row, each in its own width; the first column left-aligned, the rest right.
    void row(const QStringList& cells, const std::vector<double>& widths, double heightInLines = 1.3, bool rule = false)
    {
        const double h = QFontMetricsF(m_p.font()).height() * heightInLines;
        // A row is never split: one that would pass the bottom starts a new page first. With
        // height 700, m_y 690 and a 20-pixel row, the row goes to the top of the next page.
        if (m_y + h > height()) {
            m_writer.newPage();
            m_y = 0;
        }
        double x = 0;
        // The loop stops at the shorter of cells and widths, so extra entries on either side are
        // ignored.
        for (int i = 0; i < cells.size() && i < static_cast<int>(widths.size()); ++i) {
            // Each cell is inset 2 pixels on both sides, so neighbouring texts never touch.
            const QRectF cell(x + 2, m_y, widths[static_cast<std::size_t>(i)] - 4, h);
            m_p.drawText(cell, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[i]);
            x += widths[static_cast<std::size_t>(i)];
        }
        m_y += h;
        // The rule goes under the row, across the total width of the cells drawn.
        if (rule)
            m_p.drawLine(QPointF(0, m_y), QPointF(x, m_y));
    }

    void gap() { m_y += QFontMetricsF(m_p.font()).height(); }
    double width() const { return m_writer.width(); }
    double height() const { return m_writer.height(); }

private:
    QPdfWriter& m_writer;
    QPainter& m_p;
    double m_y;
};

// Widths in proportion to Weights, filling the page's width.
std::vector<double> spread(double width, const std::vector<double>& weights)
{
    // The weights {2, 1, 1} on a width of 800 give 400, 200 and 200.
    double sum = 0;
    for (double w : weights)
        sum += w;
    std::vector<double> widths;
    for (double w : weights)
        widths.push_back(width * w / sum);
    return widths;
}

QString nameOf(const TAirProject& project, int id)
{
    // An unknown id gives an empty name.
    const TProjectPoint* p = project.point(id);
    return p ? QString::fromStdString(p->name) : QString();
}

// The program's number text, not QString::number: that writes "-0.00" for a load of -0.0001 kW.
QString numberIn(const TShownUnit& unit, double base)
{
    return std::isfinite(base) ? unit.number(base) : QStringLiteral("—");
}

void pointsTable(TReportTable& table, const TAirProject& project, const std::vector<TReportColumn>& columns)
{
    table.title(QStringLiteral("Points"));
    // The Name column has weight 2.2 against 1.0 for each value column; a second header row gives
    // each column's unit label and is ruled beneath.
    std::vector<double> weights{2.2};
    QStringList head{QStringLiteral("Name")}, units{QString()};
    for (const TReportColumn& c : columns) {
        weights.push_back(1.0);
        head << c.caption;
        units << c.unit.label;
    }
    const std::vector<double> widths = spread(table.width(), weights);
    table.row(head, widths);
    table.row(units, widths, 1.3, true);
    for (const TProjectPoint& p : project.points) {
        QStringList cells{QString::fromStdString(p.name)};
        for (const TReportColumn& c : columns)
            cells << numberIn(c.unit, p.state.*(c.field));
        table.row(cells, widths);
    }
}

void processTable(TReportTable& table, const TAirProject& project, const TProjectUnits& units)
{
    table.title(QStringLiteral("Processes"));
    const TShownUnit duty = units.dutyUnit(), water = units.waterUnit(), mass = units.massFlowUnit();
    // Ten column weights, one per header cell below; the process name and the two point names get
    // the wider columns.
    const std::vector<double> widths = spread(table.width(), {3.2, 1.6, 1.6, 1.1, 1.1, 1.1, 1.1, 1.1, 1.1, 0.7});
    table.row({QStringLiteral("Process"), QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Dry air"),
               QStringLiteral("Sensible"), QStringLiteral("Latent"), QStringLiteral("Total"), QStringLiteral("Apparatus"),
               QStringLiteral("Water"), QStringLiteral("SHR")},
              widths);
    // Sensible, Latent, Total and Apparatus all share the duty unit.
    table.row({QString(), QString(), QString(), mass.label, duty.label, duty.label, duty.label, duty.label, water.label, QString()},
              widths, 1.3, true);
    for (const TProjectProcess& process : project.processes) {
        QString from = nameOf(project, process.fromId);
        // A nonzero withId adds the second stream to the From cell: "A + B".
        if (process.withId)
            from += " + " + nameOf(project, process.withId);
        const TProcessLoads& l = process.result.loads;
        QStringList cells{processKindName(process.setup.kind), from, nameOf(project, process.resultId)};
        // A process with an error shows its message in the first number column, and no loads are
        // shown.
        if (!process.error.empty())
            cells << QString::fromStdString(process.error);
        else
            cells << numberIn(mass, l.massFlowKgs) << numberIn(duty, l.sensibleKw) << numberIn(duty, l.latentKw)
                  << numberIn(duty, l.totalKw) << numberIn(duty, l.apparatusKw) << numberIn(water, l.waterKgs)
                  << plainNumber(l.sensibleHeatRatio, 2);
        table.row(cells, widths);
        // An error-free process with an apparatus result gets an indented line with the adp dry
        // bulb in the temperature unit and the bypass factor to 3 decimals.
        if (process.result.hasApparatus && process.error.empty())
            table.row({QStringLiteral("    ADP %1, bypass factor %2")
                           .arg(units.temperatureUnit().text(process.result.apparatus.adp.db))
                           .arg(plainNumber(process.result.apparatus.bypassFactor, 3))},
                      {table.width()});
    }
    // The IP duty unit is tons, so the note defines it.
    if (units.imperial())
        table.row({QStringLiteral("One ton of refrigeration is 12,000 Btu/hr.")}, {table.width()});
}

}  // namespace

TReportColumn reportColumn(const TPropertyDef& property, int unit)
{
    return {QString::fromUtf8(property.caption), property.field, shownUnit(property.kind, unit)};
}

std::vector<TReportColumn> defaultReportColumns(const TProjectUnits& units)
{
    std::vector<TReportColumn> columns;
    for (const TPropertyDef& p : recordProperties()) {
        // Each property starts in its SI or IP unit. Any property whose kind matches dry bulb,
        // absolute humidity or enthalpy takes the calculator's chosen unit for that kind instead.
        int unit = units.imperial() ? p.ipUnit : p.siUnit;
        if (p.kind == property(TPropertyId::DryBulb).kind)
            unit = units.temperature;
        else if (p.kind == property(TPropertyId::AbsHumidity).kind)
            unit = units.humidity;
        else if (p.kind == property(TPropertyId::Enthalpy).kind)
            unit = units.enthalpy;
        columns.push_back(reportColumn(p, unit));
    }
    return columns;
}

void writeProjectReport(const QString& fileName, const TChartModel& chart, const TChartColors& colors,
                        const TChartOverlay& overlay, const TAirProject& project,
                        const std::vector<TReportColumn>& columns, const TProjectUnits& units)
{
    // Made in memory and put in place by the program's one atomic writer (a temporary beside the
    // target, flushed, renamed over it): a full disk or a kill half way leaves the previous report
    // as it was.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Vaporix project report"));
    writer.setCreator(QStringLiteral("Vaporix"));
    QPainter p;
    // If the painter cannot start, an EError naming the target is thrown before the target file is
    // touched.
    if (!p.begin(&writer))
        throw EError("Cannot write file '" + fileName.toStdString() + "'");
    TChartModel page = chart;   // shares the computed lines; only the layout is redone
    page.setSize(QSizeF(writer.width(), writer.height()));
    paintChart(p, page, colors);
    paintOverlay(p, page, overlay, colors);
    // The tables begin at the top of page two.
    writer.newPage();
    p.setPen(Qt::black);
    TReportTable table(writer, p, 0);
    pointsTable(table, project, columns);
    table.gap();
    processTable(table, project, units);
    p.end();
    std::string why;
    const QByteArray& bytes = file.data();
    // The buffer's bytes are passed as a view; any failure comes back in why and is thrown as
    // EError.
    if (!replaceFileAtomically(fileName.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), why, 0666, TMissingFolder::Refuse))
        throw EError(why);
}
