#pragma once
// A list with a count over sparse pointer storage: the grid's rows, and each row's cells.
// TSparseListBase moves plain pointers and owns nothing; TSparseList<T> is the list the grid
// uses, which owns its items and deletes each one exactly when it leaves the list.
#include <memory>
#include <utility>

#include "grid/sparsepointerarray.h"

class TSparseListBase {
public:
    explicit TSparseListBase(TSPAQuantum quantum = TSPAQuantum::Small) : m_array(quantum) {}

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

    [[noreturn]] static void throwIndexError(int index);

private:
    TSparsePointerArray m_array;
    int m_count = 0;
};

template <class T>
class TSparseList {
public:
    explicit TSparseList(TSPAQuantum quantum = TSPAQuantum::Small) : m_list(quantum) {}
    ~TSparseList() { clear(); }
    TSparseList(const TSparseList&) = delete;
    TSparseList& operator=(const TSparseList&) = delete;

    // A negative index throws EListError; any index at or past the count reads null.
    T* get(int index) const { return static_cast<T*>(m_list.get(index)); }
    // The item at Index is replaced, and the one it replaces deleted.
    void put(int index, std::unique_ptr<T> item)
    {
        if (index < 0)
            TSparseListBase::throwIndexError(index);
        const std::unique_ptr<T> old(get(index) == item.get() ? nullptr : get(index));
        m_list.put(index, item.release());
    }
    void insert(int index, std::unique_ptr<T> item)
    {
        m_list.insert(index, item.get());
        item.release();
    }
    // The item at Index leaves the list and is deleted; ignored outside 0 ... count - 1.
    void deleteAt(int index)
    {
        const std::unique_ptr<T> old(index >= 0 && index < count() ? get(index) : nullptr);
        m_list.deleteAt(index);
    }
    void exchange(int index1, int index2) { m_list.exchange(index1, index2); }
    void move(int from, int to) { m_list.move(from, to); }
    void clear()
    {
        m_list.forAll([](int, void* item) {
            delete static_cast<T*>(item);
            return 0;
        });
        m_list.clear();
    }

    int count() const { return m_list.count(); }
    const TSparsePointerArray& array() const { return m_list.array(); }

    // Calls Visit(index, T*) for every item in index order; stops at the first non-zero answer.
    template <class Visit>
    int forAll(Visit&& visit) const
    {
        return m_list.forAll([&](int index, void* item) { return visit(index, static_cast<T*>(item)); });
    }

private:
    TSparseListBase m_list;
};
