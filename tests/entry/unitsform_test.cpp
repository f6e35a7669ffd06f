// The units picker on its own: its list and size for a kind, the unit it starts on, and the
// rows showUnitsPicker leaves alone. Sizes worked by hand: height 13 * (units + 0.5) rounded to
// even, width the widest label (at least 50) plus 10.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <memory>
#include <string>

#include "entry/enumfield.h"
#include "entry/numfield.h"
#include "platform/messagebox.h"
#include "tests/entry/entrytest.h"

namespace {

// A case prints as its name: readable in failures, and the same test name in every run.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

std::unique_ptr<TNumField> numField(TQuantityKind kind, int unit)
{
    auto field = std::make_unique<TNumField>(fsNone, "%0.1f", 0.0, 100.0, 1.0);
    field->kind = kind;
    field->unitIndex = unit;
    return field;
}

struct SizeCase {
    const char* name;
    TQuantityKind kind;
    int units;
    int height;
};

class PickerSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(PickerSizeTest, IsHalfAnItemTallerThanItsUnits)
{
    const SizeCase& c = GetParam();
    const auto field = numField(c.kind, 0);
    TUnitsForm form;
    form.setField(field.get());
    form.fillList();
    EXPECT_EQ(form.listBox1()->itemCount(), c.units);
    EXPECT_EQ(form.height(), c.height);
    EXPECT_EQ(form.listBox1()->geometry(), form.rect());   // the list fills the form
    int widest = 50;
    for (int i = 0; i < c.units; ++i) {
        const QString label = QString::fromUtf8(quantityKind(c.kind).units[static_cast<std::size_t>(i)].label);
        EXPECT_EQ(form.listBox1()->item(i)->text(), label);
        widest = std::max(widest, QFontMetrics(form.listBox1()->font()).horizontalAdvance(label));
    }
    EXPECT_EQ(form.width(), widest + 10);
}

const SizeCase kSizeCases[] = {
    {"FiveUnits", 1, 5, 72},    // 71.5
    {"EightUnits", 5, 8, 110},  // 110.5
    {"TwoUnits", 6, 2, 32},     // 32.5
    {"ThreeUnits", 43, 3, 46},  // 45.5
    {"SixUnits", 29, 6, 84},    // 84.5
};

INSTANTIATE_TEST_SUITE_P(Entry, PickerSizeTest, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitsPicker, ShortLabelsGiveTheMinimumWidthLongOnesMore)
{
    const auto altitude = numField(6, 0);   // "m", "ft"
    TUnitsForm form;
    form.setField(altitude.get());
    form.fillList();
    EXPECT_EQ(form.width(), 60);
    const auto conductivity = numField(11, 0);   // "Btu/hr·ft°F" is wider than 50 pixels
    form.setField(conductivity.get());
    form.fillList();
    EXPECT_GT(form.width(), 60);
}

TEST(UnitsPicker, StartsOnTheRowsUnitAndOnUnitZeroForOneTheKindLacks)
{
    for (const auto& [unit, selected] : {std::pair{2, 2}, std::pair{8, 0}, std::pair{-3, 0}}) {
        const auto field = numField(5, unit);
        TUnitsForm form;
        form.setField(field.get());
        form.fillList();
        EXPECT_EQ(form.listBox1()->itemIndex(), selected) << unit;
    }
}

TEST(UnitsPicker, NoKindGivesNoItems)
{
    for (const TQuantityKind kind : {TQuantityKind{0}, TQuantityKind{54}, TQuantityKind{255}}) {
        const auto field = numField(kind, 0);
        TUnitsForm form;
        form.setField(field.get());
        form.fillList();
        EXPECT_EQ(form.listBox1()->itemCount(), 0);
        EXPECT_EQ(form.size(), QSize(60, 147));   // the form's own height stays
    }
}

TEST(UnitsPicker, ClosingTakesTheSelectedUnit)
{
    const auto field = numField(5, 0);
    TUnitsForm form;
    form.setField(field.get());
    form.fillList();
    form.show();
    form.listBox1()->setItemIndex(3);
    form.close();   // every way of closing passes through the same step
    EXPECT_EQ(field->unitIndex, 3);
    EXPECT_EQ(form.height(), TUnitsForm::kItemHeight);
}

TEST(UnitsPicker, LeavesRowsWithoutUnitsAlone)
{
    // Neither a text row nor a number row of kind 0 opens a picker or touches the grid.
    TEntryGrid grid;
    grid.setLines({"Property;Value;Units", "Name;%S", "Plain;%0.2f;u;;0;10", "Mode;enum;;A;B"});
    grid.setValue(1, 2, 3.0);
    int modals = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ++modals;
            w->close();
        }
    });
    watch.start(10);
    for (int r = 1; r <= 3; ++r)
        showUnitsPicker(&grid, r, 10, 10, *grid.field(r));
    EXPECT_EQ(modals, 0);
    EXPECT_EQ(grid.cells(2, 2), "u");
    EXPECT_EQ(grid.cells(1, 2), "3.00");
}

TEST(UnitsPicker, DamagedUnitIsShownAsUnitZero)
{
    // A descriptor whose unit was set past its kind behind the grid's back: the picker starts on
    // unit 0, and Esc takes it, so the row is shown in a unit that exists.
    TMessageRecorder messages;
    TEntryGrid grid;
    grid.setLines({"Property;Value;Units", "Temp;%0.1f;;;-50;150"});
    grid.setRowUnits(1, 43, 0, 1, dmFormat, 1.0, 0.0);
    grid.setValue(1, 1, 20.0);
    auto& field = dynamic_cast<TNumField&>(*grid.field(1));
    field.unitIndex = 9;
    PickerDriver driver([](TUnitsForm& form) { QTest::keyClick(form.listBox1(), Qt::Key_Escape); });
    showUnitsPicker(&grid, 1, 10, 10, field);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(field.unitIndex, 0);
    EXPECT_EQ(grid.cells(1, 1), "20.0");
    EXPECT_EQ(grid.cells(2, 1), "°C");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(UnitsPicker, PickerNearTheScreenEdgeStaysOnScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TEntryGrid grid;
    grid.setLines({"Property;Value;Units", "Drop;%0.3f;;;0;10"});
    grid.setRowUnits(1, 5, 0, 0, dmFormat, 1.0, 0.0);
    QRect seen;
    PickerDriver driver([&](TUnitsForm& form) {
        seen = form.geometry();
        QTest::keyClick(form.listBox1(), Qt::Key_Escape);
    });
    showUnitsPicker(&grid, 1, screen.right() - 5, screen.bottom() - 5, *grid.field(1));
    ASSERT_TRUE(driver.ran());
    EXPECT_TRUE(screen.contains(seen)) << seen.x() << "," << seen.y();
    EXPECT_EQ(seen.height(), 110);
}

// The keyboard opens the picker on a unit cell of a row with units, as a click does; the arrows
// and Enter then choose in it. Other keys, and rows without units, are the grid's.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int row;
    bool opens;
};

class PickerKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(PickerKeyTest, OpensOnAUnitCellAndTheArrowsChoose)
{
    const KeyCase& c = GetParam();
    QWidget window;
    auto* grid = new TEntryGrid(&window);
    grid->setLines({"Property;Value;Units", "Name;%S", "Temp;%0.1f;°C;;-50;150"});
    grid->setRowUnits(2, 43, 0, 0, dmFormat, 1.0, 0.0);
    grid->setUnitsClickProc(showUnitsPicker);
    openUnitsPickerByKeys(*grid);
    grid->resize(210, 60);
    grid->setValue(1, 2, 20.0);
    showActive(window);
    grid->setFocus();
    grid->focusCell(2, c.row, true);
    std::vector<int> afterClicks;
    grid->onAfterRightClick = [&](TEntryGrid*, int aRow) { afterClicks.push_back(aRow); };
    PickerDriver driver([](TUnitsForm&) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(grid, c.key, c.modifiers);
    EXPECT_EQ(driver.ran(), c.opens);
    EXPECT_EQ(grid->cells(2, 2), c.opens ? "°F" : "°C");
    EXPECT_EQ(grid->cells(1, 2), c.opens ? "68.0" : "20.0");
    EXPECT_EQ(afterClicks, c.opens ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_TRUE(QTest::qWaitFor([grid] { return QApplication::focusWidget() == grid; }));
}

const KeyCase kKeyCases[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, 2, true},
    {"Return", Qt::Key_Return, Qt::NoModifier, 2, true},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 2, true},
    {"F4", Qt::Key_F4, Qt::NoModifier, 2, true},
    {"AltDown", Qt::Key_Down, Qt::AltModifier, 2, true},
    {"DownAloneMoves", Qt::Key_Down, Qt::NoModifier, 2, false},
    {"ControlSpace", Qt::Key_Space, Qt::ControlModifier, 2, false},
    {"SpaceOnATextRow", Qt::Key_Space, Qt::NoModifier, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Entry, PickerKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
