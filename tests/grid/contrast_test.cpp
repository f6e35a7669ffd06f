// Contrast ratios and the readable text colour, against figures worked out by hand from the
// guidelines' luminance formula.
#include "grid/contrast.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two opaque colours and the ratio worked by hand, compared within 0.01.
struct RatioCase {
    const char* name;
    QRgb a, b;
    double ratio;
};

class ContrastRatioTest : public testing::TestWithParam<RatioCase> {};

TEST_P(ContrastRatioTest, MatchesTheHandWorkedFigure)
{
    const RatioCase& c = GetParam();
    // The ratio sets the lighter luminance over the darker, so swapping the arguments must give
    // the same figure.
    EXPECT_NEAR(contrastRatio(QColor(c.a), QColor(c.b)), c.ratio, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(c.b), QColor(c.a)), c.ratio, 0.01);   // order does not matter
}

// Black on white gives the largest ratio, 21; any colour against itself gives 1.
const RatioCase kRatioCases[] = {
    {"BlackOnWhite", 0xff000000, 0xffffffff, 21.0},
    {"Same", 0xff808080, 0xff808080, 1.0},
    {"Grey119OnWhite", 0xff777777, 0xffffffff, 4.48},   // the classic just-too-light grey
    {"Grey190OnWhite", 0xffbebebe, 0xffffffff, 1.86},   // a light style's disabled text
};
INSTANTIATE_TEST_SUITE_P(Grid, ContrastRatioTest, testing::ValuesIn(kRatioCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The colour the caller wants, the strong colour used for normal text, and the background the
// result must read on.
struct ReadableCase {
    const char* name;
    QRgb wanted, strong, background;
    bool keepsWanted;   // already readable: unchanged
};

class ReadableOnTest : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableOnTest, ReadsAndStaysNearTheWantedColour)
{
    const ReadableCase& c = GetParam();
    // Whatever readableOn returns must reach kReadableContrast against the background. A wanted
    // colour that already does is returned as it is; otherwise the result must still differ from
    // the strong colour.
    const QColor got = readableOn(QColor(c.wanted), QColor(c.strong), QColor(c.background), kReadableContrast);
    EXPECT_GE(contrastRatio(got, QColor(c.background)), kReadableContrast);
    if (c.keepsWanted)
        EXPECT_EQ(got, QColor(c.wanted));
    else
        EXPECT_NE(got, QColor(c.strong));   // still set apart from the normal text
}

const ReadableCase kReadableCases[] = {
    {"DarkGreyOnWhiteKept", 0xff555555, 0xff000000, 0xffffffff, true},
    {"LightGreyOnWhiteDarkened", 0xffbebebe, 0xff000000, 0xffffffff, false},
    {"LightGreyOnButtonFaceDarkened", 0xffbebebe, 0xff000000, 0xffefefef, false},
    {"DarkGreyOnDarkLightened", 0xff606060, 0xffffffff, 0xff1e1e1e, false},
};
INSTANTIATE_TEST_SUITE_P(Grid, ReadableOnTest, testing::ValuesIn(kReadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadableOn, FallsBackToBlackOrWhiteWhenEvenTheStrongColourFails)
{
    // The strong grey 180 on white falls short as well, so the result becomes black; on a black
    // background the light-side fallback is white.
    EXPECT_EQ(readableOn(QColor(200, 200, 200), QColor(180, 180, 180), Qt::white, kReadableContrast),
              QColor(Qt::black));
    EXPECT_EQ(readableOn(QColor(60, 60, 60), QColor(80, 80, 80), Qt::black, kReadableContrast), QColor(Qt::white));
}

}   // namespace
