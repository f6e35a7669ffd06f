// The batch solver from CSV text to CSV text: every pair against the engine, units, rows that
// fail keeping their places, quoting and the European dialect, threads, empty inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cli/csvfield.h"
#include "cli/csvparser.h"
#include "cli/property.h"
#include "cli/solvecsv.h"
#include "core/statemode.h"
#include "platform/errors.h"

namespace {

// What one run of solveCsv leaves behind: the text it wrote and the counts it returned.
struct TRun {
    std::string output;
    TSolveCount count;
};

// Parses the arguments as the command line would, then runs solveCsv over the string. The reader
// callback hands out at most `size` bytes per call and returns 0 once the string is used up. The
// writer callback appends every piece to `output`. blockBytes is passed through, so the tests can
// make rows straddle block boundaries. Option and header errors escape as EError.
TRun solve(const std::string& input, const std::vector<const char*>& args, std::size_t blockBytes = 1 << 20)
{
    const TSolveOptions options = parseSolveOptions(args);
    std::size_t at = 0;
    TRun run;
    run.count = solveCsv(
        options,
        [&](char* data, std::size_t size) {
            // `at` only ever grows by n, and n never exceeds what is left, so this subtraction
            // cannot wrap. At the end it gives 0, which ends the read.
            const std::size_t n = std::min(size, input.size() - at);
            std::copy_n(input.data() + at, n, data);
            at += n;
            return n;
        },
        [&](std::string_view text) { run.output += text; }, nullptr, blockBytes);
    return run;
}

// The output's records as fields.
std::vector<std::vector<std::string>> records(const std::string& csv, char delimiter = ',')
{
    // Every record comes back, header included, so row 0 of the result is the header and data rows
    // start at index 1.
    TCsvParser parser(csv, 1, delimiter);
    TCsvRecord record;
    std::vector<std::vector<std::string>> out;
    while (parser.next(record))
        out.emplace_back(record.fields.begin(), record.fields.end());
    return out;
}

// Starting from NaN means a field that fails to parse reports its text and also compares unequal
// to any expected number.
double number(const std::string& text, char decimal = '.')
{
    double x = NAN;
    EXPECT_TRUE(parseCsvNumber(text, decimal, x)) << text;
    return x;
}

// One pair of property codes and the state mode SetState needs when those two properties are the
// known ones.
struct PairCase {
    const char* a;
    const char* b;
    TStateMode mode;
};

class SolvePairTest : public testing::TestWithParam<PairCase> {};

// Each pair named on the command line, in either order, gives the engine's own numbers for that
// mode: the written numbers read back exactly.
TEST_P(SolvePairTest, GivesTheNumbersOfSetState)
{
    const PairCase& c = GetParam();
    const TPropertyDef& a = propertyByCode(c.a);
    const TPropertyDef& b = propertyByCode(c.b);
    TMoistAirRecord source{};
    // The reference air is 28 with rh 0.45 at a pressure of 95. It supplies the pair's two values,
    // whatever the pair is.
    SetState(&source, 95.0, 28.0, 0.45, static_cast<int32_t>(TStateMode::DbRh));
    TMoistAirRecord expected{};
    // Solving again from just the pair's two values, with the pair's own mode, gives the numbers
    // the batch solver must reproduce exactly.
    SetState(&expected, 95.0, source.*a.field, source.*b.field, static_cast<int32_t>(c.mode));
    ASSERT_EQ(PsyStatus(), PSY_OK);

    // The header lists b before a, so the solver has to find the pair's columns by name, not by
    // position.
    std::string input = std::string("P,") + c.b + "," + c.a + "\n";
    for (const double x : {95.0, source.*b.field, source.*a.field}) {
        appendCsvNumber(input, x, '.', ',');
        input += ',';
    }
    // Each value was followed by a comma, so the last comma becomes the row's newline.
    input.back() = '\n';
    // Both orders of the pair on the command line must find the same columns and give the same
    // numbers.
    for (const auto& order : {std::vector<const char*>{c.a, c.b}, std::vector<const char*>{c.b, c.a}}) {
        const std::string pair = std::string(order[0]) + "," + order[1];
        // With --no-input the input columns are not copied. The output starts with the twelve
        // --out columns, and the loop below assumes they follow kProperties's order.
        const TRun run = solve(input, {"--pair", pair.c_str(), "--pressure-column", "P", "--no-input", "--out",
                                       "pa,db,wb,ha,wa,rh,td,pv,ps,ro,cp,v"});
        const auto rows = records(run.output);
        ASSERT_EQ(rows.size(), 2u) << run.output;
        // The last field is the error column, and an empty one means the row solved.
        ASSERT_EQ(rows[1].back(), "") << pair;
        std::size_t column = 0;
        // Column i of the output is compared against the i-th property of kProperties, and the
        // comparison is exact.
        for (const TPropertyDef& p : kProperties)
            EXPECT_EQ(number(rows[1][column++]), expected.*p.field) << pair << " " << p.code;
    }
}

// Twenty-six pairs, each with its mode. The suite instantiates one test per pair.
const PairCase kPairCases[] = {
    {"db", "wb", TStateMode::DbWb}, {"db", "ha", TStateMode::DbHa}, {"db", "wa", TStateMode::DbWa},
    {"db", "rh", TStateMode::DbRh}, {"db", "td", TStateMode::DbTd}, {"db", "pv", TStateMode::DbPv},
    {"db", "ro", TStateMode::DbRo}, {"wb", "ha", TStateMode::WbHa}, {"wb", "wa", TStateMode::WbWa},
    {"wb", "rh", TStateMode::WbRh}, {"wb", "td", TStateMode::WbTd}, {"wb", "pv", TStateMode::WbPv},
    {"wb", "ps", TStateMode::WbPs}, {"wb", "ro", TStateMode::WbRo}, {"ha", "wa", TStateMode::HaWa},
    {"ha", "rh", TStateMode::HaRh}, {"ha", "td", TStateMode::HaTd}, {"ha", "pv", TStateMode::HaPv},
    {"ha", "ps", TStateMode::HaPs}, {"wa", "rh", TStateMode::WaRh}, {"wa", "ps", TStateMode::WaPs},
    {"rh", "td", TStateMode::RhTd}, {"rh", "pv", TStateMode::RhPv}, {"rh", "ps", TStateMode::RhPs},
    {"td", "ps", TStateMode::TdPs}, {"pv", "ps", TStateMode::PvPs},
};

// A case is named by its two codes run together, for example "dbwb".
INSTANTIATE_TEST_SUITE_P(Cli, SolvePairTest, testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.a) + info.param.b; });

TEST(SolveCsvTest, ReadsAndWritesTheUnitsNamed)
{
    // 77 °F = 25 °C; 70 gr/lb = 0.01 kg/kg; 29.5 InchHg = 99.898 kPa (1 inHg = 3.386389 kPa).
    const TRun run = solve("db,wa,P\n77,70,29.5\n", {"--pair", "db,wa", "--pressure-column", "P", "--units",
                                                     "db=°F,wa=gr/lb,pa=InchHg,rh=%", "--no-input", "--out", "pa,db,wa,rh"});
    TMoistAirRecord expected{};
    // The expected state is solved in base units: the pressure is converted by hand, and db and wa
    // are already converted (per the comment above).
    SetState(&expected, 29.5 * 3.386389, 25.0, 0.01, static_cast<int32_t>(TStateMode::DbWa));
    const auto rows = records(run.output);
    ASSERT_EQ(rows.size(), 2u);
    // Values written in the named units must convert back to the numbers that were read in. Only
    // rh is new, and it comes out as a percentage.
    EXPECT_NEAR(number(rows[1][0]), 29.5, 1e-12);
    EXPECT_NEAR(number(rows[1][1]), 77.0, 1e-12);
    EXPECT_NEAR(number(rows[1][2]), 70.0, 1e-10);
    EXPECT_NEAR(number(rows[1][3]), expected.rh * 100, 1e-10);
}

TEST(SolveCsvTest, ConstantPressureInItsUnit)
{
    // The header names the columns in capitals: they are still found by the codes of the pair.
    const TRun run = solve("DB,Rh\n25,0.5\n", {"--pair", "db,rh", "--pressure", "1", "--units", "pa=Bar", "--no-input",
                                               "--out", "pa"});
    // Only the pa column and an empty error column are written, and the constant pressure comes
    // back in Bar exactly as given.
    EXPECT_EQ(run.output, "pa,error\n1,\n");
}

TEST(SolveCsvTest, RowsThatFailKeepTheirPlacesWithTheirMessages)
{
    // The rows, in order: one good row; rows that fail on a non-number, on rh above 1, on a short
    // row, on text after a closing quote, and on a state beyond the engine's range; then a good
    // last row.
    const std::string input =
        "name,db,rh\n"
        "good,25,0.5\n"
        "nostate,25,abc\n"
        "toohigh,25,1.2\n"
        "toofew,25\n"
        "\"tail\"x,1,2\n"
        "beyondsat,-70,0.5\n"
        "last,20,0.4\n";
    // The input columns are kept, so each output row is name, db, rh, then the solved db at index
    // 3 and the error at index 4.
    const TRun run = solve(input, {"--pair", "db,rh", "--out", "db"});
    const auto rows = records(run.output);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"good", ""},
        {"nostate", "line 3: 'abc' in column rh is not a number"},
        {"toohigh", "Wet Bulb > Dry Bulb °C..."},
        {"toofew", "line 5: 2 fields where the header has 3"},
        {"", "line 6: text after a closing quote"},
        {"beyondsat", "Dry bulb too low..."},
        {"last", ""},
    };
    // There is one output row per input row plus the header, because failed rows keep their places
    // and are not dropped.
    ASSERT_EQ(rows.size(), expected.size() + 1) << run.output;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i + 1][0], expected[i].first);
        EXPECT_EQ(rows[i + 1][4], expected[i].second);
        // The solved db is empty exactly when the row carries an error message.
        EXPECT_EQ(rows[i + 1][3].empty(), !expected[i].second.empty()) << "row " << i;
    }
    EXPECT_EQ(run.count.rows, 7u);
    // Five of the seven data rows fail: every row except "good" and "last".
    EXPECT_EQ(run.count.failed, 5u);
}

// The input columns go out as they were read: a carriage return inside a field quoted, fields
// beyond the header's dropped, missing ones left empty, quotes no longer needed left off.
TEST(SolveCsvTest, CopiesTheInputColumnsOfEveryRowShape)
{
    // The rows are: a field holding a carriage return, a row with a fourth field, a row with only
    // two fields, and a quoted field that needs no quotes.
    const TRun run = solve("a,db,rh\nx\ry,25,0.5\nlong,25,0.5,extra\nshort,25\n\"q\",25,0.5\n", {"--pair", "db,rh", "--out", "db"});
    EXPECT_EQ(run.output, "a,db,rh,db,error\n"
                          "\"x\ry\",25,0.5,25,\n"
                          "long,25,0.5,,line 3: 4 fields where the header has 3\n"
                          "short,25,,,line 4: 2 fields where the header has 3\n"
                          "q,25,0.5,25,\n");
}

TEST(SolveCsvTest, ARowWithoutAStateCarriesTheEnginesReason)
{
    // Vapour pressure 200 gives no air state at the default pressure. The db field stays empty and
    // the error field carries the engine's message.
    const TRun run = solve("db,pv\n25,200\n", {"--pair", "db,pv", "--no-input", "--out", "db"});
    EXPECT_EQ(run.output, "db,error\n,No air state: the vapour pressure reaches the barometric pressure\n");
}

// The rows of the limits table (shared with the Python module's test): the calculator's rule
// refuses them with its message, and --no-limits solves them, its last column naming the message.
struct TLimitCase {
    // One row of the limits table, its fields taken in column order.
    std::string name, pa, first, value1, second, value2, message;
};

std::vector<TLimitCase> limitCases()
{
    // The build supplies the file's path through VAPORIX_LIMIT_CASES. An unreadable file gives no
    // rows, which the size check below catches.
    std::ifstream file(VAPORIX_LIMIT_CASES);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<TLimitCase> cases;
    // The header row is skipped by its first field. row.at throws on a row shorter than seven
    // fields.
    for (const auto& row : records(text))
        if (row[0] != "case")
            cases.push_back({row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6)});
    return cases;
}

TEST(SolveCsvTest, RefusesWhatTheCalculatorRefusesUnlessLimitsAreOff)
{
    const std::vector<TLimitCase> cases = limitCases();
    ASSERT_GE(cases.size(), 10u);
    for (const TLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pair = c.first + "," + c.second;
        // A two-row CSV: a header of pa and the pair's codes, then the case's three values.
        const std::string input = "pa," + pair + "\n" + c.pa + "," + c.value1 + "," + c.value2 + "\n";
        const auto judged = records(solve(input, {"--pair", pair.c_str(), "--pressure-column", "pa", "--no-input",
                                                  "--out", "db"}).output);
        ASSERT_EQ(judged.size(), 2u);
        EXPECT_EQ(judged[0], (std::vector<std::string>{"db", "error"}));
        EXPECT_EQ(judged[1][1], c.message);
        // db is written exactly when the case expects no message.
        EXPECT_EQ(judged[1][0].empty(), !c.message.empty());

        const TRun off = solve(input, {"--pair", pair.c_str(), "--pressure-column", "pa", "--no-input", "--out", "db",
                                       "--no-limits"});
        const auto solved = records(off.output);
        ASSERT_EQ(solved.size(), 2u);
        // --no-limits adds a third column after error, which holds the verdict the limits would
        // have given.
        EXPECT_EQ(solved[0], (std::vector<std::string>{"db", "error", "limits off"}));
        // Only a row without any state still fails; the others carry numbers and the verdict.
        const bool noState = c.message.starts_with("No air state");
        EXPECT_EQ(solved[1][1], noState ? c.message : "");
        EXPECT_EQ(solved[1][2], noState ? "" : c.message);
        EXPECT_EQ(solved[1][0].empty(), noState);
        // Each case runs a single row, so the failed count is 1 or 0.
        EXPECT_EQ(off.count.failed, noState ? 1u : 0u);
    }
}

TEST(SolveCsvTest, QuotingAndTheEuropeanDialectRoundTrip)
{
    // Both inputs hold the same data: a quoted field containing the delimiter, doubled quotes, and
    // a quoted newline. The European one uses semicolons and decimal commas.
    const std::string us = "\"site, room\",db,rh\n\"A \"\"north\"\"\",21.5,0.45\n\"two\nlines\",-3.25,0.8\n";
    const std::string eu = "\"site, room\";db;rh\n\"A \"\"north\"\"\";21,5;0,45\n\"two\nlines\";-3,25;0,8\n";
    const TRun a = solve(us, {"--pair", "db,rh"});
    const TRun b = solve(eu, {"--pair", "db,rh", "--delimiter", ";", "--decimal", ","});
    const auto ra = records(a.output);
    const auto rb = records(b.output, ';');
    ASSERT_EQ(ra.size(), 3u);
    ASSERT_EQ(rb.size(), 3u);
    EXPECT_EQ(ra[1][0], "A \"north\"");
    EXPECT_EQ(ra[2][0], "two\nlines");
    // The header, the text column and the error column must match as text. The numbers can only be
    // compared as values, since their decimal marks differ.
    for (std::size_t r = 0; r < 3; ++r) {
        ASSERT_EQ(ra[r].size(), rb[r].size());
        for (std::size_t c = 0; c < ra[r].size(); ++c)
            if (r == 0 || c == 0 || c + 1 == ra[r].size())
                EXPECT_EQ(ra[r][c], rb[r][c]);
            else
                EXPECT_EQ(number(ra[r][c]), number(rb[r][c], ',')) << r << "," << c;
    }
    // The output reads back as the same input columns: its first three fields are the input's.
    const TRun again = solve(a.output, {"--pair", "db,rh", "--out", "db"});
    const auto rc = records(again.output);
    for (std::size_t r = 1; r < 3; ++r)
        EXPECT_EQ(std::vector<std::string>(rc[r].begin(), rc[r].begin() + 3),
                  std::vector<std::string>(ra[r].begin(), ra[r].begin() + 3));
}

// The rows hold 5000 states, with db cycling from -70 to 109 and rh stepping from 0 to 1.1, so
// some rows fail. An unparsable row is inserted after i = 0, 997, …, 4985: six in all.
TEST(SolveCsvTest, OneTwoAndManyThreadsWriteTheSameBytes)
{
    std::string input = "db,rh\n";
    for (int i = 0; i < 5000; ++i) {
        input += std::to_string(-70 + i % 180) + "," + std::to_string((i % 23) / 20.0) + "\n";
        if (i % 997 == 0)
            input += "bad row\n";
    }
    // A 4096-byte block makes the reads split the input into many blocks, so row order has to
    // survive block and thread boundaries.
    const std::string one = solve(input, {"--pair", "db,rh", "--threads", "1"}, 4096).output;
    EXPECT_EQ(solve(input, {"--pair", "db,rh", "--threads", "2"}, 4096).output, one);
    EXPECT_EQ(solve(input, {"--pair", "db,rh", "--threads", "7"}, 4096).output, one);
    // A block larger than the whole input puts all the rows in a single block.
    EXPECT_EQ(solve(input, {"--pair", "db,rh", "--threads", "3"}, 1 << 20).output, one);
}

TEST(SolveCsvTest, EmptyAndHeaderOnlyInputs)
{
    // Empty input writes nothing, not even a header.
    EXPECT_EQ(solve("", {"--pair", "db,rh"}).output, "");
    // A leading UTF-8 byte-order mark and a CRLF line ending must not reach the header: it is
    // copied as db,rh, followed by the --out and error columns.
    EXPECT_EQ(solve("\xEF\xBB\xBF" "db,rh\r\n", {"--pair", "db,rh", "--out", "wb"}).output, "db,rh,wb,error\n");
    EXPECT_EQ(solve("db,rh\n", {"--pair", "db,rh"}).count.rows, 0u);
}

// A case name, the options to pass, and the header line to feed. The header lets a case lack a
// column or be malformed itself.
struct OptionErrorCase {
    const char* name;
    std::vector<const char*> args;
    const char* header;
};

class SolveOptionErrorTest : public testing::TestWithParam<OptionErrorCase> {};

TEST_P(SolveOptionErrorTest, StopsBeforeAnyRow)
{
    const OptionErrorCase& c = GetParam();
    // A well-formed data row follows the header. The case fails if the options or header do not
    // raise EError.
    EXPECT_THROW(solve(std::string(c.header) + "\n25,0.5\n", c.args), EError);
}

// Each case differs from a working run in a single respect: the options or the header.
const OptionErrorCase kOptionErrorCases[] = {
    {"NoPair", {}, "db,rh"},
    {"UnknownProperty", {"--pair", "db,xx"}, "db,rh"},
    {"PairFixingNoState", {"--pair", "db,cp"}, "db,cp"},
    {"SameProperty", {"--pair", "db,db"}, "db,rh"},
    {"UnknownUnit", {"--pair", "db,rh", "--units", "db=furlong"}, "db,rh"},
    {"MissingColumn", {"--pair", "db,rh", "--columns", "T,RH"}, "db,rh"},
    {"PressureTwice", {"--pair", "db,rh", "--pressure", "100", "--pressure-column", "P"}, "db,rh"},
    {"UnknownOption", {"--pair", "db,rh", "--fast"}, "db,rh"},
    {"BadThreads", {"--pair", "db,rh", "--threads", "0"}, "db,rh"},
    {"MalformedHeader", {"--pair", "db,rh"}, "\"db\"x,rh"},
};

// Cases are named by their name field.
INSTANTIATE_TEST_SUITE_P(Cli, SolveOptionErrorTest, testing::ValuesIn(kOptionErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The properties on offer are the property table's, in its units: the help lists its codes and
// base units, the default output writes every property but the pressure, and --units takes the
// labels of the calculator's inch-pound set, converting as the catalogue says.
TEST(SolvePropertiesTest, HelpListsTheTablesCodesAndBaseUnits)
{
    const std::string help = solveUsage();
    std::string codes;
    for (const TPropertyDef& p : kProperties)
        codes += std::string(codes.empty() ? "" : " ") + p.code;
    // The codes are joined by single spaces in kProperties's order, after "Properties: " and
    // before ". ".
    EXPECT_NE(help.find("\nProperties: " + codes + ". "), std::string::npos) << help;

    // The --units line's default list: each base unit once, and nothing else.
    const std::string opening = "(default: ";
    // The default list is the first "(default: " after "--units" and runs up to the next ')'. It
    // is read as one CSV record.
    const std::size_t from = help.find(opening, help.find("--units")) + opening.size();
    const auto list = records(help.substr(from, help.find(')', from) - from));
    ASSERT_EQ(list.size(), 1u) << help;
    std::set<std::string> listed;
    for (const std::string& label : list[0])
        listed.insert(label.substr(label.starts_with(' ') ? 1 : 0));
    std::set<std::string> bases;
    for (const TPropertyDef& p : kProperties)
        bases.insert(propertyUnit(p, 0).label);
    EXPECT_EQ(listed, bases);
}

TEST(SolvePropertiesTest, DefaultOutputAndInchPoundUnits)
{
    const std::string input = "db,rh\n28,0.45\n";
    // Without --out the output must list every property except pressure, in table order, followed
    // by error.
    const auto si = records(solve(input, {"--pair", "db,rh", "--no-input"}).output);
    ASSERT_EQ(si.size(), 2u);
    std::vector<std::string> expected;
    for (const TPropertyDef& p : kProperties)
        if (p.id != TPropertyId::Pressure)
            expected.emplace_back(p.code);
    expected.emplace_back("error");
    EXPECT_EQ(si[0], expected);

    // The inputs (and the default pressure, read in the unit of pa) stay in the base units.
    const auto keepsBase = [](const TPropertyDef& p) {
        // These keep their base units: the pressure, because the default is read in pa's unit, and
        // the two inputs db and rh.
        return p.id == TPropertyId::Pressure || p.id == TPropertyId::DryBulb || p.id == TPropertyId::RelHumidity;
    };
    std::string units;
    for (const TPropertyDef& p : kProperties)
        if (!keepsBase(p))
            units += std::string(units.empty() ? "" : ",") + p.code + "=" + propertyUnit(p, p.ipUnit).label;
    const auto ip = records(solve(input, {"--pair", "db,rh", "--no-input", "--units", units.c_str()}).output);
    ASSERT_EQ(ip.size(), 2u);
    ASSERT_EQ(ip[1].back(), "") << units;
    // The loop stops before the last expected column, which is error and holds no number.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        const TPropertyDef& p = propertyByCode(expected[i]);
        const TUnitDef& unit = propertyUnit(p, keepsBase(p) ? 0 : p.ipUnit);
        const double inSi = number(si[1][i]);
        // A base value x shows in a unit as x·factor + offset. For example, factor 1.8 and offset
        // 32 turn 25 into 77. The relative tolerance, plus a tiny absolute one, covers values near
        // zero.
        EXPECT_NEAR(number(ip[1][i]), inSi * unit.factor + unit.offset, 1e-9 * std::fabs(inSi * unit.factor) + 1e-12)
            << p.code << " in " << unit.label;
    }
}

}  // namespace
