// The CSV reader and parser: records, fields, quoting, line numbers across blocks, malformed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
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
    {"CarriageReturnInsideAField", "a\rb,c\r\n", {{{"a\rb", "c"}, 1, ""}}},
    {"QuotedAmongPlainLines", "1,2\n\"x\ny\",3\n4,5\n\n\"z\",6",
     {{{"1", "2"}, 1, ""}, {{"x\ny", "3"}, 2, ""}, {{"4", "5"}, 4, ""}, {{"z", "6"}, 6, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Cli, CsvParserTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a record says of its own text: as it stands without the line end, and whether a quote in
// it means the fields are not simply that text cut at the delimiters.
TEST(CsvParserTest, GivesTheRecordsTextAndWhetherItIsQuoted)
{
    TCsvParser parser("a,b\r\n\"c\",d\nx\ry\n", 1, ',');
    TCsvRecord record;
    std::vector<std::pair<std::string, bool>> got;
    while (parser.next(record))
        got.emplace_back(record.text, record.quoted);
    const std::vector<std::pair<std::string, bool>> expected = {{"a,b", false}, {"\"c\",d", true}, {"x\ry", false}};
    EXPECT_EQ(got, expected);
}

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

// The number reader as it was before plain decimals got a shorter way: trimmed, the mark made a
// point, then std::from_chars.
bool readInGeneral(std::string_view text, char decimal, double& x)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.size() > 64)
        return false;
    std::string copy(text);
    if (decimal != '.') {
        if (copy.find('.') != std::string::npos)
            return false;
        std::replace(copy.begin(), copy.end(), decimal, '.');
    }
    const auto [ptr, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), x);
    return ec == std::errc() && ptr == copy.data() + copy.size();
}

// Numbers of every length about the limits of the short way (19 digits, 2^53, 22 decimals),
// with signs, spaces, either mark and malformed ones: the same answer and the same double as the
// general reader, bit for bit (a negative zero too).
TEST(CsvNumberTest, ReadsAsTheGeneralReaderDoes)
{
    std::vector<std::string> texts = {"9007199254740992", "9007199254740993", "900719925474099.3", "-0", "-0.000",
                                      "007.50", "1.", ".5", "-.5", "-", "+-5", "--5", "1..2", "1.2.3", "0x1p3",
                                      "1e5", "inf", "-nan", "1 2", "1234567890123456789", "12345678901234567890",
                                      "0.1234567890123456789", "0.0000000000000000000001", "1.5,", ",5", "25,5"};
    std::mt19937_64 random(4);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 3 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 21), fraction = static_cast<int>(random() % 24);
        for (int d = 0; d < whole; ++d)
            text += static_cast<char>('0' + random() % 10);
        if (fraction != 0 || random() % 4 == 0)
            text += '.';
        for (int d = 0; d < fraction; ++d)
            text += static_cast<char>('0' + random() % 10);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (const char decimal : {'.', ','}) {
            std::string marked = text;
            if (decimal == ',')
                std::replace(marked.begin(), marked.end(), '.', ',');
            for (const std::string& form : {marked, " +" + marked + "\t"}) {
                double got = 0, expected = 0;
                const bool ok = readInGeneral(form, decimal, expected);
                ASSERT_EQ(parseCsvNumber(form, decimal, got), ok) << form << " with " << decimal;
                if (ok && !std::isnan(expected)) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << form;
                }
            }
        }
    }
}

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

// A zero has no minus sign, whether it is -0.0 itself or a negative that rounds to zero at the
// decimals asked for; a negative that rounds to a digit keeps it. Through the inline writer and
// the general one, with either mark.
struct SignedZeroCase {
    const char* name;
    double x;
    char decimal, delimiter;
    int decimals;
    const char* written;
};
class CsvNumberZeroTest : public testing::TestWithParam<SignedZeroCase> {};

TEST_P(CsvNumberZeroTest, WritesNoMinusSignOnAZero)
{
    const SignedZeroCase& c = GetParam();
    std::string out;
    appendCsvNumber(out, c.x, c.decimal, c.delimiter, c.decimals);
    EXPECT_EQ(out, c.written);
}

const SignedZeroCase kSignedZeroCases[] = {
    {"NegativeZeroShortest", -0.0, '.', ',', -1, "0"},
    {"NegativeZeroShortestComma", -0.0, ',', ';', -1, "0"},
    {"NegativeZeroFixed", -0.0, '.', ',', 2, "0.00"},
    {"NegativeZeroNoDecimals", -0.0, '.', ',', 0, "0"},
    {"RoundsToZero", -0.0001, '.', ',', 2, "0.00"},
    {"RoundsToZeroComma", -0.004, ',', ';', 2, "0,00"},
    {"RoundsToZeroQuoted", -0.0001, ',', ',', 2, "\"0,00\""},
    {"RoundsToZeroNoDecimals", -0.4, '.', ',', 0, "0"},
    {"TinyRoundsToZero", -1e-300, '.', ',', 17, "0.00000000000000000"},
    {"RoundsToADigit", -0.006, '.', ',', 2, "-0.01"},
    {"RoundsToOne", -0.6, '.', ',', 0, "-1"},
    {"SmallNegativeShortest", -0.0001, '.', ',', -1, "-1e-04"},
    {"NegativeShortest", -1.5, ',', ';', -1, "-1,5"},
    {"NegativeFixed", -20.25, '.', ',', 1, "-20.2"},
};
INSTANTIATE_TEST_SUITE_P(Cli, CsvNumberZeroTest, testing::ValuesIn(kSignedZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
