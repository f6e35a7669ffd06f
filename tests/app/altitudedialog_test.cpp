// "From altitude…": the altitude typed key by key into the dialog, in m or ft, then Enter. An
// altitude whose pressure the Pressure row takes is accepted; one beyond is refused with a message,
// never cut to a shorter number.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "app/calculator/altitudedialog.h"
#include "core/propertytable.h"
#include "core/standardatmosphere.h"

namespace {

struct TypedAltitudeCase {
    const char* name;
    int unit;                // 0 m, 1 ft
    const char* typed;
    bool accepted;
    double altitudeM;        // of an accepted altitude
    const char* pressure;    // what the dialog shows for the typed altitude; "" for none
    const char* message;     // a part of the message of a refused altitude
};

class AltitudeDialogTest : public testing::TestWithParam<TypedAltitudeCase> {};

TEST_P(AltitudeDialogTest, TakesTheAltitudeTypedOrSaysWhyNot)
{
    const TypedAltitudeCase& c = GetParam();
    // The Pressure row's bounds (60 to 130 kPa) are -2152.5 m to 4206.4 m in the standard
    // atmosphere: -7062.0 ft to 13800.5 ft.
    const TPropertyDef& pressure = property(TPropertyId::Pressure);
    TAltitudeDialog dialog(standardAltitudeM(pressure.hi), standardAltitudeM(pressure.lo), c.unit);
    dialog.show();
    QWidget* edit = dialog.findChild<QWidget*>("AltitudeEdit");
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(dialog.findChild<QLabel*>("AltitudePressure")->text().toStdString(), c.pressure);
    QTest::keyClick(edit, Qt::Key_Return);

    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(dialog.isVisible(), !c.accepted);
    auto* message = dialog.findChild<QLabel*>("AltitudeMessage");
    ASSERT_NE(message, nullptr);
    if (c.accepted) {
        EXPECT_NEAR(dialog.altitudeM(), c.altitudeM, 1e-9);
        EXPECT_EQ(message->text(), "");
    } else {
        EXPECT_TRUE(message->text().contains(QString::fromUtf8(c.message))) << message->text().toStdString();
    }
}

// Pressures: ASHRAE Handbook - Fundamentals 2017, ch. 1, Table 1 (1,500 m: 84.556 kPa; 5,000 m:
// 54.020 kPa); the others by eq. (3) by hand (10,000 ft = 3048 m: 69.682 kPa).
const TypedAltitudeCase kTypedAltitudeCases[] = {
    {"Metres", 0, "1500", true, 1500, "84.556 kPa", ""},
    {"AllFourDigitsOf5000m", 0, "5000", false, 0, "54.020 kPa", "4206.4 m"},
    {"FarBelowSeaLevel", 0, "-3000", false, 0, "142.950 kPa", "-2152.5 m"},
    {"HighestOffered", 0, "4206.4", true, 4206.4, "60.000 kPa", ""},
    {"Feet", 1, "10000", true, 3048, "69.682 kPa", ""},
    {"FeetAboveTheRange", 1, "14000", false, 0, "59.524 kPa", "13800.5 ft"},
    {"NoNumber", 0, "-", false, 0, "", "Type an altitude"},
};
INSTANTIATE_TEST_SUITE_P(App, AltitudeDialogTest, testing::ValuesIn(kTypedAltitudeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another unit shows the altitude typed in it, so what is entered stays the same height.
TEST(AltitudeDialogUnitTest, AnotherUnitKeepsTheAltitude)
{
    TAltitudeDialog dialog(-2000, 4000, 0);
    dialog.show();
    QWidget* edit = dialog.findChild<QWidget*>("AltitudeEdit");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "1524");
    dialog.findChild<QComboBox*>("AltitudeUnit")->setCurrentIndex(1);
    EXPECT_EQ(dialog.findChild<QLabel*>("AltitudePressure")->text().toStdString(), "84.307 kPa");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.unitIndex(), 1);
    EXPECT_NEAR(dialog.altitudeM(), 1524, 0.05);   // shown as 5000.0 ft: one decimal of a foot
}

}  // namespace
