#pragma once
// The moist air state window with a point of 25/17 at 101.325 kPa, shown and active, for tests
// that drive it as a user does; HOME is a folder of the tests' own.
#include <QApplication>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame/application.h"
#include "app/calculator/vaporixbox.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "entry/entrygrid.h"
#include "entry/mylistbox.h"
#include "entry/unitsform.h"
#include "platform/settingsstore.h"
#include "tests/platform/testenv.h"

// Closes the modal widget still up after ms, so a test whose modal step never ran fails instead of
// hanging in that widget's loop. Destroying it stops the timer.
class ModalFailsafe {
public:
    explicit ModalFailsafe(int ms = 5000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_timer.start(ms);
    }

private:
    QTimer m_timer;
};

// Answers the message box named Name as the user does, once it is up: a click on Button, or the
// Escape key when Button is NoButton. Seen says whether it came.
inline void answerMessageBox(const char* name, QMessageBox::StandardButton button, bool* seen)
{
    QTimer::singleShot(0, [name, button, seen] {
        auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (ask == nullptr || ask->objectName() != name)
            return;
        *seen = true;
        if (button == QMessageBox::NoButton)
            QTest::keyClick(ask, Qt::Key_Escape);
        else
            QTest::mouseClick(ask->button(button), Qt::LeftButton);
    });
}

class WindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        TMoistAirRecord state{};
        quickState(startState, state, 101.325, 0.5);
        point = std::make_unique<TPsyPoint>(nullptr, startName, 0, "dbwb", state);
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

    // The user's settings store of the program, kept in Dir: a first start when nothing is in it.
    static TSettingsStore settingsIn(const QTemporaryDir& dir)
    {
        return TSettingsStore(dir.filePath("vaporix.reg").toStdString(), "Software\\Corvane\\vaporix",
                              TStoreRoot::CurrentUser, false);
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

    // A click on the row's unit cell, and in the picker that opens a click on line Index.
    bool pickUnit(int row, int index)
    {
        bool picked = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TUnitsForm*>(QApplication::activeModalWidget());
            if (form == nullptr)
                return;
            picked = true;
            TMyListBox* list = form->listBox1();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
        });
        const ModalFailsafe failsafe;
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(2, row).center());
        EXPECT_TRUE(picked);
        activate(box.get());   // as the user's next click into the window would
        return picked;
    }

    // The program's folders, computed once a process, lie under a home of the tests' own.
    static const std::string& testHome()
    {
        static const TTempDir home;
        return home.path();
    }

    TEnvVar homeVar{"HOME", testHome()};
    // The state the calculator starts with, as "db/wb", and its name: a fixture may set others in
    // its constructor.
    std::string startState = "25/17";
    std::string startName = "Moist Air";
    std::unique_ptr<TPsyPoint> point;
    std::unique_ptr<TVaporixBox> box;
};

// Drives the modal widgets a test opens (file dialogs, the questions they ask), from inside their
// modal loops: each step acts on the front modal widget once one of its type is up, in order.
// Should a modal stay open with no step for it, a failsafe closes it and the test fails instead
// of hanging. Destroying the driver stops both timers.
class ModalDriver {
public:
    ModalDriver()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
        m_failsafe.setSingleShot(true);
        QObject::connect(&m_failsafe, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal widget stayed open";
            TApplication::closeTransientWindows();
        });
        m_failsafe.start(10000);
    }
    template <typename W>
    ModalDriver& then(std::function<void(W&)> action)
    {
        m_steps.push_back({[](QWidget& front) { return qobject_cast<W*>(&front) != nullptr; },
                           [action](QWidget& front) { action(*qobject_cast<W*>(&front)); }});
        return *this;
    }
    bool finished() const { return m_next == m_steps.size(); }

private:
    struct Step {
        std::function<bool(QWidget&)> matches;
        std::function<void(QWidget&)> act;
    };

    void poll()
    {
        QWidget* front = QApplication::activeModalWidget();
        if (finished() || front == nullptr || !front->isVisible() || !m_steps[m_next].matches(*front))
            return;
        // Acted on from the event loop, not from this timer: a step may open a nested modal loop,
        // in which this timer must go on firing.
        QTimer::singleShot(0, front, [act = m_steps[m_next].act, front] { act(*front); });
        ++m_next;
    }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_poll;
    QTimer m_failsafe;
};
