/*
 * Checks the grid's state object on its own, with no widget: String12's cut to twelve characters,
 * the per-line width and format arrays, axis geometry, sizing zones, the scroll-thumb mapping and
 * the key intents and moves. The geometry, sizing and key tests share the GridGeometry fixture: a
 * default TxGridState measured on a 200 x 60 client through colAxis and rowAxis. The TxAxisInfo
 * values that come back feed lineAt, span, sizingHit and keyMove. Keys go through two steps in
 * order: keyIntent turns a key and its modifiers into an intent, then keyMove works out the new
 * current cell and top-left cell from that intent and the two axes.
 */
#include "grid/gridstate.h"

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>
#include <string>

namespace {

// ---- String12: the cut to 12 characters ----

struct CutCase {
    const char* name;
    const char* text;
    const char* kept;
};
// Each case gives String12 a text and expects str() to return the kept prefix; the name only
// labels the generated test.
class String12Test : public testing::TestWithParam<CutCase> {};

TEST_P(String12Test, KeepsTwelveCharacters)
{
    // Compared as std::string against the expected bytes, so a cut that split a multi-byte
    // character would show up as a mismatch.
    EXPECT_EQ(String12(GetParam().text).str(), GetParam().kept);
}

// Cases at and around the limit: twelve characters or fewer are kept whole, and longer texts are
// cut after the twelfth character counted by UTF-8 sequence. In TruncatedLeadAtEnd the eleven
// digits plus the unfinished sequence, counted as one character, make twelve, so nothing is cut.
const CutCase kCutCases[] = {
    {"Empty", "", ""},
    {"Short", "%0.1f", "%0.1f"},
    {"Exactly12", "123456789012", "123456789012"},
    {"Fifteen", "%0.3f and more", "%0.3f and mo"},
    // "°" and "³" take two bytes each, "€" three: twelve characters, not twelve bytes.
    {"TwoByteChars", "°°°°°°°°°°°°°", "°°°°°°°°°°°°"},
    {"NeverSplitsAChar", "12345678901€€", "12345678901€"},
    {"FourByteChar", "𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞", "𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞"},
    // Stray continuation bytes each count as one character, so bad input stays bounded.
    {"StrayContinuations", "a\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", "a\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"},
    {"TruncatedLeadAtEnd", "12345678901\xE2\x82", "12345678901\xE2\x82"},
};
// The name lambda turns each case's name into the test suffix, so a failure reads as
// Grid/String12Test.KeepsTwelveCharacters/Fifteen.
INSTANTIATE_TEST_SUITE_P(Grid, String12Test, testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- per-line arrays ----

TEST(GridStateLines, ReadDefaultsUntilOneLineIsWritten)
{
    // A fresh state holds no width array at all; colWidth answers 64 for any index, in range or
    // not, until something is written.
    TxGridState s;
    EXPECT_TRUE(s.colWidths.empty());
    EXPECT_EQ(s.colWidth(-1), 64);
    EXPECT_EQ(s.colWidth(99), 64);
    // The first write returns true and creates the whole array at colCount entries, five on a
    // default state, with the unwritten ones at 64.
    EXPECT_TRUE(s.setColWidth(2, 30));
    ASSERT_EQ(s.colWidths.size(), 5u);   // one entry per existing line
    EXPECT_EQ(s.colWidth(1), 64);
    EXPECT_EQ(s.colWidth(2), 30);
    // setColWidth reports whether the stored value changed, so writing 30 a second time returns
    // false.
    EXPECT_FALSE(s.setColWidth(2, 30));  // same value: nothing changed
    EXPECT_EQ(s.colWidth(5), 64);        // outside the array: the default
}

TEST(GridStateLines, ResizeKeepsEntriesAndFillsDefaults)
{
    TxGridState s;
    s.setColFormatStr(0, "a");
    s.setColWidth(1, 10);
    // resizeLineArrays grows only the arrays that exist: the format and width arrays, both written
    // above, go from five to seven entries, keep their old values and get the defaults "%S" and 64
    // in the new ones.
    s.resizeLineArrays(7, 5);
    s.colCount = 7;
    EXPECT_EQ(s.colFormatStr(0).str(), "a");
    EXPECT_EQ(s.colFormatStr(6).str(), "%S");
    EXPECT_EQ(s.colWidth(1), 10);
    EXPECT_EQ(s.colWidth(6), 64);
    EXPECT_TRUE(s.rowHeights.empty());   // an array never written stays absent
}

// A count that resizeLineArrays must refuse, and the exact what() text of the
// EInvalidGridOperation it throws.
struct LineFailure {
    const char* name;
    int count;
    const char* message;
};
class LineArrayFailureTest : public testing::TestWithParam<LineFailure> {};

TEST_P(LineArrayFailureTest, RefusesBeforeAllocating)
{
    TxGridState s;
    // Both arrays are created at five entries first, so the test can see that a refused resize
    // touches neither of them.
    s.setColWidth(1, 10);
    s.setRowHeight(1, 10);
    try {
        // The first argument is the bad count; the throw has to come before either array is
        // reallocated.
        s.resizeLineArrays(GetParam().count, 3);
        // Reached only if no exception came out of the resize.
        FAIL() << "no failure";
    } catch (const EInvalidGridOperation& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    // Nothing changed, the row array included.
    EXPECT_EQ(s.colWidths.size(), 5u);
    EXPECT_EQ(s.rowHeights.size(), 5u);
}

// A negative count and two counts above the limit, each checked for its own message.
const LineFailure kLineFailures[] = {
    {"Negative", -1, "Too many rows or columns deleted"},
    {"OneTooMany", 134'217'726, "Grid too large for operation"},
    {"FarTooMany", 2'000'000'000, "Grid too large for operation"},
};
INSTANTIATE_TEST_SUITE_P(Grid, LineArrayFailureTest, testing::ValuesIn(kLineFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridStateLines, WriteOutsideTheLinesFailsAndCreatesNothing)
{
    TxGridState s;
    // With five lines, -1 and 5 sit just outside each end and 1000 lies far outside; every one of
    // the three setters must throw for each.
    for (const int i : {-1, 5, 1000}) {
        EXPECT_THROW(s.setColWidth(i, 1), EInvalidGridOperation) << i;
        EXPECT_THROW(s.setRowHeight(i, 1), EInvalidGridOperation) << i;
        EXPECT_THROW(s.setColFormatStr(i, "x"), EInvalidGridOperation) << i;
    }
    // A refused write must not create the array as a side effect, as a successful first write
    // does.
    EXPECT_TRUE(s.colWidths.empty());
    EXPECT_TRUE(s.colFormats.empty());
}

TEST(GridStateLines, MoveTakesWidthAndFormatAlong)
{
    TxGridState s;
    s.setColFormatStr(0, "a");
    s.setColFormatStr(1, "b");
    s.setColFormatStr(2, "c");
    s.setColWidth(0, 10);
    // Moving column 0 to 2 rotates the block: the old 1 and 2 move back one place and the old 0
    // lands on 2, taking its width of 10 along with its format.
    s.moveColumnData(0, 2);
    EXPECT_EQ(s.colFormatStr(0).str(), "b");
    EXPECT_EQ(s.colFormatStr(1).str(), "c");
    EXPECT_EQ(s.colFormatStr(2).str(), "a");
    EXPECT_EQ(s.colWidth(2), 10);
    // Moving 2 back to 0 undoes the rotation exactly, width included.
    s.moveColumnData(2, 0);
    EXPECT_EQ(s.colFormatStr(0).str(), "a");
    EXPECT_EQ(s.colWidth(0), 10);
}

TEST(GridStateLines, IndicesFollowAMovedLine)
{
    // Moving line 1 to 3: 1 lands on 3, 2 and 3 shift back, the rest stay.
    EXPECT_EQ(TxGridState::shiftedIndex(1, 1, 3), 3);
    EXPECT_EQ(TxGridState::shiftedIndex(2, 1, 3), 1);
    EXPECT_EQ(TxGridState::shiftedIndex(3, 1, 3), 2);
    EXPECT_EQ(TxGridState::shiftedIndex(4, 1, 3), 4);
    EXPECT_EQ(TxGridState::shiftedIndex(0, 3, 1), 0);
    EXPECT_EQ(TxGridState::shiftedIndex(1, 3, 1), 2);
    EXPECT_EQ(TxGridState::shiftedIndex(3, 3, 1), 1);
}

// ---- geometry of the default grid on a 200 x 60 client ----
// Columns: 64 + 1-pixel line = 65 pixels each; fixed column 0..64, column 1 from 65, 2 from 130,
// 3 from 195 (cut at 200). Rows: 17 pixels each; row 1 from 17, 2 from 34, 3 from 51 (cut at 60).

class GridGeometry : public testing::Test {
protected:
    TxGridState s;
    // Each call measures afresh from s, so a test that changes s (topLeft.x, for one) sees the
    // change on its next horz() or vert().
    TxAxisInfo horz() const { return s.colAxis(200); }
    TxAxisInfo vert() const { return s.rowAxis(60); }
};

TEST_F(GridGeometry, MeasuresTheAxes)
{
    const TxAxisInfo h = horz();
    // The fixed column ends at 65: its width of 64 plus its 1-pixel line.
    EXPECT_EQ(h.fixedBoundary, 65);
    // Column 2 is the last one that fits whole, ending at 194; column 3 would run to 259, but the
    // client stops at 200.
    EXPECT_EQ(h.lastFullVisible, 2);
    EXPECT_EQ(h.fullVisBoundary, 195);
    // gridBoundary is cut to the client width when the cells run past it.
    EXPECT_EQ(h.gridBoundary, 200);
    EXPECT_EQ(h.maxFirstCell(), 3);   // columns 3 and 4 fill 65 .. 194
    // Two columns, 1 and 2, are shown whole, and a page is two columns.
    EXPECT_EQ(h.pageSize(), 2);
    const TxAxisInfo v = vert();
    EXPECT_EQ(v.lastFullVisible, 2);
    EXPECT_EQ(v.maxFirstCell(), 3);
    // A client that holds everything: the cells end before the edge.
    const TxAxisInfo wide = s.colAxis(400);
    // All five columns take 5 x 65 = 325 pixels, so the cells end there and maxFirstCell is 1:
    // nothing needs scrolling.
    EXPECT_EQ(wide.gridBoundary, 325);
    EXPECT_EQ(wide.lastFullVisible, 4);
    EXPECT_EQ(wide.maxFirstCell(), 1);
}

TEST_F(GridGeometry, FindsTheLineUnderAPixel)
{
    const TxAxisInfo h = horz();
    // Each column owns its trailing grid line: 64 is the fixed column's line and still counts as
    // column 0, while 65 starts column 1. Pixels left of 0 or at the client edge, 200, give -1.
    const std::pair<int, int> cases[] = {{-1, -1}, {0, 0},   {64, 0},  {65, 1}, {129, 1},
                                         {130, 2}, {194, 2}, {195, 3}, {199, 3}, {200, -1}};
    for (const auto& [pixel, line] : cases)
        EXPECT_EQ(h.lineAt(pixel), line) << pixel;
    EXPECT_EQ(s.colAxis(400).lineAt(330), -1);   // beyond the last column
}

TEST_F(GridGeometry, SpansAreCutAtTheClientEdge)
{
    const TxAxisInfo h = horz();
    int from = 0, to = 0;
    // span gives the first and last pixel of a run of lines; column 1 covers 65 to 129, its line
    // included.
    ASSERT_TRUE(h.span(1, 1, from, to));
    EXPECT_EQ(from, 65);
    EXPECT_EQ(to, 129);
    // Column 3 would end at 259, but its end is given as 200, the client width.
    ASSERT_TRUE(h.span(3, 3, from, to));
    EXPECT_EQ(to, 200);
    EXPECT_FALSE(h.span(4, 4, from, to));   // not shown at all
    // With column 3 scrolled to first place, columns 1 and 2 lie behind the fixed column. span on
    // them fails and lineStart gives kNotShown, while column 3 now starts right after the fixed
    // boundary, at 65.
    s.topLeft.x = 3;
    EXPECT_FALSE(horz().span(1, 2, from, to));   // scrolled away
    EXPECT_EQ(horz().lineStart(3), 65);
    EXPECT_EQ(horz().lineStart(1), TxAxisInfo::kNotShown);
}

TEST_F(GridGeometry, OneColumnShiftsByItsOffset)
{
    s.colCount = 1;
    s.fixedCols = 0;
    s.topLeft.x = 0;
    s.colWidths = {500};
    // A single column wider than the client is scrolled by pixels: colOffset 120 moves its start
    // to -120, yet lineAt(0) still finds it and span clips it to 0 .. 200.
    s.colOffset = 120;
    const TxAxisInfo h = horz();
    EXPECT_EQ(h.lineStart(0), -120);
    EXPECT_EQ(h.lineAt(0), 0);
    int from = 0, to = 0;
    ASSERT_TRUE(h.span(0, 0, from, to));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 200);
}

// A mouse point, the mode sizingHit must return and, for a sizing mode, the line index and the
// line's position.
struct SizingCase {
    const char* name;
    int x, y;
    TxGridState::Mode mode;
    int index, pos;
};
class SizingZoneTest : public GridGeometry, public testing::WithParamInterface<SizingCase> {};

TEST_P(SizingZoneTest, FindsTheLineToSize)
{
    const SizingCase& c = GetParam();
    // Both sizing options are on, so each case tests only the zones and the rule that fixed lines
    // are not sized.
    s.options += xgoColSizing;
    s.options += xgoRowSizing;
    // index, pos and ofs are out-parameters; they are checked only when a sizing mode comes back.
    int index = -1, pos = -1, ofs = 0;
    EXPECT_EQ(s.sizingHit(c.x, c.y, horz(), vert(), index, pos, ofs), c.mode);
    if (c.mode != TxGridState::Mode::Normal) {
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(pos, c.pos);
        // ofs is the distance from the mouse to the line along the axis being sized: for
        // ZoneStart, 129 - 126 = 3.
        EXPECT_EQ(ofs, c.pos - (c.mode == TxGridState::Mode::ColSizing ? c.x : c.y));
    }
}

// Line width 1: the zone is 7 pixels wide and starts 3 before the line (129 for column 1).
const SizingCase kSizingCases[] = {
    {"BeforeZone", 125, 5, TxGridState::Mode::Normal, -1, -1},
    {"ZoneStart", 126, 5, TxGridState::Mode::ColSizing, 1, 129},
    {"OnLine", 129, 5, TxGridState::Mode::ColSizing, 1, 129},
    {"ZoneEnd", 133, 5, TxGridState::Mode::ColSizing, 1, 129},
    {"AfterZone", 134, 5, TxGridState::Mode::Normal, -1, -1},
    {"SecondColumn", 194, 5, TxGridState::Mode::ColSizing, 2, 194},
    {"ClientEdgeSizesCutColumn", 199, 5, TxGridState::Mode::ColSizing, 3, 200},
    {"BelowFixedRow", 129, 20, TxGridState::Mode::Normal, -1, -1},
    {"RowInFixedColumn", 5, 33, TxGridState::Mode::RowSizing, 1, 33},
    {"RowZoneEnd", 5, 37, TxGridState::Mode::RowSizing, 1, 33},
    {"FixedLineIsNotSized", 64, 5, TxGridState::Mode::Normal, -1, -1},
};
// The zone reaches four pixels past the line, 133 for column 1's line at 129 and 37 for row 1's
// line at 33. Columns are sized only from the fixed row and rows only from the fixed column. At x
// 199 the cut column 3 is sized, its line taken at the client edge, 200.
INSTANTIATE_TEST_SUITE_P(Grid, SizingZoneTest, testing::ValuesIn(kSizingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridGeometry, SizingNeedsTheOption)
{
    int index = -1, pos = -1, ofs = 0;
    // With neither sizing option on, a point right on column 1's line is plain Normal.
    EXPECT_EQ(s.sizingHit(129, 5, horz(), vert(), index, pos, ofs), TxGridState::Mode::Normal);
    s.options += xgoColSizing;
    EXPECT_EQ(s.sizingHit(129, 5, horz(), vert(), index, pos, ofs), TxGridState::Mode::ColSizing);
    EXPECT_EQ(s.sizingHit(5, 33, horz(), vert(), index, pos, ofs), TxGridState::Mode::Normal);   // rows need their own
}

TEST(GridStateScroll, MapsFirstLineAndThumbPosition)
{
    EXPECT_EQ(TxGridState::scrollPosOf(1, 1, 3), 0);
    EXPECT_EQ(TxGridState::scrollPosOf(2, 1, 3), 64);   // 63.5 rounded
    EXPECT_EQ(TxGridState::scrollPosOf(3, 1, 3), 127);
    // With the smallest and largest first line equal, the result is 0 even for a line outside that
    // range.
    EXPECT_EQ(TxGridState::scrollPosOf(5, 1, 1), 0);    // nothing to scroll
    // firstOfScrollPos is the inverse: each thumb position back to the first line it stands for.
    EXPECT_EQ(TxGridState::firstOfScrollPos(0, 1, 3), 1);
    EXPECT_EQ(TxGridState::firstOfScrollPos(64, 1, 3), 2);
    EXPECT_EQ(TxGridState::firstOfScrollPos(127, 1, 3), 3);
    // Positions past 127 clamp to the largest first line. In the long grid below there are far
    // more lines than positions, so the round trip is checked from each position, not from each
    // line.
    EXPECT_EQ(TxGridState::firstOfScrollPos(500, 1, 3), 3);
    // A long grid: every position maps back onto itself.
    for (int pos = 0; pos <= 127; ++pos)
        EXPECT_EQ(TxGridState::scrollPosOf(TxGridState::firstOfScrollPos(pos, 1, 100'001), 1, 100'001), pos);
}

// ---- keys ----

struct KeyCase {
    // A key with its Ctrl and Shift state, the current cell before the key, and the current cell
    // and top-left cell expected after it.
    const char* name;
    int key;
    bool ctrl, shift;
    TxGridCoord from;
    TxGridCoord current, topLeft;
};
class KeyMoveTest : public GridGeometry, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMoveTest, MovesAsTheKeyTableSays)
{
    const KeyCase& c = GetParam();
    // xgoTabs is on in every case, so the Tab rows of the table move the current cell.
    s.options += xgoTabs;
    s.current = c.from;
    // keyIntent's last argument stays false here; RowSelectTurnsLeftAndRightIntoRows passes true
    // for Alt+Tab.
    const TxKeyIntent intent = s.keyIntent(c.key, c.ctrl, c.shift, false);
    // Shift goes to keyMove again, which decides whether it still counts for extending the
    // selection.
    const TxKeyMove m = s.keyMove(intent, c.shift, horz(), vert());
    EXPECT_EQ(m.current, c.current);
    EXPECT_EQ(m.topLeft, c.topLeft);
}

// The default grid on 200 x 60: two columns and two rows fully shown, last first line 3.
const KeyCase kKeyCases[] = {
    {"Down", Qt::Key_Down, false, false, {1, 1}, {1, 2}, {1, 1}},
    {"UpStopsAtFirstRow", Qt::Key_Up, false, false, {1, 1}, {1, 1}, {1, 1}},
    {"LeftStopsAtFirstColumn", Qt::Key_Left, false, false, {1, 2}, {1, 2}, {1, 1}},
    {"Right", Qt::Key_Right, false, false, {1, 1}, {2, 1}, {1, 1}},
    {"RightStopsAtLastColumn", Qt::Key_Right, false, false, {4, 1}, {4, 1}, {1, 1}},
    {"Home", Qt::Key_Home, false, false, {3, 2}, {1, 2}, {1, 1}},
    {"End", Qt::Key_End, false, false, {1, 2}, {4, 2}, {1, 1}},
    {"CtrlHome", Qt::Key_Home, true, false, {3, 3}, {1, 1}, {1, 1}},
    {"CtrlEnd", Qt::Key_End, true, false, {1, 1}, {4, 4}, {1, 1}},
    {"PageDownMovesRowAndView", Qt::Key_PageDown, false, false, {1, 1}, {1, 3}, {1, 3}},
    {"PageUpAtTop", Qt::Key_PageUp, false, false, {1, 2}, {1, 1}, {1, 1}},
    {"CtrlPageDownToLastShownRow", Qt::Key_PageDown, true, false, {1, 1}, {1, 2}, {1, 1}},
    {"CtrlDownScrollsOnly", Qt::Key_Down, true, false, {1, 1}, {1, 1}, {1, 2}},
    {"CtrlRightByPage", Qt::Key_Right, true, false, {1, 1}, {3, 1}, {3, 1}},
    {"TabNext", Qt::Key_Tab, false, false, {2, 1}, {3, 1}, {1, 1}},
    {"TabWrapsToNextRow", Qt::Key_Tab, false, false, {4, 1}, {1, 2}, {1, 1}},
    {"TabWrapsToFirstRow", Qt::Key_Tab, false, false, {4, 4}, {1, 1}, {1, 1}},
    {"ShiftTabWrapsBack", Qt::Key_Tab, false, true, {1, 1}, {4, 4}, {1, 1}},
};
// With two rows shown, PageDown moves both the current row and the top row by two, from 1 to 3;
// Ctrl+PageDown stays on the page and goes to its last fully shown row, 2; Ctrl+Down moves only
// the view. Tab runs along the row to column 4, then wraps to the next row, and from the last cell
// back to (1, 1); Shift+Tab from (1, 1) wraps to (4, 4).
INSTANTIATE_TEST_SUITE_P(Grid, KeyMoveTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridGeometry, ShiftTabCountsShiftAsReleased)
{
    s.options += xgoTabs;
    // TabBack comes from Shift+Tab, so the Shift it carries is part of the key and not a request
    // to extend the selection: keyMove reports it as released. A plain Down with Shift held keeps
    // it.
    EXPECT_FALSE(s.keyMove(TxKeyIntent::TabBack, true, horz(), vert()).shift);
    EXPECT_TRUE(s.keyMove(TxKeyIntent::Down, true, horz(), vert()).shift);
}

TEST_F(GridGeometry, RowSelectTurnsLeftAndRightIntoRows)
{
    // With whole rows selected, Left moves one row up, from 2 to 1, and End goes to the last row,
    // 4; Ctrl+Right and Alt+Tab give no intent at all.
    s.options += xgoRowSelect;
    s.current = {1, 2};
    EXPECT_EQ(s.keyMove(s.keyIntent(Qt::Key_Left, false, false, false), false, horz(), vert()).current,
              (TxGridCoord{1, 1}));
    EXPECT_EQ(s.keyMove(s.keyIntent(Qt::Key_End, false, false, false), false, horz(), vert()).current,
              (TxGridCoord{1, 4}));
    EXPECT_EQ(s.keyIntent(Qt::Key_Right, true, false, false), TxKeyIntent::None);
    EXPECT_EQ(s.keyIntent(Qt::Key_Tab, false, false, true), TxKeyIntent::None);   // Alt+Tab
    // In row-select mode the anchor for a cell is its row's last column, 4, so the selection spans
    // the whole row.
    EXPECT_EQ(s.anchorFor({1, 2}), (TxGridCoord{4, 2}));
}

}   // namespace
