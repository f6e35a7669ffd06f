/*
 * Exercises the grid through the TextGrid test subclass, each test building its own grid. It
 * checks the state of a new grid, and a table of operations that must throw EInvalidGridOperation
 * with an exact message while leaving the grid as it was. It then covers per-column format strings
 * (cutting, defaults, resizing, moving), count changes and how they pull back the current cell and
 * selection, option interplay, width notifications, and the agreement between cellRect and
 * mouseToCell.
 */
#include "grid/customgrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/grid/textgrid.h"

namespace {

TEST(CustomGrid, NewGridHasItsDefaults)
{
    TextGrid g;
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.defaultColWidth(), 64);
    EXPECT_EQ(g.defaultRowHeight(), 16);
    // Five columns of 64 pixels give 320 and five rows of 16 give 80, so the default widget size
    // follows from the default counts and line sizes.
    EXPECT_EQ(g.size(), QSize(320, 80));
    EXPECT_EQ(g.gridLineWidth(), 1);
    EXPECT_TRUE(g.options().contains(xgoEditing));
    EXPECT_EQ(g.options(), (TxGridOptions{xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine,
                                          xgoRangeSelect, xgoEditing}));
    // The current cell starts at the first non-fixed cell, and the selection is that one cell; -1
    // in the edited column and row means no cell is being edited.
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.selection(), (TxGridRect{1, 1, 1, 1}));
    EXPECT_FALSE(g.editorMode());
    EXPECT_EQ(g.inplaceEditor(), nullptr);
    EXPECT_EQ(g.editedCol(), -1);
    EXPECT_EQ(g.editedRow(), -1);
    // Every column starts with the "%S" format, which is also the default format.
    for (int c = 0; c < g.colCount(); ++c)
        EXPECT_EQ(g.colFormatStr(c).str(), "%S");
}

// ---- every failure message, raised through the grid's own operations ----

struct FailureCase {
    // Becomes the suffix of the generated test name.
    const char* name;
    // Performs the single operation that must fail.
    std::function<void(TextGrid&)> act;
    // Must equal what() exactly, compared as C strings.
    const char* message;
};
class GridFailureTest : public testing::TestWithParam<FailureCase> {};

// Column 1's format and width are changed before the act, so the checks afterwards can tell that a
// failing operation left them untouched.
TEST_P(GridFailureTest, RaisesTheMessageAndChangesNothing)
{
    TextGrid g;
    g.setColFormatStr(1, "%0.1f");
    g.setColWidths(1, 40);
    try {
        GetParam().act(g);
        // FAIL is fatal and returns from the test, so the state checks below run only after a
        // throw.
        FAIL() << "no failure";
    } catch (const EInvalidGridOperation& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    // Counts, the current cell and column 1's format and width must all be as they were before the
    // act.
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.colFormatStr(1).str(), "%0.1f");
    EXPECT_EQ(g.colWidths(1), 40);
}

// With five columns and rows, valid indexes are 0 to 4, so 5 is already out of range. A fixed
// count equal to or above the count has its own message: setFixedRows(7) reports the count rule,
// not the index range.
const FailureCase kFailures[] = {
    {"FixedColsNegative", [](TextGrid& g) { g.setFixedCols(-1); }, "Grid index out of range"},
    {"FixedRowsNegative", [](TextGrid& g) { g.setFixedRows(-1); }, "Grid index out of range"},
    {"ColWidthAtCount", [](TextGrid& g) { g.setColWidths(5, 10); }, "Grid index out of range"},
    {"RowHeightAtCount", [](TextGrid& g) { g.setRowHeights(5, 10); }, "Grid index out of range"},
    {"ColWidthNegativeIndex", [](TextGrid& g) { g.setColWidths(-1, 10); }, "Grid index out of range"},
    {"FormatAtCount", [](TextGrid& g) { g.setColFormatStr(5, "%d"); }, "Grid index out of range"},
    {"ColOutside", [](TextGrid& g) { g.setCol(5); }, "Grid index out of range"},
    {"RowNegative", [](TextGrid& g) { g.setRow(-1); }, "Grid index out of range"},
    {"FocusCellOutside", [](TextGrid& g) { g.focusCell(2, 9, true); }, "Grid index out of range"},
    {"MoveCurrentOutside", [](TextGrid& g) { g.moveCurrent(-3, 1, true, true); }, "Grid index out of range"},
    {"MoveColumnOutside", [](TextGrid& g) { g.moveColumn(1, 5); }, "Grid index out of range"},
    {"MoveRowOutside", [](TextGrid& g) { g.moveRow(-1, 2); }, "Grid index out of range"},
    {"FixedColsAtCount", [](TextGrid& g) { g.setFixedCols(5); },
     "Fixed column count must be less than column count"},
    {"FixedRowsAtCount", [](TextGrid& g) { g.setFixedRows(7); },
     "Fixed row count must be less than row count"},
    // With a per-column array, a column count past the limit is refused before allocating.
    {"TooManyColumns", [](TextGrid& g) { g.setColCount(134'217'726); }, "Grid too large for operation"},
};
// Each case is named from its name field, so a failure shows as Grid/GridFailureTest.<name>.
INSTANTIATE_TEST_SUITE_P(Grid, GridFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- ColFormatStr ----

TEST(ColFormatStr, IsCutToTwelveCharacters)
{
    TextGrid g;
    // Only the first 12 characters are kept: 15 become "%0.3f kg/kg.".
    g.setColFormatStr(0, "%0.3f kg/kg..");   // 15 characters
    EXPECT_EQ(g.colFormatStr(0).str(), "%0.3f kg/kg.");
    // The cut counts characters, not bytes: each ° counts once, so "%0.2f °C °F " is exactly 12.
    g.setDefaultColFormatStr("%0.2f °C °F °K");
    EXPECT_EQ(g.defaultColFormatStr().str(), "%0.2f °C °F ");
}

TEST(ColFormatStr, DefaultResetsEveryColumn)
{
    TextGrid g;
    g.setColFormatStr(1, "%0.1f");
    EXPECT_EQ(g.colFormatStr(1).str(), "%0.1f");
    EXPECT_EQ(g.colFormatStr(2).str(), "%S");
    // Setting the default overwrites formats already set on single columns, here column 1's
    // "%0.1f".
    g.setDefaultColFormatStr("%0.3f");
    for (int c = 0; c < g.colCount(); ++c)
        EXPECT_EQ(g.colFormatStr(c).str(), "%0.3f") << c;
    // Unlike setting, reading an index outside the columns does not throw.
    EXPECT_EQ(g.colFormatStr(-1).str(), "%0.3f");   // reading outside yields the default
    EXPECT_EQ(g.colFormatStr(99).str(), "%0.3f");
}

TEST(ColFormatStr, FollowsTheColumnCount)
{
    TextGrid g;
    g.setColCount(3);
    g.setColFormatStr(0, "a");
    g.setColFormatStr(1, "b");
    g.setColFormatStr(2, "c");
    // Growing keeps the existing formats and gives the new columns 3 and 4 the default.
    g.setColCount(5);
    EXPECT_EQ(g.colFormatStr(0).str(), "a");
    EXPECT_EQ(g.colFormatStr(2).str(), "c");
    EXPECT_EQ(g.colFormatStr(3).str(), "%S");
    EXPECT_EQ(g.colFormatStr(4).str(), "%S");
    // Shrinking to 2 drops column 2's format, so growing back to 3 gives it the default again.
    g.setColCount(2);
    g.setColCount(3);
    EXPECT_EQ(g.colFormatStr(1).str(), "b");
    EXPECT_EQ(g.colFormatStr(2).str(), "%S");   // column 2's string went with the column
}

TEST(ColFormatStr, TwoGridsKeepTheirOwn)
{
    TextGrid a, b;
    // Formats belong to one grid: b's eight columns do not let a write to its column 7, as the
    // last line shows.
    b.setColCount(8);
    a.setColFormatStr(1, "%0.1f");
    b.setColFormatStr(7, "%d");
    EXPECT_EQ(a.colFormatStr(1).str(), "%0.1f");
    EXPECT_EQ(b.colFormatStr(1).str(), "%S");
    EXPECT_EQ(b.colFormatStr(7).str(), "%d");
    EXPECT_EQ(a.colFormatStr(7).str(), "%S");
    EXPECT_THROW(a.setColFormatStr(7, "%d"), EInvalidGridOperation);
}

TEST(ColFormatStr, MovesWithItsColumn)
{
    TextGrid g;
    std::vector<std::pair<int, int>> moved;
    g.onColumnMoved = [&](TxCustomGrid*, int from, int to) { moved.emplace_back(from, to); };
    g.setColFormatStr(0, "a");
    g.setColFormatStr(1, "b");
    g.setColFormatStr(2, "c");
    g.setColWidths(0, 20);
    // Moving column 0 to 2 shifts columns 1 and 2 left by one, and the width of 20 travels with
    // the format, so column 0 now has the default 64.
    g.moveColumn(0, 2);
    EXPECT_EQ(g.colFormatStr(0).str(), "b");
    EXPECT_EQ(g.colFormatStr(1).str(), "c");
    EXPECT_EQ(g.colFormatStr(2).str(), "a");
    EXPECT_EQ(g.colWidths(2), 20);
    EXPECT_EQ(g.colWidths(0), 64);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(0, 2));
    // No event is reported, so the count stays at one.
    g.moveColumn(1, 1);   // the same index: nothing at all
    EXPECT_EQ(moved.size(), 1u);
}

// ---- counts ----

TEST(GridCounts, ZeroColumnsBecomeOneWithoutFixedColumns)
{
    TextGrid g;
    // A count of 0 is raised to 1. Fixed columns drop to 0 because they must stay below the count,
    // and the current column becomes 0.
    g.setColCount(0);
    EXPECT_EQ(g.colCount(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.col(), 0);
    // With one column, one fixed column would not be less than the count.
    EXPECT_THROW(g.setFixedCols(1), EInvalidGridOperation);
    // A negative count is raised to 1 the same way.
    g.setRowCount(-4);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.fixedRows(), 0);
}

TEST(GridCounts, ShrinkingPullsTheCurrentCellBack)
{
    TextGrid g;
    g.setCol(4);
    g.setRow(4);
    // The current cell is clamped to the last index: column 4 becomes 2 with three columns, and
    // row 4 becomes 1 with two rows. The selection collapses to that cell.
    g.setColCount(3);
    g.setRowCount(2);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.selection(), (TxGridRect{2, 1, 2, 1}));
}

TEST(GridCounts, ShrinkingKeepsTheCellInsideEvenWhenSelectionIsRefused)
{
    TextGrid g;
    g.setCol(4);
    // With TextGrid refusing selection, shrinking must still move the current column inside and
    // keep the selection's right edge below the new count.
    g.refuseSelect = true;
    g.setColCount(3);
    EXPECT_EQ(g.col(), 2);
    EXPECT_LT(g.selection().right, 3);
}

TEST(GridCounts, FailedGrowthIsRolledBack)
{
    TextGrid g;
    // Giving row 2 its own height makes the grid keep a per-row array, so the growth below must
    // allocate for every row.
    g.setRowHeights(2, 30);
    EXPECT_THROW(g.setRowCount(200'000'000), EInvalidGridOperation);
    // The failed growth leaves the count and row 2's height as they were.
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.rowHeights(2), 30);
    // Without any per-line array, a large count needs no allocation and is fine.
    TextGrid big;
    big.setRowCount(200'000'000);
    EXPECT_EQ(big.rowCount(), 200'000'000);
}

TEST(GridCounts, FixedCountResetsCurrentCellAndView)
{
    TextGrid g;
    g.setCol(3);
    g.setRow(3);
    // A new fixed count resets both coordinates of the current cell to the first non-fixed cell:
    // column 3 becomes 2, and row 3 becomes 1 although the row count was not touched. The view's
    // left column follows.
    g.setFixedCols(2);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.leftCol(), 2);
    // With no fixed rows, the first row is 0, so the current row and top row go there.
    g.setFixedRows(0);
    EXPECT_EQ(g.row(), 0);
    EXPECT_EQ(g.topRow(), 0);
}

TEST(GridCounts, RemoveRowMovesItToTheEndAndDropsIt)
{
    TextGrid g;
    g.setRowHeights(1, 20);
    g.setRowHeights(2, 30);
    std::vector<std::pair<int, int>> moved;
    g.onRowMoved = [&](TxCustomGrid*, int from, int to) { moved.emplace_back(from, to); };
    // Row 1 is moved to index 4 and then the count drops to 4, so row 2's height of 30 is now at
    // index 1 and onRowMoved reports (1, 4).
    g.removeRow(1);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.rowHeights(1), 30);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(1, 4));
}

TEST(GridOptions, RowSelectDropsAlwaysShowEditorAndSelectsTheRow)
{
    TextGrid g;
    // Adding both options at once still clears xgoAlwaysShowEditor. The selection becomes the
    // whole current row from the first non-fixed column 1 to the last column 4.
    g.setOptions(g.options() + xgoRowSelect + xgoAlwaysShowEditor);
    EXPECT_FALSE(g.options().contains(xgoAlwaysShowEditor));
    EXPECT_EQ(g.selection(), (TxGridRect{1, 1, 4, 1}));
    // The row selection follows the column count: with seven columns its right edge is 6.
    g.setColCount(7);
    EXPECT_EQ(g.selection().right, 6);
}

TEST(GridLines, WidthsNotifyOnlyWhenChanged)
{
    TextGrid g;
    int notified = 0;
    g.onColWidthsChanged = [&](TxCustomGrid*) { ++notified; };
    g.setColWidths(1, 80);
    // Setting the width a column already has does not notify.
    g.setColWidths(1, 80);
    EXPECT_EQ(notified, 1);
    // Notifies once in total, not once per column.
    g.setDefaultColWidth(50);   // discards every column's width
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(g.colWidths(1), 50);
}

TEST(GridGeometryWidget, CellRectAndMouseToCellAgree)
{
    TextGrid g;
    g.resize(400, 120);   // every column shown, room right of the last one
    showActive(g);
    // Cell (2,2) lies in the first visible rows and columns, so its rect is whole at 64 by 16.
    const QRect r = g.cellRect(2, 2);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.size(), QSize(64, 16));
    int c = 0, row = 0;
    // The centre of a cell's rect maps back to that same cell.
    g.mouseToCell(r.center().x(), r.center().y(), c, row);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(row, 2);
    g.mouseToCell(g.viewport()->width() - 1, 2, c, row);   // right of the last column
    EXPECT_EQ(c, -1);
    EXPECT_EQ(row, -1);
    // Row 9 is outside the five rows, so its rect is empty rather than an error.
    EXPECT_TRUE(g.cellRect(4, 9).isEmpty());
    // A cell cut at the client edge is cut there.
    g.resize(300, 120);
    // At 300 pixels the viewport is narrower than the five columns' 320, so column 4 is only
    // partly shown.
    const QRect last = g.cellRect(4, 1);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last.right(), g.viewport()->width() - 1);
}

}   // namespace
