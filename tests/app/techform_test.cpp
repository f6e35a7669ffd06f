// The frame's toolbar and keyboard as the user meets them: where typing goes, which keys reach
// the actions, and what the buttons' tooltips say.
#include <QToolButton>

#include "tests/app/windowfixture.h"

namespace {

using KeyboardTest = WindowFixture;

// Right after start, keys go into the table: the grid has the focus, and clicking the toolbar or
// switching windows leaves it there.
TEST_F(KeyboardTest, TypingAfterStartGoesIntoTheGrid)
{
    EXPECT_EQ(QApplication::focusWidget(), grid());
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Right);
    press(Qt::Key_Down, {}, 6);
    type("60");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 7), "60.0");   // Rel Humidity

    QTest::mouseClick(box->button(TTechForm::View), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), grid());

    QWidget other;
    activate(&other);
    activate(box.get());
    EXPECT_EQ(QApplication::focusWidget(), grid());
}

// No Tab ever stops in the toolbar: every tool is reached by its button or its key.
TEST_F(KeyboardTest, NoToolbarButtonTakesTheFocus)
{
    for (QToolButton* b : box->toolBar1()->findChildren<QToolButton*>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
}

} // namespace
