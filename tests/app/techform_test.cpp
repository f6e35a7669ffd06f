// The frame's toolbar and keyboard as the user meets them: where typing goes, which keys reach
// the actions, and what the buttons' tooltips say.
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <ostream>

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

// The keys of the tools, pressed where the user types: in the grid.
struct ToolKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TTechForm::TTool tool;
};

void PrintTo(const ToolKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolKeyTest : public WindowFixture, public testing::WithParamInterface<ToolKeyCase> {};

TEST_P(ToolKeyTest, RunsItsTool)
{
    const ToolKeyCase& c = GetParam();
    // What the tools do is tested elsewhere; here no dialog or page opens.
    box->onOpen = nullptr;
    box->onSave = nullptr;
    const auto savedHelp = TVaporixBox::openHelpPage;
    TVaporixBox::openHelpPage = [](const QUrl&) { return true; };
    std::vector<TTechForm::TTool> ran;
    for (TTechForm::TTool t : {TTechForm::Open, TTechForm::Save, TTechForm::Help})
        QObject::connect(box->action(t), &QAction::triggered, [&ran, t] { ran.push_back(t); });
    press(c.key, c.modifiers);
    TVaporixBox::openHelpPage = savedHelp;
    EXPECT_EQ(ran, std::vector<TTechForm::TTool>{c.tool});
}

const ToolKeyCase kToolKeys[] = {
    {"ControlO", Qt::Key_O, Qt::ControlModifier, TTechForm::Open},
    {"ControlS", Qt::Key_S, Qt::ControlModifier, TTechForm::Save},
    {"AltS", Qt::Key_S, Qt::AltModifier, TTechForm::Save},
    {"F1", Qt::Key_F1, Qt::NoModifier, TTechForm::Help},
};

INSTANTIATE_TEST_SUITE_P(App, ToolKeyTest, testing::ValuesIn(kToolKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The tooltip a button shows when the pointer rests on it.
std::string shownToolTip(QToolButton* button)
{
    const QPoint at = button->rect().center();
    QHelpEvent e(QEvent::ToolTip, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &e);
    const std::string text = QToolTip::text().toStdString();
    QToolTip::hideText();
    return text;
}

TEST_F(KeyboardTest, TooltipsNameTheKeys)
{
    EXPECT_EQ(shownToolTip(box->button(TTechForm::Open)), "Load air state (Ctrl+O)");
    EXPECT_EQ(shownToolTip(box->button(TTechForm::Save)), "Save air state (Ctrl+S, Alt+S)");
    EXPECT_EQ(shownToolTip(box->button(TTechForm::Help)), "Help (F1)");
    EXPECT_EQ(shownToolTip(box->button(TTechForm::View)), "Copy table to clipboard");
}

} // namespace
