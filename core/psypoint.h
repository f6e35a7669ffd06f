#pragma once
// An air state point: a named state of moist air, recalculated from the known pair and validated.
#include <QObject>

#include "core/airconitem.h"
#include "core/statemode.h"
#include "engine/zervo43.h"

class TPsyPoint : public TAirconItem {
    Q_OBJECT
public:
    // As TAirconItem, with State copied into the point.
    TPsyPoint(QObject* owner, const std::string& caption, std::int32_t number, const std::string& namePrefix,
              const TMoistAirRecord& state);

    TMoistAirRecord& state() { return m_state; }
    const TMoistAirRecord& state() const { return m_state; }
    void setState(const TMoistAirRecord& value) { m_state = value; }

    // The full state from pa and Mode's two properties of state(). Throws EError "Invalid air state"
    // when the engine finds no state (state() unchanged), or with checkState's message when the
    // state it found is not acceptable (state() then holds what was calculated).
    void calculate(TStateMode mode);

private:
    TMoistAirRecord m_state;
};
