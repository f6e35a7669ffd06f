/*
 * Builds both systems' default units from the property table at compile time and swaps systems
 * while keeping each one's last rows.
 */
#include "core/unitsystem.h"

namespace {

// Takes the given member from each property row, so slot i holds row i's unit.
constexpr TUnitSystem::TUnits unitsOf(TUnitIndex TPropertyDef::*unit)
{
    TUnitSystem::TUnits units{};
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = kProperties[i].*unit;
    return units;
}

constexpr TUnitSystem::TUnits kSiUnits = unitsOf(&TPropertyDef::siUnit);
constexpr TUnitSystem::TUnits kIpUnits = unitsOf(&TPropertyDef::ipUnit);

std::size_t indexOf(TUnitSystem::TSystem system)
{
    return system == TUnitSystem::TSystem::SI ? 0 : 1;
}

} // namespace

const TUnitSystem::TUnits& TUnitSystem::defaults(TSystem system)
{
    return system == TSystem::SI ? kSiUnits : kIpUnits;
}

TUnitSystem::TUnits TUnitSystem::toggle(const TUnits& shown)
{
    // Saved before the flip; a system never left has an empty slot and gets its defaults.
    m_left[indexOf(m_current)] = shown;
    m_current = m_current == TSystem::SI ? TSystem::IP : TSystem::SI;
    const std::optional<TUnits>& back = m_left[indexOf(m_current)];
    return back ? *back : defaults(m_current);
}
