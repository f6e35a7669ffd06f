#include "core/pairtable.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The property shown from the record's field at Place (in doubles from the start).
TPropertyId propertyAtPlace(int place)
{
    const TMoistAirRecord rec{};
    for (const TPropertyDef& p : kProperties) {
        const auto offset = reinterpret_cast<const char*>(&(rec.*p.field)) - reinterpret_cast<const char*>(&rec);
        if (offset == static_cast<std::ptrdiff_t>(place * sizeof(double)))
            return p.id;
    }
    // An engine with a mode of a field no row shows: the program and its engine do not belong together.
    throw std::logic_error("The engine names record field " + std::to_string(place) + " in a mode; no property shows it");
}

std::vector<TKnownPair> readEnginePairs()
{
    std::vector<TKnownPair> pairs;
    int32_t mode = 0, first = 0, second = 0;
    for (int32_t i = 0; PsyModePair(i, &mode, &first, &second) != 0; ++i)
        pairs.push_back({static_cast<TStateMode>(mode), propertyAtPlace(first), propertyAtPlace(second)});
    return pairs;
}

}  // namespace

std::span<const TKnownPair> knownPairs()
{
    static const std::vector<TKnownPair> pairs = readEnginePairs();
    return pairs;
}

std::optional<TKnownPair> findKnownPair(TPropertyId a, TPropertyId b)
{
    for (const TKnownPair& p : knownPairs())
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a))
            return p;
    return std::nullopt;
}
