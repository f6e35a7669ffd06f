// The string grid: sparse cells and objects, row and column views, moves and removal, the
// editor reload rule and the look of the selected cell when the grid is not focused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid/gridtypes.h"
#include "grid/inplaceedit.h"
#include "grid/stringgrid.h"
#include "grid/stringgridstrings.h"
#include "platform/tstrings.h"

namespace {

// Lifts these members into public access so the tests can call them directly.
class TestGrid : public TxStringGrid {
public:
    using TxStringGrid::removeColumn;
    using TxStringGrid::removeRow;
    using TxStringGrid::setEditText;
};

// The texts of column 0, one per row, top to bottom.
std::vector<std::string> column0(TxStringGrid& grid)
{
    std::vector<std::string> out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out.push_back(grid.cells(0, r));
    return out;
}

std::vector<std::string> rowTexts(TxStringGrid& grid, int row)
{
    std::vector<std::string> out;
    for (int c = 0; c < grid.colCount(); ++c)
        out.push_back(grid.cells(c, row));
    return out;
}

// Runs the action and returns the message of the EError it throws, or "no error".
std::string errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EError& e) {
        return e.what();
    }
    return "no error";
}

class StringGridTest : public testing::Test {
protected:
    // Every test starts on a 4 by 5 grid with nothing written.
    StringGridTest()
    {
        grid.setColCount(4);
        grid.setRowCount(5);
    }
    TestGrid grid;
    int a = 0, b = 0;   // object handles
};

// Row 100 is far past the row count. Reading it answers empty values and creates no row list.
TEST_F(StringGridTest, UnwrittenCellsAreEmptyAndTakeNoStorage)
{
    EXPECT_EQ(grid.cells(3, 100), "");
    EXPECT_EQ(grid.objects(3, 100), nullptr);
    EXPECT_EQ(grid.rowData(100), nullptr);
}

struct BadIndexCase {
    const char* name;
    int col, row;
    const char* message;
};

class StringGridIndexTest : public StringGridTest, public testing::WithParamInterface<BadIndexCase> {};

TEST_P(StringGridIndexTest, NegativeIndexIsAListError)
{
    const BadIndexCase& c = GetParam();
    // With row 0 holding a list, a bad column is checked by that list, so both cases end in the
    // same list error.
    grid.setCells(0, 0, "x");   // row 0 exists, so a bad column reaches its list
    EXPECT_EQ(errorText([&] { grid.setCells(c.col, c.row, "y"); }), c.message);
    EXPECT_EQ(errorText([&] { grid.setObjects(c.col, c.row, &a); }), c.message);
    EXPECT_EQ(errorText([&] { grid.cells(c.col, c.row); }), c.message);
}

const BadIndexCase kBadIndexCases[] = {
    {"Column", -1, 0, "List index out of bounds (-1)"},
    {"Row", 0, -2, "List index out of bounds (-2)"},
};
INSTANTIATE_TEST_SUITE_P(Grid, StringGridIndexTest, testing::ValuesIn(kBadIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The row keeps its list even after its texts are gone. Only cell 2 keeps an item, because it
// holds an object.
TEST_F(StringGridTest, EmptyTextRemovesItemButKeepsRowList)
{
    grid.setCells(1, 1, "a");
    grid.setCells(2, 1, "b");
    grid.setObjects(2, 1, &a);
    grid.setCells(1, 1, "");
    grid.setCells(2, 1, "");
    ASSERT_NE(grid.rowData(1), nullptr);
    EXPECT_EQ(grid.rowData(1)->item(1), nullptr);
    EXPECT_EQ(grid.objects(2, 1), &a);   // an item with an object stays
}

TEST_F(StringGridTest, ObjectWithoutTextMakesItemNullObjectKeepsText)
{
    grid.setObjects(3, 2, &a);
    EXPECT_EQ(grid.cells(3, 2), "");
    EXPECT_EQ(grid.objects(3, 2), &a);
    grid.setCells(3, 2, "t");
    grid.setObjects(3, 2, nullptr);
    EXPECT_EQ(grid.cells(3, 2), "t");
}

struct AssignCase {
    const char* name;
    std::vector<const char*> source;
    std::vector<std::string> row;   // the row's four cells afterwards
};

class StringGridAssignTest : public StringGridTest, public testing::WithParamInterface<AssignCase> {};

// Each case starts from the row "1" to "4". Only the first colCount strings are copied, so cells a
// shorter source does not reach keep their old text, and empty strings clear the cells they reach.
TEST_P(StringGridAssignTest, RowTakesAtMostColCountStrings)
{
    const AssignCase& c = GetParam();
    grid.setRows(1, TStringList{"1", "2", "3", "4"});
    TStringList source;
    for (const char* s : c.source)
        source.add(s);
    grid.setRows(1, source);
    EXPECT_EQ(rowTexts(grid, 1), c.row);
    EXPECT_EQ(grid.cells(4, 1), "");   // nothing written past the last column
}

const AssignCase kAssignCases[] = {
    {"Longer", {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d"}},
    {"Shorter", {"x", "y"}, {"x", "y", "3", "4"}},
    {"EmptyTextsClear", {"", ""}, {"", "", "3", "4"}},
};
INSTANTIATE_TEST_SUITE_P(Grid, StringGridAssignTest, testing::ValuesIn(kAssignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// setCols writes down column 2, one string per row. Each column view reports rowCount items, and
// each row view reports colCount items.
TEST_F(StringGridTest, AssignCopiesObjectsAndColumnViewsReadDown)
{
    TStringList source{"p", "q"};
    source.putObject(1, &b);
    grid.setCols(2, source);
    EXPECT_EQ(grid.cells(2, 0), "p");
    EXPECT_EQ(grid.objects(2, 1), &b);
    TStringGridStrings& col2 = grid.cols(2);
    EXPECT_EQ(col2.count(), grid.rowCount());
    EXPECT_EQ(col2.get(1), "q");
    EXPECT_EQ(&grid.cols(2), &col2);   // one view per line, kept
    EXPECT_EQ(grid.rows(0).count(), grid.colCount());
}

// add writes into the first empty cell and returns its column: in "a", "", "c", "" that is 1. Once
// no cell is empty it returns -1 and writes nothing.
TEST_F(StringGridTest, AddFillsFirstEmptyItemOrAnswersMinusOne)
{
    grid.setRows(1, TStringList{"a", "", "c", ""});
    EXPECT_EQ(grid.rows(1).add("z"), 1);
    grid.setCells(3, 1, "d");
    EXPECT_EQ(grid.rows(1).add("w"), -1);
    EXPECT_EQ(rowTexts(grid, 1), (std::vector<std::string>{"a", "z", "c", "d"}));
}

// Both row and column views refuse to change their length, throwing EInvalidGridOperation with
// this message.
TEST_F(StringGridTest, ViewsCannotInsertOrDelete)
{
    const char* message = "Cannot insert or delete rows from grid";
    EXPECT_EQ(errorText([&] { grid.rows(1).insert(0, "x"); }), message);
    EXPECT_EQ(errorText([&] { grid.cols(1).deleteAt(0); }), message);
    EXPECT_THROW(grid.rows(1).insert(0, "x"), EInvalidGridOperation);
}

// Clearing a row removes objects as well as texts. Clearing column 2 only visits rows that already
// have lists, so row 2 still has none.
TEST_F(StringGridTest, ClearEmptiesTextsAndObjects)
{
    grid.setRows(1, TStringList{"a", "b", "c", "d"});
    grid.setObjects(1, 1, &a);
    grid.setCells(2, 3, "e");
    grid.rows(1).clear();
    EXPECT_EQ(rowTexts(grid, 1), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(grid.objects(1, 1), nullptr);
    grid.cols(2).clear();
    EXPECT_EQ(grid.cells(2, 3), "");
    EXPECT_EQ(grid.rowData(2), nullptr);   // clearing does not make lists for empty rows
}

// Removing row 1 of 4 moves rows 2 and 3 up, and onRowMoved fires once per moved row as (from,
// to). The object follows its row. The row count drops to 3, so growing back to 4 brings an empty
// row.
TEST_F(StringGridTest, RemoveRowShiftsUpAndReportsEachMove)
{
    grid.setRowCount(4);
    grid.setCols(0, TStringList{"A", "B", "C", "D"});
    grid.setObjects(0, 2, &a);
    std::vector<std::pair<int, int>> moves;
    grid.onRowMoved = [&](TxCustomGrid*, int from, int to) { moves.emplace_back(from, to); };
    grid.removeRow(1);
    EXPECT_EQ(column0(grid), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(grid.objects(0, 1), &a);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}}));
    grid.setRowCount(4);   // the removed row does not come back
    EXPECT_EQ(grid.cells(0, 3), "");
}

// Growing back to 4 columns brings an empty last cell, not the removed text.
TEST_F(StringGridTest, RemoveColumnDropsItsCells)
{
    grid.setRows(1, TStringList{"a", "b", "c", "d"});
    grid.removeColumn(1);
    EXPECT_EQ(rowTexts(grid, 1), (std::vector<std::string>{"a", "c", "d"}));
    grid.setColCount(4);
    EXPECT_EQ(grid.cells(3, 1), "");
}

// moveColumn(0, 2) takes "a" out and reinserts it at 2, and the event fires once. moveRow(1, 3)
// shifts rows 2 and 3 up, so the never-written row 2 now sits at 1 with no list.
TEST_F(StringGridTest, MovesCarryTextsAndObjects)
{
    grid.setRows(1, TStringList{"a", "b", "c", "d"});
    grid.setObjects(0, 1, &a);
    std::vector<std::pair<int, int>> moved;
    grid.onColumnMoved = [&](TxCustomGrid*, int from, int to) { moved.emplace_back(from, to); };
    grid.moveColumn(0, 2);
    EXPECT_EQ(rowTexts(grid, 1), (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(grid.objects(2, 1), &a);
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{0, 2}}));
    grid.moveRow(1, 3);
    EXPECT_EQ(grid.cells(2, 3), "a");
    EXPECT_EQ(grid.rowData(1), nullptr);   // row 2 was never written and moved up
}

// Writing back the text the cell already shows, here empty, creates no row list, though
// onSetEditText still runs. After a real change, editUpdate() reads 0 once the write-back returns.
TEST_F(StringGridTest, EditorWritingBackSameTextStoresNothing)
{
    int edits = 0;
    grid.onSetEditText = [&](TxCustomGrid*, int, int, const std::string&) { ++edits; };
    grid.setEditText(3, 3, "");
    EXPECT_EQ(grid.rowData(3), nullptr);
    EXPECT_EQ(edits, 1);   // the event still runs
    grid.setEditText(3, 3, "v");
    EXPECT_EQ(grid.cells(3, 3), "v");
    EXPECT_EQ(grid.editUpdate(), 0);
}

// ---- With the grid on screen ---------------------------------------------------------------

class ShownGridTest : public testing::Test {
protected:
    // The line edit gives the focus somewhere to go. The wait for an active window lets the later
    // focus calls take effect.
    ShownGridTest()
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new TestGrid;
        other = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setColCount(4);
        grid->setRowCount(4);
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }
    QWidget window;
    TestGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(ShownGridTest, ProgramWriteReloadsEditorOwnWriteBackDoesNot)
{
    grid->setCells(1, 1, "5");
    // The editor opens on cell (1, 1), loaded with "5".
    grid->showEditor();
    TxInplaceEdit* editor = grid->inplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "5");
    // A write from program code while the editor is open must reload it.
    grid->setCells(1, 1, "42");
    EXPECT_EQ(editor->text(), "42");
    // Each typed character is written back at once; a reload there would select everything
    // again and the second character would replace the first.
    QTest::keyClicks(editor, "78");
    EXPECT_EQ(editor->text(), "78");
    EXPECT_EQ(grid->cells(1, 1), "78");
}

// Records what the viewport repaints.
class PaintedRegion : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        // Returning false lets each paint go on to the viewport after it is recorded.
        return false;
    }
};

// Many writes between two paints switch to one repaint of everything; the next paint must
// switch back, or later single writes would never show.
TEST_F(ShownGridTest, EveryWrittenCellIsRepaintedAfterManyWrites)
{
    // 40 rows leave room for 33 by 3 writes. Processing events first lets the first paint finish
    // before recording starts.
    grid->setRowCount(40);
    QApplication::processEvents();
    PaintedRegion painted;
    grid->viewport()->installEventFilter(&painted);
    for (int round = 0; round < 2; ++round) {
        for (int r = 1; r < 34; ++r)
            for (int c = 1; c < 4; ++c)
                grid->setCells(c, r, std::to_string(round * 100 + r));   // 99 writes
        QApplication::processEvents();
    }
    // Only the paint caused by the single write is judged.
    painted.region = QRegion();
    grid->setCells(2, 3, "single");
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.contains(grid->cellRect(2, 3)));
}

struct HighlightCase {
    const char* name;
    bool alwaysShowCell;
    bool disabled;        // else unfocused
    bool highlighted;
};

class SelectedCellLookTest : public ShownGridTest, public testing::WithParamInterface<HighlightCase> {};

// The selected cell (1, 1) of a grid without the focus, beside the unselected cell (2, 1):
// the same background unless AlwaysShowCell keeps the highlight.
TEST_P(SelectedCellLookTest, HighlightOnlyWithAlwaysShowCell)
{
    // The grid loses focus either by being disabled or by handing the focus to the line edit.
    const HighlightCase& c = GetParam();
    grid->setAlwaysShowCell(c.alwaysShowCell);
    if (c.disabled)
        grid->setEnabled(false);
    else
        other->setFocus();
    ASSERT_FALSE(grid->hasFocus());
    const QImage shot = grid->grab().toImage();
    // cellRect is taken in viewport coordinates here, and offset moves it into the coordinates of
    // the grabbed grid image.
    const QPoint offset = grid->viewport()->mapTo(grid, QPoint(0, 0));
    const auto sample = [&](int col) {
        const QRect r = grid->cellRect(col, 1);
        return shot.pixelColor(r.bottomRight() + offset - QPoint(3, 3));   // clear of text and lines
    };
    EXPECT_EQ(sample(1) != sample(2), c.highlighted)
        << sample(1).name().toStdString() << " vs " << sample(2).name().toStdString();
}

// Two plain cases, with focus moved away or the grid disabled, keep the selected cell
// unhighlighted. Only AlwaysShowCell with the focus elsewhere keeps the highlight.
const HighlightCase kHighlightCases[] = {
    {"UnfocusedPlain", false, false, false},
    {"DisabledPlain", false, true, false},
    {"UnfocusedKept", true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Grid, SelectedCellLookTest, testing::ValuesIn(kHighlightCases),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
