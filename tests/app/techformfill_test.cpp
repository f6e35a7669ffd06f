// The tool window's grid fills the window, scrolls the rows that do not fit, and Align keeps the
// window on the screen.
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame/techform.h"
#include "entry/entrygrid.h"

namespace {

std::vector<std::string> manyRows(const std::string& firstName)
{
    std::vector<std::string> rows{"Property;Value;Units", firstName + ";%0.1f; m;;0;1"};
    for (int i = 0; i < 40; ++i)
        rows.push_back("Row " + std::to_string(i) + ";%0.1f; m;;0;1");
    return rows;
}

void showAndWait(QWidget& w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

TEST(TechFormFill, AWiderWindowWidensOnlyTheValueColumnAndRowsScroll)
{
    TTechForm form;
    form.setRowDefinitions(manyRows("Name"));
    showAndWait(form);
    TEntryGrid* grid = form.grid();
    const int name = grid->colWidths(0), units = grid->colWidths(2);
    form.resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(grid->colWidths(0), name);
    EXPECT_EQ(grid->colWidths(2), units);
    EXPECT_EQ(grid->colWidths(1), grid->viewport()->width() - name - units - 3 * grid->gridLineWidth());
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());   // 42 rows do not fit in 300 pixels
}

TEST(TechFormFill, AlignStaysWithinTheScreensWorkArea)
{
    TTechForm form;
    form.setRowDefinitions(manyRows(std::string(400, 'W')));   // a name wider than the screen
    showAndWait(form);
    form.alignActionExecute();
    const QRect work = form.screen()->availableGeometry();
    EXPECT_LE(form.frameGeometry().width(), work.width());
    EXPECT_LE(form.frameGeometry().height(), work.height());
}

}   // namespace
