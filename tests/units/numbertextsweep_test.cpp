// Random typed text through the clean-up and the pair reader: each must give a text or the
// reading error, never a crash or a read past the end (the sanitizer pass watches for those).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "units/numbertext.h"

namespace {

// Pieces that reach the interesting branches: signs, points, many "E", "/" runs, exponents
// around and far beyond 300, blanks, bytes of UTF-8 and of other code pages, and a NUL.
constexpr std::array<std::string_view, 26> kPieces = {
    "0", "1", "5", "9", "-", "+", ".", "e", "E", "/", " ", "//", "--", "E-", "e+", "300",
    "301", "400", "99999999999", "\xC2\xB0", "\xC2\xB5", "\xFF", "x", "\t", std::string_view("\0", 1),
    "1E-400",
};

std::string randomText(std::mt19937& rng)
{
    // Mostly short texts; one in fifty long enough to stress the copies and loops.
    const std::uint32_t length = rng() % 50 == 0 ? 200 + rng() % 2000 : rng() % 16;
    std::string text;
    for (std::uint32_t i = 0; i < length; ++i)
        text += kPieces[rng() % kPieces.size()];
    return text;
}

// What the clean-up promises of a part on success: no blank, at most one "E" and one ".", a
// "-" only in front or right after the "E", and never empty.
void expectCleanPart(std::string_view part)
{
    ASSERT_FALSE(part.empty());
    EXPECT_EQ(part.find(' '), std::string_view::npos);
    EXPECT_LE(std::count(part.begin(), part.end(), 'E'), 1);
    EXPECT_EQ(part.find('e'), std::string_view::npos);
    EXPECT_LE(std::count(part.begin(), part.end(), '.'), 1);
    for (std::size_t i = 1; i < part.size(); ++i) {
        if (part[i] == '-') {
            EXPECT_EQ(part[i - 1], 'E');
        }
    }
}

TEST(NumberTextSweepTest, AnyTextGivesATextOrTheReadingError)
{
    std::mt19937 rng(20240611);   // fixed: a failure must be reproducible
    int cleaned = 0, read = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = randomText(rng);
        SCOPED_TRACE(testing::PrintToString(text));
        double a = 0, b = 0;
        try {
            splitPair(text, a, b);   // raw text as well: the reader must cope on its own
        } catch (const EConvertError&) {
        }
        std::string normalized;
        try {
            normalized = normalizeNumberText(text);
        } catch (const EConvertError&) {
            continue;
        }
        ++cleaned;
        const std::size_t slash = normalized.find('/');
        EXPECT_EQ(slash != std::string::npos, text.find('/') != std::string::npos);
        if (slash == std::string::npos) {
            expectCleanPart(normalized);
        } else {
            expectCleanPart(std::string_view(normalized).substr(0, slash));
            expectCleanPart(std::string_view(normalized).substr(slash + 1));
        }
        try {
            EXPECT_EQ(splitPair(normalized, a, b), slash != std::string::npos);
            ++read;
        } catch (const EConvertError&) {
        }
        if (HasFailure())
            return;   // one reported text is enough
    }
    // The sweep must reach the reader, not only the exponent error.
    EXPECT_GT(cleaned, 1000);
    EXPECT_GT(read, 100);
}

}   // namespace
