#include "entry/unitsform.h"

#include <QGuiApplication>
#include <QKeyEvent>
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

// The keyboard goes back to the grid: the picker is a window of its own, owned by nothing the
// window system would activate once it is gone.
void giveBackFocus(QWidget* grid)
{
    if (grid == nullptr)
        return;
    grid->window()->activateWindow();
    grid->setFocus(Qt::ActiveWindowFocusReason);
}

// Watches the grid's keys before the grid's own handling, which has no use for these keys on a
// unit cell (the cell cannot be edited).
class TPickerKeys : public QObject {
public:
    explicit TPickerKeys(TEntryGrid& grid) : QObject(&grid), m_grid(grid) { grid.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != &m_grid || e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!opensUnitsPicker(key->key(), key->modifiers()) || !onUnitCell())
            return false;
        openAtCurrentCell();
        return true;
    }

private:
    bool onUnitCell() const
    {
        const int aRow = m_grid.row();
        return m_grid.col() == m_grid.unitsColumn() && aRow > 0 && m_grid.unitsClickProc() != nullptr
               && m_grid.field(aRow) != nullptr && m_grid.rowHasUnits(aRow);
    }
    void openAtCurrentCell()
    {
        const int aRow = m_grid.row();
        // Just below the cell, where a pulled-down list would be.
        const QRect cell = m_grid.cellRect(m_grid.col(), aRow);
        const QPoint at = m_grid.viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
        m_grid.unitsClickProc()(&m_grid, aRow, at.x(), at.y(), *m_grid.field(aRow));
        if (m_grid.onAfterRightClick)
            m_grid.onAfterRightClick(&m_grid, aRow);
    }

    TEntryGrid& m_grid;
};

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
        giveBackFocus(grid);
        throw;
    }
    applyChosenUnit(grid, aRow, *numField);
    giveBackFocus(grid);
}

bool opensUnitsPicker(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_Down)
        return held == Qt::AltModifier;
    const bool opener = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4;
    return opener && held == Qt::NoModifier;
}

void openUnitsPickerByKeys(TEntryGrid& grid)
{
    new TPickerKeys(grid);   // a child of the grid
}
