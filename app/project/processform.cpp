/*
 * Edits one process of an air project. showProcess fills the widgets from a copy of the process,
 * with m_showing set so that their change signals are ignored. Each later user edit goes through
 * commit, which writes back only the numbers the user changed and hands the process to onChanged.
 * The airflow unit box offers five volume units and a dry-air mass entry. Switching between the
 * two groups converts both streams' flows at their entering states before committing. The captions
 * and units of the two numbers depend on the process kind, and an empty caption hides that row.
 */
#include "app/project/processform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <cmath>

#include "units/conversion.h"

namespace {

constexpr int kAirFlowKind = 1;      // m³/s, m³/min, m³/hr, l/s, cfm
constexpr int kVolumeUnitCount = 5;  // then "kg/s dry air"

QDoubleSpinBox* numberBox(QWidget* parent, const char* name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // The wide range keeps the box from clamping a value in any of the units it may show.
    box->setRange(-1e9, 1e9);
    box->setKeyboardTracking(false);   // a value counts once typed in full (Enter or leaving)
    return box;
}

// Shows a base-unit value in Unit with the unit's decimals; an empty caption hides both the box
// and its label.
void showValue(QDoubleSpinBox* box, QLabel* label, const QString& caption, const TShownUnit& unit, double base)
{
    const bool used = !caption.isEmpty();
    box->setVisible(used);
    label->setVisible(used);
    label->setText(caption);
    box->setDecimals(unit.decimals);
    box->setSuffix(unit.label.isEmpty() ? QString() : ' ' + unit.label);
    box->setValue(unit.toDisplay(base));
}

// Mixing has no first number, so its empty caption hides that row.
QString caption1(TProcessKind kind)
{
    switch (kind) {
    case TProcessKind::Sensible: return QStringLiteral("Leaving dry bulb");
    case TProcessKind::CoilByApparatus: return QStringLiteral("Apparatus dew point");
    case TProcessKind::CoilByLeaving: return QStringLiteral("Leaving dry bulb");
    case TProcessKind::Mixing: return {};
    case TProcessKind::EvaporativeToRh: return QStringLiteral("Leaving rel humidity");
    case TProcessKind::EvaporativeByEffectiveness: return QStringLiteral("Saturation effectiveness");
    case TProcessKind::Steam: return QStringLiteral("Leaving abs humidity");
    }
    return {};
}

// Only three kinds have a second number; every other kind hides it.
QString caption2(TProcessKind kind)
{
    switch (kind) {
    case TProcessKind::CoilByApparatus: return QStringLiteral("Bypass factor");
    case TProcessKind::CoilByLeaving: return QStringLiteral("Leaving rel humidity");
    case TProcessKind::Steam: return QStringLiteral("Steam temperature");
    default: return {};
    }
}

}  // namespace

QString processKindName(TProcessKind kind)
{
    switch (kind) {
    case TProcessKind::Sensible: return QStringLiteral("Sensible heating or cooling");
    case TProcessKind::CoilByApparatus: return QStringLiteral("Cooling coil by ADP and bypass factor");
    case TProcessKind::CoilByLeaving: return QStringLiteral("Cooling coil to a leaving state");
    case TProcessKind::Mixing: return QStringLiteral("Mixing");
    case TProcessKind::EvaporativeToRh: return QStringLiteral("Evaporative humidifier to a rel humidity");
    case TProcessKind::EvaporativeByEffectiveness: return QStringLiteral("Evaporative humidifier by effectiveness");
    case TProcessKind::Steam: return QStringLiteral("Steam humidifier");
    }
    return {};
}

// commit reads the number back through this same function, so it must give the unit the value was
// shown in.
TShownUnit TProcessForm::value1Unit(TProcessKind kind, const TProjectUnits& units)
{
    switch (kind) {
    case TProcessKind::EvaporativeToRh:
    case TProcessKind::EvaporativeByEffectiveness: return units.percentUnit();
    case TProcessKind::Steam: return units.humidityUnit();
    default: return units.temperatureUnit();
    }
}

TShownUnit TProcessForm::value2Unit(TProcessKind kind, const TProjectUnits& units)
{
    switch (kind) {
    case TProcessKind::CoilByApparatus: return {1.0, 0.0, {}, 3};
    case TProcessKind::CoilByLeaving: return units.percentUnit();
    default: return units.temperatureUnit();
    }
}

TProcessForm::TProcessForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("ProcessForm");
    auto* form = new QFormLayout(this);
    m_title = new QLabel(this);
    m_from = new QComboBox(this);
    m_from->setObjectName("ProcessFrom");
    m_with = new QComboBox(this);
    m_with->setObjectName("ProcessWith");
    m_withLabel = new QLabel(QStringLiteral("Second stream"), this);
    m_value1Label = new QLabel(this);
    m_value1 = numberBox(this, "ProcessValue1");
    m_value2Label = new QLabel(this);
    m_value2 = numberBox(this, "ProcessValue2");
    m_flow = numberBox(this, "ProcessFlow");
    m_flowUnit = new QComboBox(this);
    m_flowUnit->setObjectName("ProcessFlowUnit");
    // Lists the five volume units by their labels and then the mass entry, so index
    // kVolumeUnitCount means dry-air mass.
    for (int u = 0; u < kVolumeUnitCount; ++u)
        m_flowUnit->addItem(QString::fromStdString(unitLabel(kAirFlowKind, u)).trimmed());
    m_flowUnit->addItem(QStringLiteral("kg/s dry air"));
    m_flowBLabel = new QLabel(QStringLiteral("Second airflow"), this);
    m_flowB = numberBox(this, "ProcessFlowB");
    m_loads = new QLabel(this);
    m_loads->setObjectName("ProcessLoads");
    m_loads->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(m_title);
    form->addRow(QStringLiteral("Entering air"), m_from);
    form->addRow(m_withLabel, m_with);
    form->addRow(m_value1Label, m_value1);
    form->addRow(m_value2Label, m_value2);
    form->addRow(QStringLiteral("Airflow"), m_flow);
    form->addRow(QStringLiteral("Airflow unit"), m_flowUnit);
    form->addRow(m_flowBLabel, m_flowB);
    form->addRow(m_loads);

    // Every edit funnels into commit; only the flow unit box goes to changeFlowUnit, which
    // converts the flows before committing.
    for (QDoubleSpinBox* box : {m_value1, m_value2, m_flow, m_flowB})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { commit(); });
    for (QComboBox* box : {m_from, m_with})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { commit(); });
    connect(m_flowUnit, &QComboBox::currentIndexChanged, this, [this] { changeFlowUnit(); });
    // Stays disabled until showProcess gets a process; commit does nothing while the form is
    // disabled.
    setEnabled(false);
}

TShownUnit TProcessForm::flowUnit() const
{
    const int u = m_flowUnit->currentIndex();
    // The mass entry, or no selection (-1), gives a unit with four decimals; indexes 0 to 4 map to
    // the airflow units.
    return u >= kVolumeUnitCount || u < 0 ? TShownUnit{1.0, 0.0, {}, 4} : shownUnit(kAirFlowKind, u);
}

void TProcessForm::showFlow(QDoubleSpinBox* box, const TAirflow& flow)
{
    const TShownUnit unit = flowUnit();
    box->setDecimals(std::max(unit.decimals, 2));
    box->setValue(unit.toDisplay(flow.value));
}

void TProcessForm::changeFlowUnit()
{
    // showProcess sets the index itself and shows flows that already match it, so there is nothing
    // to convert.
    if (m_showing)
        return;
    // Another unit shows the same air: a change between volume and dry-air mass converts at each
    // stream's own entering state.
    const bool mass = m_flowUnit->currentIndex() >= kVolumeUnitCount;
    const auto convert = [mass](TAirflow& flow, const TMoistAirRecord& at) {
        // A flow already in the chosen basis is left as it is, so moving between two volume units
        // changes only the display.
        if (mass == (flow.basis == TAirflow::Basis::DryAirKgs))
            return;
        const double m = massFlowKgs(flow, at);
        // Going from mass to volume, the dry-air flow times (1 + wa) is divided by ro; for
        // example, m 1.2, wa 0.01 and ro 1.2 give 1.01 m³/s.
        flow = mass ? TAirflow{TAirflow::Basis::DryAirKgs, m} : TAirflow{TAirflow::Basis::VolumeM3s, m * (1.0 + at.wa) / at.ro};
    };
    convert(m_process.setup.flowA, m_stateA);
    convert(m_process.setup.flowB, m_stateB);
    // The flag keeps each box's valueChanged from committing while the other still shows the old
    // basis; commit then runs once for both.
    m_showing = true;
    showFlow(m_flow, m_process.setup.flowA);
    showFlow(m_flowB, m_process.setup.flowB);
    m_showing = false;
    commit();
}

void TProcessForm::fillPoints(QComboBox* box, const TAirProject& project, int selectedId, bool withNone)
{
    box->clear();
    if (withNone)
        box->addItem(QStringLiteral("(none)"), 0);
    // The process's own result point is left out, so it cannot be chosen as an input of that
    // process.
    for (const TProjectPoint& p : project.points)
        if (p.id != m_process.resultId)
            box->addItem(QString::fromStdString(p.name), p.id);
    // When selectedId is not among the items, findData gives -1 and the first item is selected.
    box->setCurrentIndex(std::max(0, box->findData(selectedId)));
}

void TProcessForm::showProcess(const TAirProject& project, const TProjectProcess* process, const TProjectUnits& units)
{
    m_showing = true;
    m_units = units;
    setEnabled(process != nullptr);
    // Without a process, a default process fills the fields, which stay disabled.
    m_process = process ? *process : TProjectProcess{};
    const TProcessKind kind = m_process.setup.kind;
    const bool mixing = kind == TProcessKind::Mixing;
    m_title->setText(process ? "<b>" + processKindName(kind) + "</b>" : QStringLiteral("Select the result of a process"));
    fillPoints(m_from, project, m_process.fromId, false);
    fillPoints(m_with, project, m_process.withId, false);
    m_with->setVisible(mixing);
    m_withLabel->setVisible(mixing);
    m_flowB->setVisible(mixing);
    m_flowBLabel->setVisible(mixing);
    showValue(m_value1, m_value1Label, caption1(kind), value1Unit(kind, units), m_process.setup.value1);
    showValue(m_value2, m_value2Label, caption2(kind), value2Unit(kind, units), m_process.setup.value2);
    const TProjectPoint* a = project.point(m_process.fromId);
    const TProjectPoint* b = project.point(m_process.withId);
    m_stateA = a ? a->state : TMoistAirRecord{};
    // Without a second stream, B takes A's state, so a change of basis can still convert flowB.
    m_stateB = b ? b->state : m_stateA;
    const bool mass = m_process.setup.flowA.basis == TAirflow::Basis::DryAirKgs;
    // The unit box is reset to the mass entry or to the project's volume unit only when another
    // process is shown or the basis disagrees. Otherwise the user's chosen volume unit stays.
    if (m_process.resultId != m_shownId || mass != (m_flowUnit->currentIndex() >= kVolumeUnitCount))
        m_flowUnit->setCurrentIndex(mass ? kVolumeUnitCount : units.volumeFlowUnitIndex());
    m_shownId = m_process.resultId;
    showFlow(m_flow, m_process.setup.flowA);
    showFlow(m_flowB, m_process.setup.flowB);
    m_loads->setText(process ? loadsText(m_process, units) : QString());
    m_showing = false;
}

void TProcessForm::commit()
{
    if (m_showing || !isEnabled())
        return;
    TProcessSetup& s = m_process.setup;
    // Only a number the user changed is read back: the others keep their full precision.
    const auto readBack = [](const QDoubleSpinBox* box, const TShownUnit& unit, double& base) {
        // A box counts as changed only when it differs from the stored value shown in its unit by
        // more than half its last decimal. With two decimals the threshold is 0.005: a stored
        // 21.234 shown as 21.23 keeps its precision, while a typed 21.30 replaces it.
        if (std::abs(box->value() - unit.toDisplay(base)) > 0.5 * std::pow(10.0, -box->decimals()))
            base = unit.toBase(box->value());
    };
    readBack(m_value1, value1Unit(s.kind, m_units), s.value1);
    readBack(m_value2, value2Unit(s.kind, m_units), s.value2);
    // The flows' basis already follows the unit box (changeFlowUnit converts them).
    readBack(m_flow, flowUnit(), s.flowA.value);
    readBack(m_flowB, flowUnit(), s.flowB.value);
    // The second stream is read only for mixing; other kinds keep their withId.
    m_process.fromId = m_from->currentData().toInt();
    if (s.kind == TProcessKind::Mixing)
        m_process.withId = m_with->currentData().toInt();
    if (onChanged)
        onChanged(m_process);
}

QString TProcessForm::loadsText(const TProjectProcess& process, const TProjectUnits& units)
{
    // A process with an error shows that text instead of any loads.
    if (!process.error.empty())
        return QString::fromStdString(process.error);
    const TProcessLoads& l = process.result.loads;
    QStringList lines;
    lines << QStringLiteral("Dry air: %1").arg(units.massFlowUnit().text(l.massFlowKgs));
    // Mixing shows only the dry-air flow, plus the ADP line when the result has an apparatus.
    if (process.setup.kind != TProcessKind::Mixing) {
        const TShownUnit duty = units.dutyUnit();
        QString total = duty.text(l.totalKw);
        // With imperial units, the total is also given in tons: totalKw divided by kKwPerTon, with
        // two decimals.
        if (units.imperial())
            total += QStringLiteral(" (%1 tons)").arg(plainNumber(l.totalKw / kKwPerTon, 2));
        lines << QStringLiteral("Sensible: %1").arg(duty.text(l.sensibleKw))
              << QStringLiteral("Latent: %1").arg(duty.text(l.latentKw)) << QStringLiteral("Total: %1").arg(total)
              << QStringLiteral("Apparatus: %1").arg(duty.text(l.apparatusKw))
              << QStringLiteral("Water: %1").arg(units.waterUnit().text(l.waterKgs))
              << QStringLiteral("Sensible heat ratio: %1")
                     .arg(plainNumber(l.sensibleHeatRatio, 2));
    }
    if (process.result.hasApparatus)
        lines << QStringLiteral("ADP: %1, bypass factor %2")
                     .arg(units.temperatureUnit().text(process.result.apparatus.adp.db))
                     .arg(plainNumber(process.result.apparatus.bypassFactor, 3));
    return lines.join('\n');
}
