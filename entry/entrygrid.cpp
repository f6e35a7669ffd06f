#include "entry/entrygrid.h"

#include <QEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

#include "entry/accessorybutton.h"
#include "entry/accessorypictures.h"
#include "entry/delimnumfield.h"
#include "entry/entryedit.h"
#include "entry/enumfield.h"
#include "entry/fieldvalue.h"
#include "entry/mylistbox.h"
#include "entry/numfield.h"
#include "entry/rowrules.h"
#include "grid/contrast.h"
#include "grid/inplaceedit.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"
#include "platform/tstrings.h"
#include "units/conversion.h"
#include "units/numbertext.h"

namespace {

constexpr int kTextInset = 2;             // a cell's text starts 2 pixels in, as the grid writes it
constexpr double kNoRange = 0.00001;      // bounds this close mean "no range", as in the editor
constexpr int kMaxListRows = 5;           // the choice list shows at most 5 items at once
constexpr int kListTextMargin = 8;
constexpr int kMaxListWidth = 200;        // longer choices do not widen the list

// What setRowUnits stores, to put back when the new units cannot be applied at all.
struct UnitSettings {
    TQuantityKind kind;
    int unitIndex, baseUnit;
    double factor, offset;
    std::uint8_t displayMode;
    void restore(TNumField& f) const
    {
        f.kind = kind;
        f.unitIndex = unitIndex;
        f.baseUnit = baseUnit;
        f.factor = factor;
        f.offset = offset;
        f.displayMode = displayMode;
    }
};

std::string rowText(int aRow)
{
    return std::to_string(aRow);
}

} // namespace

TEntryGrid::TEntryGrid(QWidget* parent) : TxStringGrid(parent)
{
    setFixedCols(0);
    setColCount(3);
    setRowCount(4);
    setDefaultColWidth(60);
    setDefaultRowHeight(16);
    setScrollBars(ssNone);
    setColWidths(kNameCol, 90);
    setColWidths(kValueCol, 60);
    setColWidths(kUnitCol, 50);
    setOptions({xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine, xgoRangeSelect,
                xgoColSizing, xgoEditing});
    resize(206, 72);
    setCol(kValueCol);
}

TEntryGrid::~TEntryGrid()
{
    // The buttons live in the parent window; a grid that goes first takes them along, or they
    // would stay on the window, clickable, with nothing behind them.
    for (const QPointer<TAccessoryButton>& button : {m_propEdButton, m_pullDownButton, m_spinUpButton, m_spinDownButton})
        delete button.data();
}

// ---- rows ----

void TEntryGrid::setLines(std::vector<std::string> value)
{
    m_lines = std::move(value);
    buildRows();
}

void TEntryGrid::setColorEditCol(const QColor& value)
{
    m_colorEditCol = TxGridColor::of(value, palette());
    viewport()->update();
}

std::vector<std::string> TEntryGrid::splitDefinition(std::string_view text, char delim)
{
    return ::splitDefinition(text, delim);
}

void TEntryGrid::buildRows()
{
    hideAccessories();
    closeChoiceList();
    // The current-row state points into the descriptors freed here.
    m_current = CurrentRow{};
    m_fields.clear();
    m_precise.clear();
    if (m_lines.empty()) {
        setRowCount(2);
        return;
    }
    setRowCount(static_cast<int>(m_lines.size()));
    setRowCells(0, splitDefinition(m_lines[0], m_delim));
    m_fields.push_back(std::make_unique<TField>(fsNone, "%S"));
    for (int i = 1; i < static_cast<int>(m_lines.size()); ++i)
        m_fields.push_back(buildRow(i));
}

std::unique_ptr<TField> TEntryGrid::buildRow(int aRow)
{
    TRowDefinition row = parseRowDefinition(m_lines[static_cast<std::size_t>(aRow)], m_delim);
    if (row.failed)
        showErrorMessage("Error initialising " + row.cells[0]);
    setRowCells(aRow, row.cells);
    return std::move(row.field);
}

void TEntryGrid::setRowCells(int aRow, const std::vector<std::string>& pieces)
{
    // Surplus pieces are dropped; a column without a piece keeps its earlier text.
    const int n = std::min(static_cast<int>(pieces.size()), colCount());
    for (int j = 0; j < n; ++j)
        setCells(j, aRow, pieces[static_cast<std::size_t>(j)]);
}

TField* TEntryGrid::field(int aRow) const
{
    if (aRow < 0 || aRow >= static_cast<int>(m_fields.size()))
        return nullptr;
    return m_fields[static_cast<std::size_t>(aRow)].get();
}

TField& TEntryGrid::descriptorAt(int aRow) const
{
    TField* f = field(aRow);
    if (f == nullptr)
        throw EListError(aRow);
    return *f;
}

// ---- units ----

void TEntryGrid::setRowUnits(int aRow, TQuantityKind kind, int baseUnit, int unitIndex, std::uint8_t mode,
                             double factor, double offset)
{
    auto* f = dynamic_cast<TNumField*>(field(aRow));
    if (f == nullptr) {
        showMessage("Error setting units, row " + rowText(aRow));
        return;
    }
    const UnitSettings before{f->kind, f->unitIndex, f->baseUnit, f->factor, f->offset, f->displayMode};
    f->kind = kind;
    f->unitIndex = unitIndex;
    f->baseUnit = baseUnit;
    if (kind == 0) {
        f->factor = factor;
        f->offset = offset;
    }
    f->displayMode = mode;
    try {
        applyUnitsOrFallBack(aRow, *f);
    } catch (const EError&) {
        // A kind or base unit that does not exist: the row keeps the units it had, so that it
        // still reads and writes its value instead of failing at every later unit change.
        before.restore(*f);
        showMessage("Error setting units, row " + rowText(aRow));
    }
}

void TEntryGrid::applyUnitsOrFallBack(int aRow, TNumField& field)
{
    try {
        applyUnits(aRow, field);
    } catch (const EError&) {
        field.unitIndex = 0;
        applyUnits(aRow, field);
    }
}

void TEntryGrid::applyUnits(int aRow, TNumField& field)
{
    const bool pair = dynamic_cast<TDelimNumField*>(&field) != nullptr;
    const QVariant present = getValue(kValueCol, aRow);   // under the old conversion
    std::string label;
    std::string format;
    unitConversion(field.kind, field.unitIndex, field.baseUnit, label, field.factor, field.offset, format);
    if (field.displayMode != dmKeepFormat && field.kind != 0)
        field.valueFormat = format;
    // The editor's next bounds and format. Only the current row's: another row's unit change
    // must not hand its bounds to the editor of the row being edited.
    if (aRow == row() && m_current.field == &field) {
        m_current.format = field.valueFormat;
        m_current.lo = field.enabled ? getRangeLo(aRow) : 0.0;
        m_current.hi = field.enabled ? getRangeHi(aRow) : 0.0;
    }
    if (m_unitsColumn >= 0) {
        if (colCount() == 2) {
            // A 2-column grid carries the unit in the name: "Name, unit".
            const std::string name = cells(kNameCol, aRow);
            const std::size_t comma = name.find(',');
            setCells(kNameCol, aRow, comma == std::string::npos ? label : name.substr(0, comma + 1) + label);
        } else {
            setCells(kUnitCol, aRow, label);
        }
    }
    if (pair && field.valueFormat.find('/') == std::string::npos)
        field.valueFormat += "/" + field.valueFormat;
    setValue(kValueCol, aRow, present);
}

void TEntryGrid::setRowSigDigits(int aRow, int digits)
{
    auto* f = dynamic_cast<TNumField*>(field(aRow));
    if (f == nullptr) {
        showMessage("Error setting significant digits, row " + rowText(aRow));
        return;
    }
    f->sigDigits = digits;
}

int TEntryGrid::getRowUnit(int aRow) const
{
    const auto* f = dynamic_cast<const TNumField*>(&descriptorAt(aRow));
    return f != nullptr ? f->unitIndex : 0;
}

void TEntryGrid::setRowUnit(int aRow, int unitIndex)
{
    auto* f = dynamic_cast<TNumField*>(&descriptorAt(aRow));
    if (f == nullptr)
        return;
    f->unitIndex = unitIndex;
    try {
        applyUnitsOrFallBack(aRow, *f);
    } catch (const EError&) {
        showMessage("Error setting units value, row " + rowText(aRow));
    }
}

bool TEntryGrid::rowHasUnits(int aRow) const
{
    const auto* f = dynamic_cast<const TNumField*>(&descriptorAt(aRow));
    return f != nullptr && f->kind != 0;
}

double TEntryGrid::getRangeLo(int aRow)
{
    return rangeBound(aRow, false);
}

double TEntryGrid::getRangeHi(int aRow)
{
    return rangeBound(aRow, true);
}

double TEntryGrid::rangeBound(int aRow, bool hi)
{
    const auto* f = dynamic_cast<const TNumField*>(&descriptorAt(aRow));
    if (f == nullptr)
        return 0.0;
    const double bound = scaleToUnit(hi ? f->hi : f->lo, f->factor, f->offset);
    if (!std::isfinite(bound)) {   // a caller's factor that overflows
        showMessage((hi ? "Error getting range hi, row " : "Error getting range lo, row ") + rowText(aRow));
        return 0.0;
    }
    return bound;
}

// ---- values ----

QVariant TEntryGrid::getValue(int aCol, int aRow) const
{
    const std::string text = cells(aCol, aRow);
    if (aCol == kValueCol)
        if (const TField* f = field(aRow)) {
            if (const std::optional<double> precise = m_precise.valueFor(aRow, text))
                return QVariant(*precise);
            return readValue(*f, text);
        }
    return QVariant(QString::fromStdString(text));
}

void TEntryGrid::setValue(int aCol, int aRow, const QVariant& value)
{
    if (aCol != kValueCol) {
        setCells(aCol, aRow, variantToText(value));
        return;
    }
    const TField* f = field(aRow);
    setCells(aCol, aRow, f != nullptr ? formatValue(*f, value) : std::string());
    rememberValue(aRow, value);
}

void TEntryGrid::rememberValue(int aRow, const QVariant& value)
{
    const auto* f = dynamic_cast<const TNumField*>(field(aRow));
    double number = 0.0;
    // Pair rows and integer rows read back what they show; only a real number has digits to lose.
    if (f != nullptr && dynamic_cast<const TDelimNumField*>(f) == nullptr && isRealFormat(f->valueFormat)
        && variantToDouble(value, number))
        m_precise.remember(aRow, number, cells(kValueCol, aRow));
    else
        m_precise.forget(aRow);
}

void TEntryGrid::rememberTypedValue(int aRow)
{
    const auto* editor = dynamic_cast<const TEntryEdit*>(inplaceEditor());
    const auto* f = dynamic_cast<const TNumField*>(field(aRow));
    const std::string shown = cells(kValueCol, aRow);
    if (editor == nullptr || f == nullptr || !editor->typedText() || editor->limited()
        || editor->checkedText().toStdString() != shown)
        return;   // nothing typed, or the cell shows a bound: the text is the value
    double typed = 0.0;
    try {
        if (!tryStrToFloat(normalizeNumberText(editor->typedText()->toStdString()), typed))
            return;
    } catch (const EError&) {
        return;   // a bad exponent: the cell's text is read as it stands
    }
    rememberValue(aRow, QVariant(scaleFromUnit(typed, f->factor, f->offset)));
}

bool TEntryGrid::editLimited(int aRow) const
{
    const auto* editor = dynamic_cast<const TEntryEdit*>(inplaceEditor());
    return editor != nullptr && editedRow() == aRow && editor->limited()
           && editor->checkedText().toStdString() == cells(kValueCol, aRow);
}

void TEntryGrid::setRowEnabled(int aRow, bool enabled)
{
    TField* f = field(aRow);
    if (f == nullptr) {
        showMessage("Error setting enabled row " + rowText(aRow));
        return;
    }
    f->enabled = enabled;
    // The current value cell's accessories follow at once: a row just disabled must not keep
    // spin buttons that still change it.
    if (aRow == row() && col() == kValueCol)
        selectValueCell(aRow);
    viewport()->update();
}

bool TEntryGrid::getRowEnabled(int aRow) const
{
    const TField* f = field(aRow);
    return f == nullptr || f->enabled;
}

// ---- selection and the editor ----

bool TEntryGrid::selectCell(int aCol, int aRow)
{
    if (aCol == kNameCol || aCol == kUnitCol)
        hideAccessories();
    else
        selectValueCell(aRow);
    return TxStringGrid::selectCell(aCol, aRow);   // OnSelectCell may still refuse
}

void TEntryGrid::selectValueCell(int aRow)
{
    closeChoiceList();
    hideAccessories();
    m_current.choiceField = nullptr;
    m_current.format = "%S";
    m_current.lo = 0.0;
    m_current.hi = 0.0;
    TField* d = field(aRow);
    if (d == nullptr)
        return;
    m_current.field = d;
    m_current.format = d->valueFormat;
    if (!d->enabled)
        return;
    if (d->style == fsPropEdit)
        placePropEdButton(aRow);
    else if (d->style == fsSpin)
        placeSpinButtons(aRow);
    if (auto* n = dynamic_cast<TNumField*>(d)) {
        m_current.numField = n;
        m_current.format = n->valueFormat;
        m_current.mode = static_cast<TDisplayMode>(n->displayMode);
        m_current.lo = getRangeLo(aRow);
        m_current.hi = getRangeHi(aRow);
    } else if (auto* c = dynamic_cast<TEnumField*>(d)) {
        m_current.choiceField = c;
        placePullDownButton(aRow);
    }
}

bool TEntryGrid::editorRefusedHere() const
{
    if (col() == kNameCol || col() == kUnitCol)
        return true;
    const TField* f = field(row());
    return f != nullptr && (dynamic_cast<const TEnumField*>(f) != nullptr || !f->enabled || !f->editable);
}

bool TEntryGrid::canEditShow()
{
    const bool base = TxStringGrid::canEditShow();   // the owner's OnCanEditShow has spoken
    return base && !editorRefusedHere();
}

bool TEntryGrid::isChoiceRow() const
{
    const TField* f = field(row());
    return f != nullptr && f->enabled && dynamic_cast<const TEnumField*>(f) != nullptr;
}

void TEntryGrid::refreshEditor()
{
    if (!canEditShow()) {
        // The grid leaves its focused cell unpainted in editor mode, for the editor to cover.
        // On a cell this grid never edits there is no editor, so editor mode ends here.
        if (editorMode() && isActiveControl() && editorRefusedHere())
            hideEditor();
        return;
    }
    for (TAccessoryButton* b : {m_propEdButton.data(), m_spinUpButton.data(), m_spinDownButton.data()})
        if (b != nullptr)
            b->hide();
    if (ensureEditor()) {
        prepareEditor();
    } else if (col() != editedCol() || row() != editedRow()) {
        finishEdit();
        prepareEditor();
    }
    if (canEditShow())
        inplaceEditor()->move(cellRect(col(), row()));
}

void TEntryGrid::prepareEditor()
{
    TxInplaceEdit* editor = inplaceEditor();
    setEditedCell(col(), row());
    // The row's own format, mode and bounds, not the column's format string; the editor keeps
    // factor 1 and offset 0, so it checks the range in the display unit.
    editor->setFormat(QString::fromStdString(m_current.format));
    editor->setDisplayMode(m_current.mode);
    editor->setMinValue(m_current.lo);
    editor->setMaxValue(m_current.hi);
    editor->setColor(colorEditMode());
    editor->setFontColor(colorEditModeText());
    editor->updateContents();
    setEditModifiable(editor->maxTextLength() != -1);
    editor->doEnter();
    editor->selectAll();
}

void TEntryGrid::commitEditorText()
{
    inplaceEditor()->validateEdit();   // with the row's format, which the editor kept
    storeEditorText();
    rememberTypedValue(editedRow());
}

TxInplaceEdit* TEntryGrid::createCellEditor()
{
    return new TEntryEdit(viewport());
}

// ---- painting ----

void TEntryGrid::drawCell(QPainter& canvas, int aCol, int aRow, const QRect& rect, TxGridDrawState state)
{
    const TField* f = field(aRow);
    const bool disabledRow = f != nullptr && !f->enabled;
    const QColor editCol = colorEditCol();
    const bool ownEditColour = editCol != color();
    if (aCol == kValueCol && aRow != 0) {
        if (ownEditColour) {
            canvas.setBrush(editCol);
            canvas.fillRect(rect, editCol);
        }
        canvas.setPen(rowTextColour(disabledRow, canvas.brush().color()));
    }
    TxStringGrid::drawCell(canvas, aCol, aRow, rect, state);
    if (ownEditColour && state.contains(gdSelected) && (!isEnabled() || !isActiveControl())) {
        canvas.setBrush(editCol);
        canvas.fillRect(rect, editCol);
        canvas.setPen(rowTextColour(disabledRow, editCol));
        canvas.drawText(rect.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        QString::fromStdString(cells(aCol, aRow)));
    }
}

QColor TEntryGrid::rowTextColour(bool disabledRow, const QColor& background) const
{
    const QColor text = palette().color(QPalette::Active, QPalette::Text);
    if (!disabledRow)
        return text;
    // The palette's grey, as dark (or light) as it must be to stay readable on the cell: many
    // styles' disabled text reads at about 2:1 on a white cell.
    return readableOn(palette().color(QPalette::Disabled, QPalette::Text), text, background, kReadableContrast);
}

void TEntryGrid::topLeftChanged()
{
    TxStringGrid::topLeftChanged();
    placeVisibleAccessories();
}

void TEntryGrid::colWidthsChanged()
{
    TxStringGrid::colWidthsChanged();
    if (!m_fitting && m_fillCol >= 0) {
        m_fillMinWidth = colWidths(m_fillCol);
        fitFillCol();
    }
    placeVisibleAccessories();
}

void TEntryGrid::setFillCol(int aCol)
{
    m_fillCol = aCol;
    if (aCol >= 0) {
        m_fillMinWidth = colWidths(aCol);
        fitFillCol();
    }
}

void TEntryGrid::fitFillCol()
{
    if (m_fillCol < 0 || m_fillCol >= colCount() || m_fitting)
        return;
    // The room the other columns and every grid line leave on the client area.
    std::int64_t others = 0;
    for (int c = 0; c < colCount(); ++c)
        others += gridLineWidth() + (c == m_fillCol ? 0 : std::max(0, colWidths(c)));
    const std::int64_t room = viewport()->width() - others;
    const int width = static_cast<int>(std::clamp<std::int64_t>(room, m_fillMinWidth, INT_MAX));
    if (width == colWidths(m_fillCol))
        return;
    const QScopedValueRollback<bool> done(m_fitting, true);
    setColWidths(m_fillCol, width);
}

bool TEntryGrid::viewportEvent(QEvent* e)
{
    const bool result = TxStringGrid::viewportEvent(e);
    if (e->type() == QEvent::Resize)
        guarded([&] { fitFillCol(); });
    return result;
}

void TEntryGrid::moveEvent(QMoveEvent* e)
{
    TxStringGrid::moveEvent(e);
    placeVisibleAccessories();   // the buttons lie in the parent: they follow the grid
}

void TEntryGrid::resizeEvent(QResizeEvent* e)
{
    TxStringGrid::resizeEvent(e);
    placeVisibleAccessories();
}

void TEntryGrid::changeEvent(QEvent* e)
{
    TxStringGrid::changeEvent(e);
    if (e->type() == QEvent::PaletteChange && inplaceEditor() != nullptr) {
        inplaceEditor()->setColor(colorEditMode());
        inplaceEditor()->setFontColor(colorEditModeText());
    }
}

// ---- keys, mouse, focus ----

void TEntryGrid::keyDown(int& key, Qt::KeyboardModifiers shift)
{
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && isChoiceRow()) {
        cycleChoice(key == Qt::Key_Right);
        key = 0;
        return;
    }
    TxStringGrid::keyDown(key, shift);
}

void TEntryGrid::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick, int x, int y)
{
    int aCol = -1;
    int aRow = -1;
    mouseToCell(x, y, aCol, aRow);
    if (aCol == m_unitsColumn && aRow > 0 && m_unitsClickProc != nullptr)
        if (TField* d = field(aRow))
            unitsColumnClick(aCol, aRow, *d, x, y);
    if (doubleClick && isChoiceRow())
        cycleChoice(true);
    TxStringGrid::mouseDown(button, shift, doubleClick, x, y);
}

void TEntryGrid::unitsColumnClick(int aCol, int aRow, TField& field, int x, int y)
{
    // The press's own screen point: where the pointer was when the user clicked.
    const QPoint at = viewport()->mapToGlobal(QPoint(x, y));
    m_unitsClickProc(this, aRow, at.x(), at.y(), field);
    m_current.format = field.valueFormat;
    if (onAfterRightClick)
        onAfterRightClick(this, aRow);
    setValue(kValueCol, aRow, getValue(kValueCol, aRow));
    setRow(aRow);
    setForceCellReselect(true);
    setCol(aCol);
}

void TEntryGrid::mouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    if (m_choiceList != nullptr && m_choiceList->isVisible() && !overChoiceValueCell(x, y))
        dismissChoiceList();
    TxStringGrid::mouseMove(shift, x, y);
}

void TEntryGrid::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (m_choiceList != nullptr && m_choiceList->isVisible() && overChoiceValueCell(x, y))
        dismissChoiceList();
    TxStringGrid::mouseUp(button, shift, x, y);
}

bool TEntryGrid::overChoiceValueCell(int x, int y) const
{
    int aCol = -1;
    int aRow = -1;
    mouseToCell(x, y, aCol, aRow);
    return aCol == kValueCol && dynamic_cast<const TEnumField*>(field(aRow)) != nullptr;
}

void TEntryGrid::choiceListMouseOutside(const QPoint& globalPos, bool release)
{
    // The open list holds the mouse, so the grid hears of moves and releases over it from the list:
    // a move off the value cell of a choice row, or a release on one, closes the list.
    const QPoint p = viewport()->mapFromGlobal(globalPos);
    if (!viewport()->rect().contains(p))
        return;
    if (release == overChoiceValueCell(p.x(), p.y()))
        dismissChoiceList();
}

void TEntryGrid::choiceListPressOutside(const QPoint& globalPos)
{
    // A press on the pull-down button only closes the list, as on a combo box: passed on to the
    // button, its release would open the list again at once. Qt clears the flag after each use.
    const QPoint onButton = m_pullDownButton != nullptr ? m_pullDownButton->mapFromGlobal(globalPos) : QPoint(-1, -1);
    m_choiceList->setAttribute(Qt::WA_NoMouseReplay, m_pullDownButton != nullptr && m_pullDownButton->rect().contains(onButton));
    // A click into the grid's own window leaves that window active, with the focus where it was,
    // also on a platform that makes the closing pop-up take the activation along.
    if (window()->frameGeometry().contains(globalPos))
        QTimer::singleShot(0, this, [this] {
            if (!window()->isActiveWindow())
                window()->activateWindow();
        });
}

void TEntryGrid::doEnter()
{
    TxStringGrid::doEnter();
    // The click that brought the focus re-selects even the current cell, so its accessories
    // appear instead of the editor opening at once.
    setForceCellReselect(true);
    selectCell(col(), row());
}

// ---- the user's actions ----

void TEntryGrid::cycleChoice(bool forward)
{
    if (!isChoiceRow())
        return;
    focusCell(col(), row(), true);
    const auto* choice = dynamic_cast<const TEnumField*>(field(row()));
    const int n = choice != nullptr ? static_cast<int>(choice->choices.size()) : 0;
    if (n == 0)
        return;
    const int v = getValue(kValueCol, row()).toInt();
    int next = 0;
    if (v < 0 || v >= n)
        next = forward ? 0 : n - 1;   // a text that is no choice: start from either end
    else if (forward)
        next = v == n - 1 ? 0 : v + 1;
    else
        next = v == 0 ? n - 1 : v - 1;
    setValue(kValueCol, row(), next);
    doSetData(kValueCol, row());
}

void TEntryGrid::spinUp()
{
    spin(true);
}

void TEntryGrid::spinDown()
{
    spin(false);
}

void TEntryGrid::spin(bool up)
{
    TNumField* f = m_current.numField;
    if (f == nullptr || f != field(row()) || !f->enabled)
        return;
    double v = 0.0;
    if (!variantToDouble(getValue(kValueCol, row()), v))
        return;   // a pair, or a text that is no number: nothing to step
    const bool ranged = std::fabs(f->lo - f->hi) >= kNoRange;   // 0 and 0 bound nothing
    if (ranged && v == (up ? f->hi : f->lo))
        return;
    const auto& own = up ? f->onSpinUp : f->onSpinDown;
    if (own) {
        v = own(v);
    } else {
        if (!(f->step > 0.0) || !std::isfinite(f->step))
            return;   // a step of 0 reaches no next multiple
        const bool cutGoesBack = up ? v > 0.0 : v < 0.0;
        v = nextMultiple(roundedAsShown(v, f->valueFormat), f->step, up, cutGoesBack);
    }
    if (ranged) {
        v = v < f->lo ? f->lo : v;
        v = v > f->hi ? f->hi : v;
    }
    setValue(kValueCol, row(), v);
    doSetData(kValueCol, row());
}

void TEntryGrid::propEdClick()
{
    TField* f = m_current.field;
    if (f == nullptr || f != field(row()) || !f->enabled || f->style != fsPropEdit || !f->onPropertyEdit)
        return;
    QVariant v = getValue(kValueCol, row());
    const int result = f->onPropertyEdit(v);
    if (result == kPropEditTakeValue) {
        setValue(kValueCol, row(), v);
        doSetData(kValueCol, row());
        setFocus(Qt::OtherFocusReason);
    } else if (result == kPropEditRefocus) {
        setFocus(Qt::OtherFocusReason);
    }
}

void TEntryGrid::togglePullDown()
{
    if (!m_accessoriesWanted)
        return;
    if (m_choiceList != nullptr && m_choiceList->isVisible()) {
        dismissChoiceList();
    } else {
        openChoiceList(row());
    }
}

void TEntryGrid::openChoiceList(int aRow)
{
    if (!makeAccessories() || m_current.choiceField == nullptr)
        return;
    if (m_choiceList == nullptr)
        createChoiceList();   // at its first use: most sessions never open it
    m_choiceList->setItems(m_current.choiceField->choices);
    m_choiceList->setItemHeight(defaultRowHeight());
    m_choiceList->setItemIndex(getValue(kValueCol, aRow).toInt());
    placeChoiceList(aRow);
    m_choiceList->setFocus(Qt::PopupFocusReason);
}

void TEntryGrid::commitChoice()
{
    if (m_choiceList == nullptr || dynamic_cast<const TEnumField*>(field(row())) == nullptr)
        return;
    const int chosen = m_choiceList->itemIndex();
    if (chosen < 0)
        return;   // nothing selected: a key that moved nothing changes nothing
    setValue(kValueCol, row(), chosen);
    doSetData(kValueCol, row());
}

// ---- accessories ----

void TEntryGrid::createAccessories()
{
    m_accessoriesWanted = parentWidget() != nullptr;
}

bool TEntryGrid::makeAccessories()
{
    // Made when the first one is to be shown: a window that starts on a plain number row, as the
    // calculator does, need not build four buttons and their pictures before its first paint.
    QWidget* owner = parentWidget();
    if (!m_accessoriesWanted || owner == nullptr)
        return false;
    if (m_pullDownButton != nullptr)
        return true;
    const auto make = [&](const QPixmap& picture, void (TEntryGrid::*action)()) {
        auto* button = new TAccessoryButton(picture, owner);
        button->hide();
        connect(button, &QAbstractButton::clicked, this, [this, action] { guarded([&] { (this->*action)(); }); });
        return button;
    };
    m_pullDownButton = make(pullDownPicture(), &TEntryGrid::togglePullDown);
    m_spinUpButton = make(spinUpPicture(), &TEntryGrid::spinUp);
    m_spinDownButton = make(spinDownPicture(), &TEntryGrid::spinDown);
    m_propEdButton = make(propEdPicture(), &TEntryGrid::propEdClick);
    return true;
}

void TEntryGrid::createChoiceList()
{
    m_choiceList = new TMyListBox(this);
    m_choiceList->setWindowFlags(Qt::Popup);
    m_choiceList->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_choiceList->setLineWidth(1);
    m_choiceList->setItemHeight(defaultRowHeight());
    m_choiceList->hideOnFocusLoss = true;
    // Moves without a button reach only a widget that tracks the mouse, the pop-up included.
    m_choiceList->setMouseTracking(true);
    m_choiceList->onKeyDown = [this](int& key) {
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            dismissChoiceList();
        }
    };
    m_choiceList->onKeyUp = [this](int) {
        // A release after Esc or Enter closed the list belongs to no step in it.
        if (m_choiceList->isVisible())
            guarded([&] { commitChoice(); });
    };
    m_choiceList->onMouseDown = [this](Qt::MouseButton) {
        guarded([&] { commitChoice(); });
        dismissChoiceList();
    };
    m_choiceList->onOutsideMousePress = [this](const QPoint& p) { choiceListPressOutside(p); };
    m_choiceList->onOutsideMouseMove = [this](const QPoint& p) { guarded([&] { choiceListMouseOutside(p, false); }); };
    m_choiceList->onOutsideMouseRelease = [this](const QPoint& p) { guarded([&] { choiceListMouseOutside(p, true); }); };
    m_choiceList->hide();
    m_choiceList->raise();
}

void TEntryGrid::hideAccessories()
{
    for (TAccessoryButton* b : {m_pullDownButton.data(), m_propEdButton.data(), m_spinUpButton.data(), m_spinDownButton.data()}) {
        if (b != nullptr) {
            b->setEnabled(false);
            b->hide();
        }
    }
}

void TEntryGrid::closeChoiceList()
{
    if (m_choiceList != nullptr && m_choiceList->isVisible())
        m_choiceList->hide();
}

void TEntryGrid::dismissChoiceList()
{
    closeChoiceList();
    setFocus(Qt::OtherFocusReason);
}

QRect TEntryGrid::valueCellInParent(int aRow) const
{
    const QRect r = cellRect(kValueCol, aRow);
    if (r.isEmpty() || parentWidget() == nullptr)
        return {};
    return QRect(viewport()->mapTo(parentWidget(), r.topLeft()), r.size());
}

bool TEntryGrid::placeAccessory(TAccessoryButton* button, int aRow, int top, int height)
{
    if (button == nullptr)
        return false;
    const QRect cell = valueCellInParent(aRow);
    if (cell.isEmpty()) {
        button->hide();   // the cell is scrolled out of sight
        return false;
    }
    const int h = rowHeights(aRow);
    button->setGeometry(cell.x() + cell.width() - h, cell.y() + top, h, height);
    button->setEnabled(true);
    button->show();
    button->raise();
    return true;
}

void TEntryGrid::placePropEdButton(int aRow)
{
    makeAccessories();
    placeAccessory(m_propEdButton, aRow, 0, rowHeights(aRow));
}

void TEntryGrid::placePullDownButton(int aRow)
{
    makeAccessories();
    placeAccessory(m_pullDownButton, aRow, 0, rowHeights(aRow));
}

void TEntryGrid::placeSpinButtons(int aRow)
{
    if (!makeAccessories())
        return;
    const int half = static_cast<int>(std::lrint(rowHeights(aRow) / 2.0));   // halves to even
    placeAccessory(m_spinUpButton, aRow, 0, half);
    placeAccessory(m_spinDownButton, aRow, half, half);
}

void TEntryGrid::placeVisibleAccessories()
{
    if (m_pullDownButton != nullptr && m_pullDownButton->isVisible())
        placePullDownButton(row());
    if (m_spinUpButton != nullptr && m_spinUpButton->isVisible())
        placeSpinButtons(row());
    if (m_propEdButton != nullptr && m_propEdButton->isVisible())
        placePropEdButton(row());
}

void TEntryGrid::placeChoiceList(int aRow)
{
    const QRect r = cellRect(kValueCol, aRow);
    const QPoint origin = viewport()->mapToGlobal(QPoint(0, 0));
    const int line = gridLineWidth();
    const int itemHeight = m_choiceList->itemHeight();
    const int count = m_choiceList->itemCount();
    int width = line + r.width();
    for (int i = 0; i < count; ++i) {
        const int w = m_choiceList->textWidth(i) + kListTextMargin;
        if (w < kMaxListWidth && w > width)
            width = w;
    }
    m_choiceList->setGeometry(origin.x() + r.left() + line, origin.y() + r.top() + line + defaultRowHeight(), width,
                              itemHeight * (std::min(count, kMaxListRows) + 1));
    m_choiceList->raise();
    m_choiceList->show();
}
