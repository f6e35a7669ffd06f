#pragma once
// Pointers by non-negative index, stored in sections that exist only once something was written
// into them, so that a grid of many rows pays only for the cells it holds.
#include <cstddef>
#include <memory>
#include <vector>

// Slots in one section: 16 for lists that stay short, 256 for long ones.
enum class TSPAQuantum { Small, Large };

class TSparsePointerArray {
public:
    explicit TSparsePointerArray(TSPAQuantum quantum = TSPAQuantum::Small);

    // Null for a slot never written, a section never allocated and any negative index. Painting
    // and editing read one cell many times in a row: the last index read is remembered, and a
    // repeated read costs one comparison.
    void* get(int index) const
    {
        if (index == m_cacheIndex)
            return m_cacheItem;
        return lookUp(index);
    }
    // A negative index throws EListError. Writing null never allocates.
    void put(int index, void* item);
    void clear();

    // The highest index holding a non-null pointer; -1 when there is none.
    int highBound() const { return m_highBound; }
    int sectionSize() const { return m_mask + 1; }
    int allocatedSections() const;

    // Calls Visit(index, item) for every non-null entry in index order, and stops at (and
    // returns) the first non-zero answer; 0 when every entry was visited.
    template <class Visit>
    int forAll(Visit&& visit) const
    {
        for (std::size_t s = 0; s < m_directory.size(); ++s) {
            if (!m_directory[s])
                continue;
            for (int slot = 0; slot <= m_mask; ++slot) {
                void* const item = m_directory[s][static_cast<std::size_t>(slot)];
                if (item == nullptr)
                    continue;
                if (const int answer = visit((static_cast<int>(s) << m_shift) + slot, item))
                    return answer;
            }
        }
        return 0;
    }

private:
    using Section = std::unique_ptr<void*[]>;

    void* lookUp(int index) const;
    // Every write drops the cached read, item included: a stale item would answer a read of -1.
    void forgetRead()
    {
        m_cacheIndex = -1;
        m_cacheItem = nullptr;
    }
    void lowerHighBound();

    int m_shift;                       // index >> shift picks the section ...
    int m_mask;                        // ... index & mask the slot in it
    std::vector<Section> m_directory;  // null where no section was written yet
    int m_highBound = -1;
    // -1 with a null item is "nothing cached": a read of -1 is null either way.
    mutable int m_cacheIndex = -1;
    mutable void* m_cacheItem = nullptr;
};
