// The CSV reader and parser: records, fields, quoting, line numbers across blocks, malformed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/csvfield.h"
#include "cli/csvparser.h"
#include "cli/csvreader.h"

namespace {

struct TParsed {
    std::vector<std::string> fields;
    std::uint64_t line;
    std::string error;
};

// Every record of Text read through a reader with blocks of BlockBytes (small, to cut records
// across reads).
std::vector<TParsed> parseAll(const std::string& text, std::size_t blockBytes, char delimiter = ',')
{
    std::size_t at = 0;
    TCsvReader reader([&](char* data, std::size_t size) {
        const std::size_t n = std::min<std::size_t>({size, text.size() - at, 3});   // short reads too
        std::copy_n(text.data() + at, n, data);
        at += n;
        return n;
    }, blockBytes);
    std::vector<TParsed> out;
    TCsvBlock block;
    while (reader.next(block)) {
        TCsvParser parser(block.bytes, block.firstLine, delimiter);
        TCsvRecord record;
        while (parser.next(record))
            out.push_back({std::vector<std::string>(record.fields.begin(), record.fields.end()), record.line,
                           record.error ? record.error : ""});
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<TParsed> expected;
};

class CsvParserTest : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParserTest, SplitsRecordsAndFields)
{
    const ParseCase& c = GetParam();
    for (const std::size_t blockBytes : {16u, 1u << 20}) {
        const std::vector<TParsed> got = parseAll(c.text, blockBytes);
        ASSERT_EQ(got.size(), c.expected.size()) << "block " << blockBytes;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].fields, c.expected[i].fields) << "record " << i << ", block " << blockBytes;
            EXPECT_EQ(got[i].line, c.expected[i].line) << "record " << i;
            EXPECT_EQ(got[i].error, c.expected[i].error) << "record " << i;
        }
    }
}

const ParseCase kParseCases[] = {
    {"Plain", "a,b\n1,2\n", {{{"a", "b"}, 1, ""}, {{"1", "2"}, 2, ""}}},
    {"NoFinalLineBreak", "a,b\n1,2", {{{"a", "b"}, 1, ""}, {{"1", "2"}, 2, ""}}},
    {"CrLf", "a,b\r\n1,2\r\n", {{{"a", "b"}, 1, ""}, {{"1", "2"}, 2, ""}}},
    {"ByteOrderMark", "\xEF\xBB\xBF" "a,b\n", {{{"a", "b"}, 1, ""}}},
    {"EmptyFieldsAndTrailingDelimiter", ",x,\n", {{{"", "x", ""}, 1, ""}}},
    {"EmptyLinesSkippedLinesCounted", "a\n\n\r\nb\n", {{{"a"}, 1, ""}, {{"b"}, 4, ""}}},
    {"QuotedDelimiterQuoteAndLineBreak", "\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\"\nnext\n",
     {{{"x,y", "say \"hi\"", "two\nlines"}, 1, ""}, {{"next"}, 3, ""}}},
    {"QuotedEmpty", "\"\",a\n", {{{"", "a"}, 1, ""}}},
    {"QuoteNeverClosed", "a\n\"open,b\nc\n", {{{"a"}, 1, ""}, {{}, 2, "a quote never closed"}}},
    {"TextAfterClosingQuote", "\"a\"b,c\nd\n", {{{}, 1, "text after a closing quote"}, {{"d"}, 2, ""}}},
    {"QuoteInsideUnquotedField", "ab\"\"c,d\ne\n", {{{}, 1, "a quote inside an unquoted field"}, {{"e"}, 2, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Cli, CsvParserTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt)
{
    std::string out;
    for (const char* text : {"plain", "a,b", "say \"hi\"", "two\nlines", "semi;colon"}) {
        appendCsvField(out, text, ',');
        out.push_back('|');
    }
    EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\nlines\"|semi;colon|");
}

struct NumberCase {
    const char* name;
    const char* text;
    char decimal;
    bool ok;
    double value;
};

class CsvNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumberTest, ReadsOneNumberOnly)
{
    const NumberCase& c = GetParam();
    double x = 0;
    EXPECT_EQ(parseCsvNumber(c.text, c.decimal, x), c.ok);
    if (c.ok) {
        EXPECT_EQ(x, c.value);
    }
}

const NumberCase kNumberCases[] = {
    {"Point", "25.5", '.', true, 25.5},
    {"SpacesAndPlus", " +25.5\t", '.', true, 25.5},
    {"Exponent", "-1.5e-3", '.', true, -1.5e-3},
    {"Comma", "25,5", ',', true, 25.5},
    {"PointInCommaFile", "1.234,5", ',', false, 0},
    {"CommaInPointFile", "25,5", '.', false, 0},
    {"Text", "abc", '.', false, 0},
    {"TrailingText", "25x", '.', false, 0},
    {"Empty", "", '.', false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cli, CsvNumberTest, testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvNumberTest, WritesTheShortestExactFormWithEitherMark)
{
    std::string out;
    appendCsvNumber(out, 0.1 + 0.2, '.', ',');
    out.push_back('|');
    appendCsvNumber(out, 25.5, ',', ';');
    out.push_back('|');
    appendCsvNumber(out, 25.5, ',', ',');
    out.push_back('|');
    appendCsvNumber(out, 2.0 / 3.0, '.', ',', 3);
    EXPECT_EQ(out, "0.30000000000000004|25,5|\"25,5\"|0.667");
}

}  // namespace
