/*
 * Keeps a count over a TSparsePointerArray and turns list edits into slot writes: put takes the
 * count from the array's high bound, while insert and deleteAt shift entries one slot at a time
 * and set the count themselves. Shifts stop at the array's high bound, since no entry lies above
 * it.
 */
#include "grid/sparselist.h"

#include <algorithm>

#include "platform/tstrings.h"

void TSparseListBase::throwIndexError(int index)
{
    throw EListError(index);
}

void TSparseListBase::put(int index, void* item)
{
    if (index < 0)
        throwIndexError(index);
    m_array.put(index, item);
    // Nulling the top entry shrinks the count too: with entries at 0 and 7, put(7, null) leaves a
    // count of 1.
    m_count = m_array.highBound() + 1;
}

void TSparseListBase::insert(int index, void* item)
{
    if (index < 0)
        throwIndexError(index);
    m_count = std::max(m_count, index);
    // Nothing lies above the highest entry, so the shift starts there.
    for (int k = std::min(m_count - 1, m_array.highBound()); k >= index; --k)
        m_array.put(k + 1, m_array.get(k));
    m_array.put(index, item);
    ++m_count;
}

void TSparseListBase::deleteAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    // With entries at 0, 1 and 3 and a count of 5, deleteAt(1) copies slots 2 and 3 down one,
    // nulls slot 3 and leaves a count of 4.
    const int last = std::min(m_count - 1, m_array.highBound());
    for (int k = index; k < last; ++k)
        m_array.put(k, m_array.get(k + 1));
    if (index <= last)
        m_array.put(last, nullptr);
    --m_count;
}

void TSparseListBase::exchange(int index1, int index2)
{
    void* const first = get(index1);
    put(index1, get(index2));
    put(index2, first);
}

void TSparseListBase::move(int from, int to)
{
    if (from < 0)
        throwIndexError(from);
    if (to < 0)
        throwIndexError(to);
    if (from == to)
        return;
    void* const item = m_array.get(from);
    if (from >= m_count || to >= m_count) {
        deleteAt(from);
        insert(to, item);
        return;
    }
    // Within the count only the entries from From to To rotate: move(1, 3) copies 2 to 1 and 3 to
    // 2, then puts the item at 3.
    if (from < to)
        for (int k = from; k < to; ++k)
            m_array.put(k, m_array.get(k + 1));
    else
        for (int k = from; k > to; --k)
            m_array.put(k, m_array.get(k - 1));
    m_array.put(to, item);
}

void TSparseListBase::clear()
{
    m_array.clear();
    m_count = 0;
}
