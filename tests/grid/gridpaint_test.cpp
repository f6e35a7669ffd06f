// What the grid paints: line and area colours, highlight and focus, draw states, the sizing line.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>

#include "tests/grid/textgrid.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);

// The default grid on a client wide enough for every column: column c starts at 65 c, row r at
// 17 r; the grid line after column c is at 65 c + 64, after row r at 17 r + 16.
class GridPaint : public testing::Test {
protected:
    void SetUp() override
    {
        TxCustomGrid::setForceCellReselect(false);
        grid.resize(400, 130);
        showActive(grid);
    }
    QImage shot() { return grid.viewport()->grab().toImage(); }
    // Colours compared as 8-bit RGB: palette colours carry more precision than a pixel.
    static QColor at(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }
    static QColor rgb(const QColor& c) { return QColor(c.rgb()); }

    TMessageRecorder messages;
    TextGrid grid;
};

TEST_F(GridPaint, LinesAreBlackBetweenFixedCellsAndSilverBetweenOthers)
{
    const QImage img = shot();
    EXPECT_EQ(at(img, 64, 5), kBlack);     // after the fixed column, in the fixed row
    EXPECT_EQ(at(img, 64, 40), kBlack);    // after the fixed column, beside a scrollable row
    EXPECT_EQ(at(img, 129, 5), kBlack);    // between two headers
    EXPECT_EQ(at(img, 129, 40), kSilver);  // between two scrollable columns
    EXPECT_EQ(at(img, 100, 16), kBlack);   // under the fixed row
    EXPECT_EQ(at(img, 100, 33), kSilver);  // between two scrollable rows
    EXPECT_EQ(at(img, 30, 33), kBlack);    // between two fixed cells of the fixed column
    // Cells: fixed ones in FixedColor, the others in Color, and so is the room beyond the last column.
    EXPECT_EQ(at(img, 100, 8), rgb(grid.fixedColor()));
    EXPECT_EQ(at(img, 160, 45), rgb(grid.color()));
    EXPECT_EQ(at(img, 380, 45), rgb(grid.color()));
    // A raised inner edge on fixed cells: light left and top, dark right and bottom.
    const QPalette pal = grid.palette();
    EXPECT_EQ(at(img, 65, 8), rgb(pal.color(QPalette::Light)));
    EXPECT_EQ(at(img, 128, 8), rgb(pal.color(QPalette::Dark)));
    EXPECT_EQ(at(img, 100, 15), rgb(pal.color(QPalette::Dark)));
}

TEST_F(GridPaint, SilverGridGetsGrayLines)
{
    grid.setColor(kSilver);
    EXPECT_EQ(at(shot(), 129, 40), kGray);
}

TEST_F(GridPaint, ALineOptionOffLeavesTheLineInTheBackgroundColour)
{
    grid.setOptions(grid.options() - xgoVertLine);
    const QImage img = shot();
    EXPECT_EQ(at(img, 129, 40), rgb(grid.color()));
    EXPECT_EQ(at(img, 129, 5), kBlack);   // the fixed row keeps its lines
    // Without any vertical line option the columns have no line at all.
    grid.setOptions(grid.options() - xgoFixedVertLine);
    EXPECT_EQ(grid.cellRect(2, 1).left(), 128);
}

TEST_F(GridPaint, SelectedCellsUseTheHighlightAndTheFocusedOneADottedFrame)
{
    grid.setOptions(grid.options() - xgoEditing);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);   // anchor stays on (1, 1)
    ASSERT_EQ(grid.selection(), (TxGridRect{1, 1, 2, 1}));
    const QPalette pal = grid.palette();
    QImage img = shot();
    EXPECT_EQ(at(img, 90, 25), rgb(pal.color(QPalette::Highlight)));   // selected, not focused
    EXPECT_EQ(at(img, 160, 25), rgb(grid.color()));                      // focused: not highlighted
    // The focus frame inverts every other pixel of the cell's border.
    int inverted = 0;
    for (int x = 130; x < 194; ++x)
        inverted += at(img, x, 17) != rgb(grid.color());
    EXPECT_GE(inverted, 28);
    EXPECT_LE(inverted, 36);

    grid.setOptions(grid.options() + xgoDrawFocusSelected);
    img = shot();
    EXPECT_EQ(at(img, 160, 25), rgb(pal.color(QPalette::Highlight)));
}

TEST_F(GridPaint, DrawCellIsToldEachCellsState)
{
    std::map<std::pair<int, int>, TxGridDrawState> states;
    grid.onDrawCell = [&](TxCustomGrid*, QPainter&, int c, int r, const QRect&, TxGridDrawState s) {
        states[{c, r}] = s;
    };
    shot();
    EXPECT_EQ(states[std::make_pair(0, 0)], (TxGridDrawState{gdFixed}));
    EXPECT_EQ(states[std::make_pair(2, 0)], (TxGridDrawState{gdFixed}));
    EXPECT_EQ(states[std::make_pair(1, 1)], (TxGridDrawState{gdFocused, gdSelected}));
    EXPECT_EQ(states[std::make_pair(2, 2)], TxGridDrawState{});

    // While the editor covers the current cell, the grid leaves that cell to it.
    QTest::keyClick(&grid, Qt::Key_F2);
    states.clear();
    shot();
    EXPECT_EQ(states.count(std::make_pair(1, 1)), 0u);
    EXPECT_EQ(states.count(std::make_pair(2, 1)), 1u);

    // An editor refused by the owner covers nothing: the cell is painted as usual.
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_Return);
    grid.onCanEditShow = [](TxCustomGrid*, int, int, bool& can) { can = false; };
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.editorMode());
    states.clear();
    shot();
    EXPECT_EQ(states.count(std::make_pair(1, 1)), 1u);
}

TEST_F(GridPaint, FollowsAPaletteChangedAtRunTime)
{
    grid.setFixedColor(grid.palette().color(QPalette::Button));   // as an owner sets it: from the palette
    QPalette dark = grid.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    grid.setPalette(dark);
    QImage img = shot();
    EXPECT_EQ(at(img, 160, 45), QColor(30, 30, 30));   // a scrollable cell
    EXPECT_EQ(at(img, 30, 8), QColor(53, 53, 53));     // the fixed row
    EXPECT_EQ(at(img, 390, 120), QColor(30, 30, 30));  // beyond the cells
    // A colour of the owner's own choosing stays as chosen.
    grid.setColor(Qt::yellow);
    grid.setPalette(grid.style()->standardPalette());
    img = shot();
    EXPECT_EQ(at(img, 160, 45), QColor(Qt::yellow));
}

// A grid of INT_MAX lines: Ctrl+End and Ctrl+Home reach the ends, and the cells shown there are
// painted (the viewport is opaque: an unpainted cell shows black).
struct HugeCase {
    const char* name;
    int cols, rows;
};

class HugeGridPaintTest : public GridPaint, public testing::WithParamInterface<HugeCase> {};

TEST_P(HugeGridPaintTest, CtrlEndReachesTheLastCellAndPaintsIt)
{
    const HugeCase& c = GetParam();
    grid.setColCount(c.cols);
    grid.setRowCount(c.rows);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.col(), c.cols - 1);
    EXPECT_EQ(grid.row(), c.rows - 1);
    const QRect last = grid.cellRect(c.cols - 1, c.rows - 1);
    ASSERT_FALSE(last.isEmpty());
    const QRect before = grid.cellRect(c.cols - 2, c.rows - 2);
    ASSERT_FALSE(before.isEmpty());
    const QImage img = shot();
    EXPECT_EQ(at(img, before.center().x(), before.center().y()), rgb(grid.color()));
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

const HugeCase kHugeCases[] = {
    {"Columns", INT_MAX, 5},
    {"Rows", 5, INT_MAX},
    {"Both", INT_MAX, INT_MAX},
};
INSTANTIATE_TEST_SUITE_P(Grid, HugeGridPaintTest, testing::ValuesIn(kHugeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridPaint, SizingShowsAnInvertedDottedLineUntilRelease)
{
    grid.setOptions(grid.options() + xgoColSizing);
    const QImage before = shot();
    const QPoint edge(129, 8);
    QWidget* v = grid.viewport();
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, edge);
    const QPoint to(160, 8);
    QMouseEvent move(QEvent::MouseMove, to, v->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    const QImage during = shot();
    int changed = 0;
    for (int y = 0; y < 85; ++y)
        changed += during.pixelColor(160, y) != before.pixelColor(160, y);
    EXPECT_GE(changed, 38);   // about every other pixel down the whole grid
    EXPECT_LE(changed, 47);
    // Nothing else on the grid changed while sizing.
    EXPECT_EQ(during.pixelColor(100, 40), before.pixelColor(100, 40));
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(grid.colWidths(1), 95);
    const QImage after = shot();
    EXPECT_EQ(after.pixelColor(160, 50), kSilver);   // the new grid line, no dots left
    EXPECT_EQ(after.pixelColor(160, 51), kSilver);
}

// Writes the picture for the documentation when VAPORIX_SCREENSHOT names a PNG file: a cell
// being edited and a column being sized. A press ends an edit before sizing starts, so the two
// states cannot be live at once; they are taken one after the other and set side by side.
TEST(GridScreenshot, EditingAndSizing)
{
    const char* path = std::getenv("VAPORIX_SCREENSHOT");
    if (path == nullptr)
        GTEST_SKIP() << "set VAPORIX_SCREENSHOT to write the picture";
    TMessageRecorder messages;
    TextGrid grid;
    const char* heads[] = {"", "Dry bulb", "Wet bulb", "RH %", "Dew pt"};
    for (int c = 0; c < 5; ++c)
        grid.texts[{c, 0}] = heads[c];
    const char* values[4][4] = {{"25.000", "17.000", "44.1", "12.0"},
                                {"30.000", "21.500", "46.3", "17.1"},
                                {"18.500", "12.000", "45.0", "6.4"},
                                {"12.000", "8.200", "58.6", "4.0"}};
    for (int r = 1; r < 5; ++r) {
        grid.texts[{0, r}] = "State " + std::to_string(r);
        for (int c = 1; c < 5; ++c)
            grid.texts[{c, r}] = values[r - 1][c - 1];
    }
    grid.setOptions(grid.options() + xgoColSizing);
    grid.setColWidths(0, 56);
    grid.resize(330, 90);
    showActive(grid);

    grid.setCol(2);
    grid.setRow(2);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClicks(grid.inplaceEditor(), "22.75");
    const QImage editing = grid.grab().toImage();

    QTest::keyClick(grid.inplaceEditor(), Qt::Key_Escape);
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_Up);
    QWidget* v = grid.viewport();
    const QRect head = grid.cellRect(3, 0);
    const QPoint edge(head.right() + 1, head.center().y());
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, edge);
    const QPoint to(edge.x() + 22, edge.y());
    QMouseEvent move(QEvent::MouseMove, to, v->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    const QImage sizing = grid.grab().toImage();
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, to);

    const int gap = 16;
    QImage out(editing.width() + gap + sizing.width() + 2 * gap, editing.height() + 2 * gap,
               QImage::Format_RGB32);
    out.fill(grid.palette().color(QPalette::Window));
    QPainter p(&out);
    p.drawImage(gap, gap, editing);
    p.drawImage(2 * gap + editing.width(), gap, sizing);
    p.end();
    ASSERT_TRUE(out.save(QString::fromLocal8Bit(path)));
}

}   // namespace
