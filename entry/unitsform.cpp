#include "entry/unitsform.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <memory>

#include "entry/entrygrid.h"
#include "entry/mylistbox.h"
#include "entry/numfield.h"
#include "units/unitcatalogue.h"

namespace {

QPointer<TUnitsForm>& openPicker()
{
    static QPointer<TUnitsForm> instance;
    return instance;
}

// A list placed at the cursor near the screen's right or bottom edge would hide units nobody
// could then click; it is moved back inside, as far as it fits.
void keepOnScreen(QWidget& form, QPoint at)
{
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - form.width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - form.height())));
    }
    form.move(at);
}

// The row shown in the unit now in its descriptor. A unit the kind does not have (a picker that
// closed with nothing selected on a damaged descriptor) falls back to the kind's first unit.
void applyChosenUnit(TxCustomGrid* grid, int aRow, TNumField& field)
{
    auto* entryGrid = dynamic_cast<TEntryGrid*>(grid);
    if (entryGrid == nullptr)
        return;
    try {
        entryGrid->applyUnits(aRow, field);
    } catch (const EError&) {
        field.unitIndex = 0;
        entryGrid->applyUnits(aRow, field);
    }
}

} // namespace

TUnitsForm::TUnitsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_listBox1(new TMyListBox(this))
{
    setWindowTitle(QStringLiteral("Units"));
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    m_listBox1->setFrameShape(QFrame::NoFrame);
    m_listBox1->setItemHeight(kItemHeight);
    m_listBox1->onKeyDown = [this](int& key) { listBox1KeyDown(key); };
    m_listBox1->onMouseDown = [this](Qt::MouseButton) { listBox1MouseDown(); };
    // No layout: a layout would impose the list's minimum size, and the form is sized exactly.
    resize(135, 147);
    m_listBox1->setGeometry(rect());
    hide();
}

void TUnitsForm::fillList()
{
    m_listBox1->clear();
    if (m_field == nullptr)
        return;
    const TQuantityKind kind = m_field->kind;
    if (kind != 0 && kind <= kLastQuantityKind) {
        for (const TUnitDef& unit : quantityKind(kind).units)
            m_listBox1->addItem(QString::fromUtf8(unit.label));
    }
    const int count = m_listBox1->itemCount();
    // A unit index from anywhere (a stored setting included) that the kind lacks shows unit 0.
    m_listBox1->setItemIndex(m_field->unitIndex >= 0 && m_field->unitIndex < count ? m_field->unitIndex : 0);

    int height = this->height();
    if (count > 0)
        height = static_cast<int>(std::lrint(kItemHeight * (count + 0.5)));   // halves to even
    int widest = kMinTextWidth;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, m_listBox1->textWidth(i));
    resize(widest + kWidthMargin, height);
    m_listBox1->setGeometry(rect());
}

void TUnitsForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    formActivate();
}

void TUnitsForm::formActivate()
{
    // Without a window manager nothing activates a new window; the list needs the keyboard.
    activateWindow();
    raise();
    m_listBox1->setFocus(Qt::ActiveWindowFocusReason);
}

void TUnitsForm::done(int result)
{
    if (isVisible())
        formClose();
    QDialog::done(result);
}

void TUnitsForm::formClose()
{
    resize(width(), kItemHeight);
    m_listBox1->setGeometry(rect());
    const int chosen = m_listBox1->itemIndex();
    // Nothing selected (a click that cleared the selection) keeps the row's present unit.
    if (m_field != nullptr && chosen >= 0)
        m_field->unitIndex = chosen;
}

void TUnitsForm::listBox1KeyDown(int& key)
{
    // Esc does not cancel: like Enter it takes the selected unit, at first the row's own.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        key = 0;
        close();
    }
}

void TUnitsForm::listBox1MouseDown()
{
    close();   // the press has already selected the item under the pointer
}

TUnitsForm* unitsForm()
{
    return openPicker().data();
}

void showUnitsPicker(TxCustomGrid* grid, int aRow, int x, int y, TField& field)
{
    auto* numField = dynamic_cast<TNumField*>(&field);
    if (numField == nullptr || numField->kind == 0)
        return;
    auto form = std::make_unique<TUnitsForm>();
    openPicker() = form.get();
    try {
        form->setField(numField);
        form->fillList();
        keepOnScreen(*form, QPoint(x, y));
        form->exec();
    } catch (...) {
        // The row is redisplayed in whatever unit it now holds, also after a failure.
        applyChosenUnit(grid, aRow, *numField);
        throw;
    }
    applyChosenUnit(grid, aRow, *numField);
}
