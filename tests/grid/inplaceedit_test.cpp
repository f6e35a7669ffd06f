// The in-place editor's keys, mouse and placing, on a real grid.
#include "grid/inplaceedit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QStyleHints>
#include <string>

#include "tests/grid/textgrid.h"

namespace {

// A shown grid with "12" in (1, 1) and "abc" in (2, 1); the grid starts on (1, 1), so an editor
// shown right away holds "12".
class InplaceEdit : public testing::Test {
protected:
    void SetUp() override
    {
        TxCustomGrid::setForceCellReselect(false);
        grid.texts[{1, 1}] = "12";
        grid.texts[{2, 1}] = "abc";
        // 340 x 120 holds every column (5 x 65 = 325) and several rows, so the cell moves in these
        // tests need no scrolling.
        grid.resize(340, 120);
        showActive(grid);
    }
    // Opens the editor on a cell with all its text selected, as Enter does.
    TxInplaceEdit* open(int c, int r)
    {
        grid.setCol(c);
        grid.setRow(r);
        // Enter opens the editor with its whole text selected. A failed EXPECT_TRUE still lets the
        // pointer be returned, so callers check it again.
        QTest::keyClick(&grid, Qt::Key_Return);
        TxInplaceEdit* e = grid.inplaceEditor();
        EXPECT_TRUE(e && e->isVisible());
        return e;
    }

    TMessageRecorder messages;
    TextGrid grid;
};

// One key pressed in the editor of "abc" in column 2, with or without AlwaysShowEditor, from a
// caret position or with the whole text selected, and the column the grid must be on afterwards.
struct CaretKeyCase {
    const char* name;
    bool alwaysShow;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int caret;   // -1: the whole text selected
    int col;     // the grid's column afterwards (editing "abc" in column 2)
};
class EditorCaretKeyTest : public InplaceEdit, public testing::WithParamInterface<CaretKeyCase> {};

TEST_P(EditorCaretKeyTest, LeavesTheCellOnlyAtTheTextEdgeWithAlwaysShowEditor)
{
    const CaretKeyCase& c = GetParam();
    // Without AlwaysShowEditor, the caret keys stay inside the editor from every caret position.
    if (c.alwaysShow)
        grid.setOptions(grid.options() + xgoAlwaysShowEditor);
    TxInplaceEdit* e = open(2, 1);
    ASSERT_TRUE(e);
    if (c.caret < 0)
        e->selectAll();
    else
        e->setCursor(c.caret);
    // Whether the grid moved or not, the cell keeps "abc": leaving the cell commits the text
    // unchanged.
    QTest::keyClick(e, c.key, c.mods);
    EXPECT_EQ(grid.col(), c.col);
    EXPECT_EQ(grid.text(2, 1), "abc");
}

// With AlwaysShowEditor, Left leaves only from caret 0 and Right only from caret 3, the end of
// "abc"; Ctrl+Left leaves even from inside the text. With the whole text selected, Home and End
// jump to the first and last columns, 1 and 4.
const CaretKeyCase kCaretKeyCases[] = {
    {"LeftAtStartStaysWithout", false, Qt::Key_Left, Qt::NoModifier, 0, 2},
    {"LeftAtStartMoves", true, Qt::Key_Left, Qt::NoModifier, 0, 1},
    {"LeftInsideStays", true, Qt::Key_Left, Qt::NoModifier, 1, 2},
    {"CtrlLeftInsideMoves", true, Qt::Key_Left, Qt::ControlModifier, 1, 1},
    {"RightAtEndMoves", true, Qt::Key_Right, Qt::NoModifier, 3, 3},
    {"RightInsideStays", true, Qt::Key_Right, Qt::NoModifier, 1, 2},
    {"RightAtEndStaysWithout", false, Qt::Key_Right, Qt::NoModifier, 3, 2},
    {"HomeWithAllSelectedMoves", true, Qt::Key_Home, Qt::NoModifier, -1, 1},
    {"EndWithAllSelectedMoves", true, Qt::Key_End, Qt::NoModifier, -1, 4},
    {"EndStaysWithout", false, Qt::Key_End, Qt::NoModifier, 3, 2},
};
INSTANTIATE_TEST_SUITE_P(Grid, EditorCaretKeyTest, testing::ValuesIn(kCaretKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InplaceEdit, UpAndDownMoveTheGridNotTheCaret)
{
    TxInplaceEdit* e = open(2, 2);
    // Down moves the grid from row 2 to 3 while the caret stays at 0; the cell that was left, (2,
    // 2), is committed once through doSetData.
    e->setCursor(0);
    QTest::keyClick(e, Qt::Key_Down);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(e->cursorPosition(), 0);
    EXPECT_EQ(grid.callsOf("doSetData"), std::vector<std::string>{"2,2"});
}

TEST_F(InplaceEdit, EnterWithAlwaysShowEditorTogglesTheSelection)
{
    // Here Enter does not commit: it swaps between the whole text selected and the caret at the
    // end (position 2 in "12"), and a partial selection becomes the whole text. The editor stays
    // shown and doSetData is never called.
    grid.setOptions(grid.options() + xgoAlwaysShowEditor);
    TxInplaceEdit* e = grid.inplaceEditor();
    ASSERT_TRUE(e && e->isVisible());
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_FALSE(e->hasSelectedText());
    EXPECT_EQ(e->cursorPosition(), 2);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->selectedText(), "12");
    e->setSelection(0, 1);   // part selected: everything gets selected
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->selectedText(), "12");
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(grid.callsOf("doSetData").empty());
}

struct ReadOnlyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
class ReadOnlyEditorTest : public InplaceEdit, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyEditorTest, KeepsTheTextWhenTheGridForbidsChanges)
{
    // The clipboard is filled first, so the paste keys would have text to insert if the editor let
    // them.
    QGuiApplication::clipboard()->setText(QStringLiteral("999"));
    grid.editLimit = -1;   // the grid says: this text may not change
    TxInplaceEdit* e = open(2, 1);
    ASSERT_TRUE(e);
    // One character, "b", is selected, so Delete, Backspace and Ctrl+X would each have something
    // to remove.
    e->setSelection(1, 1);
    QTest::keyClick(e, GetParam().key, GetParam().mods);
    EXPECT_EQ(e->text(), "abc");
    EXPECT_EQ(grid.text(2, 1), "abc");
}

const ReadOnlyCase kReadOnlyCases[] = {
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier},
    {"CtrlV", Qt::Key_V, Qt::ControlModifier},
    {"CtrlX", Qt::Key_X, Qt::ControlModifier},
    {"Letter", Qt::Key_Z, Qt::NoModifier},
    {"Digit", Qt::Key_5, Qt::NoModifier},
};
INSTANTIATE_TEST_SUITE_P(Grid, ReadOnlyEditorTest, testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InplaceEdit, TheColumnFormatFiltersTypedText)
{
    // Under the column format "%d", the dot and the x are refused while the digits and the minus
    // sign pass, giving "15-"; Backspace then removes the minus, and Enter commits "15" once.
    grid.setColFormatStr(1, "%d");
    grid.texts[{1, 1}] = "";
    TxInplaceEdit* e = open(1, 1);
    EXPECT_EQ(e->valueFormat(), "%d");
    typeInto(e, "1.5x-");
    EXPECT_EQ(e->text(), "15-");
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(grid.text(1, 1), "15");
    EXPECT_EQ(grid.callsOf("doSetData"), std::vector<std::string>{"1,1"});
}

TEST_F(InplaceEdit, RefusedCharactersAreDropped)
{
    // acceptKey is asked about each typed character; x and y are refused, so only 7 reaches the
    // text.
    grid.acceptKey = [](const QString& k) { return k.at(0).isDigit(); };
    TxInplaceEdit* e = open(2, 1);
    typeInto(e, "x7y");
    EXPECT_EQ(e->text(), "7");
}

TEST_F(InplaceEdit, PastedRubbishLeavesATextTheGridCanTake)
{
    grid.setColFormatStr(1, "%0.1f");
    TxInplaceEdit* e = open(1, 1);
    // Whatever the clipboard's mixed text turns into, the test requires only that the commit takes
    // the editor's final text and shows no message.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\x01\xE2\x80\xAE" "abc\n5"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Return);
    // Enter has closed the editor, so the commit has run.
    EXPECT_FALSE(e->isVisible());
    // Whatever the editor made of it, the cell got exactly the editor's final text.
    EXPECT_EQ(grid.text(1, 1), e->text().toStdString());
    EXPECT_TRUE(messages.shown.empty());
}

// ---- what the editor loads stays whole --------------------------------------------------------

struct LoadCase {
    const char* name;
    std::string text;   // the cell's text when the editor opens on it
    int limit;          // the grid's edit limit
    const char* typed;  // after F2, with the caret at the end
    std::string result; // the cell after Enter
};

// Each case opens the editor with F2 on (2, 1), types at the end and commits with Enter.
class EditorLoadTest : public InplaceEdit, public testing::WithParamInterface<LoadCase> {};

TEST_P(EditorLoadTest, CommitKeepsWhatWasLoaded)
{
    const LoadCase& c = GetParam();
    grid.texts[{2, 1}] = c.text;
    grid.editLimit = c.limit;
    grid.setCol(2);
    // F2, unlike open()'s Enter, leaves the loaded text unselected, so typing adds to it instead
    // of replacing it.
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.inplaceEditor()->isVisible());
    typeInto(grid.inplaceEditor(), c.typed);
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_Return);
    EXPECT_EQ(grid.text(2, 1), c.result);
}

// A limit of 0 means no limit, and the other cases use 3. The limit stops typing but never
// shortens what was loaded: "12345" stays whole and a typed "6" is not added, while "1" takes "23"
// and drops "45".
const LoadCase kLoadCases[] = {
    // The "%S" column's rule empties only the editor's own numeric default, never a cell's "0.0".
    {"UntouchedZeroInATextColumn", "0.0", 0, "", "0.0"},
    {"LimitDoesNotCutTheLoadedText", "12345", 3, "", "12345"},
    {"LimitStopsTypingAtTheLimit", "1", 3, "2345", "123"},
    {"LongerThanTheLimitTakesNoMore", "12345", 3, "6", "12345"},
    {"NoLimitIsNoLimit", std::string(40000, '7'), 0, "8", std::string(40000, '7') + "8"},
};
INSTANTIATE_TEST_SUITE_P(Grid, EditorLoadTest, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InplaceEdit, F2RunsTheGridHandlerThenDeselects)
{
    TxInplaceEdit* e = open(2, 1);
    std::vector<int> seen;
    grid.onKeyDown = [&](TxCustomGrid*, int& key, Qt::KeyboardModifiers) { seen.push_back(key); };
    ASSERT_TRUE(e->hasSelectedText());
    // F2 inside an open editor goes to the grid's onKeyDown first; since the handler leaves the
    // key alone, the editor then drops the selection and puts the caret at the end, 3 for "abc".
    QTest::keyClick(e, Qt::Key_F2);
    EXPECT_EQ(seen, std::vector<int>{Qt::Key_F2});
    EXPECT_FALSE(e->hasSelectedText());
    EXPECT_EQ(e->cursorPosition(), 3);

    // A handler that sets the key to 0 takes it, and the editor leaves its selection as it was.
    grid.onKeyDown = [](TxCustomGrid*, int& key, Qt::KeyboardModifiers) { key = 0; };
    e->selectAll();
    QTest::keyClick(e, Qt::Key_F2);
    EXPECT_EQ(e->selectedText(), "abc");   // the handler took the key
}

TEST_F(InplaceEdit, GridHandlerSeesEachEditorKeyOnce)
{
    TxInplaceEdit* e = open(2, 1);
    std::vector<int> seen;
    grid.onKeyDown = [&](TxCustomGrid*, int& key, Qt::KeyboardModifiers) { seen.push_back(key); };
    // Each key reaches onKeyDown exactly once, whether the editor ignores it, types it or passes
    // it on to the grid.
    QTest::keyClick(e, Qt::Key_B, Qt::ControlModifier);   // nothing the edit does with it
    QTest::keyClick(e, Qt::Key_Z);
    QTest::keyClick(e, Qt::Key_Down);                      // handed to the grid's key handling
    // Ctrl itself goes down first, as a key of its own.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_Control, Qt::Key_B, Qt::Key_Z, Qt::Key_Down}));
}

TEST_F(InplaceEdit, SecondPressSoonAfterTheOpeningClickIsADoubleClick)
{
    int dbl = 0;
    grid.onDblClick = [&](TxCustomGrid*) { ++dbl; };
    clickCell(grid, 1, 1);   // on the current cell: opens the editor
    TxInplaceEdit* e = grid.inplaceEditor();
    ASSERT_TRUE(e && e->isVisible());
    // clickTime holds the time of the click that opened the editor; 0 means there is no click left
    // to pair with.
    const quint64 opened = e->clickTime();
    ASSERT_NE(opened, 0u);
    auto pressAt = [&](quint64 time) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), e->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        press.setTimestamp(time);
        QApplication::sendEvent(e, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), e->mapToGlobal(QPointF(3, 3)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(time + 1);
        QApplication::sendEvent(e, &release);
    };
    // A press 10 after the opening click falls inside the double-click interval: it fires
    // onDblClick and clears the stored time, so the next press, at 20, has nothing to pair with.
    pressAt(opened + 10);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(e->clickTime(), 0u);
    pressAt(opened + 20);   // the click time was used up
    EXPECT_EQ(dbl, 1);

    // A stored time of 1000 and a press 5 past the system's double-click interval: too late, so no
    // double click.
    e->setClickTime(1000);
    pressAt(1000 + static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 5);
    EXPECT_EQ(dbl, 1);   // too late for a double click
}

TEST_F(InplaceEdit, PlacingAtAnEmptyRectangleHidesIt)
{
    TxInplaceEdit* e = open(2, 1);
    // An empty rectangle hides the editor; a real cell rectangle shows it again at exactly that
    // geometry.
    e->move(QRect());
    EXPECT_FALSE(e->isVisible());
    e->move(grid.cellRect(2, 1));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->geometry(), grid.cellRect(2, 1));
}

TEST_F(InplaceEdit, WheelAndKeyUpGoToTheGrid)
{
    TxInplaceEdit* e = open(2, 1);
    std::vector<int> released;
    grid.onKeyUp = [&](TxCustomGrid*, int& key, Qt::KeyboardModifiers) { released.push_back(key); };
    // A key release in the editor reaches onKeyUp; a wheel step down (-120) moves the grid from
    // row 1 to 2 and commits the cell that was left, (2, 1).
    QTest::keyRelease(e, Qt::Key_A);
    EXPECT_EQ(released, std::vector<int>{Qt::Key_A});
    QWheelEvent wheel(QPointF(3, 3), e->mapToGlobal(QPointF(3, 3)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e, &wheel);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.callsOf("doSetData"), std::vector<std::string>{"2,1"});
}

TEST_F(InplaceEdit, CellTextWrittenByTheProgramReloadsTheEditor)
{
    TxInplaceEdit* e = open(2, 1);
    // The typed x is lost: reloadEditor replaces the editor's text with the cell's new text and
    // keeps the editor shown, and because calls was cleared just before, an empty setEditText list
    // shows the reload made no such call.
    typeInto(e, "x");
    grid.texts[{2, 1}] = "new";
    grid.calls.clear();
    grid.reloadEditor();   // what a string grid runs when the program writes the current cell
    EXPECT_EQ(e->text(), "new");
    EXPECT_TRUE(grid.callsOf("setEditText").empty());   // loading is no edit
    EXPECT_TRUE(e->isVisible());
}

}   // namespace
