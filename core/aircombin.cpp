#include "core/aircombin.h"

#include <stdexcept>

#include "core/pairtable.h"

TAirCombin::TAirCombin()
{
    order = {codes[1], codes[2]};
}

void TAirCombin::propertyChanged(std::uint8_t index)
{
    if (index >= codes.size())
        throw std::out_of_range("Property index " + std::to_string(index) + " out of range 0 to "
                                + std::to_string(codes.size() - 1));
    const char letter = codes[index];
    if (const std::size_t at = order.find(letter); at != std::string::npos)
        order.erase(at, 1);
    order.insert(order.begin(), letter);
    TCombin::propertyChanged(index);
}

bool TAirCombin::pairIsValid()
{
    for (const TKnownPair& p : knownPairs())
        if (includes(property(p.first).letter, property(p.second).letter)) {
            mode = p.mode;
            return true;
        }
    mode = TStateMode::DbWb;
    return false;
}
