#include "core/unitsystem.h"

namespace {

// Unit indices in the catalogue's kinds 36, 43, 43, 18, 22, 40, 43, 35, 35, 12, 41, 42.
constexpr TUnitSystem::TUnits kSiUnits{0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
constexpr TUnitSystem::TUnits kIpUnits{4, 1, 1, 2, 2, 1, 1, 2, 2, 2, 1, 1};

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
    m_left[indexOf(m_current)] = shown;
    m_current = m_current == TSystem::SI ? TSystem::IP : TSystem::SI;
    const std::optional<TUnits>& back = m_left[indexOf(m_current)];
    return back ? *back : defaults(m_current);
}
