// Every list of the state's properties the windows' documents write, against the property table:
// the XML export, the report's columns in SI and inch-pound, the unit systems, the project file and
// the help page's table of rows list the same properties, in the same order and units.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/project/projectfile.h"
#include "app/report/projectreport.h"
#include "app/calculator/statexml.h"
#include "core/unitsystem.h"
#include "core/psyengine.h"
#include "tests/app/windowfixture.h"

namespace {

// Collects each definition's code in the span's order. Whole lists then compare with one
// EXPECT_EQ, so a missing, extra or reordered property fails as well as a differing code.
std::vector<std::string> codesOf(std::span<const TPropertyDef> properties)
{
    std::vector<std::string> codes;
    for (const TPropertyDef& p : properties)
        codes.emplace_back(p.code);
    return codes;
}

// Same walk as codesOf, for the captions. The help-page test adds its leading Name row in front of
// this list.
std::vector<std::string> captionsOf(std::span<const TPropertyDef> properties)
{
    std::vector<std::string> captions;
    for (const TPropertyDef& p : properties)
        captions.emplace_back(p.caption);
    return captions;
}

TEST(PropertyListsTest, XmlItemsAreTheRecordProperties)
{
    // One row per record property. Each row gets the label of the property's SI unit and its own
    // index as text, so the units attribute of each exported item can be checked against the row
    // that produced it.
    std::array<TStateXmlRow, kRecordPropertyCount> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {propertyUnit(recordProperties()[i], recordProperties()[i].siUnit).label, std::to_string(i)};
    // Only start elements named item are collected, so the enclosing vaporix and properties
    // elements add nothing to the lists.
    QXmlStreamReader reader(QByteArray::fromStdString(stateXml("Moist Air", rows)));
    std::vector<std::string> codes, captions, units;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"item") {
            codes.push_back(reader.attributes().value("code").toString().toStdString());
            captions.push_back(reader.attributes().value("caption").toString().toStdString());
            units.push_back(reader.attributes().value("units").toString().toStdString());
        }
    // A parse error would leave the lists short. Asserting here shows the parser's message instead
    // of a list mismatch.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(codes, codesOf(recordProperties()));
    EXPECT_EQ(captions, captionsOf(recordProperties()));
    // Units are compared by index, so the counts must match first or the loop below would read
    // past the end of units.
    ASSERT_EQ(units.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(units[i], rows[i].units);
}

// The report of a project without the calculator's choices shows each property in the unit the
// SI/IP switch would give its row: °F, gr/lb and Btu/lb (0 °F) make a project inch-pound.
TEST(PropertyListsTest, ReportColumnsAreInTheUnitSystemsUnits)
{
    using S = TUnitSystem::TSystem;
    // Each unit system is paired with the project units expected to give its default columns:
    // default-constructed units for SI and {1, 2, 2} for inch-pound.
    const std::pair<S, TProjectUnits> systems[] = {{S::SI, TProjectUnits{}}, {S::IP, TProjectUnits{1, 2, 2}}};
    for (const auto& [system, units] : systems) {
        const std::vector<TReportColumn> columns = defaultReportColumns(units);
        // There is one column per record property, in the record's order. Column i is therefore
        // checked against property i and against entry i of the system's default unit table.
        ASSERT_EQ(columns.size(), recordProperties().size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const TPropertyDef& p = recordProperties()[i];
            // The defaults table holds unit indexes. propertyUnit turns an index into the unit
            // definition whose label and factor the column must carry.
            const TUnitDef& unit = propertyUnit(p, static_cast<TUnitIndex>(TUnitSystem::defaults(system)[i]));
            EXPECT_EQ(columns[i].caption.toStdString(), p.caption);
            EXPECT_EQ(columns[i].field, p.field) << p.code;
            EXPECT_EQ(columns[i].unit.label.toStdString(), unit.label) << p.code;
            EXPECT_EQ(columns[i].unit.factor, unit.factor) << p.code;
        }
    }
}

TEST(PropertyListsTest, UnitSystemsHaveAUnitOfItsKindForEveryRow)
{
    for (const auto system : {TUnitSystem::TSystem::SI, TUnitSystem::TSystem::IP}) {
        const TUnitSystem::TUnits& units = TUnitSystem::defaults(system);
        // Each system's default table needs exactly one entry per property. propertyUnit is
        // expected to throw when an index is not a unit of that property's kind.
        ASSERT_EQ(units.size(), kProperties.size());
        for (std::size_t i = 0; i < units.size(); ++i)
            EXPECT_NO_THROW(propertyUnit(kProperties[i], static_cast<TUnitIndex>(units[i]))) << kProperties[i].code;
    }
}

TEST(PropertyListsTest, ProjectFileNamesTheStatesFieldsByTheirCodes)
{
    TAirProject project;
    TMoistAirRecord state{};
    callSetState(state, 101.325, 25.0, 0.5, TStateMode::DbRh);
    project.addPoint("Room", state);
    // Only the first point's state object is checked. Its keys must be exactly the property codes
    // plus the three extra record fields, with no missing or extra key.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(encodeProject(project)));
    const QJsonObject written = doc.object().value("points").toArray().at(0).toObject().value("state").toObject();
    std::set<std::string> keys;
    for (const QString& key : written.keys())
        keys.insert(key.toStdString());
    std::set<std::string> expected{"ws", "f", "wick"};   // the record's further fields beside v
    for (const TPropertyDef& p : kProperties)
        expected.insert(p.code);
    EXPECT_EQ(keys, expected);
    // Compared exactly: the number read back from the JSON text must equal the double held in the
    // record field that the property's member pointer names.
    for (const TPropertyDef& p : kProperties)
        EXPECT_EQ(written.value(p.code).toDouble(), state.*p.field) << p.code;
}

TEST(PropertyListsTest, HelpPageDescribesEveryRowInOrder)
{
    // VAPORIX_HELP_PAGE is a macro holding the page's path. It is streamed on failure so that an
    // unopenable page names itself.
    QFile page(VAPORIX_HELP_PAGE);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << VAPORIX_HELP_PAGE;
    const QString html = QString::fromUtf8(page.readAll());
    // Keeps only the text after the heading "The table" and before the next closing table tag, so
    // rows of any other table on the page are not counted.
    const QString table = html.section("<h2>The table</h2>", 1).section("</table>", 0, 0);
    std::vector<std::string> rows;
    // Captures the first cell's text of each row that begins with <tr><td>. A row whose first cell
    // holds markup, or a header row of th cells, does not match.
    static const QRegularExpression row("<tr><td>([^<]*)</td>");
    for (auto it = row.globalMatch(table); it.hasNext();)
        rows.push_back(it.next().captured(1).toStdString());
    std::vector<std::string> expected{"Name"};
    for (const std::string& caption : captionsOf(kProperties))
        expected.push_back(caption);
    EXPECT_EQ(rows, expected);
}

// The calculator's own rows: caption and unit of each row as the table gives them, in SI at first
// and in inch-pound after Ctrl+U.
class CalculatorRowsTest : public WindowFixture {};

TEST_F(CalculatorRowsTest, RowsAreThePropertiesInBothUnitSystems)
{
    // The member pointer selects which unit, siUnit or ipUnit, each row should show. Property i
    // sits in grid row i + 2, with the caption in column 0 and the unit label in column 2.
    const auto expectRows = [this](TUnitIndex TPropertyDef::*unit) {
        for (std::size_t i = 0; i < kProperties.size(); ++i) {
            const int row = static_cast<int>(i) + 2;
            EXPECT_EQ(cell(0, row), kProperties[i].caption);
            EXPECT_EQ(cell(2, row), propertyUnit(kProperties[i], kProperties[i].*unit).label) << kProperties[i].code;
        }
    };
    expectRows(&TPropertyDef::siUnit);
    // Ctrl+U sent to the window switches the table to inch-pound, which the second pass then
    // checks for every row.
    QTest::keyClick(box.get(), Qt::Key_U, Qt::ControlModifier);
    expectRows(&TPropertyDef::ipUnit);
}

}  // namespace

