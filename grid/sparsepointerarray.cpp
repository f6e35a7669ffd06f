/*
 * Stores pointers in a directory of fixed-size sections, where index >> shift picks the section
 * and index & mask the slot. put grows the directory and allocates a section only for a non-null
 * write, raising the high bound on writes above it and walking it down when the top slot is
 * nulled. Reads go through lookUp, which refills the one-entry cache that get consults; put and
 * clear drop that cache.
 */
#include "grid/sparsepointerarray.h"

#include "platform/tstrings.h"

// With Small, index 300 lands in section 300 >> 4 = 18, slot 300 & 15 = 12.
TSparsePointerArray::TSparsePointerArray(TSPAQuantum quantum)
    : m_shift(quantum == TSPAQuantum::Large ? 8 : 4),
      m_mask(quantum == TSPAQuantum::Large ? 255 : 15)
{
}

void* TSparsePointerArray::lookUp(int index) const
{
    void* item = nullptr;
    if (index >= 0) {
        const auto section = static_cast<std::size_t>(index) >> m_shift;
        if (section < m_directory.size() && m_directory[section])
            item = m_directory[section][static_cast<std::size_t>(index & m_mask)];
    }
    // Misses are cached as well, so repeated reads of an empty cell also skip the lookup.
    m_cacheIndex = index;
    m_cacheItem = item;
    return item;
}

void TSparsePointerArray::put(int index, void* item)
{
    if (index < 0)
        throw EListError(index);
    forgetRead();
    const auto section = static_cast<std::size_t>(index) >> m_shift;
    if (section >= m_directory.size()) {
        if (item == nullptr)
            return;
        m_directory.resize(section + 1);
    }
    Section& slots = m_directory[section];
    if (!slots) {
        if (item == nullptr)
            return;
        slots = std::make_unique<void*[]>(static_cast<std::size_t>(m_mask) + 1);   // zero-filled
    }
    slots[static_cast<std::size_t>(index & m_mask)] = item;
    if (item != nullptr) {
        if (index > m_highBound)
            m_highBound = index;
    } else if (index == m_highBound) {
        lowerHighBound();
    }
}

void TSparsePointerArray::clear()
{
    m_directory.clear();
    m_highBound = -1;
    forgetRead();
}

int TSparsePointerArray::allocatedSections() const
{
    int n = 0;
    for (const Section& s : m_directory)
        n += s ? 1 : 0;
    return n;
}

void TSparsePointerArray::lowerHighBound()
{
    // Walks down from the old bound, skipping whole sections that were never written.
    for (int i = m_highBound; i >= 0;) {
        const Section& slots = m_directory[static_cast<std::size_t>(i) >> m_shift];
        if (!slots) {
            // Jumps to the last slot of the section below: from 40 with shift 4, to 31.
            i = ((i >> m_shift) << m_shift) - 1;
            continue;
        }
        if (slots[static_cast<std::size_t>(i & m_mask)] != nullptr) {
            m_highBound = i;
            return;
        }
        --i;
    }
    m_highBound = -1;
}
