// The digits behind a number cell's rounded text: what the user typed reaches the owner with all
// its digits while the cell shows the row's format, a value pulled to a bound says so, and a unit
// change keeps the digits the cell does not show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "entry/numfield.h"
#include "grid/inplaceedit.h"
#include "tests/entry/entrytest.h"

namespace {

constexpr int kTemp = 1;   // °C, -50 .. 150, one decimal

class PreciseValues : public testing::Test {
protected:
    PreciseValues()
    {
        grid = new TEntryGrid(&window);
        grid->setLines({"Property;Value;Units", "Temp;%0.1f;°C;;-50;150"});
        grid->setRowUnits(kTemp, 43, 0, 0, dmFormat, 1.0, 0.0);
        grid->setValue(1, kTemp, 20.0);
        grid->resize(206, 60);
        // What the owner sees when it is told: the value and whether it was pulled to a bound.
        grid->onDoSetData = [this](TxCustomGrid*, int, int aRow) {
            told = grid->getValue(1, aRow);
            limited = grid->editLimited(aRow);
        };
        showActive(window);
        grid->setFocus();
    }

    void type(const std::string& text)
    {
        grid->focusCell(1, kTemp, true);
        QTest::keyClicks(grid, QString::fromStdString(text));
        ASSERT_TRUE(grid->inplaceEditor()->isVisible());
        QTest::keyClick(grid->inplaceEditor(), Qt::Key_Return);
    }

    QWidget window;
    TEntryGrid* grid = nullptr;
    QVariant told;
    bool limited = false;
};

struct TypedCase {
    const char* name;
    const char* typed;
    const char* shown;
    double value;   // NaN: the owner must read the text itself (it holds no number)
    bool limited;
};

class TypedValue : public PreciseValues, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValue, ReachesTheOwnerWithAllItsDigits)
{
    const TypedCase& c = GetParam();
    type(c.typed);
    EXPECT_EQ(grid->cells(1, kTemp), c.shown);
    if (!std::isnan(c.value)) {
        EXPECT_EQ(told, QVariant(c.value));
        EXPECT_EQ(grid->getValue(1, kTemp), QVariant(c.value));
    }
    EXPECT_EQ(limited, c.limited);
    EXPECT_FALSE(grid->editLimited(kTemp));   // only while the owner is told
}

const TypedCase kTypedCases[] = {
    {"MoreDigitsThanShown", "24.6969", "24.7", 24.6969, false},
    {"AsShown", "24.7", "24.7", 24.7, false},
    {"WithinTheSlackOfABound", "150.5", "150.5", 150.5, false},
    {"PulledToTheBound", "200", "150.0", 150.0, true},
    {"PulledToTheLowBound", "-80", "-50.0", -50.0, true},
    // Left as typed, never rewritten "0.0": the owner refuses a text without a number.
    {"LoneMinus", "-", "-", NAN, false},
    {"LonePoint", ".", ".", NAN, false},
};

INSTANTIATE_TEST_SUITE_P(Entry, TypedValue, testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shown in another unit and back, a value keeps its digits: the second unit's rounded text is not
// read back as the value.
TEST_F(PreciseValues, AUnitChangeKeepsTheDigitsNotShown)
{
    grid->setValue(1, kTemp, 24.6969);
    EXPECT_EQ(grid->cells(1, kTemp), "24.7");
    EXPECT_EQ(grid->getValue(1, kTemp), QVariant(24.6969));
    grid->setRowUnit(kTemp, 2);   // K, two decimals
    EXPECT_EQ(grid->cells(1, kTemp), "297.85");
    grid->setRowUnit(kTemp, 0);
    EXPECT_EQ(grid->getValue(1, kTemp), QVariant(24.6969));
    grid->setCells(1, kTemp, "25.0");   // another text: it is all there is
    EXPECT_EQ(grid->getValue(1, kTemp), QVariant(25.0));
}

// Opening the cell and leaving it without typing gives the owner the value behind the text.
TEST_F(PreciseValues, AnUntouchedEditKeepsTheValue)
{
    grid->setValue(1, kTemp, 24.6969);
    grid->focusCell(1, kTemp, true);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->inplaceEditor()->isVisible());
    QTest::keyClick(grid->inplaceEditor(), Qt::Key_Return);
    EXPECT_EQ(told, QVariant(24.6969));
}

} // namespace
