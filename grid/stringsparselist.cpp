/*
 * Implements a grid row's cells over TSparseList<TStrItem>, which owns the items: an item is made
 * when a cell first gets a non-empty text or a non-null object, and removed when put leaves it
 * with an empty text and no object. put, putObject, insert, clear and move end by calling changed,
 * as does deleteAt inside the count; changed raises onChange when it is set.
 */
#include "grid/stringsparselist.h"

#include <memory>

TStringSparseList::TStringSparseList(TSPAQuantum quantum)
    : m_list(quantum)
{
}

void TStringSparseList::changed()
{
    if (onChange)
        onChange();
}

std::string TStringSparseList::get(int index) const
{
    const TStrItem* const p = at(index);
    return p ? p->text : std::string();
}

void TStringSparseList::put(int index, std::string_view text)
{
    TStrItem* const p = at(index);
    if (p == nullptr) {
        if (!text.empty())
            m_list.put(index, std::make_unique<TStrItem>(TStrItem{nullptr, std::string(text)}));
    } else if (text.empty() && p->object == nullptr) {
        // The list deletes the replaced item.
        m_list.put(index, nullptr);
    } else {
        p->text = text;
    }
    changed();
}

void* TStringSparseList::getObject(int index) const
{
    const TStrItem* const p = at(index);
    return p ? p->object : nullptr;
}

void TStringSparseList::putObject(int index, void* object)
{
    // Nulling the object keeps the item even when its text is empty; a later put of an empty text
    // removes it.
    if (TStrItem* const p = at(index))
        p->object = object;
    else if (object != nullptr)
        m_list.put(index, std::make_unique<TStrItem>(TStrItem{object, std::string()}));
    changed();
}

void TStringSparseList::insert(int index, std::string_view text)
{
    m_list.insert(index, std::make_unique<TStrItem>(TStrItem{nullptr, std::string(text)}));
    changed();
}

void TStringSparseList::deleteAt(int index)
{
    at(index);   // a negative index throws EListError, as for every other access
    if (index >= count())
        return;
    m_list.deleteAt(index);
    changed();
}

void TStringSparseList::exchange(int index1, int index2)
{
    m_list.exchange(index1, index2);
}

void TStringSparseList::clear()
{
    m_list.clear();
    changed();
}

void TStringSparseList::move(int from, int to)
{
    m_list.move(from, to);
    changed();
}
