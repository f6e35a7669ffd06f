// The PDF report: a chart page, then the tables, in a file a reader opens; a name that cannot be
// written is an error, not an empty success.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/report/projectreport.h"
#include "chart/chartmodel.h"
#include "core/psyengine.h"
#include "tests/killwhilewriting.h"

namespace {

TAirProject summerProject()
{
    TAirProject project;
    TMoistAirRecord outdoor{}, ret{};
    callSetState(outdoor, 101.325, 35.0, 24.0, TStateMode::DbWb);
    callSetState(ret, 101.325, 24.0, 0.5, TStateMode::DbRh);
    const int o = project.addPoint("Outdoor", outdoor);
    const int r = project.addPoint("Return", ret);
    const int m = project.addProcess({TProcessKind::Mixing, 0, 0, {TAirflow::Basis::DryAirKgs, 0.3}, {TAirflow::Basis::DryAirKgs, 0.7}},
                                     o, r, "Mixed");
    project.addProcess({TProcessKind::CoilByLeaving, 13.0, 0.9, {TAirflow::Basis::VolumeM3s, 10000.0 / 3600.0}, {}}, m, 0, "Supply");
    return project;
}

int pageCount(const QByteArray& pdf)
{
    return static_cast<int>(pdf.count("/Type /Page\n")) + static_cast<int>(pdf.count("/Type /Page\r"))
         + static_cast<int>(pdf.count("/Type /Page>")) + static_cast<int>(pdf.count("/Type /Page "));
}

TEST(ProjectReportTest, WritesTheChartPageThenTheTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("summer.pdf");
    const TAirProject project = summerProject();
    TChartModel chart;
    TChartInput input;
    input.state = project.points[0].state;
    chart.setInput(input);
    for (const TProjectUnits& units : {TProjectUnits{}, TProjectUnits{1, 0, 0}}) {
        writeProjectReport(path, chart, {}, {}, project, defaultReportColumns(units), units);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_EQ(pageCount(pdf), 2);
    }
}

TEST(ProjectReportTest, AFileThatCannotBeWrittenIsAnError)
{
    TChartModel chart;
    EXPECT_THROW(writeProjectReport("/nonexistent-folder/r.pdf", chart, {}, {}, summerProject(),
                                    defaultReportColumns({}), {}),
                 EError);
}

// The report replaces the previous one only when whole: killed at any moment, or stopped by a
// full disk (the file-size limit), the previous report is still there and nothing else is left.
TEST(ProjectReportTest, AReportIsReplacedOnlyWhenWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("summer.pdf");
    const TAirProject project = summerProject();
    TChartModel chart;
    const auto write = [&] { writeProjectReport(path, chart, {}, {}, project, defaultReportColumns({}), {}); };
    const auto whole = [](const QByteArray& pdf) {
        return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF") && pageCount(pdf) == 2;
    };
    const TKillResult killed = killWhileWriting(path, write, whole, 100);
    EXPECT_EQ(killed.bad, 0);
    EXPECT_GT(killed.interrupted, 0);   // the kills did fall within writes

    const QByteArray before = fileBytes(path);
    EXPECT_THROW(withFileSizeLimit(static_cast<rlim_t>(before.size() / 2), write), EError);
    EXPECT_TRUE(fileBytes(path) == before);
    EXPECT_TRUE(leftoversOf(path).isEmpty());
}

}  // namespace
