#pragma once
// TUnitSystem: the SI and inch-pound unit sets of the calculator's property rows, and the units the
// user picked row by row in each, so that switching back gives them back.
#include <array>
#include <optional>

#include "core/propertytable.h"

class TUnitSystem {
public:
    enum class TSystem { SI, IP };
    // Property rows in the window's order: pressure to specific volume.
    static constexpr std::size_t kRows = kProperties.size();
    using TUnits = std::array<int, kRows>;

    // The units each system starts with: the property table's SI and inch-pound units.
    static const TUnits& defaults(TSystem system);

    TSystem current() const { return m_current; }
    // Leaves the current system with the rows showing Shown and gives the units of the other: those
    // it had when it was left, else its defaults.
    TUnits toggle(const TUnits& shown);

    bool operator==(const TUnitSystem&) const = default;

private:
    TSystem m_current = TSystem::SI;
    std::array<std::optional<TUnits>, 2> m_left;   // by system: the rows' units when it was left
};
