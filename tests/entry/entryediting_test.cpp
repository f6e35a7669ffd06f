// The entry grid driven as a user drives it: spin buttons, choice rows by keys, double click and
// the pull-down list, the property-editor button, typing a value, and where the editor and the
// accessories may appear. Every widget is the real one, on the offscreen platform.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QScrollBar>
#include <string>
#include <utility>
#include <vector>

#include "entry/enumfield.h"
#include "entry/numfield.h"
#include "grid/contrast.h"
#include "grid/inplaceedit.h"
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

using Cells = std::vector<std::pair<int, int>>;

enum Row {
    kName = 1,
    kSpin,       // -10 .. 10, step 1, one decimal
    kFine,       // 0 .. 1, step 0.1, two decimals
    kCount,      // integer format, 0 .. 10
    kFree,       // bounds 0 and 0: no range
    kStill,      // step 0
    kMode,       // Fast, Medium, Slow
    kTemp,       // °C, -50 .. 150
    kLoad,       // property-editor button
    kOffSpin,    // disabled spin row
    kOffMode,    // disabled choice row
    kRows
};

class EntryEditing : public testing::Test {
protected:
    EntryEditing()
    {
        TxCustomGrid::setForceCellReselect(false);
        grid = new TEntryGrid(&window);
        grid->setLines({"Property;Value;Units", "Name;%S", "Spin;%0.1f;;Spin;-10;10", "Fine;%0.2f;;Spin;0;1;0.1",
                        "Count;%d;;Spin;0;10", "Free;%0.1f;;Spin;0;0", "Still;%0.1f;;Spin;-5;5;0",
                        "Mode;enum;;Fast;Medium;Slow", "Temp;%0.1f;°C;;-50;150", "Load;%0.2f;kW;PE;0;500",
                        "Off;%0.1f;;Spin;-10;10", "Off mode;enum;;On;Off"});
        grid->setRowUnits(kTemp, 43, 0, 0, dmFormat, 1.0, 0.0);
        grid->setRowEnabled(kOffSpin, false);
        grid->setRowEnabled(kOffMode, false);
        grid->setUnitsClickProc(showUnitsPicker);
        grid->move(8, 8);
        grid->resize(206, kRows * 17 + 4);
        grid->createAccessories();
        grid->onDoSetData = [this](TxCustomGrid*, int c, int r) { setData.emplace_back(c, r); };
        other = new QLineEdit(&window);
        other->setGeometry(8, kRows * 17 + 16, 100, 20);
        window.resize(240, kRows * 17 + 44);
        showActive(window);
        grid->setFocus();
    }
    ~EntryEditing() override { TxCustomGrid::setForceCellReselect(false); }

    void select(int aCol, int aRow) { grid->focusCell(aCol, aRow, true); }
    void click(int aCol, int aRow, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, cellCentre(*grid, aCol, aRow));
    }
    std::string value(int aRow) const { return grid->cells(1, aRow); }
    bool editorShown() const { return grid->inplaceEditor() != nullptr && grid->inplaceEditor()->isVisible(); }
    // The value cell's rectangle in the window's coordinates, where the buttons lie.
    QRect valueCellInWindow(int aRow) const
    {
        const QRect r = grid->cellRect(1, aRow);
        return QRect(grid->viewport()->mapTo(&window, r.topLeft()), r.size());
    }

    TMessageRecorder messages;
    QWidget window;
    TEntryGrid* grid = nullptr;
    QLineEdit* other = nullptr;   // somewhere else for the focus to be
    Cells setData;
};

// ---- spin buttons ------------------------------------------------------------------------

struct SpinCase {
    const char* name;
    int row;
    const char* start;   // the cell's text before the click
    bool up;
    const char* text;    // after
    bool changes;        // whether the owner hears of it
};

class SpinTest : public EntryEditing, public testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, StepsToTheNextMultipleOfStep)
{
    const SpinCase& c = GetParam();
    grid->setCells(1, c.row, c.start);
    select(1, c.row);
    ASSERT_TRUE(grid->spinUpButton()->isVisible());
    QTest::mouseClick(c.up ? grid->spinUpButton() : grid->spinDownButton(), Qt::LeftButton);
    EXPECT_EQ(value(c.row), c.text);
    EXPECT_EQ(setData, c.changes ? (Cells{{1, c.row}}) : Cells{});
    EXPECT_TRUE(grid->hasFocus());   // the buttons never take the focus
}

// Hand-worked: the value is rounded to the shown decimals, cut to a multiple of Step (towards
// zero), then moved one Step unless the cut already moved it the right way; then clamped.
const SpinCase kSpinCases[] = {
    {"HalfUp", kSpin, "2.5", true, "3.0", true},
    {"HalfDown", kSpin, "2.5", false, "2.0", true},
    {"WholeUp", kSpin, "3.0", true, "4.0", true},
    {"WholeDown", kSpin, "3.0", false, "2.0", true},
    {"NegativeHalfUp", kSpin, "-2.5", true, "-2.0", true},
    {"NegativeHalfDown", kSpin, "-2.5", false, "-3.0", true},
    {"ZeroUp", kSpin, "0.0", true, "1.0", true},
    {"ToTheTop", kSpin, "9.5", true, "10.0", true},
    {"AtTheTopNothing", kSpin, "10.0", true, "10.0", false},
    {"AtTheBottomNothing", kSpin, "-10.0", false, "-10.0", false},
    {"ToTheBottom", kSpin, "-9.5", false, "-10.0", true},
    {"RoundedToTheShownDecimalsFirst", kSpin, "2.96", true, "4.0", true},
    {"PastTheTopClamped", kSpin, "12", true, "10.0", true},
    // 0.3 / 0.1 is 2.9999... in doubles; the value is on a multiple all the same.
    {"TenthStepFromAMultiple", kFine, "0.30", true, "0.40", true},
    {"TenthStepDown", kFine, "0.30", false, "0.20", true},
    {"TenthStepBetween", kFine, "0.25", true, "0.30", true},
    {"IntegerRowUp", kCount, "3", true, "4", true},
    {"IntegerRowAtBottom", kCount, "0", false, "0", false},
    // Bounds 0 and 0 are no range: the value moves freely instead of sticking at 0.
    {"NoRangeUp", kFree, "0.0", true, "1.0", true},
    {"NoRangeDown", kFree, "0.0", false, "-1.0", true},
    {"NoRangeFarOut", kFree, "99.0", true, "100.0", true},
    {"StepZeroDoesNothing", kStill, "1.0", true, "1.0", false},
    {"TextThatIsNoNumber", kSpin, "abc", true, "abc", false},
};

INSTANTIATE_TEST_SUITE_P(Entry, SpinTest, testing::ValuesIn(kSpinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryEditing, OwnSpinRuleReplacesTheStep)
{
    auto& spin = dynamic_cast<TNumField&>(*grid->field(kSpin));
    spin.onSpinUp = [](double v) { return v * 2; };
    grid->setValue(1, kSpin, 3.0);
    select(1, kSpin);
    QTest::mouseClick(grid->spinUpButton(), Qt::LeftButton);
    QTest::mouseClick(grid->spinUpButton(), Qt::LeftButton);
    EXPECT_EQ(value(kSpin), "10.0");   // 6, then 12 clamped to the top
    EXPECT_EQ(setData.size(), 2u);
}

// ---- accessories -------------------------------------------------------------------------

struct AccessoryCase {
    const char* name;
    int col, row;
    bool propEd, pullDown, spin;
};

class AccessoryTest : public EntryEditing, public testing::WithParamInterface<AccessoryCase> {};

TEST_P(AccessoryTest, ShowsOnlyTheSelectedEnabledValueCellsAccessory)
{
    const AccessoryCase& c = GetParam();
    select(1, kMode);   // something shown first, so hiding is seen too
    select(c.col, c.row);
    EXPECT_EQ(grid->propEdButton()->isVisible(), c.propEd);
    EXPECT_EQ(grid->pullDownButton()->isVisible(), c.pullDown);
    EXPECT_EQ(grid->spinUpButton()->isVisible(), c.spin);
    EXPECT_EQ(grid->spinDownButton()->isVisible(), c.spin);
}

const AccessoryCase kAccessoryCases[] = {
    {"NameColumn", 0, kSpin, false, false, false},
    {"UnitColumn", 2, kMode, false, false, false},
    {"SpinRow", 1, kSpin, false, false, true},
    {"ChoiceRow", 1, kMode, false, true, false},
    {"PropEdRow", 1, kLoad, true, false, false},
    {"TextRow", 1, kName, false, false, false},
    {"PlainNumberRow", 1, kTemp, false, false, false},
    {"DisabledSpinRow", 1, kOffSpin, false, false, false},
    {"DisabledChoiceRow", 1, kOffMode, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Entry, AccessoryTest, testing::ValuesIn(kAccessoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryEditing, ButtonsLieOverTheRightEndOfTheValueCell)
{
    const int h = grid->rowHeights(kSpin);
    select(1, kSpin);
    const QRect cell = valueCellInWindow(kSpin);
    EXPECT_EQ(grid->spinUpButton()->parentWidget(), &window);
    EXPECT_EQ(grid->spinUpButton()->geometry(), QRect(cell.x() + cell.width() - h, cell.y(), h, h / 2));
    EXPECT_EQ(grid->spinDownButton()->geometry(), QRect(cell.x() + cell.width() - h, cell.y() + h / 2, h, h / 2));
    select(1, kLoad);
    const QRect load = valueCellInWindow(kLoad);
    EXPECT_EQ(grid->propEdButton()->geometry(), QRect(load.x() + load.width() - h, load.y(), h, h));
    // The buttons follow the grid when it moves in its window.
    grid->move(20, 30);
    EXPECT_EQ(grid->propEdButton()->geometry().topLeft(), valueCellInWindow(kLoad).topLeft() + QPoint(load.width() - h, 0));
    // And a wider value column.
    grid->setColWidths(1, 80);
    const QRect wider = valueCellInWindow(kLoad);
    EXPECT_EQ(grid->propEdButton()->geometry(), QRect(wider.x() + wider.width() - h, wider.y(), h, h));
}

TEST_F(EntryEditing, DisablingTheCurrentRowHidesItsButtons)
{
    select(1, kSpin);
    ASSERT_TRUE(grid->spinUpButton()->isVisible());
    grid->setRowEnabled(kSpin, false);
    EXPECT_FALSE(grid->spinUpButton()->isVisible());
    grid->spinUp();
    EXPECT_EQ(value(kSpin), "0.0");
    EXPECT_TRUE(setData.empty());
}

TEST_F(EntryEditing, RebuildingRowsForgetsTheCurrentRow)
{
    select(1, kSpin);
    grid->setLines({"Property;Value;Units", "Spin;%0.1f;;Spin;-10;10"});
    EXPECT_EQ(grid->currentNumField(), nullptr);
    EXPECT_FALSE(grid->spinUpButton()->isVisible());
    grid->spinUp();        // acts on nothing: the old descriptors are gone
    grid->propEdClick();
    EXPECT_TRUE(setData.empty());
}

TEST_F(EntryEditing, AnotherRowsUnitChangeKeepsTheEditorsBounds)
{
    grid->setRowUnits(kLoad, 14, 0, 0, dmFormat, 1.0, 0.0);
    select(1, kLoad);
    ASSERT_EQ(grid->currentHi(), 500.0);
    grid->setRowUnit(kTemp, 1);
    EXPECT_EQ(grid->currentLo(), 0.0);
    EXPECT_EQ(grid->currentHi(), 500.0);
    grid->setRowUnit(kLoad, 1);   // W: the current row's own change does reach the editor
    EXPECT_EQ(grid->currentHi(), 500000.0);
    EXPECT_EQ(grid->currentFormat(), "%0.0f");
}

// ---- the editor --------------------------------------------------------------------------

struct EditorCase {
    const char* name;
    int col, row;
    bool opens;
};

class EditorTest : public EntryEditing, public testing::WithParamInterface<EditorCase> {};

TEST_P(EditorTest, OpensOnlyOnEditableValueCellsWhateverTheOwnerSays)
{
    const EditorCase& c = GetParam();
    grid->onCanEditShow = [](TxCustomGrid*, int, int, bool& can) { can = true; };
    dynamic_cast<TNumField&>(*grid->field(kFree)).editable = false;
    const std::string before = grid->cells(c.col, c.row);
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Return}) {
        select(c.col, c.row);
        QTest::keyClick(grid, key);
        EXPECT_EQ(editorShown(), c.opens) << key;
        if (editorShown())
            QTest::keyClick(grid->inplaceEditor(), Qt::Key_Return);
        // A refused cell leaves editor mode at once: in it the grid would not paint the cell.
        EXPECT_FALSE(grid->editorMode()) << key;
    }
    select(c.col, c.row);
    QTest::keyClicks(grid, "5");
    EXPECT_EQ(editorShown(), c.opens);
    if (!c.opens) {
        EXPECT_EQ(grid->cells(c.col, c.row), before);
    }
}

const EditorCase kEditorCases[] = {
    {"NameColumn", 0, kSpin, false},
    {"UnitColumn", 2, kTemp, false},
    {"ChoiceRow", 1, kMode, false},
    {"DisabledRow", 1, kOffSpin, false},
    {"NotEditable", 1, kFree, false},
    {"NumberRow", 1, kTemp, true},
    {"TextRow", 1, kName, true},
};

INSTANTIATE_TEST_SUITE_P(Entry, EditorTest, testing::ValuesIn(kEditorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryEditing, OwnerMayStillRefuseTheEditor)
{
    grid->onCanEditShow = [](TxCustomGrid*, int, int, bool& can) { can = false; };
    select(1, kTemp);
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_FALSE(editorShown());
}

TEST_F(EntryEditing, TypedValueReachesTheOwnerOnceInTheBaseUnit)
{
    grid->setRowUnit(kTemp, 1);   // °F on screen, °C in the program
    select(1, kTemp);
    QTest::keyClicks(grid, "68");
    ASSERT_TRUE(editorShown());
    EXPECT_EQ(grid->inplaceEditor()->valueFormat(), "%0.1f");
    EXPECT_EQ(grid->inplaceEditor()->minValue(), -58.0);   // bounds in the shown unit
    EXPECT_EQ(grid->inplaceEditor()->maxValue(), 302.0);
    QTest::keyClick(grid->inplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(setData, (Cells{{1, kTemp}}));
    EXPECT_EQ(value(kTemp), "68.0");
    EXPECT_NEAR(grid->getValue(1, kTemp).toDouble(), 20.0, 1e-9);
    EXPECT_TRUE(messages.shown.empty());
}

// ---- typing a value, key by key --------------------------------------------------------------

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

struct TypingCase {
    const char* name;
    int row;
    std::vector<Stroke> keys;   // each to whichever widget has the focus, as the user's keys go
    const char* text;           // the cell after the keys and a click on another cell
    bool changes;               // whether the owner heard of it
};

class TypingTest : public EntryEditing, public testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, KeysGiveTheCellsText)
{
    const TypingCase& c = GetParam();
    grid->setCells(1, c.row, "20.0");
    select(1, c.row);
    for (const Stroke& k : c.keys)
        QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
    click(1, kName);   // somewhere else: whatever is still open is committed now
    EXPECT_EQ(value(c.row), c.text);
    EXPECT_EQ(setData, c.changes ? (Cells{{1, c.row}}) : Cells{});
}

const TypingCase kTypingCases[] = {
    // Esc puts back the text the cell had when the typing began and ends the edit; the click
    // afterwards finds nothing to commit.
    {"EscAbandonsTheTyping", kTemp, {{Qt::Key_9}, {Qt::Key_Escape}}, "20.0", false},
    {"EscAfterF2AndBackspaces", kTemp, {{Qt::Key_F2}, {Qt::Key_Backspace}, {Qt::Key_Backspace}, {Qt::Key_Escape}},
     "20.0", false},
    {"EnterStillCommits", kTemp, {{Qt::Key_9}, {Qt::Key_Return}}, "9.0", true},
    // Alt and Super chords carry their letter on X11; the format's filter refuses it.
    {"AltAndSuperChordsAreFiltered", kTemp,
     {{Qt::Key_3}, {Qt::Key_A, Qt::AltModifier}, {Qt::Key_E, Qt::MetaModifier}, {Qt::Key_0}, {Qt::Key_Return}},
     "30.0", true},
    {"CommaIsTheDecimalSeparator", kTemp, {{Qt::Key_2}, {Qt::Key_2}, {Qt::Key_Comma}, {Qt::Key_5}, {Qt::Key_Return}},
     "22.5", true},
    // An integer format takes no "." and so no "," either.
    {"IntegerRowRefusesTheComma", kCount, {{Qt::Key_1}, {Qt::Key_Comma}, {Qt::Key_0}, {Qt::Key_Return}}, "10",
     true},
};
INSTANTIATE_TEST_SUITE_P(Entry, TypingTest, testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryEditing, ShiftArrowsLeaveOnlyTheCurrentCellSelected)
{
    select(1, kSpin);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), kCount);
    EXPECT_EQ(grid->selection(), (TxGridRect{1, kCount, 1, kCount}));
    // And so the cells passed over are painted as any other: not in the highlight colour.
    const QImage shot = grid->viewport()->grab().toImage();
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    for (const int r : {kSpin, kFine}) {
        const QRect cell = grid->cellRect(1, r);
        EXPECT_NE(shot.pixelColor(cell.right() - 2, cell.top() + 2), highlight) << "row " << r;
    }
}

// ---- colours ------------------------------------------------------------------------------

// The grid coloured as the tool window colours it: every colour read from the palette.
void colourAsTheWindowDoes(TEntryGrid& grid)
{
    const QPalette p = grid.palette();
    grid.setColor(p.color(QPalette::Button));
    grid.setColorEditCol(p.color(QPalette::Base));
    grid.setColorEditMode(p.color(QPalette::Base));
    grid.setColorEditModeText(p.color(QPalette::Text));
}

TEST_F(EntryEditing, ADarkPaletteSetAtRunTimeIsFollowed)
{
    colourAsTheWindowDoes(*grid);
    QPalette dark = window.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    window.setPalette(dark);
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect value = grid->cellRect(1, kName);
    const QRect name = grid->cellRect(0, kName);
    EXPECT_EQ(QColor(shot.pixel(value.right() - 2, value.top() + 2)), QColor(30, 30, 30));
    EXPECT_EQ(QColor(shot.pixel(name.right() - 2, name.top() + 2)), QColor(53, 53, 53));
    select(1, kName);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorShown());
    EXPECT_EQ(grid->inplaceEditor()->color(), QColor(30, 30, 30));
    EXPECT_EQ(grid->inplaceEditor()->fontColor(), QColor(Qt::white));
}

TEST_F(EntryEditing, ADisabledRowsGreyTextStaysReadable)
{
    colourAsTheWindowDoes(*grid);
    QColor pen, brush;
    grid->onDrawCell = [&](TxCustomGrid*, QPainter& canvas, int c, int r, const QRect&, TxGridDrawState) {
        if (c == 1 && r == kOffSpin) {
            pen = canvas.pen().color();
            brush = canvas.brush().color();
        }
    };
    grid->viewport()->grab();   // a real paint
    ASSERT_TRUE(pen.isValid());
    EXPECT_GE(contrastRatio(pen, brush), kReadableContrast);
    EXPECT_NE(pen, grid->palette().color(QPalette::Text));   // and still set apart as disabled
}

// ---- filling the window ----------------------------------------------------------------------

TEST(EntryGridFill, ValueColumnTakesTheWidthAndRowsScroll)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TEntryGrid(&window);
    layout->addWidget(grid);
    std::vector<std::string> rows{"Property;Value;Units"};
    for (int i = 1; i < 12; ++i)
        rows.push_back("Row " + std::to_string(i) + ";%0.1f; m;;0;100");
    grid->setLines(rows);
    grid->setScrollBars(ssVertical);
    grid->setFillCol(1);
    window.resize(400, 12 * 17 + 8);
    showActive(window);
    const int line = grid->gridLineWidth();
    // Every pixel of the client belongs to a column: the units column ends at the right edge.
    auto expectFilled = [&] {
        EXPECT_EQ(grid->colWidths(0), 90);
        EXPECT_EQ(grid->colWidths(2), 50);
        EXPECT_EQ(grid->colWidths(1), grid->viewport()->width() - 90 - 50 - 3 * line);
    };
    expectFilled();
    window.resize(700, 12 * 17 + 8);   // as a maximised window
    QApplication::processEvents();
    expectFilled();

    // Too small for its own width and for all the rows: the value column keeps its 60 pixels and
    // a scroll bar brings the rows that do not fit.
    window.resize(150, 80);
    QApplication::processEvents();
    EXPECT_EQ(grid->colWidths(1), 60);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->row(), 11);
    EXPECT_FALSE(grid->cellRect(1, 11).isEmpty());
}

TEST_F(EntryEditing, FirstClickAfterTheFocusCameReselectsTheCurrentCell)
{
    select(1, kSpin);
    other->setFocus();
    ASSERT_FALSE(grid->hasFocus());
    click(1, kSpin);   // brings the focus: the cell is selected again, its buttons shown
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(grid->spinUpButton()->isVisible());
    EXPECT_FALSE(TxCustomGrid::forceCellReselect());
    click(1, kSpin);   // a click on the current cell of a focused grid edits it
    EXPECT_TRUE(editorShown());
    EXPECT_FALSE(grid->spinUpButton()->isVisible());
}

TEST_F(EntryEditing, EditorTakesTheRowsFormatAndColours)
{
    grid->setColorEditMode(Qt::yellow);
    grid->setColorEditModeText(Qt::darkBlue);
    grid->setValue(1, kFine, 0.5);
    select(1, kFine);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editorShown());
    TxInplaceEdit* editor = grid->inplaceEditor();
    EXPECT_EQ(editor->text(), "0.50");
    EXPECT_EQ(editor->valueFormat(), "%0.2f");   // the row's, not the column's "%S"
    EXPECT_EQ(editor->color(), QColor(Qt::yellow));
    EXPECT_EQ(editor->fontColor(), QColor(Qt::darkBlue));
    // The spin buttons give way to the editor and come back when it closes.
    EXPECT_FALSE(grid->spinUpButton()->isVisible());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(value(kFine), "0.57");
    EXPECT_TRUE(grid->spinUpButton()->isVisible());
    EXPECT_EQ(setData, (Cells{{1, kFine}}));
}

TEST_F(EntryEditing, ProgramChangesNeverTellTheOwner)
{
    grid->setValue(1, kSpin, 4.0);
    grid->setRowUnit(kTemp, 2);
    grid->setRowUnits(kFine, 22, 0, 1, dmFormat, 1.0, 0.0);
    grid->setRowEnabled(kCount, false);
    grid->setRowSigDigits(kFine, 3);
    select(1, kSpin);
    EXPECT_TRUE(setData.empty());
}

// ---- choice rows -------------------------------------------------------------------------

struct CycleCase {
    const char* name;
    int start;
    enum { Right, Left, DoubleClick } action;
    const char* text;
};

class CycleTest : public EntryEditing, public testing::WithParamInterface<CycleCase> {};

TEST_P(CycleTest, CyclesThroughTheChoices)
{
    const CycleCase& c = GetParam();
    grid->setValue(1, kMode, c.start);
    select(1, kMode);
    switch (c.action) {
    case CycleCase::Right: QTest::keyClick(grid, Qt::Key_Right); break;
    case CycleCase::Left: QTest::keyClick(grid, Qt::Key_Left); break;
    case CycleCase::DoubleClick:
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(*grid, 1, kMode));
        break;
    }
    EXPECT_EQ(value(kMode), c.text);
    EXPECT_EQ(setData, (Cells{{1, kMode}}));
    EXPECT_EQ(grid->col(), 1);   // the keys cycle instead of moving
    EXPECT_FALSE(editorShown());
}

const CycleCase kCycleCases[] = {
    {"RightFromLastWraps", 2, CycleCase::Right, "Fast"},
    {"RightSteps", 0, CycleCase::Right, "Medium"},
    {"LeftFromFirstWraps", 0, CycleCase::Left, "Slow"},
    {"LeftSteps", 2, CycleCase::Left, "Medium"},
    {"DoubleClickForward", 1, CycleCase::DoubleClick, "Slow"},
    {"NoChoiceRightGivesFirst", -1, CycleCase::Right, "Fast"},
    {"NoChoiceLeftGivesLast", -1, CycleCase::Left, "Slow"},
};

INSTANTIATE_TEST_SUITE_P(Entry, CycleTest, testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryEditing, ArrowsOnADisabledChoiceRowMoveTheCell)
{
    select(1, kOffMode);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->col(), 2);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(value(kOffMode), "On");
    EXPECT_TRUE(setData.empty());
}

TEST_F(EntryEditing, PullDownListPicksByKeysAndCloses)
{
    grid->setValue(1, kMode, 1);
    select(1, kMode);
    QTest::mouseClick(grid->pullDownButton(), Qt::LeftButton);
    TMyListBox* list = grid->choiceList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), list);
    EXPECT_EQ(list->itemCount(), 3);
    EXPECT_EQ(list->itemIndex(), 1);   // the row's value
    EXPECT_TRUE(list->hasFocus());
    // Every key released in the list commits, so the value follows each step.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(value(kMode), "Slow");
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(value(kMode), "Fast");
    EXPECT_EQ(setData, (Cells{{1, kMode}, {1, kMode}, {1, kMode}}));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(value(kMode), "Fast");
    EXPECT_EQ(setData.size(), 3u);   // Esc only closes
}

TEST_F(EntryEditing, PullDownListPicksByClick)
{
    select(1, kMode);
    QTest::mouseClick(grid->pullDownButton(), Qt::LeftButton);
    TMyListBox* list = grid->choiceList();
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(value(kMode), "Slow");
    EXPECT_EQ(setData, (Cells{{1, kMode}}));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(EntryEditing, PullDownListClosesWhenThePointerLeavesTheValueCell)
{
    select(1, kMode);
    QTest::mouseClick(grid->pullDownButton(), Qt::LeftButton);
    TMyListBox* list = grid->choiceList();
    ASSERT_TRUE(list->isVisible());
    // Through the window, as the platform delivers a move: the open list holds the mouse.
    const auto moveTo = [&](int aCol) {
        const QPoint global = grid->viewport()->mapToGlobal(cellCentre(*grid, aCol, kMode));
        QTest::mouseMove(window.windowHandle(), window.windowHandle()->mapFromGlobal(global));
    };
    moveTo(1);   // still on the cell
    EXPECT_TRUE(list->isVisible());
    moveTo(0);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_TRUE(setData.empty());
}

TEST_F(EntryEditing, ClickOutsideClosesTheListAndOnThePullDownButtonDoesNotReopenIt)
{
    // Clicks through the window, as the platform delivers them: the open list holds the mouse,
    // and the press that closes it may be replayed to the widget under the pointer.
    const auto clickInWindow = [&](const QPoint& global) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          window.windowHandle()->mapFromGlobal(global));
    };
    select(1, kMode);
    QTest::mouseClick(grid->pullDownButton(), Qt::LeftButton);
    ASSERT_TRUE(grid->choiceList()->isVisible());
    clickInWindow(grid->pullDownButton()->mapToGlobal(grid->pullDownButton()->rect().center()));
    QApplication::processEvents();   // a replayed press is posted
    EXPECT_FALSE(grid->choiceList()->isVisible());
    // Not pressed by a replay of the closing press either: its release would reopen the list.
    EXPECT_FALSE(grid->pullDownButton()->isDown());
    QTest::mouseClick(grid->pullDownButton(), Qt::LeftButton);
    ASSERT_TRUE(grid->choiceList()->isVisible());
    clickInWindow(other->mapToGlobal(other->rect().center()));
    QApplication::processEvents();
    EXPECT_FALSE(grid->choiceList()->isVisible());
    // The window stays active: the focus is on the widget clicked where the platform passes the
    // press on, else back on the grid.
    EXPECT_TRUE(other->hasFocus() || grid->hasFocus());
    EXPECT_TRUE(setData.empty());
}

TEST_F(EntryEditing, PullDownButtonClosesAnOpenListAndSelectingACellDoesToo)
{
    select(1, kMode);
    grid->togglePullDown();
    ASSERT_TRUE(grid->choiceList()->isVisible());
    grid->togglePullDown();
    EXPECT_FALSE(grid->choiceList()->isVisible());
    grid->togglePullDown();
    select(1, kSpin);
    EXPECT_FALSE(grid->choiceList()->isVisible());
}

struct ListSizeCase {
    const char* name;
    const char* choices;
    int itemsHigh;      // the list's height in item heights
    bool scrollBar;
};

class ChoiceListSizeTest : public EntryEditing, public testing::WithParamInterface<ListSizeCase> {};

TEST_P(ChoiceListSizeTest, IsOneItemTallerThanItsItemsUpToFive)
{
    grid->setLines({"Property;Value;Units", std::string("Mode;enum;;") + GetParam().choices});
    grid->createAccessories();   // a second call changes nothing
    select(1, 1);
    QTest::mouseClick(grid->pullDownButton(), Qt::LeftButton);
    TMyListBox* list = grid->choiceList();
    ASSERT_TRUE(list->isVisible());
    const QRect cell = grid->cellRect(1, 1);
    const QPoint origin = grid->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(list->itemHeight(), 16);
    EXPECT_EQ(list->height(), 16 * GetParam().itemsHigh);
    // Just below the cell: one grid line in, one row height down.
    EXPECT_EQ(list->pos(), origin + QPoint(cell.left() + 1, cell.top() + 1 + 16));
    EXPECT_EQ(list->width(), cell.width() + 1);   // short choices: the cell's width
    EXPECT_EQ(list->verticalScrollBar()->isVisible(), GetParam().scrollBar);
    QTest::keyClick(list, Qt::Key_Escape);
}

const ListSizeCase kListSizeCases[] = {
    {"TwoItems", "A;B", 3, false},
    {"FiveItems", "A;B;C;D;E", 6, false},
    {"EightItems", "A;B;C;D;E;F;G;H", 6, true},
};

INSTANTIATE_TEST_SUITE_P(Entry, ChoiceListSizeTest, testing::ValuesIn(kListSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryEditing, OnlyChoicesNarrowerThan200PixelsWidenTheList)
{
    // Texts made to a measured width in the list's font: w + 8 below 200 widens, 200 does not.
    const QFontMetrics metrics(grid->font());
    const auto textOf = [&](int minWidth) {
        std::string text = "W";
        while (metrics.horizontalAdvance(QString::fromStdString(text)) < minWidth)
            text += "i";
        return text;
    };
    const std::string medium = textOf(100);
    const std::string wide = textOf(192);
    for (const std::string& choice : {medium, wide}) {
        grid->setLines({"Property;Value;Units", "Mode;enum;;A;" + choice});
        select(1, 1);
        grid->togglePullDown();
        const int w = metrics.horizontalAdvance(QString::fromStdString(choice)) + 8;
        const int expected = w < 200 ? w : grid->cellRect(1, 1).width() + 1;
        EXPECT_EQ(grid->choiceList()->width(), expected) << choice;
        grid->togglePullDown();
    }
}

// ---- the property-editor button ----------------------------------------------------------

struct PropEdCase {
    const char* name;
    int answer;
    const char* text;
    bool changes;
};

class PropEdTest : public EntryEditing, public testing::WithParamInterface<PropEdCase> {};

TEST_P(PropEdTest, TakesTheValueOnlyWhenTheEditorSaysSo)
{
    const PropEdCase& c = GetParam();
    QVariant seen;
    grid->field(kLoad)->onPropertyEdit = [&](QVariant& v) {
        seen = v;
        v = 123.456;
        return c.answer;
    };
    grid->setValue(1, kLoad, 12.0);
    select(1, kLoad);
    QTest::mouseClick(grid->propEdButton(), Qt::LeftButton);
    EXPECT_EQ(seen, QVariant(12.0));   // the editor gets the value in the base unit
    EXPECT_EQ(value(kLoad), c.text);
    EXPECT_EQ(setData, c.changes ? (Cells{{1, kLoad}}) : Cells{});
    EXPECT_TRUE(grid->hasFocus());
}

const PropEdCase kPropEdCases[] = {
    {"TakeValue", 1, "123.46", true},
    {"FocusOnly", 2, "12.00", false},
    {"Nothing", 0, "12.00", false},
};

INSTANTIATE_TEST_SUITE_P(Entry, PropEdTest, testing::ValuesIn(kPropEdCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the units column --------------------------------------------------------------------

struct PickCase {
    const char* name;
    Qt::MouseButton opener;
    std::function<void(TUnitsForm&)> pick;
    int unit;
    const char* text;
    const char* label;
};

class UnitsClickTest : public EntryEditing, public testing::WithParamInterface<PickCase> {};

TEST_P(UnitsClickTest, PickerAtTheCursorRedisplaysTheRow)
{
    const PickCase& c = GetParam();
    grid->setValue(1, kTemp, 20.0);
    std::vector<int> afterClicks;
    grid->onAfterRightClick = [&](TEntryGrid* sender, int aRow) {
        EXPECT_EQ(sender, grid);
        afterClicks.push_back(aRow);
    };
    const QPoint at = cellCentre(*grid, 2, kTemp);
    QPoint pickerAt;
    QSize pickerSize;
    PickerDriver driver([&](TUnitsForm& form) {
        pickerAt = form.pos();
        pickerSize = form.size();
        EXPECT_TRUE(form.listBox1()->hasFocus());
        EXPECT_EQ(form.listBox1()->itemIndex(), 0);   // the row's present unit
        c.pick(form);
    });
    click(2, kTemp, c.opener);
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(unitsForm(), nullptr);   // freed once closed
    EXPECT_EQ(pickerAt, grid->viewport()->mapToGlobal(at));
    EXPECT_EQ(pickerSize, QSize(60, 46));   // three short labels: 13 * 3.5 = 45.5, to even 46
    EXPECT_EQ(grid->getRowUnit(kTemp), c.unit);
    EXPECT_EQ(value(kTemp), c.text);
    EXPECT_EQ(grid->cells(2, kTemp), c.label);
    EXPECT_EQ(afterClicks, std::vector<int>{kTemp});
    EXPECT_TRUE(setData.empty());   // a unit change is no new value
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->row(), kTemp);
    EXPECT_FALSE(TxCustomGrid::forceCellReselect());
}

const PickCase kPickCases[] = {
    {"ClickOnFahrenheit", Qt::LeftButton, [](TUnitsForm& f) { clickPickerItem(f, 1); }, 1, "68.0", "°F"},
    {"RightButtonOpensAndPicksKelvin", Qt::RightButton,
     [](TUnitsForm& f) { clickPickerItem(f, 2, Qt::RightButton); }, 2, "293.15", "K"},
    {"EscKeepsTheUnit", Qt::LeftButton, [](TUnitsForm& f) { QTest::keyClick(f.listBox1(), Qt::Key_Escape); }, 0,
     "20.0", "°C"},
    {"ArrowThenEnter", Qt::LeftButton,
     [](TUnitsForm& f) {
         QTest::keyClick(f.listBox1(), Qt::Key_Down);
         QTest::keyClick(f.listBox1(), Qt::Key_Return);
     },
     1, "68.0", "°F"},
    {"EscAfterArrowTakesTheSelection", Qt::LeftButton,
     [](TUnitsForm& f) {
         QTest::keyClick(f.listBox1(), Qt::Key_End);
         QTest::keyClick(f.listBox1(), Qt::Key_Escape);
     },
     2, "293.15", "K"},
};

INSTANTIATE_TEST_SUITE_P(Entry, UnitsClickTest, testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryEditing, UnitsClickOnARowWithoutKindOpensNoPicker)
{
    std::vector<int> afterClicks;
    grid->onAfterRightClick = [&](TEntryGrid*, int aRow) { afterClicks.push_back(aRow); };
    int modals = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ++modals;
            w->close();
        }
    });
    watch.start(10);
    grid->setValue(1, kName, "Office");
    for (const int r : {kName, kSpin, kMode}) {
        click(2, r);
        EXPECT_EQ(grid->col(), 2);
        EXPECT_EQ(grid->row(), r);
    }
    EXPECT_EQ(modals, 0);
    EXPECT_EQ(afterClicks, (std::vector<int>{kName, kSpin, kMode}));
    EXPECT_EQ(value(kName), "Office");
    EXPECT_TRUE(setData.empty());
}

TEST_F(EntryEditing, UnitsClickInAnotherColumnOrTheHeaderIsNoUnitsClick)
{
    int afterClicks = 0;
    grid->onAfterRightClick = [&](TEntryGrid*, int) { ++afterClicks; };
    grid->setUnitsColumn(0);
    PickerDriver driver([](TUnitsForm& form) { clickPickerItem(form, 1); });
    click(0, kTemp);   // the units column may be another one
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(grid->cells(2, kTemp), "°F");
    click(2, kTemp);
    click(0, 0);
    EXPECT_EQ(afterClicks, 1);
}

} // namespace
