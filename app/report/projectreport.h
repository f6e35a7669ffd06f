#pragma once
// The project's report as a PDF: the chart with its points and processes on the first page, then
// a table of every point (each property in the unit the user shows it in) and every process with
// its loads.
#include <QString>
#include <vector>

#include "core/airproject.h"
#include "app/project/projectunits.h"
#include "chart/chartoverlay.h"
#include "chart/chartpainter.h"
#include "core/propertytable.h"

class TChartModel;

// One column of the points table: a field of the record in a unit.
struct TReportColumn {
    QString caption;
    double TMoistAirRecord::* field = nullptr;
    TShownUnit unit;
};

// The column of a property of the record, in unit Unit of its kind.
TReportColumn reportColumn(const TPropertyDef& property, int unit);

// The record's properties (pressure to specific heat), for a caller without the calculator's own
// choices: temperatures, humidity and enthalpy in the units of Units, the others in the unit the
// calculator's SI/IP switch gives them in Units' system (°F: inch-pound).
std::vector<TReportColumn> defaultReportColumns(const TProjectUnits& units);

// Writes the report to FileName (A4, landscape). Throws EError "Cannot write file '<name>'" when
// the file cannot be written.
void writeProjectReport(const QString& fileName, const TChartModel& chart, const TChartColors& colors,
                        const TChartOverlay& overlay, const TAirProject& project,
                        const std::vector<TReportColumn>& columns, const TProjectUnits& units);
