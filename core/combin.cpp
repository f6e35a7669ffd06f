/*
 * Runs the pair search over the recency string, writing each candidate pair into the bitset and
 * asking the descendant's pairIsValid until one passes.
 */
#include "core/combin.h"

void TCombin::propertyChanged(std::uint8_t /*index*/)
{
    searchPair();
}

bool TCombin::includes(char a, char b) const
{
    return pair.test(static_cast<unsigned char>(a)) && pair.test(static_cast<unsigned char>(b));
}

void TCombin::searchPair()
{
    const std::size_t n = order.size();
    if (n < 2)
        return;
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // Cleared for each candidate so that only two bits are set: for order "tbh" the pairs
            // tried are t+b, t+h, then b+h.
            pair.reset();
            pair.set(static_cast<unsigned char>(order[i]));
            pair.set(static_cast<unsigned char>(order[j]));
            if (pairIsValid())
                return;
        }
}
