/*
 * Gives TStrings its shared operations, built only on the abstract get, put, insert and count, and
 * implements TStringList over a vector. add inserts at count(), so a subclass's insert decides
 * where text goes, and addObject attaches the handle only when add answers a real index.
 * beginUpdate and endUpdate keep a nesting count and call setUpdateState only on the outermost
 * transitions. TStringList checks every index against its count.
 */
#include "platform/tstrings.h"

#include <utility>

EListError::EListError(int index)
    : EError("List index out of bounds (" + std::to_string(index) + ")")
{
}

int TStrings::add(std::string_view text)
{
    const int index = count();
    insert(index, text);
    return index;
}

int TStrings::addObject(std::string_view text, void* object)
{
    const int index = add(text);
    if (index >= 0)
        putObject(index, object);
    return index;
}

void TStrings::exchange(int index1, int index2)
{
    // Item 1's text and object are saved first, since overwriting index1 would otherwise lose
    // them.
    const std::string text = get(index1);
    void* const object = getObject(index1);
    put(index1, get(index2));
    putObject(index1, getObject(index2));
    put(index2, text);
    putObject(index2, object);
}

void TStrings::assign(const TStrings& source)
{
    // Without this, clear() would empty the source before anything was copied.
    if (&source == this)
        return;
    const TStringsUpdate update(*this);
    clear();
    for (int i = 0; i < source.count(); ++i)
        addObject(source.get(i), source.getObject(i));
}

int TStrings::indexOf(std::string_view text) const
{
    for (int i = 0; i < count(); ++i)
        if (get(i) == text)
            return i;
    return -1;
}

void TStrings::beginUpdate()
{
    if (m_updateCount++ == 0)
        setUpdateState(true);
}

void TStrings::endUpdate()
{
    // The guard makes an unmatched endUpdate harmless: the count never goes negative and no second
    // setUpdateState(false) is called.
    if (m_updateCount > 0 && --m_updateCount == 0)
        setUpdateState(false);
}

void TStrings::setUpdateState(bool)
{
}

TStringList::TStringList(std::initializer_list<std::string_view> texts)
{
    for (const std::string_view t : texts)
        m_items.push_back({std::string(t), nullptr});
}

void TStringList::check(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw EListError(index);
}

std::string TStringList::get(int index) const
{
    check(index, count());
    return m_items[static_cast<std::size_t>(index)].text;
}

void TStringList::put(int index, std::string_view text)
{
    check(index, count());
    m_items[static_cast<std::size_t>(index)].text = text;
}

void* TStringList::getObject(int index) const
{
    check(index, count());
    return m_items[static_cast<std::size_t>(index)].object;
}

void TStringList::putObject(int index, void* object)
{
    check(index, count());
    m_items[static_cast<std::size_t>(index)].object = object;
}

void TStringList::insert(int index, std::string_view text)
{
    // The limit is count()+1 so that inserting at the end is allowed: with 3 items, index 3
    // appends and index 4 throws EListError(4).
    check(index, count() + 1);
    m_items.insert(m_items.begin() + index, Item{std::string(text), nullptr});
}

void TStringList::deleteAt(int index)
{
    check(index, count());
    m_items.erase(m_items.begin() + index);
}

void TStringList::exchange(int index1, int index2)
{
    check(index1, count());
    check(index2, count());
    std::swap(m_items[static_cast<std::size_t>(index1)], m_items[static_cast<std::size_t>(index2)]);
}
