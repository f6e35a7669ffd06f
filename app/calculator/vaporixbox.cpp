#include "app/calculator/vaporixbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QAction>
#include <QPainter>
#include <algorithm>
#include <array>

#include "app/calculator/altitudeaction.h"
#include "app/chart/chartlink.h"
#include "app/project/projectlink.h"
#include "app/calculator/statefile.h"
#include "app/calculator/statexml.h"
#include "app/frame/guarded.h"
#include "app/calculator/undohistory.h"
#include "core/userwork.h"
#include "app/frame/windowaction.h"
#include "app/frame/verinfores.h"
#include "core/checkstate.h"
#include "core/propertytable.h"
#include "core/psyengine.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "core/humidvolume.h"
#include "core/weakpair.h"
#include "entry/entrygrid.h"
#include "entry/unitsform.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"
#include "units/displaymode.h"
#include "units/numbertext.h"

namespace {

const char* const kReady = "Ready...";

constexpr int kFirstPropertyRow = 2;
constexpr int kUnitSystemGlyph = 14;   // in the frame's image list

// The row's property: rows 2 to 13 are the property table in its order.
const TPropertyDef& propertyRow(int aRow)
{
    return kProperties[static_cast<std::size_t>(aRow - kFirstPropertyRow)];
}

std::string windowCaption(const std::string& programFile)
{
    try {
        return versionCaption(programFile);
    } catch (const EError&) {
        return "Moist Air State";   // a program file without its version block: the plain title
    }
}

} // namespace

TVaporixBox::TVaporixBox(const std::string& programFile, TUserWork* work, QWidget* parent) : TAirConBox(parent)
{
    setObjectName("VaporixBox");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowIcon(imageList1(13));
    action(Align)->setToolTip("Realign");
    resize(235, 259);
    m_work = work != nullptr ? work : new TUserWork(this);

    setWindowTitle(QString::fromStdString(windowCaption(programFile)));
    setupTools();
    action(Open)->setToolTip("Load air state");
    action(Save)->setToolTip("Save air state");
    action(Print)->setToolTip("Print air state");
    defineRows();
    grid()->setUnitsClickProc(&showUnitsPicker);
    grid()->setUnitsColumn(2);
    for (int r = kFirstPropertyRow; r <= SpecificVolumeRow; ++r) {
        const TPropertyDef& row = propertyRow(r);
        grid()->setRowUnits(r, row.kind, 0, row.siUnit, row.mode, 1.0, 0.0);
    }
    grid()->setRowSigDigits(PressureRow, 6);
    setDialogFilter("Moist Air State (*.psx)|*.psx", "psx");
    grid()->onDoSetData = [this](TxCustomGrid* sender, int aCol, int aRow) {
        if (!m_showing)
            gridDoSetData(sender, aCol, aRow);
    };
    grid()->onDrawCell = [this](TxCustomGrid* sender, QPainter& canvas, int aCol, int aRow,
                                const QRect& rect, TxGridDrawState state) {
        gridDrawCell(sender, canvas, aCol, aRow, rect, state);
    };
    setRowEnabled(SpecificHeatRow, false);
    setRowEnabled(SpecificVolumeRow, false);
    grid()->setUnitsColumn(2);
    alignActionExecute();
    // A unit picked in the grid is the user's: the model takes it, and a longer label than the
    // column has room for ("Btu/lb (0 °F)") widens the column.
    grid()->onAfterRightClick = [this](TEntryGrid*, int aRow) {
        fitColumnToTexts(grid()->unitsColumn());
        if (aRow >= kFirstPropertyRow && aRow <= SpecificVolumeRow)
            act("Unit", [this, aRow] { model().setUnit(aRow - kFirstPropertyRow, grid()->getRowUnit(aRow)); });
    };
    // A value being typed is taken first, so that a step (or its undoing) follows what the user did last.
    m_work->beforeStep = [this] { grid()->hideEditor(); };
    connect(&model(), &TCalcModel::changed, this, [this] { showPoint(); });
    // A new name changes no value and no status: the name row alone shows it.
    connect(&model(), &TCalcModel::captionChanged, this, [this] {
        const bool was = std::exchange(m_showing, true);
        grid()->setValue(TEntryGrid::kValueCol, NameRow, QVariant(QString::fromStdString(model().caption())));
        m_showing = was;
    });
    m_chartLink = new TChartLink(*m_work, *this);
    m_projectLink = new TProjectLink(*m_work, *m_chartLink, *this);
    onCloseQuery = [this] { return m_projectLink->mayDiscard(); };
    new TAltitudeAction(*m_work, *this, PressureRow);   // a child of this window
    m_undo = new TUndoHistory(*m_work, *this);
    m_chartLink->shareKeys(m_undo->undoAction());
    m_chartLink->shareKeys(m_undo->redoAction());
    QAction* units = addWindowAction(*this, "UnitSystem", "SI/&IP", "Switch all units between SI and IP",
                                     imageList1(kUnitSystemGlyph), QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(units, &QAction::triggered, this, [this] { runGuarded([this] { switchUnitSystem(); }); });
    m_chartLink->shareKeys(units);
}

TVaporixBox::~TVaporixBox()
{
    // The work may outlive the window: it must not call back into it. The chart, the project and
    // the undo actions go first, while the work they show still exists (work of the window's own
    // is one of its children too, and children go in the order they came).
    m_work->beforeStep = nullptr;
    disconnect(&model(), nullptr, this, nullptr);
    delete m_undo;
    delete m_projectLink;
    delete m_chartLink;
}

TCalcModel& TVaporixBox::model() const
{
    return m_work->calc();
}

void TVaporixBox::setPoint(TPsyPoint* point)
{
    TAirConBox::setPoint(point);
    model().setPoint(point);
}

void TVaporixBox::act(const char* text, const std::function<void()>& action)
{
    m_work->act(text, TUserWork::TScope::Calc, action);
}

void TVaporixBox::switchUnitSystem()
{
    if (point() == nullptr)
        return;
    // A value being typed is taken first, in the unit it was typed in (the step does).
    act("SI/IP", [this] { model().switchUnitSystem(); });
}

void TVaporixBox::takeUnitsFromGrid()
{
    TUnitSystem::TUnits units{};
    for (int r = kFirstPropertyRow; r <= SpecificVolumeRow; ++r)
        units[static_cast<std::size_t>(r - kFirstPropertyRow)] = grid()->getRowUnit(r);
    model().setUnits(units);
}

void TVaporixBox::defineRows()
{
    std::vector<std::string> definitions = {"Property;Value;Units", "Name;%S"};
    for (const TPropertyDef& row : kProperties)
        definitions.push_back(rowDefinition(row));
    setRowDefinitions(definitions);
}

void TVaporixBox::setupTools()
{
    TAirConBox::setupTools();
    onCopy = [this](QObject*) { copyDbWb(); };
    onPaste = [this](QObject*) { pasteDbWb(); };
    setButtonVisible(Copy, true);
    setButtonVisible(Paste, true);
    action(Copy)->setToolTip("Copy db/wb to clipboard");
}

void TVaporixBox::showPoint()
{
    if (point() == nullptr)
        return;
    const bool was = std::exchange(m_showing, true);
    bool unitsChanged = false;
    for (int r = kFirstPropertyRow; r <= SpecificVolumeRow; ++r) {
        const int unit = model().unit(r - kFirstPropertyRow);
        if (grid()->getRowUnit(r) != unit) {
            grid()->setRowUnit(r, unit);
            unitsChanged = true;
        }
    }
    if (unitsChanged)
        fitColumnToTexts(grid()->unitsColumn());
    std::vector<QVariant> values{QVariant(QString::fromStdString(model().caption()))};
    for (const TPropertyDef& row : recordProperties())
        values.emplace_back(model().state().*row.field);
    // Not kept in the record the engine fills for every mode: the window computes it.
    values.emplace_back(specificVolumeM3Kg(model().state()));
    setRowValues(values);
    // The rows first: the status may speak of the known inputs' last shown digits.
    setStatusText(statusWords());
    grid()->viewport()->update();   // the known rows' marks
    m_showing = was;
}

double TVaporixBox::rowNumber(int aRow) const
{
    const QVariant value = getRowValue(aRow);
    const std::string text = grid()->cells(TEntryGrid::kValueCol, aRow);
    // The grid reads an empty text or a lone "-" or "." as 0; a value nobody gave must not be solved.
    const bool anyDigit = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (value.typeId() != QMetaType::Double || !anyDigit)
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return value.toDouble();
}

std::string TVaporixBox::statusWords() const
{
    const TCalcStatus& status = model().status();
    switch (status.kind) {
    case TCalcStatus::TKind::Message: return status.message;
    case TCalcStatus::TKind::Limited: {
        const int r = status.limitedProperty + kFirstPropertyRow;
        return propertyRow(r).caption + std::string(" limited to ") + grid()->cells(TEntryGrid::kValueCol, r) + " "
               + grid()->cells(TEntryGrid::kUnitCol, r);
    }
    case TCalcStatus::TKind::Ready: break;
    }
    return kReady + weakPairNote();
}

std::string TVaporixBox::weakPairNote() const
{
    if (point() == nullptr || combin().pair.count() != 2)
        return {};
    std::array<TKnownInput, 2> inputs{};
    std::size_t n = 0;
    for (int r = kFirstPropertyRow; r <= SpecificHeatRow && n < inputs.size(); ++r)
        if (isKnownRow(r)) {
            const TPropertyDef& row = propertyRow(r);
            const TUnitDef& unit = quantityKind(row.kind).units[static_cast<std::size_t>(grid()->getRowUnit(r))];
            // A "%0.Ng" unit drops trailing zeros: its last digit is the Nth significant one.
            const int digits = isGeneralFormat(unit.format) ? formatDecimals(unit.format) : 0;
            inputs[n++] = {row.field, lastDigitStep(grid()->cells(TEntryGrid::kValueCol, r), digits) / unit.factor};
        }
    if (n < inputs.size())
        return {};
    const TUnitDef& dryBulb = quantityKind(propertyRow(DryBulbRow).kind)
                                  .units[static_cast<std::size_t>(grid()->getRowUnit(DryBulbRow))];
    const double spread = dryBulbSpreadK(model().state(), combin().mode, inputs) * dryBulb.factor;
    // Half a kelvin, or a whole degree where the dry bulb is shown in °F.
    const double limit = std::string_view(dryBulb.label) == "°F" ? 1.0 : 0.5;
    if (!(spread > limit))
        return {};
    return " dry bulb uncertain ±" + formatFloat("%0.1f", spread) + " " + dryBulb.label + " with this pair";
}

void TVaporixBox::gridDoSetData(TxCustomGrid*, int, int aRow)
{
    if (point() == nullptr)
        return;
    act("Edit", [this, aRow] {
        if (aRow == NameRow) {
            model().setCaption(grid()->cells(TEntryGrid::kValueCol, NameRow));
            return;
        }
        if (aRow < kFirstPropertyRow || aRow > SpecificHeatRow)
            return;
        double value = 0.0;
        try {
            value = rowNumber(aRow);
        } catch (const EError& e) {
            model().refuseEntry(e.what());
            return;
        }
        model().enterValue(aRow - kFirstPropertyRow, value, grid()->editLimited(aRow));
    });
}

bool TVaporixBox::isKnownRow(int aRow) const
{
    if (aRow < kFirstPropertyRow || aRow > SpecificHeatRow || !getRowEnabled(aRow))
        return false;
    const char letter = combin().codes[static_cast<std::size_t>(aRow - kFirstPropertyRow)];
    return combin().pair.test(static_cast<unsigned char>(letter));
}

void TVaporixBox::gridDrawCell(TxCustomGrid*, QPainter& canvas, int aCol, int aRow, const QRect& rect,
                               TxGridDrawState)
{
    if (aRow == 0 || aCol != TEntryGrid::kValueCol || !isKnownRow(aRow))
        return;
    canvas.fillRect(rect, canvas.brush());
    // The theme's link colour stands for the hot-light colour of the known inputs.
    canvas.setPen(palette().color(QPalette::Link));
    canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    QString::fromStdString(grid()->cells(aCol, aRow)));
}

void TVaporixBox::restoreLastGood()
{
    model().restoreLastGood();   // no step: the state the user left behind was never a good one
}

void TVaporixBox::copyDbWb()
{
    const TMoistAirRecord& s = model().state();
    QGuiApplication::clipboard()->setText(QString::fromStdString(formatText("%0.3f/%0.3f", {s.db, s.wb})));
}

void TVaporixBox::pasteDbWb()
{
    // A spreadsheet's cell comes with a line end, and blanks around the pair mean nothing.
    const std::string text = QGuiApplication::clipboard()->text().trimmed().toStdString();
    if (text.empty() || point() == nullptr)
        return;
    act("Paste", [this, &text] { model().pasteDbWb(text); });
}

void TVaporixBox::refuseUnlessLoadable(const TMoistAirRecord& state) const
{
    // Any 120 bytes read as a record: only a pressure the Pressure row takes and a dry bulb and
    // wet bulb that give a state at it make one. The other fields are the writer's and may differ
    // in the last digits, as they do between engines.
    const TPropertyDef& pressure = propertyRow(PressureRow);
    bool loadable = state.pa >= pressure.lo && state.pa <= pressure.hi;
    if (loadable) {
        try {
            TMoistAirRecord solved{};
            callSetState(solved, state.pa, state.db, state.wb, TStateMode::DbWb);
        } catch (const EError&) {
            loadable = false;
        }
    }
    if (!loadable)
        throw EError("Error reading file " + fileName());
}

void TVaporixBox::enterValue(int aRow, double value)
{
    if (point() == nullptr)
        return;
    act("Edit", [this, aRow, value] {
        // As typed: the row's bounds hold it.
        grid()->setValue(TEntryGrid::kValueCol, aRow, QVariant(value));
        model().enterValue(aRow - kFirstPropertyRow, getRowValue(aRow).toDouble());
    });
}

std::pair<double, double> TVaporixBox::rowBoundsBase(int aRow)
{
    const TPropertyDef& row = propertyRow(aRow);
    return {row.lo, row.hi};
}

void TVaporixBox::loadFromFile()
{
    TMoistAirRecord loaded{};
    try {
        loaded = readStateFile(fileName());
        refuseUnlessLoadable(loaded);
    } catch (const EError& e) {
        showMessage(e.what());
        return;
    }
    act("Load", [this, &loaded] { model().load(loaded); });
}

void TVaporixBox::saveToFile()
{
    writeStateFile(fileName(), model().state());
}

void TVaporixBox::helpActionExecute()
{
    openHelp(appFolders().helpFolder + "vaporixdlg.htm");
}

void TVaporixBox::copytoXML1Click()
{
    std::array<TStateXmlRow, 11> rows;
    for (int r = kFirstPropertyRow; r <= SpecificHeatRow; ++r)
        rows[static_cast<std::size_t>(r - kFirstPropertyRow)] = {grid()->cells(TEntryGrid::kUnitCol, r),
                                                                 grid()->cells(TEntryGrid::kValueCol, r)};
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(stateXml(grid()->cells(TEntryGrid::kValueCol, NameRow), rows)));
}

void TVaporixBox::formActivate()
{
    TAirConBox::formActivate();
    model().takeAsGood();   // no step: nothing the user did
}

void TVaporixBox::formDeactivate()
{
    grid()->hideEditor();
    if (point() != nullptr && !shownValid())
        restoreLastGood();
}

bool TVaporixBox::formCloseQuery()
{
    return !onCloseQuery || onCloseQuery();
}

void TVaporixBox::formClose()
{
    TAirConBox::formClose();
    if (point() != nullptr && !shownValid())
        restoreLastGood();
}
