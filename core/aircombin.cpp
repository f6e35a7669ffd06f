#include "core/aircombin.h"

#include <stdexcept>

namespace {

struct PairMode {
    char a;
    char b;
    TStateMode mode;
};

// The pairs that fix a state; a pair is unordered. Pairs of other letters (t s, w d, w v, d v and
// any with r other than t r and b r, or with p, c or z) are not valid.
constexpr PairMode kPairs[] = {
    {'t', 'b', TStateMode::DbWb}, {'t', 'h', TStateMode::DbHa}, {'t', 'w', TStateMode::DbWa},
    {'t', 'f', TStateMode::DbRh}, {'t', 'd', TStateMode::DbTd}, {'t', 'v', TStateMode::DbPv},
    {'t', 'r', TStateMode::DbRo}, {'b', 'h', TStateMode::WbHa}, {'b', 'w', TStateMode::WbWa},
    {'b', 'f', TStateMode::WbRh}, {'b', 'd', TStateMode::WbTd}, {'b', 'v', TStateMode::WbPv},
    {'b', 's', TStateMode::WbPs}, {'b', 'r', TStateMode::WbRo}, {'h', 'w', TStateMode::HaWa},
    {'h', 'f', TStateMode::HaRh}, {'h', 'd', TStateMode::HaTd}, {'h', 'v', TStateMode::HaPv},
    {'h', 's', TStateMode::HaPs}, {'w', 'f', TStateMode::WaRh}, {'w', 's', TStateMode::WaPs},
    {'f', 'd', TStateMode::RhTd}, {'f', 'v', TStateMode::RhPv}, {'f', 's', TStateMode::RhPs},
    {'d', 's', TStateMode::TdPs}, {'v', 's', TStateMode::PvPs},
};

}  // namespace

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
    for (const PairMode& p : kPairs)
        if (includes(p.a, p.b)) {
            mode = p.mode;
            return true;
        }
    mode = TStateMode::DbWb;
    return false;
}
