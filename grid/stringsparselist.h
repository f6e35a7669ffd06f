#pragma once
// One grid row's cells: a string list whose items exist only for cells holding a text or an
// object, and which tells its owner about every change.
#include <functional>
#include <string>

#include "grid/sparselist.h"
#include "platform/tstrings.h"

// One present cell. The object is the caller's handle; the list never owns it.
struct TStrItem {
    void* object = nullptr;
    std::string text;
};

class TStringSparseList : public TStrings {
public:
    explicit TStringSparseList(TSPAQuantum quantum = TSPAQuantum::Small);
    ~TStringSparseList() override = default;
    TStringSparseList(const TStringSparseList&) = delete;
    TStringSparseList& operator=(const TStringSparseList&) = delete;

    // Raised after every change except exchange.
    std::function<void()> onChange;

    // Empty for a missing item; a negative index throws EListError.
    std::string get(int index) const override;
    // Keeps the item's object; an empty text on an item without object removes the item.
    void put(int index, std::string_view text) override;
    void* getObject(int index) const override;
    // Sets the object of the present item; makes an item with an empty text only for a
    // non-null object.
    void putObject(int index, void* object) override;
    int count() const override { return m_list.count(); }
    void insert(int index, std::string_view text) override;
    // Ignored at or past the count; a negative index throws EListError.
    void deleteAt(int index) override;
    void exchange(int index1, int index2) override;
    void clear() override;
    // Moves the item from From to To, the items between shifting one.
    void move(int from, int to);

    // The item itself, for readers that need text and object without copying; null when absent.
    const TStrItem* item(int index) const { return m_list.get(index); }
    const TSparseList<TStrItem>& list() const { return m_list; }

private:
    TStrItem* at(int index) const { return m_list.get(index); }
    void changed();

    TSparseList<TStrItem> m_list;   // owns the items
};
