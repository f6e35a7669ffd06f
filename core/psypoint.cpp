#include "core/psypoint.h"

#include "core/checkstate.h"
#include "core/psyengine.h"

TPsyPoint::TPsyPoint(QObject* owner, const std::string& caption, std::int32_t number,
                     const std::string& namePrefix, const TMoistAirRecord& state)
    : TAirconItem(owner, caption, number, namePrefix), m_state(state)
{
}

void TPsyPoint::calculate(TStateMode mode)
{
    TMoistAirRecord result{};
    try {
        callVaporix(result, m_state, mode);
    } catch (...) {
        // Whatever the engine call raised, the status bar shows one fixed text for it.
        throw EError("Invalid air state");
    }
    m_state = result;
    if (const std::string message = checkState(m_state); !message.empty())
        throw EError(message);
}
