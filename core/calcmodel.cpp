/*
 * Keeps the calculator's working state around a borrowed TPsyPoint; the state-changing operations
 * do nothing to the state until setPoint has given one. A typed value is written into the point's
 * record, the property goes into m_combin's pair search, and solve() runs the engine in the mode
 * that search chose. A successful solve refreshes m_lastGood, which refuseEntry and
 * restoreLastGood fall back to. The status is a TCalcStatus value taken from the engine's
 * exception text or from checkState. Each visible change emits changed(), and snapshot/restore
 * round-trip every field for undo.
 */
#include "core/calcmodel.h"

#include <cstring>

#include "core/checkstate.h"
#include "core/propertytable.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "platform/errors.h"

namespace {

// Compares bit for bit rather than field by field, so a NaN matches a NaN with the same bits,
// while 0.0 and -0.0 count as different.
bool sameBytes(const TMoistAirRecord& a, const TMoistAirRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The state when the model has no point yet: what a point would start with.
const TMoistAirRecord kNoState{};

}  // namespace

bool TCalcModel::TSnapshot::operator==(const TSnapshot& o) const
{
    return sameBytes(state, o.state) && sameBytes(lastGood, o.lastGood) && caption == o.caption && order == o.order
           && pair == o.pair && mode == o.mode && units == o.units && unitSystem == o.unitSystem && status == o.status;
}

TCalcModel::TCalcModel(QObject* parent) : QObject(parent)
{
    setObjectName("CalcModel");
    // Dry bulb ('t') counts as the most recent edit and wet bulb ('b') as the next, so the first
    // pair search starts from that pair.
    m_combin.order = "tb";
}

void TCalcModel::setPoint(TPsyPoint* point)
{
    // m_lastGood is not taken from the new point; it stays until a successful solve, takeAsGood or
    // restore.
    m_point = point;
    emit changed();
}

const TMoistAirRecord& TCalcModel::state() const
{
    // kNoState has static lifetime, so the returned reference stays valid with no point.
    return m_point ? m_point->state() : kNoState;
}

std::string TCalcModel::caption() const
{
    return m_point ? m_point->caption() : std::string();
}

void TCalcModel::solve()
{
    try {
        // On EError, m_lastGood keeps the previous good state and the status takes the engine's
        // text with valid false; an empty exception text would read as ready.
        m_point->calculate(m_combin.mode);
        m_lastGood = m_point->state();
        m_status = TCalcStatus::ready();
    } catch (const EError& e) {
        m_status = TCalcStatus::of(e.what());
    }
}

void TCalcModel::enterValue(int property, double value, bool limited)
{
    if (!m_point)
        return;
    // Property must index kProperties, 0 to 11; the table's member pointer picks the record field,
    // so index 11 writes v.
    m_point->state().*kProperties[static_cast<std::size_t>(property)].field = value;
    // Pressure pairs with nothing, so it stays out of the pair search and the state is solved
    // again in the current mode.
    if (property != Pressure)
        m_combin.propertyChanged(static_cast<std::uint8_t>(property));
    solve();
    // Limited replaces only a successful solve: for example 200 °C pulled to 150 with limited true
    // ends as Limited for property 1, while a failed solve keeps its message.
    if (limited && m_status.valid)
        m_status = TCalcStatus::limited(property);
    emit changed();
}

void TCalcModel::refuseEntry(const std::string& message)
{
    if (!m_point)
        return;
    // Nothing to solve: the last good state stays, with the reason beside it.
    m_point->setState(m_lastGood);
    // A non-empty message gives valid false; an empty one would report ready.
    m_status = TCalcStatus::of(message);
    emit changed();
}

void TCalcModel::setCaption(const std::string& caption)
{
    // An unchanged name sends no signal, and a new one sends only captionChanged.
    if (!m_point || m_point->caption() == caption)
        return;
    m_point->setCaption(caption);
    emit captionChanged();
}

void TCalcModel::pasteDbWb(const std::string& text)
{
    if (!m_point)
        return;
    // Parsed into a copy, so a throw from quickState leaves the point as it was.
    TMoistAirRecord pasted = m_point->state();
    quickState(text, pasted, m_point->state().pa, 0.5);
    m_point->setState(pasted);
    // Neither solve() runs nor does the status change here: the pasted values stand as read until
    // the next entry.
    m_combin.propertyChanged(DryBulb);
    m_combin.propertyChanged(WetBulb);
    emit changed();
}

void TCalcModel::load(const TMoistAirRecord& state)
{
    if (!m_point)
        return;
    m_point->setState(state);
    // m_lastGood is left alone, so a later refuseEntry returns to the state before the load.
    m_status = TCalcStatus::of(checkState(state));
    emit changed();
}

void TCalcModel::pickDryBulbAndHumidity(double dbC, double wKgKg)
{
    if (!m_point)
        return;
    // Solved first on a copy: refused, the state and its validity stay, the reason beside them.
    TPsyPoint probe(nullptr, "", 0, "chart", m_point->state());
    probe.state().db = dbC;
    probe.state().wa = wKgKg;
    try {
        // DbWa only vets the pair; the real solve below runs through enterValue in whatever mode
        // the pair search then picks.
        probe.calculate(TStateMode::DbWa);
    } catch (const EError& e) {
        // The state and its validity stay as they were; only the message is new.
        m_status = TCalcStatus::refused(e.what(), m_status.valid);
        emit changed();
        return;
    }
    // Dry bulb is written and registered first, so the humidity entry below is the newer edit when
    // its pair search runs.
    m_point->state().db = dbC;
    m_combin.propertyChanged(DryBulb);
    enterValue(AbsHumidity, wKgKg);
}

void TCalcModel::showState(const TMoistAirRecord& state, const std::string& caption)
{
    if (!m_point)
        return;
    m_point->setState(state);
    m_point->setCaption(caption);
    // A point from a project file is judged like any state: one outside the limits is shown with
    // its reason, never as ready.
    m_status = TCalcStatus::of(checkState(state));
    emit changed();
}

void TCalcModel::setUnit(int property, int unit)
{
    // Property must index m_units; an unchanged unit emits nothing.
    int& current = m_units[static_cast<std::size_t>(property)];
    if (current == unit)
        return;
    current = unit;
    emit changed();
}

void TCalcModel::setUnits(const TUnitSystem::TUnits& units)
{
    if (m_units == units)
        return;
    m_units = units;
    emit changed();
}

void TCalcModel::switchUnitSystem()
{
    m_units = m_unitSystem.toggle(m_units);
    emit changed();
}

void TCalcModel::restoreLastGood()
{
    if (!m_point)
        return;
    m_point->setState(m_lastGood);
    // Reported ready without a check, as m_lastGood comes only from a solve, a passing takeAsGood,
    // or a snapshot.
    m_status = TCalcStatus::ready();
    emit changed();
}

void TCalcModel::takeAsGood()
{
    // Only a state that passes its checks may become the one to come back to.
    if (!m_point || !checkState(m_point->state()).empty())
        return;
    if (sameBytes(m_lastGood, m_point->state()) && m_status == TCalcStatus::ready())
        return;   // nothing to show again: the rows keep what they show
    m_lastGood = m_point->state();
    m_status = TCalcStatus::ready();
    emit changed();
}

TCalcModel::TSnapshot TCalcModel::snapshot() const
{
    // Without a point, state() and caption() give kNoState and an empty name.
    return {state(), m_lastGood, caption(), m_combin.order, m_combin.pair, m_combin.mode, m_units, m_unitSystem,
            m_status};
}

void TCalcModel::restore(const TSnapshot& s)
{
    // Without a point the snapshot's state and caption are dropped, but every other field is still
    // restored.
    if (m_point) {
        m_point->setState(s.state);
        m_point->setCaption(s.caption);
    }
    m_lastGood = s.lastGood;
    m_combin.order = s.order;
    m_combin.pair = s.pair;
    m_combin.mode = s.mode;
    m_units = s.units;
    m_unitSystem = s.unitSystem;
    m_status = s.status;
    emit changed();
}
