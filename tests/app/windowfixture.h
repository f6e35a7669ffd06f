#pragma once
// The moist air state window with a point of 25/17 at 101.325 kPa, shown and active, for tests
// that drive it as a user does.
#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/vaporixbox.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "entry/entrygrid.h"

class WindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        TMoistAirRecord state{};
        quickState("25/17", state, 101.325, 0.5);
        point = std::make_unique<TPsyPoint>(nullptr, "Moist Air", 0, "dbwb", state);
        box = std::make_unique<TVaporixBox>(VAPORIX_PROGRAM_FILE);
        box->setPoint(point.get());
        box->showPoint();
        activate(box.get());
    }

    static void activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    TEntryGrid* grid() const { return box->grid(); }
    std::string cell(int col, int row) const { return grid()->cells(col, row); }

    // Keys as the user presses them, each to whatever has the focus then.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    }

    std::unique_ptr<TPsyPoint> point;
    std::unique_ptr<TVaporixBox> box;
};
