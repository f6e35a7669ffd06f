// The grid driven as a user drives it: keys, clicks, drags and the wheel on the real widget.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "tests/grid/textgrid.h"

namespace {

using Calls = std::vector<std::string>;

// Sets up a 340 by 120 grid that is shown and active, with text in cells (1,1) and (2,1) and the
// recorded calls cleared, so each test sees only its own calls. The force-reselect flag is static
// and shared by all grids, so it is reset both before and after each test; otherwise a test that
// sets it would leak into the next.
class GridInput : public testing::Test {
protected:
    void SetUp() override
    {
        TxCustomGrid::setForceCellReselect(false);
        grid.texts[{1, 1}] = "12";
        grid.texts[{2, 1}] = "abc";
        // Wider than the 320 pixels of five default columns; the move case that drops at x 335
        // relies on room right of the last column.
        grid.resize(340, 120);
        showActive(grid);
        // Showing the grid already records calls; clearing them here keeps them out of every
        // test's checks.
        grid.calls.clear();
    }
    void TearDown() override { TxCustomGrid::setForceCellReselect(false); }

    TxInplaceEdit* editor() const { return grid.inplaceEditor(); }
    bool editorShown() const { return editor() && editor()->isVisible(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // While the editor is shown it has the focus and gets the keys; otherwise the grid does.
        QWidget* target = editorShown() ? static_cast<QWidget*>(editor()) : static_cast<QWidget*>(&grid);
        QTest::keyClick(target, static_cast<Qt::Key>(k), mods);
    }
    void wheel(int notches)
    {
        const QPoint p = cellCentre(grid, grid.col(), grid.row());
        // 120 is one wheel notch in Qt's angle delta, and a negative count turns downwards. The
        // event goes to the viewport at the current cell's centre, where the grid handles wheel
        // input.
        QWheelEvent e(p, grid.viewport()->mapToGlobal(p), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
        // Whether the grid handled the last wheel event, read by tests that check it was not
        // passed on.
        accepted = e.isAccepted();
    }

    // Declared before the grid, so it is built before the grid and destroyed after it.
    TMessageRecorder messages;   // a failure would show a box; none may
    TextGrid grid;
    bool accepted = false;
};

TEST_F(GridInput, TypingStartsAnEditAndEnterCommitsThenReselects)
{
    std::vector<int> downs;
    std::vector<QString> presses;
    grid.onKeyDown = [&](TxCustomGrid*, int& k, Qt::KeyboardModifiers) { downs.push_back(k); };
    grid.onKeyPress = [&](TxCustomGrid*, QString& k) { presses.push_back(k); };
    // The grid itself receives the character, as no editor is shown yet.
    QTest::keyClicks(&grid, "7");
    ASSERT_TRUE(editorShown());
    EXPECT_TRUE(grid.editorMode());
    EXPECT_EQ(editor()->text(), "7");   // the loaded text was all selected, so "7" replaced it
    // Key_7 reached onKeyDown only once, so the key opening the editor was not also replayed into
    // it.
    EXPECT_EQ(downs, std::vector<int>{Qt::Key_7});   // the character reached the editor as typed only
    EXPECT_EQ(presses, std::vector<QString>{"7"});   // and the grid's key press ran once for it
    typeInto(editor(), "5");
    key(Qt::Key_Return);
    EXPECT_FALSE(editorShown());
    EXPECT_FALSE(grid.editorMode());
    EXPECT_EQ(grid.text(1, 1), "75");
    // DoSetData for the edited cell, then SelectCell again for the same cell.
    const Calls tail(grid.calls.end() - 2, grid.calls.end());
    // The commit stays on the same cell, yet selectCell runs again for it after doSetData.
    EXPECT_EQ(tail, (Calls{"doSetData 1,1", "selectCell 1,1"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GridInput, EnterOpensAndF2OpensWithCaretAtEnd)
{
    key(Qt::Key_Return);
    ASSERT_TRUE(editorShown());
    EXPECT_EQ(editor()->text(), "12");
    // Enter opens the editor with the loaded text all selected, so typing replaces it.
    EXPECT_EQ(editor()->selectedText(), "12");   // loaded text is all selected
    key(Qt::Key_Return);
    EXPECT_FALSE(editorShown());
    key(Qt::Key_F2);
    ASSERT_TRUE(editorShown());
    // F2 opens with no selection and the caret after the last of the two characters.
    EXPECT_FALSE(editor()->hasSelectedText());
    EXPECT_EQ(editor()->cursorPosition(), 2);
}

TEST_F(GridInput, EscapePutsBackTheTextAndEndsTheEditWithoutCommitting)
{
    key(Qt::Key_F2);
    typeInto(editor(), "3");
    // The cell already shows "123" before any commit, so Escape must restore the text loaded when
    // the edit started.
    EXPECT_EQ(grid.text(1, 1), "123");   // every change is written back raw as typed
    key(Qt::Key_Escape);
    EXPECT_FALSE(editorShown());
    EXPECT_FALSE(grid.editorMode());
    EXPECT_EQ(grid.text(1, 1), "12");
    clickCell(grid, 2, 2);   // leaving the cell afterwards has nothing to commit
    EXPECT_TRUE(grid.callsOf("doSetData").empty());
    // With the editor closed, Esc is not the grid's: it goes on to the window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(&grid, &esc);
    // The grid does not accept Escape when no editor is open, so the event is left for the window.
    EXPECT_FALSE(esc.isAccepted());
}

TEST_F(GridInput, LeavingTheCellCommits)
{
    key(Qt::Key_F2);
    typeInto(editor(), "9");
    // Down both commits the edit and moves the current row from 1 to 2, with a single doSetData
    // for the cell that was left.
    key(Qt::Key_Down);
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.text(1, 1), "129");
    EXPECT_EQ(grid.callsOf("doSetData"), Calls{"1,1"});
    EXPECT_EQ(editor()->cursorPosition(), 3);   // the key moved the cell, not the caret

    // A click elsewhere commits too, and a move without an edit commits nothing.
    clickCell(grid, 2, 2);
    EXPECT_EQ(grid.col(), 2);
    // The click moved the current cell without an edit, so no second doSetData was made.
    EXPECT_EQ(grid.callsOf("doSetData"), Calls{"1,1"});
    key(Qt::Key_F2);
    typeInto(editor(), "x");
    clickCell(grid, 3, 3);
    EXPECT_EQ(grid.text(2, 2), "x");
    // Editing (2,2) and then clicking (3,3) commits "x" to (2,2), the cell that was left.
    EXPECT_EQ(grid.callsOf("doSetData"), (Calls{"1,1", "2,2"}));
}

// The grid sits beside a line edit in one window; moving the focus to the line edit must commit
// the typed "4", leave editor mode and hide the editor, with no message shown.
TEST(GridFocus, FocusLeavingForAnotherControlCommits)
{
    TMessageRecorder messages;
    QWidget window;
    auto* grid = new TextGrid(&window);
    auto* other = new QLineEdit(&window);
    grid->setGeometry(0, 0, 340, 120);
    other->setGeometry(0, 130, 100, 24);
    window.resize(360, 170);
    grid->texts[{1, 1}] = "12";
    showActive(window);
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->inplaceEditor() && grid->inplaceEditor()->isVisible());
    typeInto(grid->inplaceEditor(), "4");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(grid->callsOf("doSetData"), Calls{"1,1"});
    EXPECT_EQ(grid->text(1, 1), "124");
    EXPECT_FALSE(grid->editorMode());
    EXPECT_FALSE(grid->inplaceEditor()->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

// With editing off, the grid does not take Return, so the dialog's default button is clicked. With
// editing on, the grid keeps Return, enters editor mode, and the count stays at one.
TEST(GridDialog, EnterWithoutEditingReachesTheDefaultButton)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new TextGrid(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    layout->addWidget(grid);
    layout->addWidget(ok);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    grid->setOptions(grid->options() - xgoEditing);
    showActive(dialog);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    grid->setOptions(grid->options() + xgoEditing);   // an editing grid keeps Enter for its editor
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(grid->editorMode());
}

TEST_F(GridInput, ClickOnCurrentCellOpensTheEditor)
{
    // A click on the cell that is already current opens its editor and does not select it again.
    clickCell(grid, 1, 1);
    EXPECT_TRUE(editorShown());
    EXPECT_TRUE(grid.callsOf("selectCell").empty());
}

TEST_F(GridInput, DoubleClickOnACellOpensItsEditor)
{
    int doubleClicks = 0;
    grid.onDblClick = [&](TxCustomGrid*) { ++doubleClicks; };
    // What X11 delivers: press, release, press, double click, release. The second press opens
    // the editor already; the double click must not close it again.
    QWidget* v = grid.viewport();
    const QPoint at = cellCentre(grid, 2, 2);
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(v, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(editorShown());
    EXPECT_EQ(grid.editedCol(), 2);
    EXPECT_EQ(grid.editedRow(), 2);
    // The double click is reported once, and the editor stays on (2,2).
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(GridInput, CtrlCCopiesTheCellAndCtrlVPastesThroughTheFormat)
{
    // A window action on the same keys: the focused grid's cell comes first.
    QAction windowCopy(&grid);
    windowCopy.setShortcut(QKeySequence::Copy);
    grid.addAction(&windowCopy);
    int windowCopies = 0;
    QObject::connect(&windowCopy, &QAction::triggered, [&] { ++windowCopies; });
    // The grid handles Ctrl+C itself before the window action sees it, so the action's count stays
    // 0 and no editor opens.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(windowCopies, 0);

    grid.setColFormatStr(1, "%0.1f");
    struct {
        const char* clipboard;
        const char* cell;   // after Ctrl+V and Enter
    } const pastes[] = {{"4.5", "4.5"}, {"x7", "12"}};   // rubbish is refused whole
    for (const auto& p : pastes) {
        // Each paste starts from "12", so a refused paste shows as the cell being unchanged.
        grid.texts[{1, 1}] = "12";
        QGuiApplication::clipboard()->setText(QString::fromLatin1(p.clipboard));
        // Ctrl+V opens the editor with the pasted text, and Enter then commits it.
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(editorShown());
        key(Qt::Key_Return);
        EXPECT_EQ(grid.text(1, 1), p.cell) << p.clipboard;
    }
}

TEST_F(GridInput, ForceCellReselectMakesTheClickReselect)
{
    key(Qt::Key_F2);
    ASSERT_TRUE(editorShown());
    grid.calls.clear();
    TxCustomGrid::setForceCellReselect(true);
    // With the flag set, a click on the current cell whose editor is open finishes the edit and
    // runs selectCell again instead of keeping the editor.
    clickCell(grid, 1, 1);
    EXPECT_EQ(grid.callsOf("selectCell"), Calls{"1,1"});
    EXPECT_EQ(grid.callsOf("doSetData"), Calls{"1,1"});   // the open editor was finished
    EXPECT_FALSE(grid.editorMode());
    EXPECT_FALSE(editorShown());
    // The flag is cleared after one use, so the next click on the same cell behaves normally.
    EXPECT_FALSE(TxCustomGrid::forceCellReselect());
    // The next click on the same cell opens the editor again.
    clickCell(grid, 1, 1);
    EXPECT_TRUE(editorShown());
}

TEST_F(GridInput, ForceCellReselectSurvivesAPressInTheSizingZone)
{
    grid.setOptions(grid.options() + xgoColSizing);
    TxCustomGrid::setForceCellReselect(true);
    const QRect header = grid.cellRect(1, 0);
    // right() is the last pixel inside the column, so right() + 1 lies on the line between columns
    // 1 and 2, where sizing starts.
    const QPoint onLine(header.right() + 1, header.center().y());
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
    // A press that starts a sizing drag does not use up the flag.
    EXPECT_TRUE(TxCustomGrid::forceCellReselect());
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
}

TEST_F(GridInput, CanEditShowRefusalKeepsTheEditorHidden)
{
    // Refuses the editor only for column 1.
    grid.onCanEditShow = [](TxCustomGrid*, int c, int, bool& can) {
        if (c == 1)
            can = false;
    };
    key(Qt::Key_F2);
    // F2 still enters editor mode, but the refusal keeps the editor hidden.
    EXPECT_TRUE(grid.editorMode());
    EXPECT_FALSE(editorShown());
    QTest::keyClicks(&grid, "5");   // a typed character finds no editor either
    EXPECT_FALSE(editorShown());
    // The typed character found no editor, so the cell text is unchanged.
    EXPECT_EQ(grid.text(1, 1), "12");
    key(Qt::Key_Right);
    EXPECT_EQ(grid.col(), 2);
    // In column 2 nothing refuses, so F2 shows the editor.
    key(Qt::Key_F2);
    EXPECT_TRUE(editorShown());
}

TEST_F(GridInput, FinishEditWithoutAnEditedCellCallsNothing)
{
    // Called before any editor exists.
    grid.finishEdit();
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    grid.calls.clear();
    // After Enter closed the edit, finishEdit must call neither setEditText nor doSetData.
    grid.finishEdit();   // the editor exists, but holds no cell
    EXPECT_TRUE(grid.callsOf("setEditText").empty());
    EXPECT_TRUE(grid.callsOf("doSetData").empty());
}

TEST_F(GridInput, OwnerFailureDuringCommitStillClosesTheEditor)
{
    // The owner's commit hook throws on every commit.
    grid.onDoSetData = [](TxCustomGrid*, int, int) { throw EError("Owner refused"); };
    key(Qt::Key_F2);
    typeInto(editor(), "1");
    key(Qt::Key_Return);
    // The failure does not stop the editor from closing, and the edited column returns to -1.
    EXPECT_FALSE(editorShown());
    EXPECT_EQ(grid.editedCol(), -1);
    // The exception is shown once as a message with its own text instead of escaping the key
    // event.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Owner refused");
}

TEST_F(GridInput, TabMovesBetweenCellsOnlyWithTheOption)
{
    key(Qt::Key_Tab);
    // Without xgoTabs the grid does not handle Tab, so the current column stays at 1.
    EXPECT_EQ(grid.col(), 1);   // without xgoTabs Tab is not the grid's
    grid.setOptions(grid.options() + xgoTabs);
    // The plain Tab may have moved the focus on, so the grid takes it back before the next keys.
    grid.setFocus();
    grid.setCol(4);
    key(Qt::Key_Tab);
    // Tab from the last column 4 wraps to the first non-fixed column of the next row.
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 2);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    // Backtab reverses the wrap, back to column 4 on row 1.
    EXPECT_EQ(grid.col(), 4);
    EXPECT_EQ(grid.row(), 1);
    // From the editor as well: the edit is committed on the way.
    key(Qt::Key_F2);
    typeInto(editor(), "z");
    // Tab from an open editor commits "z" to (4,1) before moving.
    key(Qt::Key_Tab);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.text(4, 1), "z");
}

TEST_F(GridInput, PageDownScrollsAndWheelMovesTheRow)
{
    grid.setRowCount(30);
    key(Qt::Key_PageDown);
    // PageDown moves the current row, the top row and the scroll bar together.
    EXPECT_GT(grid.row(), 1);
    EXPECT_GT(grid.topRow(), 1);
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    const int row = grid.row();
    wheel(-1);
    // One notch down moves the current row by exactly one, and one notch up moves it back.
    EXPECT_EQ(grid.row(), row + 1);
    wheel(1);
    EXPECT_EQ(grid.row(), row);
    key(Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End goes to the last of the 30 rows.
    EXPECT_EQ(grid.row(), 29);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 127);
}

TEST_F(GridInput, WheelOnTheLastRowChangesNothingButIsHandled)
{
    grid.setRow(4);
    grid.calls.clear();
    // On the last row a downward notch cannot move, yet the event is accepted and selectCell is
    // not called.
    wheel(-1);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(grid.callsOf("selectCell").empty());
    grid.setRow(1);
    // Row 1 is the first non-fixed row, so an upward notch there cannot move either.
    wheel(1);   // and upwards on the first scrollable row
    EXPECT_EQ(grid.row(), 1);
    EXPECT_TRUE(accepted);
}

TEST_F(GridInput, WheelOwnerHookHandlesFirst)
{
    // The hook marks the event handled before the grid acts, so the current row stays at 1.
    grid.onMouseWheelDown = [](TxCustomGrid*, Qt::KeyboardModifiers, const QPoint&, bool& handled) {
        handled = true;
    };
    wheel(-1);
    EXPECT_EQ(grid.row(), 1);
}

TEST_F(GridInput, DraggingAColumnEdgeSizesIt)
{
    grid.setOptions(grid.options() + xgoColSizing);
    int notified = 0;
    grid.onColWidthsChanged = [&](TxCustomGrid*) { ++notified; };
    const QRect header = grid.cellRect(2, 0);
    // One pixel past the header's right edge is the column line where sizing starts.
    const QPoint edge(header.right() + 1, header.center().y());
    dragOnViewport(grid, edge, edge + QPoint(20, 0));
    EXPECT_EQ(grid.colWidths(2), 84);
    EXPECT_EQ(notified, 1);
}

TEST_F(GridInput, DraggingAColumnToOnePixelKeepsItsWidth)
{
    grid.setOptions(grid.options() + xgoColSizing);
    const QRect header = grid.cellRect(2, 0);
    const QPoint edge(header.right() + 1, header.center().y());
    dragOnViewport(grid, edge, QPoint(header.left() + 1, edge.y()));   // 1 pixel wide
    // A width of one pixel is refused, and the column keeps its 64.
    EXPECT_EQ(grid.colWidths(2), 64);
    dragOnViewport(grid, edge, QPoint(header.left() - 30, edge.y()));  // past its left edge
    // Dragging past the column's left edge is refused the same way.
    EXPECT_EQ(grid.colWidths(2), 64);
    dragOnViewport(grid, edge, QPoint(header.left() + 2, edge.y()));   // 2 pixels: taken
    // Two pixels is the narrowest width this test sees accepted.
    EXPECT_EQ(grid.colWidths(2), 2);
}

TEST_F(GridInput, DraggingARowEdgeSizesIt)
{
    grid.setOptions(grid.options() + xgoRowSizing);
    const QRect side = grid.cellRect(0, 1);
    const QPoint edge(side.center().x(), side.bottom() + 1);
    dragOnViewport(grid, edge, edge + QPoint(0, 9));
    // The row's edge dragged 9 pixels down gives 16 + 9 = 25.
    EXPECT_EQ(grid.rowHeights(1), 25);
}

TEST_F(GridInput, DraggingAColumnHeaderMovesTheColumnWithItsFormat)
{
    grid.setOptions(grid.options() + xgoColMoving);
    grid.setColFormatStr(1, "%0.1f");
    std::vector<std::pair<int, int>> moved;
    grid.onColumnMoved = [&](TxCustomGrid*, int from, int to) { moved.emplace_back(from, to); };
    // Dragging column 1's header onto column 3's reports a single move (1, 3), not one per column
    // passed.
    dragOnViewport(grid, cellCentre(grid, 1, 0), cellCentre(grid, 3, 0));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(1, 3));
    EXPECT_EQ(grid.colFormatStr(3).str(), "%0.1f");
    EXPECT_EQ(grid.colFormatStr(1).str(), "%S");
    // The format moved to index 3 and index 1 now has the default, while the current column
    // followed from 1 to 3.
    EXPECT_EQ(grid.col(), 3);   // the current column went with it
}

// One move of the pointer past the edge takes the line as far as that edge, not one line per
// mouse event.
struct MoveCase {
    // Becomes the suffix of the generated test name.
    const char* name;
    int from;      // column dragged by its header
    int toX;       // pointer, viewport x (-1: inside the fixed column)
    // The index the column must be moved to.
    int landsOn;
};

// Each case gets the fixture's shown 340 by 120 grid.
class ColumnMoveTest : public GridInput, public testing::WithParamInterface<MoveCase> {};

TEST_P(ColumnMoveTest, FollowsThePointerPastTheEdge)
{
    const MoveCase& c = GetParam();
    grid.setOptions(grid.options() + xgoColMoving);
    std::vector<std::pair<int, int>> moved;
    grid.onColumnMoved = [&](TxCustomGrid*, int from, int to) { moved.emplace_back(from, to); };
    const QPoint from = cellCentre(grid, c.from, 0);
    // A toX of -1 is replaced by the centre of the fixed column 0.
    const int x = c.toX < 0 ? cellCentre(grid, 0, 0).x() : c.toX;
    dragOnViewport(grid, from, QPoint(x, from.y()), 1);
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{c.from, c.landsOn}}));
}

// Dragged into the fixed column, column 4 stops at 1, the first non-fixed column. Dragged past the
// end, column 1 stops at 4, the last column.
const MoveCase kMoveCases[] = {
    {"LeftIntoTheFixedColumn", 4, -1, 1},
    {"RightPastTheLastColumn", 1, 335, 4},   // the five columns end at 320
};
INSTANTIATE_TEST_SUITE_P(Grid, ColumnMoveTest, testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridInput, WheelOverTheScrollBarScrollsOneLinePerNotch)
{
    grid.setRowCount(1000);
    QApplication::processEvents();   // the scroll area lays out its bars
    QScrollBar* bar = grid.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    auto turn = [&](int notches) {
        const QPoint p = bar->rect().center();
        QWheelEvent e(p, bar->mapToGlobal(p), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
    };
    // Each notch over the bar moves the top row by one: down one gives 2, down two more gives 4,
    // and up one gives 3.
    turn(-1);
    EXPECT_EQ(grid.topRow(), 2);
    turn(-2);
    EXPECT_EQ(grid.topRow(), 4);
    turn(1);
    EXPECT_EQ(grid.topRow(), 3);
    EXPECT_EQ(grid.row(), 1);   // scrolling moves the view, not the current cell
}

TEST_F(GridInput, LosingTheFocusEndsADragWithoutMovingAnything)
{
    grid.setOptions(grid.options() + xgoRowMoving);
    std::vector<std::pair<int, int>> moved;
    grid.onRowMoved = [&](TxCustomGrid*, int from, int to) { moved.emplace_back(from, to); };
    QWidget* v = grid.viewport();
    // Starts a row drag from row 1's fixed header cell.
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, cellCentre(grid, 0, 1));
    QLineEdit other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    // The focus moves to another window while the button is still held.
    other.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, cellCentre(grid, 0, 3));
    // Losing the focus ended the drag, so releasing over row 3 reports no move.
    EXPECT_TRUE(moved.empty());
}

TEST_F(GridInput, SelectingByMouseWithoutEditingExtendsTheRange)
{
    grid.setOptions(grid.options() - xgoEditing);
    // Without editing, a drag selects from the pressed cell to the released one, while the current
    // cell stays where the press was.
    dragOnViewport(grid, cellCentre(grid, 1, 1), cellCentre(grid, 3, 2));
    EXPECT_EQ(grid.selection(), (TxGridRect{1, 1, 3, 2}));
    EXPECT_EQ(grid.col(), 1);
    // Shift-click extends from the anchor (1,1) to (2,3), replacing the dragged range rather than
    // adding to it.
    clickCell(grid, 2, 3, Qt::ShiftModifier);
    EXPECT_EQ(grid.selection(), (TxGridRect{1, 1, 2, 3}));
}

TEST_F(GridInput, TheDragTimerExtendsASelectionPastTheEdge)
{
    grid.setRowCount(40);
    grid.setOptions(grid.options() - xgoEditing);
    QWidget* v = grid.viewport();
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, cellCentre(grid, 1, 1));
    // The pointer is held on the viewport's bottom pixel with the button down, where the selection
    // keeps extending.
    const QPoint below(cellCentre(grid, 1, 1).x(), v->height() - 1);
    QMouseEvent move(QEvent::MouseMove, below, v->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    const int reached = grid.selection().bottom;
    // The 60 ms timer keeps extending while the pointer stays there; wait for one more line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.selection().bottom > reached; }, 5000));
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, below);
    const int after = grid.selection().bottom;
    // 150 ms is more than two of the timer's intervals, so any tick left running after the release
    // would show.
    QTest::qWait(150);
    EXPECT_EQ(grid.selection().bottom, after);   // released: the timer stopped
}

TEST_F(GridInput, ScrollBarLineAndPageCommands)
{
    grid.setRowCount(50);
    QScrollBar* bar = grid.verticalScrollBar();
    // A single step moves the top row from 1 to 2.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.topRow(), 2);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar->value(), 127);
    const int last = grid.topRow();
    // At the end of the bar, a further single step leaves the top row where it is.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.topRow(), last);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    // Bar value 0 matches top row 1, the first non-fixed row.
    EXPECT_EQ(grid.topRow(), 1);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(GridInput, OneColumnScrollsByPixels)
{
    grid.setColCount(1);
    grid.setColWidths(0, 1000);
    QScrollBar* bar = grid.horizontalScrollBar();
    // With one column wider than the view, the horizontal bar counts pixels: its maximum is the
    // column width minus the viewport width.
    EXPECT_EQ(bar->maximum(), 1000 - grid.viewport()->width());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step scrolls by one viewport width.
    EXPECT_EQ(grid.colOffset(), grid.viewport()->width());
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid.colOffset(), bar->maximum());
    // The scrolled column's rect is cut at the viewport's left edge, so it still starts at 0.
    EXPECT_EQ(grid.cellRect(0, 1).left(), 0);
}

TEST_F(GridInput, HostileKeysNeverLeaveTheGridBroken)
{
    // Every key of a keyboard, with every modifier mix, on a small grid and its editor.
    grid.setOptions(grid.options() + xgoTabs + xgoColSizing);
    const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                        Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_Backtab,
                        Qt::Key_F2, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete,
                        Qt::Key_Insert, Qt::Key_A, Qt::Key_V, Qt::Key_X, Qt::Key_1, Qt::Key_Space};
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                          Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier};
    for (const int k : keys)
        for (const auto m : mods) {
            key(k, m);
            // After every key, the current cell must stay inside the non-fixed columns and rows.
            ASSERT_GE(grid.col(), grid.fixedCols());
            ASSERT_LT(grid.col(), grid.colCount());
            ASSERT_GE(grid.row(), grid.fixedRows());
            ASSERT_LT(grid.row(), grid.rowCount());
        }
    // No key or modifier combination may end in a shown message.
    EXPECT_TRUE(messages.shown.empty());
}

}   // namespace
