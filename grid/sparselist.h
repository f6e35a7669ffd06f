#pragma once
// A list with a count over sparse pointer storage: the grid's rows, and each row's cells.
#include "grid/sparsepointerarray.h"

class TSparseList {
public:
    explicit TSparseList(TSPAQuantum quantum = TSPAQuantum::Small) : m_array(quantum) {}

    // A negative index throws EListError; any index at or past the count reads null.
    void* get(int index) const
    {
        if (index < 0)
            throwIndexError(index);
        return m_array.get(index);
    }
    // Afterwards the count is the highest non-null index + 1.
    void put(int index, void* item);
    // Entries Index ... count - 1 move up one. An Index past the count first stretches the
    // count to it, so the item lands exactly there.
    void insert(int index, void* item);
    // Ignored outside 0 ... count - 1; the entries above move down one.
    void deleteAt(int index);
    void exchange(int index1, int index2);
    // As deleteAt(From) then insert(To, item), which within the count only rotates the entries
    // from From to To: moving a row of a long grid costs the distance, not the grid's length.
    void move(int from, int to);
    void clear();

    int count() const { return m_count; }
    const TSparsePointerArray& array() const { return m_array; }

    template <class Visit>
    int forAll(Visit&& visit) const
    {
        return m_array.forAll(static_cast<Visit&&>(visit));
    }

private:
    [[noreturn]] static void throwIndexError(int index);

    TSparsePointerArray m_array;
    int m_count = 0;
};
