// A child process for the quit-signal tests: the program's own run, in which the calculator's
// state is added to the project as a point (a change not saved) and the units picker is opened
// from the keyboard once the message loop runs. It prints "picker open" when the picker is up,
// then waits, as the user's session does, for a signal to end it.
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/project/projectdock.h"
#include "app/project/projectlink.h"
#include "app/startup/startup.h"
#include "app/calculator/vaporixbox.h"
#include "entry/entrygrid.h"
#include "entry/unitsform.h"

namespace {

void reportWhenThePickerIsOpen(QObject& owner)
{
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (unitsForm() == nullptr || !unitsForm()->isVisible())
            return;
        poll->stop();
        std::puts("picker open");
        std::fflush(stdout);
    });
    poll->start(10);
}

} // namespace

int main(int argc, char** argv)
{
    return runVaporix(argc, argv, [](QWidget& shown) {
        auto& window = static_cast<TVaporixBox&>(shown);
        QTimer::singleShot(0, &window, [&window] {
            reportWhenThePickerIsOpen(window);
            window.projectLink()->dock()->addPoint();   // as the Add point button does
            // The dry bulb's unit cell, then Space: the picker's modal loop runs from here on.
            QWidget* grid = window.grid();
            QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Space);
        });
    });
}
