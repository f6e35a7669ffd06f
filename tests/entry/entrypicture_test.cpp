// Writes the entry grid's picture for the documentation when VAPORIX_ENTRY_SCREENSHOT names a PNG
// file: the grid as a tool window holds it, once with the spin buttons of the current row and
// once with a choice row's list open, a temperature shown in °F in both.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>

#include "platform/messagebox.h"
#include "tests/entry/entrytest.h"

namespace {

// The window with the pop-up list drawn where it floats over it; the list is a window of its own.
QImage windowWithPopup(QWidget& window, QWidget* popup)
{
    const QImage base = window.grab().toImage();
    if (popup == nullptr || !popup->isVisible())
        return base;
    const QPoint at = popup->pos() - window.mapToGlobal(QPoint(0, 0));
    const QImage list = popup->grab().toImage();
    QImage out(std::max(base.width(), at.x() + list.width()), std::max(base.height(), at.y() + list.height()),
               QImage::Format_RGB32);
    out.fill(window.palette().color(QPalette::Window));
    QPainter p(&out);
    p.drawImage(0, 0, base);
    p.drawImage(at, list);
    return out;
}

TEST(EntryGridScreenshot, SpinButtonsAndOpenChoiceList)
{
    const char* path = std::getenv("VAPORIX_ENTRY_SCREENSHOT");
    if (path == nullptr)
        GTEST_SKIP() << "set VAPORIX_ENTRY_SCREENSHOT to write the picture";
    TMessageRecorder messages;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Moist Air"));
    auto* grid = new TEntryGrid(&window);
    grid->setBorderStyle(bsNone);
    grid->setColor(window.palette().color(QPalette::Button));
    grid->setColorEditCol(window.palette().color(QPalette::Base));
    grid->setColorEditMode(window.palette().color(QPalette::Base));
    grid->setColorEditModeText(window.palette().color(QPalette::Text));
    grid->setLines({"Property;Value;Units", "Name;%S", "Pressure;%0.3f;kPa;;60;130", "Dry bulb;%0.1f;°C;;-100;200",
                    "Fan speed;%0.0f;%;Spin;0;100;5", "Coil;enum;;Cooling;Heating;Dehumidify;Off",
                    "Load;%0.2f;kW;PE;0;500"});
    grid->setRowUnits(2, 5, 0, 0, dmFormat, 1.0, 0.0);
    grid->setRowUnits(3, 43, 0, 1, dmFormat, 1.0, 0.0);
    grid->setUnitsClickProc(showUnitsPicker);
    grid->setValue(1, 1, "Office");
    grid->setValue(1, 2, 101.325);
    grid->setValue(1, 3, 25.0);
    grid->setValue(1, 4, 65.0);
    grid->setValue(1, 5, 0);
    grid->setValue(1, 6, 12.5);
    grid->resize(203, 7 * 17);
    window.resize(grid->size());
    grid->createAccessories();
    showActive(window);
    grid->setFocus();

    grid->focusCell(1, 4, true);
    const QImage spinning = windowWithPopup(window, nullptr);
    grid->focusCell(1, 5, true);
    QTest::mouseClick(grid->pullDownButton(), Qt::LeftButton);
    QTest::keyClick(grid->choiceList(), Qt::Key_Down);
    ASSERT_TRUE(grid->choiceList()->isVisible());
    const QImage choosing = windowWithPopup(window, grid->choiceList());
    QTest::keyClick(grid->choiceList(), Qt::Key_Escape);

    const int gap = 16;
    QImage out(spinning.width() + choosing.width() + 3 * gap, std::max(spinning.height(), choosing.height()) + 2 * gap,
               QImage::Format_RGB32);
    out.fill(QColor(236, 236, 236));
    QPainter p(&out);
    p.drawImage(gap, gap, spinning);
    p.drawImage(2 * gap + spinning.width(), gap, choosing);
    p.end();
    ASSERT_TRUE(out.save(QString::fromLocal8Bit(path)));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
