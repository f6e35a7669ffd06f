#pragma once
// Helpers for the entry grid's widget tests: a window holding the grid as the owner window does,
// and a driver for the units picker, whose modal loop would otherwise block the test.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

#include "entry/entrygrid.h"
#include "entry/mylistbox.h"
#include "entry/unitsform.h"

// Failures show a variant's type and value instead of its bytes.
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << value.typeName() << "(" << value.toString().toStdString() << ")";
}

// Shows Window as the active window; without a window manager nothing else activates it.
inline void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

inline QPoint cellCentre(const TEntryGrid& grid, int aCol, int aRow)
{
    return grid.cellRect(aCol, aRow).center();
}

// Runs Action on the units picker once its modal loop runs, from inside that loop. Should the
// picker stay open after that (or never open), a failsafe closes every modal and pop-up widget
// and the test fails instead of hanging. Destroying the driver stops both timers.
class PickerDriver {
public:
    explicit PickerDriver(std::function<void(TUnitsForm&)> action) : m_action(std::move(action))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
        m_failsafe.setSingleShot(true);
        QObject::connect(&m_failsafe, &QTimer::timeout, [this] { rescue(); });
        m_failsafe.start(5000);
    }
    bool ran() const { return m_ran; }

private:
    void poll()
    {
        // Up, modal and active: the platform may activate the new window a little later.
        TUnitsForm* form = unitsForm();
        if (form == nullptr || !form->isVisible() || QApplication::activeModalWidget() != form
            || !form->isActiveWindow())
            return;
        m_poll.stop();
        m_ran = true;
        m_action(*form);
    }
    static void rescue()
    {
        ADD_FAILURE() << "a modal or pop-up widget stayed open";
        for (int i = 0; i < 10 && QApplication::activePopupWidget() != nullptr; ++i)
            QApplication::activePopupWidget()->close();
        for (int i = 0; i < 10 && QApplication::activeModalWidget() != nullptr; ++i)
            QApplication::activeModalWidget()->close();
    }

    std::function<void(TUnitsForm&)> m_action;
    QTimer m_poll;
    QTimer m_failsafe;
    bool m_ran = false;
};

// A press and release of Button on the picker's item Index, as the user picks a unit.
inline void clickPickerItem(TUnitsForm& form, int index, Qt::MouseButton button = Qt::LeftButton)
{
    TMyListBox* list = form.listBox1();
    QTest::mouseClick(list->viewport(), button, Qt::NoModifier, list->visualItemRect(list->item(index)).center());
}
