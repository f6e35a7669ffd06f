#include "grid/stringsparselist.h"

#include <memory>

namespace {

void dispose(void* item)
{
    delete static_cast<TStrItem*>(item);
}

}   // namespace

TStringSparseList::TStringSparseList(TSPAQuantum quantum)
    : m_list(quantum)
{
}

TStringSparseList::~TStringSparseList()
{
    m_list.forAll([](int, void* item) {
        dispose(item);
        return 0;
    });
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
        if (!text.empty()) {
            auto created = std::make_unique<TStrItem>(TStrItem{nullptr, std::string(text)});
            m_list.put(index, created.get());
            created.release();
        }
    } else if (text.empty() && p->object == nullptr) {
        m_list.put(index, nullptr);
        dispose(p);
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
    if (TStrItem* const p = at(index)) {
        p->object = object;
    } else if (object != nullptr) {
        auto created = std::make_unique<TStrItem>(TStrItem{object, std::string()});
        m_list.put(index, created.get());
        created.release();
    }
    changed();
}

void TStringSparseList::insert(int index, std::string_view text)
{
    auto created = std::make_unique<TStrItem>(TStrItem{nullptr, std::string(text)});
    m_list.insert(index, created.get());
    created.release();
    changed();
}

void TStringSparseList::deleteAt(int index)
{
    TStrItem* const p = at(index);
    if (index >= count())
        return;
    m_list.deleteAt(index);
    dispose(p);
    changed();
}

void TStringSparseList::exchange(int index1, int index2)
{
    m_list.exchange(index1, index2);
}

void TStringSparseList::clear()
{
    m_list.forAll([](int, void* item) {
        dispose(item);
        return 0;
    });
    m_list.clear();
    changed();
}

void TStringSparseList::move(int from, int to)
{
    m_list.move(from, to);
    changed();
}
