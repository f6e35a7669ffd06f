#include "app/vaporixbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <array>

#include "app/statefile.h"
#include "app/statexml.h"
#include "app/verinfores.h"
#include "core/checkstate.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "entry/entrygrid.h"
#include "entry/unitsform.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"

namespace {

const char* const kReady = "Ready...";

// One property row: its caption, the format-and-unit part of its definition, its bounds in the
// base unit, the record field it shows, its quantity kind, the unit shown at first and its
// display mode. Rows 2 to 12 in order; the property letter is TAirCombin's code at row - 2.
struct TPropertyRow {
    const char* caption;
    const char* formatAndUnit;
    double lo, hi;
    double TMoistAirRecord::*field;
    TQuantityKind kind;
    int unit;
    TDisplayMode mode;
};

constexpr int kFirstPropertyRow = 2;
const std::array<TPropertyRow, 11> kPropertyRows{{
    {"Pressure", "%0.3f; kPa;;", 60, 130, &TMoistAirRecord::pa, 36, 0, dmAuto},
    {"Dry Bulb", "%0.1f; °C;;", -60, 150, &TMoistAirRecord::db, 43, 0, dmFormat},
    {"Wet Bulb", "%0.1f; °C;;", -60, 150, &TMoistAirRecord::wb, 43, 0, dmFormat},
    {"Enthalpy", "%0.1f; kJ/kg;;", -60.35, 3867.599, &TMoistAirRecord::ha, 18, 0, dmFormat},
    {"Abs Humidity", "%0.1f; g/kg;;", 1E-7, 1.42031, &TMoistAirRecord::wa, 22, 1, dmAuto},
    {"Rel Humidity", "%0.1f; %;;", 0, 1, &TMoistAirRecord::rh, 40, 1, dmFormat},
    {"Dew Point", "%0.1f; °C;;", -60, 150, &TMoistAirRecord::td, 43, 0, dmFormat},
    {"Vap Pressure", "%0.1f; kPa;;", 0.00108, 70.182, &TMoistAirRecord::pv, 35, 0, dmAuto},
    {"Sat Pressure", "%0.1f; kPa;;", 0.00108, 70.182, &TMoistAirRecord::ps, 35, 0, dmAuto},
    {"Density", "%0.1f; kg/m³;;", 0.5, 2, &TMoistAirRecord::ro, 12, 0, dmFormat},
    {"Specific Heat", "%0.1f; kJ/kg·K;;0;0", 0, 0, &TMoistAirRecord::cp, 41, 0, dmFormat},
}};

const TPropertyRow& propertyRow(int aRow)
{
    return kPropertyRows[static_cast<std::size_t>(aRow - kFirstPropertyRow)];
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

TVaporixBox::TVaporixBox(const std::string& programFile, QWidget* parent) : TAirConBox(parent)
{
    setObjectName("VaporixBox");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowIcon(imageList1(13));
    action(Align)->setToolTip("Realign");
    resize(235, 259);

    setWindowTitle(QString::fromStdString(windowCaption(programFile)));
    setupTools();
    action(Open)->setToolTip("Load air state");
    action(Save)->setToolTip("Save air state");
    action(Print)->setToolTip("Print air state");
    defineRows();
    grid()->setUnitsClickProc(&showUnitsPicker);
    grid()->setUnitsColumn(2);
    for (int r = kFirstPropertyRow; r <= SpecificHeatRow; ++r) {
        const TPropertyRow& row = propertyRow(r);
        grid()->setRowUnits(r, row.kind, 0, row.unit, row.mode, 1.0, 0.0);
    }
    grid()->setRowSigDigits(PressureRow, 6);
    setDialogFilter("Moist Air State (*.psx)|*.psx", "psx");
    m_combin = std::make_unique<TAirCombin>();
    m_combin->order = "tb";
    grid()->onDoSetData = [this](TxCustomGrid* sender, int aCol, int aRow) {
        gridDoSetData(sender, aCol, aRow);
    };
    grid()->onDrawCell = [this](TxCustomGrid* sender, QPainter& canvas, int aCol, int aRow,
                                const QRect& rect, TxGridDrawState state) {
        gridDrawCell(sender, canvas, aCol, aRow, rect, state);
    };
    setRowEnabled(SpecificHeatRow, false);
    grid()->setUnitsColumn(2);
    alignActionExecute();
}

TVaporixBox::~TVaporixBox() = default;

void TVaporixBox::defineRows()
{
    std::vector<std::string> definitions = {"Property;Value;Units", "Name;%S"};
    for (const TPropertyRow& row : kPropertyRows) {
        std::string definition = std::string(row.caption) + ";" + row.formatAndUnit;
        if (row.field != &TMoistAirRecord::cp)   // its part holds both bounds already
            definition += floatToStr(row.lo) + ";" + floatToStr(row.hi);
        definitions.push_back(definition);
    }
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
    std::vector<QVariant> values{QVariant(QString::fromStdString(point()->caption()))};
    for (const TPropertyRow& row : kPropertyRows)
        values.emplace_back(point()->state().*row.field);
    setRowValues(values);
}

void TVaporixBox::readRowsIntoPoint()
{
    for (int r = kFirstPropertyRow; r <= SpecificHeatRow; ++r)
        point()->state().*propertyRow(r).field = getRowValue(r).toDouble();
}

void TVaporixBox::gridDoSetData(TxCustomGrid*, int, int aRow)
{
    if (point() == nullptr)
        return;
    if (aRow == NameRow) {
        point()->setCaption(grid()->cells(TEntryGrid::kValueCol, NameRow));
        return;
    }
    if (aRow > PressureRow)
        m_combin->propertyChanged(static_cast<std::uint8_t>(aRow - kFirstPropertyRow));
    readRowsIntoPoint();
    setStatusText(kReady);
    try {
        point()->calculate(m_combin->mode);
        m_lastGood = point()->state();
    } catch (const EError& e) {
        setStatusText(e.what());
    }
    showPoint();
}

bool TVaporixBox::isKnownRow(int aRow) const
{
    if (aRow < kFirstPropertyRow || aRow > SpecificHeatRow || !getRowEnabled(aRow))
        return false;
    const char letter = m_combin->codes[static_cast<std::size_t>(aRow - kFirstPropertyRow)];
    return m_combin->pair.test(static_cast<unsigned char>(letter));
}

void TVaporixBox::gridDrawCell(TxCustomGrid*, QPainter& canvas, int aCol, int aRow, const QRect& rect,
                               TxGridDrawState)
{
    if (aRow == 0 || aCol != TEntryGrid::kValueCol || !m_combin || !isKnownRow(aRow))
        return;
    canvas.fillRect(rect, canvas.brush());
    // The theme's link colour stands for the hot-light colour of the known inputs.
    canvas.setPen(palette().color(QPalette::Link));
    canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    QString::fromStdString(grid()->cells(aCol, aRow)));
}

void TVaporixBox::restoreLastGood()
{
    point()->setState(m_lastGood);
    showPoint();
    setStatusText(kReady);
}

void TVaporixBox::copyDbWb()
{
    const TMoistAirRecord& s = point()->state();
    QGuiApplication::clipboard()->setText(QString::fromStdString(formatText("%0.3f/%0.3f", {s.db, s.wb})));
}

void TVaporixBox::pasteDbWb()
{
    TMoistAirRecord pasted = point()->state();
    quickState(QGuiApplication::clipboard()->text().toStdString(), pasted, point()->state().pa, 0.5);
    point()->setState(pasted);
    m_combin->propertyChanged(1);
    m_combin->propertyChanged(2);
    showPoint();
}

void TVaporixBox::loadFromFile()
{
    try {
        point()->setState(readStateFile(fileName()));
    } catch (const EError& e) {
        showMessage(e.what());
        return;
    }
    showPoint();
}

void TVaporixBox::saveToFile()
{
    writeStateFile(fileName(), point()->state());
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
    if (point() == nullptr)
        return;
    m_lastGood = point()->state();
    if (checkState(point()->state()).empty())
        setStatusText(kReady);
}

void TVaporixBox::formDeactivate()
{
    grid()->hideEditor();
    if (point() != nullptr && statusText() != kReady)
        restoreLastGood();
}

void TVaporixBox::formClose()
{
    if (point() != nullptr && statusText() != kReady)
        restoreLastGood();
}
