// The entry grid's row model: definition strings into descriptors and cells, units, values in the
// base unit and the failure messages. Expected texts worked by hand from the unit tables
// (°F = 1.8 °C + 32, K = °C + 273.15) and the formats the rows declare.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "entry/delimnumfield.h"
#include "entry/entrygrid.h"
#include "entry/enumfield.h"
#include "entry/numfield.h"
#include "entry/rowrules.h"
#include "platform/messagebox.h"
#include "platform/tstrings.h"
#include "tests/entry/entrytest.h"

namespace {

// A case prints as its name: readable in failures, and the same test name in every run.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// The constraint limits this printer to types with a name member, so gtest prints each parameter
// case by its name and not by its raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

using Texts = std::vector<std::string>;
// The quantity kind that setRowUnits gets for temperature rows. The unit cases below show its
// units at indices 0, 1 and 2 as °C, °F and K.
constexpr TQuantityKind kTemperature = 43;

// ---- cutting a definition -----------------------------------------------------------------

struct SplitCase {
    const char* name;
    const char* text;
    // The expected pieces in order. An empty list means the text cuts into no pieces at all.
    Texts pieces;
};

class SplitDefinitionTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDefinitionTest, CutsAtEveryDelimAndTrims)
{
    // The delimiter is passed in directly, so the grid's own delimiter setting plays no part here.
    EXPECT_EQ(TEntryGrid::splitDefinition(GetParam().text, ';'), GetParam().pieces);
}

// Worked example: ";;;" cuts into four empty pieces, and only the one after the last delimiter is
// dropped, which leaves three. "a;b;" drops its final empty piece the same way. Trimming takes
// blanks, tabs and CR/LF off both ends of each piece but keeps inner blanks and non-ASCII bytes.
const SplitCase kSplitCases[] = {
    {"EmptyGivesNoPieces", "", {}},
    {"TrailingDelimGivesNoEmptyLastPiece", "a;b;", {"a", "b"}},
    {"TwoDelimsGiveAnEmptyPiece", "a;;b", {"a", "", "b"}},
    {"AllDelimiters", ";;;", {"", "", ""}},
    {"BlanksAndControlsTrimmed", " Pressure \t; %0.3f;\r\n kPa ", {"Pressure", "%0.3f", "kPa"}},
    {"InnerBlanksStay", "Dry bulb;%0.1f", {"Dry bulb", "%0.1f"}},
    {"NonAsciiKept", "Temp;%0.1f;°C", {"Temp", "%0.1f", "°C"}},
};

// Each case's name becomes its test name. gtest accepts only letters, digits and underscores
// there, and every case name here keeps to that.
INSTANTIATE_TEST_SUITE_P(Entry, SplitDefinitionTest, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- building rows -----------------------------------------------------------------------

enum class Kind { Text, Number, Pair, Choice };

// One definition line and everything the grid is expected to make of it. A failing row still
// declares the style its marker chose.
struct RowCase {
    const char* name;
    const char* line;
    Kind kind;
    TFieldStyle style;
    const char* format;    // the descriptor's format
    double lo, hi, step;   // numeric rows only
    Texts choices;         // choice rows only
    Texts cells;           // columns 0 to 2 after building
    const char* message;   // the error box, or "" for none
};

// The descriptor a case declares: its class, style, format, bounds and choices.
void expectDescriptor(const TField* f, const RowCase& c)
{
    // An ASSERT in a void helper returns only from the helper. For a null descriptor, the caller's
    // later checks still run.
    ASSERT_NE(f, nullptr);
    switch (c.kind) {
    case Kind::Text:
        // A text row must be neither a numeric nor a choice descriptor.
        EXPECT_EQ(dynamic_cast<const TNumField*>(f), nullptr);
        EXPECT_EQ(dynamic_cast<const TEnumField*>(f), nullptr);
        break;
    case Kind::Number: EXPECT_NE(dynamic_cast<const TNumField*>(f), nullptr); break;
    // For a pair row only the class is checked here. Its bounds are compared below only if the
    // descriptor is also a TNumField.
    case Kind::Pair: EXPECT_NE(dynamic_cast<const TDelimNumField*>(f), nullptr); break;
    case Kind::Choice:
        // The assertion comes first so that a failed cast is never dereferenced on the next line.
        ASSERT_NE(dynamic_cast<const TEnumField*>(f), nullptr);
        EXPECT_EQ(dynamic_cast<const TEnumField*>(f)->choices, c.choices);
        break;
    }
    EXPECT_EQ(f->style, c.style);
    EXPECT_EQ(f->valueFormat, c.format);
    // Bounds are compared only for numeric descriptors. The zeros that text and choice cases carry
    // there are never checked.
    if (const auto* n = dynamic_cast<const TNumField*>(f)) {
        EXPECT_EQ(n->lo, c.lo);
        EXPECT_EQ(n->hi, c.hi);
        EXPECT_EQ(n->step, c.step);
    }
}

class BuildRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(BuildRowTest, GivesDescriptorAndCells)
{
    const RowCase& c = GetParam();
    TMessageRecorder messages;
    TEntryGrid grid;
    // The header line comes first, so the case's line becomes row 1. Each line gets one row and
    // one descriptor, the header included.
    grid.setLines({"Property;Value;Units", c.line});
    ASSERT_EQ(grid.rowCount(), 2);
    ASSERT_EQ(grid.fields().size(), 2u);
    expectDescriptor(grid.field(1), c);
    // cells takes the column first and the row second.
    EXPECT_EQ((Texts{grid.cells(0, 1), grid.cells(1, 1), grid.cells(2, 1)}), c.cells);
    // An empty message means no box may appear. Otherwise exactly one error box with that text
    // must appear.
    if (*c.message == '\0') {
        EXPECT_TRUE(messages.shown.empty());
    } else {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, TMessageKind::Error);
        EXPECT_EQ(messages.shown[0].text, c.message);
    }
    // The header row gets its own text descriptor and its pieces as they stand.
    EXPECT_EQ(grid.fields()[0]->valueFormat, "%S");
    EXPECT_EQ((Texts{grid.cells(0, 0), grid.cells(1, 0), grid.cells(2, 0)}), (Texts{"Property", "Value", "Units"}));
}

// Worked example: "Pressure;%0.3f; kPa;;60;130" gives name, format, trimmed unit, an empty marker
// (fsNone), lo 60 and hi 130. With no seventh piece, the step is 1. In the failing rows the value
// cell keeps the zero formatted by the declared format, while the descriptor falls back to text
// with "%S". LetterBound and InfinityStep still keep the fsSpin their marker chose.
const RowCase kRowCases[] = {
    {"PressureUnitBlankTrimmed", "Pressure;%0.3f; kPa;;60;130", Kind::Number, fsNone, "%0.3f", 60, 130, 1, {},
     {"Pressure", "0.000", "kPa"}, ""},
    {"SpinWithHalfStep", "Speed;%0.1f;m/s;Spin;-10;10;0.5", Kind::Number, fsSpin, "%0.1f", -10, 10, 0.5, {},
     {"Speed", "0.0", "m/s"}, ""},
    {"MarkersIgnoreCase", "Load;%0.2f;kW;pe;0;5", Kind::Number, fsPropEdit, "%0.2f", 0, 5, 1, {},
     {"Load", "0.00", "kW"}, ""},
    {"UnknownMarkerIsNone", "Load;%0.2f;kW;Dial;0;5", Kind::Number, fsNone, "%0.2f", 0, 5, 1, {},
     {"Load", "0.00", "kW"}, ""},
    {"IntegerRow", "Count;%d;;Spin;0;10", Kind::Number, fsSpin, "%d", 0, 10, 1, {}, {"Count", "0", ""}, ""},
    {"BoundsInScientificText", "Tiny;%0.4g;;;1E-7;1.5E20", Kind::Number, fsNone, "%0.4g", 1e-7, 1.5e20, 1, {},
     {"Tiny", "0", ""}, ""},
    {"PairRow", "Pair;%0.1f/%0.1f;;;0;100", Kind::Pair, fsNone, "%0.1f/%0.1f", 0, 100, 1, {},
     {"Pair", "0.0/0.0", ""}, ""},
    {"ChoiceRow", "Mode;enum;;Fast;Slow", Kind::Choice, fsChoice, "", 0, 0, 0, {"Fast", "Slow"},
     {"Mode", "Fast", ""}, ""},
    {"ChoiceWordIgnoresCase", "Mode;ENUM;;Fast", Kind::Choice, fsChoice, "", 0, 0, 0, {"Fast"},
     {"Mode", "Fast", ""}, ""},
    {"ChoiceWithoutChoices", "Mode;enum", Kind::Choice, fsChoice, "", 0, 0, 0, {}, {"Mode", "", ""}, ""},
    {"TextRow", "Name;%S", Kind::Text, fsNone, "%S", 0, 0, 0, {}, {"Name", "", ""}, ""},
    {"TextFormatWithSlash", "Ratio;%S/%S", Kind::Text, fsNone, "%S/%S", 0, 0, 0, {}, {"Ratio", "", ""}, ""},
    {"EmptyDefinition", "", Kind::Text, fsNone, "", 0, 0, 0, {}, {"", "", ""}, ""},
    {"AllDelimiters", ";;;;;;;;", Kind::Text, fsNone, "", 0, 0, 0, {}, {"", "", ""}, ""},
    // Bounds and steps that are not numbers: the error box, a text row, the formatted zero kept.
    {"EmptyUpperBound", "Pressure;%0.3f;kPa;;60;", Kind::Text, fsNone, "%S", 0, 0, 0, {},
     {"Pressure", "0.000", "kPa"}, "Error initialising Pressure"},
    {"NoBoundsAtAll", "Pressure;%0.3f", Kind::Text, fsNone, "%S", 0, 0, 0, {}, {"Pressure", "0.000", ""},
     "Error initialising Pressure"},
    {"LetterBound", "Flow;%0.2f;l/s;Spin;abc;10", Kind::Text, fsSpin, "%S", 0, 0, 0, {}, {"Flow", "0.00", "l/s"},
     "Error initialising Flow"},
    {"OverflowingBound", "Flow;%0.2f;l/s;;0;1e999", Kind::Text, fsNone, "%S", 0, 0, 0, {}, {"Flow", "0.00", "l/s"},
     "Error initialising Flow"},
    {"NaNBound", "Flow;%0.2f;l/s;;NaN;10", Kind::Text, fsNone, "%S", 0, 0, 0, {}, {"Flow", "0.00", "l/s"},
     "Error initialising Flow"},
    {"InfinityStep", "Flow;%0.2f;l/s;Spin;0;10;inf", Kind::Text, fsSpin, "%S", 0, 0, 0, {},
     {"Flow", "0.00", "l/s"}, "Error initialising Flow"},
};

// TEST_P tests of one fixture share every instantiation, so this table also drives
// ParsesWithoutAGrid below.
INSTANTIATE_TEST_SUITE_P(Entry, BuildRowTest, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same table for the rule alone, without a grid: the descriptor, the cells' first texts, and
// whether the grid is to report the definition.
TEST_P(BuildRowTest, ParsesWithoutAGrid)
{
    const RowCase& c = GetParam();
    // This parses one line without a grid, so no box appears. The failure shows only through the
    // failed flag.
    const TRowDefinition row = parseRowDefinition(c.line, ';');
    expectDescriptor(row.field.get(), c);
    // The assertion keeps the indexing on the next line inside the vector.
    ASSERT_GE(row.cells.size(), 3u);
    EXPECT_EQ((Texts{row.cells[0], row.cells[1], row.cells[2]}), c.cells);
    // The failed flag must be set exactly for the cases that declare a message.
    EXPECT_EQ(row.failed, *c.message != '\0');
}

// ---- the spin rule ---------------------------------------------------------------------------

struct MultipleCase {
    const char* name;
    double v, step;
    bool up;
    double next;
};

class NextMultipleTest : public testing::TestWithParam<MultipleCase> {};

TEST_P(NextMultipleTest, StepsToTheNextMultiple)
{
    const MultipleCase& c = GetParam();
    // True when cutting towards zero moves against the wanted direction. For 2.5 going up, the cut
    // to 2 goes back, so the flag is true. For -2.5 going up, the cut to -2 already goes up, so it
    // is false. Zero gives false in both directions.
    const bool cutGoesBack = c.up ? c.v > 0.0 : c.v < 0.0;
    // The tolerance absorbs representation error in results such as 0.4.
    EXPECT_NEAR(nextMultiple(c.v, c.step, c.up, cutGoesBack), c.next, 1e-12);
}

// By hand: cut towards zero to a multiple, then one step unless the cut moved the right way.
const MultipleCase kMultipleCases[] = {
    {"HalfUp", 2.5, 1, true, 3},          {"HalfDown", 2.5, 1, false, 2},
    {"NegativeHalfUp", -2.5, 1, true, -2}, {"NegativeHalfDown", -2.5, 1, false, -3},
    {"OnAMultipleUp", 3, 1, true, 4},      {"ZeroDown", 0, 1, false, -1},
    // 0.3 / 0.1 is 2.9999... in doubles: on a multiple all the same.
    {"TenthsOnAMultiple", 0.3, 0.1, true, 0.4},
};
INSTANTIATE_TEST_SUITE_P(Entry, NextMultipleTest, testing::ValuesIn(kMultipleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryGridRows, ConstructionDefaults)
{
    TEntryGrid grid;
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.fixedCols(), 0);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ((std::vector<int>{grid.colWidths(0), grid.colWidths(1), grid.colWidths(2)}),
              (std::vector<int>{90, 60, 50}));
    EXPECT_EQ(grid.defaultColWidth(), 60);
    EXPECT_EQ(grid.defaultRowHeight(), 16);
    EXPECT_EQ(grid.scrollBars(), ssNone);
    EXPECT_EQ(grid.size(), QSize(206, 72));
    EXPECT_EQ(grid.options(), (TxGridOptions{xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine,
                                             xgoRangeSelect, xgoColSizing, xgoEditing}));
    // The current column starts at the value column, not at the name column.
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.unitsColumn(), 2);
    EXPECT_EQ(grid.delim(), ';');
    EXPECT_EQ(grid.colorEditCol(), grid.color());
    EXPECT_EQ(grid.colorEditMode(), grid.color());
    EXPECT_TRUE(grid.fields().empty());
    EXPECT_EQ(grid.propEdButton(), nullptr);   // no accessories before createAccessories
    EXPECT_EQ(grid.choiceList(), nullptr);
}

TEST(EntryGridRows, EmptyLinesLeaveTwoRowsWithoutDescriptors)
{
    TEntryGrid grid;
    grid.setLines({"Property;Value;Units", "Name;%S", "Temp;%0.1f;°C;;-50;150"});
    ASSERT_EQ(grid.rowCount(), 3);
    // An empty list does not leave zero rows: two remain, and every descriptor is dropped.
    grid.setLines({});
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_TRUE(grid.fields().empty());
    // A row without a descriptor gives null here rather than throwing.
    EXPECT_EQ(grid.field(1), nullptr);
    EXPECT_TRUE(grid.getRowEnabled(1));   // a row without descriptor counts as enabled
}

TEST(EntryGridRows, OtherDelimiterAndSurplusPiecesDropped)
{
    TEntryGrid grid;
    grid.setDelim('|');
    // The header has five pieces but the grid has three columns. D and E are dropped, and column 3
    // lies past the last column, so it reads empty. The row's seventh piece, "2", sets the step.
    grid.setLines({"A|B|C|D|E", "Temp|%0.1f|°C||-50|150|2"});
    EXPECT_EQ((Texts{grid.cells(0, 0), grid.cells(1, 0), grid.cells(2, 0), grid.cells(3, 0)}),
              (Texts{"A", "B", "C", ""}));
    const auto* n = dynamic_cast<const TNumField*>(grid.field(1));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->step, 2.0);
}

// ---- units and values --------------------------------------------------------------------

class EntryGridUnits : public testing::Test {
protected:
    EntryGridUnits()
    {
        // Rows for every test of this fixture: 1 is a text row, 2 is a temperature from -50 to 150
        // °C, 3 is a pressure from 60 to 130 kPa, 4 is a choice of Fast or Slow, and 5 is a pair
        // from 0 to 100.
        grid.setLines({"Property;Value;Units", "Name;%S", "Temp;%0.1f;°C;;-50;150", "Pressure;%0.3f;kPa;;60;130",
                       "Mode;enum;;Fast;Slow", "Pair;%0.1f/%0.1f;;;0;100"});
        // Counts onDoSetData calls so each test can check that its setValue and unit calls never
        // fire it.
        grid.onDoSetData = [this](TxCustomGrid*, int, int) { ++setData; };
    }
    // A dynamic_cast to a reference throws std::bad_cast for a non-numeric descriptor, so only
    // numeric rows may be passed.
    TNumField& num(int aRow) { return dynamic_cast<TNumField&>(*grid.field(aRow)); }
    std::string value(int aRow) { return grid.cells(1, aRow); }
    std::string unit(int aRow) { return grid.cells(2, aRow); }

    TMessageRecorder messages;
    TEntryGrid grid;
    int setData = 0;   // program changes never tell the owner
};

struct UnitCase {
    const char* name;
    int unit;
    // The value cell's text after 20 °C is switched to this case's unit.
    const char* text;
    const char* label;
    const char* format;
    int unitAfter;   // an index the kind lacks falls back to unit 0
};

class TemperatureUnitTest : public EntryGridUnits, public testing::WithParamInterface<UnitCase> {};

TEST_P(TemperatureUnitTest, KeepsTheBaseValue)
{
    const UnitCase& c = GetParam();
    // The arguments are row, kind, base unit, shown unit, display mode, factor and offset. With
    // base and shown unit both 0, 20 °C displays unchanged as "20.0".
    grid.setRowUnits(2, kTemperature, 0, 0, dmFormat, 1.0, 0.0);
    grid.setValue(1, 2, 20.0);
    ASSERT_EQ(value(2), "20.0");
    grid.setRowUnit(2, c.unit);
    EXPECT_EQ(value(2), c.text);
    EXPECT_EQ(unit(2), c.label);
    EXPECT_EQ(num(2).valueFormat, c.format);
    EXPECT_EQ(grid.getRowUnit(2), c.unitAfter);
    // getValue returns the base unit whatever unit the row shows.
    EXPECT_NEAR(grid.getValue(1, 2).toDouble(), 20.0, 1e-9);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(setData, 0);
}

// Worked examples: 1.8 × 20 + 32 = 68.0 °F, and 20 + 273.15 = 293.15 K, where the Kelvin unit also
// brings its own format "%0.2f". Indices 3, 250 and -1 lie outside the kind's units 0 to 2, so
// each falls back to °C.
const UnitCase kUnitCases[] = {
    {"Celsius", 0, "20.0", "°C", "%0.1f", 0},
    {"Fahrenheit", 1, "68.0", "°F", "%0.1f", 1},
    {"Kelvin", 2, "293.15", "K", "%0.2f", 2},
    {"PastTheLastUnit", 3, "20.0", "°C", "%0.1f", 0},
    {"FarPastTheLastUnit", 250, "20.0", "°C", "%0.1f", 0},
    {"NegativeUnit", -1, "20.0", "°C", "%0.1f", 0},
};

INSTANTIATE_TEST_SUITE_P(Entry, TemperatureUnitTest, testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridUnits, SetRowUnitsShowsTheKindsUnitAndFallsBackToUnitZero)
{
    grid.setValue(1, 2, 100.0);
    // The base value 100 is set first and then shown in °F: 1.8 × 100 + 32 = 212.0.
    grid.setRowUnits(2, kTemperature, 0, 1, dmFormat, 1.0, 0.0);
    EXPECT_EQ(value(2), "212.0");
    EXPECT_EQ(unit(2), "°F");
    EXPECT_TRUE(grid.rowHasUnits(2));
    // On the pressure row, kind 5 with a stored index of 99 ends at unit 0, whose label is kPa.
    grid.setRowUnits(3, 5, 0, 99, dmFormat, 1.0, 0.0);   // a stored index the kind lacks
    EXPECT_EQ(grid.getRowUnit(3), 0);
    EXPECT_EQ(unit(3), "kPa");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(setData, 0);
}

TEST_F(EntryGridUnits, KeepFormatModeKeepsTheRowsFormat)
{
    grid.setRowUnits(3, 5, 0, 0, dmKeepFormat, 1.0, 0.0);
    grid.setValue(1, 3, 101.325);
    // dmKeepFormat keeps the row's "%0.3f", so 101.325 kPa shows as 101325 Pa in that format:
    // "101325.000".
    grid.setRowUnit(3, 1);   // Pa would show "%0.0f"
    EXPECT_EQ(num(3).valueFormat, "%0.3f");
    EXPECT_EQ(value(3), "101325.000");
}

TEST_F(EntryGridUnits, KindZeroKeepsTheCallersFactorAndClearsTheUnitCell)
{
    // With kind 0 the display value is base × factor + offset. For 10 that is 10 × 2 + 1 = 21
    // ("21.000"), and the bounds become 60 × 2 + 1 = 121 and 130 × 2 + 1 = 261.
    grid.setRowUnits(3, 0, 0, 0, dmFormat, 2.0, 1.0);
    EXPECT_EQ(unit(3), "");
    EXPECT_EQ(num(3).factor, 2.0);
    EXPECT_EQ(num(3).offset, 1.0);
    EXPECT_EQ(num(3).valueFormat, "%0.3f");   // kind 0 keeps the row's own format
    grid.setValue(1, 3, 10.0);
    EXPECT_EQ(value(3), "21.000");
    EXPECT_DOUBLE_EQ(grid.getRangeLo(3), 121.0);
    EXPECT_DOUBLE_EQ(grid.getRangeHi(3), 261.0);
    EXPECT_FALSE(grid.rowHasUnits(3));
}

TEST_F(EntryGridUnits, PairRowGetsTheUnitFormatTwice)
{
    // The pair's text is set before any units, in the row's base unit.
    grid.setValue(1, 5, "20/10");
    grid.setRowUnits(5, kTemperature, 0, 0, dmFormat, 1.0, 0.0);
    EXPECT_EQ(num(5).valueFormat, "%0.1f/%0.1f");
    EXPECT_EQ(value(5), "20.0/10.0");
    grid.setRowUnit(5, 1);
    // Both halves are converted: 20 becomes 68, and 10 becomes 1.8 × 10 + 32 = 50. getValue still
    // returns the base pair.
    EXPECT_EQ(value(5), "68.0/50.0");
    EXPECT_EQ(grid.getValue(1, 5).toString(), "20.0/10.0");
}

TEST_F(EntryGridUnits, RangesInTheDisplayUnit)
{
    grid.setRowUnits(2, kTemperature, 0, 1, dmFormat, 1.0, 0.0);
    // The bounds are converted to the shown unit: -50 °C is -58 °F, and 150 °C is 302 °F.
    EXPECT_DOUBLE_EQ(grid.getRangeLo(2), -58.0);
    EXPECT_DOUBLE_EQ(grid.getRangeHi(2), 302.0);
    // Text and choice rows give 0 without throwing and without a box.
    EXPECT_EQ(grid.getRangeLo(1), 0.0);   // a text row has no range
    EXPECT_EQ(grid.getRangeHi(4), 0.0);
    EXPECT_EQ(grid.getRowUnit(1), 0);
    EXPECT_FALSE(grid.rowHasUnits(4));
}

TEST_F(EntryGridUnits, RangeThatOverflowsShowsItsMessageAndGivesZero)
{
    // Worked example: 130 × 1.5e306 = 1.95e308 lies past the largest double (about 1.8e308), so hi
    // shows a box and returns 0. The low bound, 60 × 1.5e306 = 9e307, still fits.
    grid.setRowUnits(3, 0, 0, 0, dmFormat, 1.5e306, 0.0);   // 130 * 1.5e306 is no double, 60 * it is
    EXPECT_EQ(grid.getRangeHi(3), 0.0);
    EXPECT_DOUBLE_EQ(grid.getRangeLo(3), 9e307);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Plain);
    EXPECT_EQ(messages.shown[0].text, "Error getting range hi, row 3");
}

TEST_F(EntryGridUnits, RowWithoutDescriptorIsAListIndexError)
{
    // The fixture's rows run from 0 to 5, so -1, 6 and 100 have no descriptor. These calls throw
    // EListError instead of showing a box.
    for (int r : {-1, 6, 100}) {
        EXPECT_THROW(grid.getRangeLo(r), EListError) << r;
        EXPECT_THROW(grid.getRangeHi(r), EListError) << r;
        EXPECT_THROW(grid.getRowUnit(r), EListError) << r;
        EXPECT_THROW(grid.setRowUnit(r, 1), EListError) << r;
        EXPECT_THROW(grid.rowHasUnits(r), EListError) << r;
    }
    try {
        grid.getRowUnit(6);
    } catch (const EListError& e) {
        // The message names the index that was asked for.
        EXPECT_STREQ(e.what(), "List index out of bounds (6)");
    }
    EXPECT_TRUE(messages.shown.empty());
}

struct FailureCase {
    const char* name;
    // The calls that are expected to fail on the fixture's grid.
    void (*act)(TEntryGrid& grid);
    // The exact text of the single plain box expected.
    const char* message;
};

class RowFailureTest : public EntryGridUnits, public testing::WithParamInterface<FailureCase> {};

TEST_P(RowFailureTest, ShowsItsMessageInAPlainBox)
{
    GetParam().act(grid);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Plain);
    EXPECT_EQ(messages.shown[0].text, GetParam().message);
    EXPECT_EQ(setData, 0);
}

// Units on a text row, a choice row, a row past the end, the unknown kind 54, or base unit 7 that
// the kind lacks all give the same "Error setting units" text with the row number. The enabled
// message has no comma.
const FailureCase kFailureCases[] = {
    {"UnitsOnTextRow", [](TEntryGrid& g) { g.setRowUnits(1, kTemperature, 0, 0, dmFormat, 1, 0); },
     "Error setting units, row 1"},
    {"UnitsOnChoiceRow", [](TEntryGrid& g) { g.setRowUnits(4, kTemperature, 0, 0, dmFormat, 1, 0); },
     "Error setting units, row 4"},
    {"UnitsPastTheRows", [](TEntryGrid& g) { g.setRowUnits(17, kTemperature, 0, 0, dmFormat, 1, 0); },
     "Error setting units, row 17"},
    {"UnitsOfAKindThatDoesNotExist", [](TEntryGrid& g) { g.setRowUnits(2, 54, 0, 0, dmFormat, 1, 0); },
     "Error setting units, row 2"},
    {"BaseUnitTheKindLacks", [](TEntryGrid& g) { g.setRowUnits(2, kTemperature, 7, 0, dmFormat, 1, 0); },
     "Error setting units, row 2"},
    {"SigDigitsOnTextRow", [](TEntryGrid& g) { g.setRowSigDigits(1, 6); },
     "Error setting significant digits, row 1"},
    {"SigDigitsPastTheRows", [](TEntryGrid& g) { g.setRowSigDigits(6, 6); },
     "Error setting significant digits, row 6"},
    {"EnabledPastTheRows", [](TEntryGrid& g) { g.setRowEnabled(6, false); }, "Error setting enabled row 6"},
    {"RangeLoOverflow",
     [](TEntryGrid& g) {
         // Worked example: -50 × -1e307 = 5e308, which lies past the largest double.
         g.setRowUnits(2, 0, 0, 0, dmFormat, -1e307, 0.0);
         g.getRangeLo(2);   // -50 * -1e307 overflows; the upper bound does too, but is not asked
     },
     "Error getting range lo, row 2"},
};

INSTANTIATE_TEST_SUITE_P(Entry, RowFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridUnits, FailedUnitsLeaveTheRowAsItWas)
{
    grid.setRowUnits(2, kTemperature, 0, 1, dmFormat, 1.0, 0.0);
    grid.setValue(1, 2, 20.0);
    // The failing call asks for a different display mode too, so the checks below show that none
    // of its arguments took effect.
    grid.setRowUnits(2, 54, 0, 0, dmSignificant, 1.0, 0.0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(num(2).kind, kTemperature);
    EXPECT_EQ(grid.getRowUnit(2), 1);
    EXPECT_EQ(num(2).displayMode, dmFormat);
    // 20 °C is still shown in °F from the first call: 68.0.
    EXPECT_EQ(value(2), "68.0");
    grid.setRowUnit(2, 2);   // still works
    EXPECT_EQ(value(2), "293.15");
}

TEST_F(EntryGridUnits, SetRowUnitOnOtherRowsLeavesThemAlone)
{
    grid.setValue(1, 1, "Office");
    // setRowUnit on a text row and on a choice row changes nothing and shows no box. setRowUnits
    // reports the same rows.
    grid.setRowUnit(1, 2);
    grid.setRowUnit(4, 1);
    EXPECT_EQ(value(1), "Office");
    EXPECT_EQ(value(4), "Fast");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryGridUnits, SigDigitsAndEnabled)
{
    grid.setRowSigDigits(3, 6);
    EXPECT_EQ(num(3).sigDigits, 6);
    EXPECT_EQ(value(3), "0.000");   // not redisplayed
    grid.setRowEnabled(3, false);
    EXPECT_FALSE(grid.getRowEnabled(3));
    // A row past the end counts as enabled, like a row without a descriptor.
    EXPECT_TRUE(grid.getRowEnabled(50));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryGridUnits, NegativeUnitsColumnWritesNoLabels)
{
    // A negative column turns off the writing of unit labels.
    grid.setUnitsColumn(-1);
    grid.setRowUnits(2, kTemperature, 0, 1, dmFormat, 1.0, 0.0);
    EXPECT_EQ(unit(2), "°C");   // the definition's text stays
    // The default value 0 °C is converted (1.8 × 0 + 32 = 32.0) while the cell keeps the
    // definition's °C.
    EXPECT_EQ(value(2), "32.0");
}

TEST(EntryGridTwoColumns, NameCarriesTheUnitAfterItsComma)
{
    TEntryGrid grid;
    grid.setColCount(2);
    // With two columns there is no units column, so the label goes into the name cell.
    grid.setLines({"Property;Value", "Temp, °C;%0.1f;;;-50;150", "Heat;%0.1f;;;0;100"});
    grid.setRowUnits(1, kTemperature, 0, 1, dmFormat, 1.0, 0.0);
    grid.setRowUnits(2, kTemperature, 0, 2, dmFormat, 1.0, 0.0);
    // The text after the comma is replaced, and the blank before °C does not come back.
    EXPECT_EQ(grid.cells(0, 1), "Temp,°F");
    EXPECT_EQ(grid.cells(0, 2), "K");   // a name without comma is replaced by the label
    // Column 2 lies past the grid's two columns and reads empty.
    EXPECT_EQ(grid.cells(2, 1), "");
}

struct ValueCase {
    const char* name;
    int row;
    QVariant value;
    const char* text;
    // What getValue returns, compared as a variant of a given type: a double for numeric rows, the
    // choice index for choice rows, and a string for text rows.
    QVariant readBack;
};

class ValueTest : public EntryGridUnits, public testing::WithParamInterface<ValueCase> {};

TEST_P(ValueTest, WritesTheCellAndReadsBackInTheBaseUnit)
{
    const ValueCase& c = GetParam();
    grid.setValue(1, c.row, c.value);
    EXPECT_EQ(value(c.row), c.text);
    EXPECT_EQ(grid.getValue(1, c.row), c.readBack);
    EXPECT_EQ(setData, 0);
}

// Worked examples: "99.5" is converted and shown as "99.500". Index 1 picks Slow from Fast and
// Slow. Index 2 is past the choices, so the cell stays empty and reads back as -1. Row 9 lies past
// the fixture's rows, so nothing is written and an empty string comes back.
const ValueCase kValueCases[] = {
    {"Text", 1, QVariant(QStringLiteral("Office")), "Office", QVariant(QStringLiteral("Office"))},
    {"Number", 3, QVariant(101.325), "101.325", QVariant(101.325)},
    {"NumberFromText", 3, QVariant(QStringLiteral("99.5")), "99.500", QVariant(99.5)},
    // The empty cell then reads as 0, as typed number text does.
    {"NotANumberLeavesTheCellEmpty", 3, QVariant(QStringLiteral("abc")), "", QVariant(0.0)},
    {"Choice", 4, QVariant(1), "Slow", QVariant(1)},
    {"ChoicePastTheEnd", 4, QVariant(2), "", QVariant(-1)},
    {"NoSuchRow", 9, QVariant(5.0), "", QVariant(QStringLiteral(""))},
};

INSTANTIATE_TEST_SUITE_P(Entry, ValueTest, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridUnits, OtherColumnsHoldText)
{
    // Columns other than the value column store a number as its text and give it back as a string,
    // not a double.
    grid.setValue(0, 2, 12.5);
    EXPECT_EQ(grid.cells(0, 2), "12.5");
    EXPECT_EQ(grid.getValue(0, 2), QVariant(QStringLiteral("12.5")));
    // The units column of row 3 still holds the label from its definition.
    EXPECT_EQ(grid.getValue(2, 3), QVariant(QStringLiteral("kPa")));
}

} // namespace
