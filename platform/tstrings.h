#pragma once
// A list of texts, each with an object handle: the interface through which a grid's rows and
// columns, and plain lists, hand texts to one another, and a vector-backed list for callers.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

// An index outside a list, negative ones included: "List index out of bounds (<index>)".
struct EListError : EError {
    explicit EListError(int index);
};

// Texts are UTF-8. An object is an opaque handle: a list stores it and hands it back, and never
// owns, deletes or dereferences it.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual std::string get(int index) const = 0;
    virtual void put(int index, std::string_view text) = 0;
    virtual void* getObject(int index) const = 0;
    virtual void putObject(int index, void* object) = 0;
    virtual int count() const = 0;

    // Appends and answers the new index; a list that cannot grow answers where it put the text,
    // or -1 when it put it nowhere.
    virtual int add(std::string_view text);
    int addObject(std::string_view text, void* object);
    virtual void insert(int index, std::string_view text) = 0;
    virtual void deleteAt(int index) = 0;
    virtual void clear() = 0;
    virtual void exchange(int index1, int index2);
    // Text and object of every item of Source, in place of this list's items.
    virtual void assign(const TStrings& source);
    int indexOf(std::string_view text) const;

    // Nested update brackets; the list hears only the outermost begin and end.
    void beginUpdate();
    void endUpdate();
    int updateCount() const { return m_updateCount; }

protected:
    virtual void setUpdateState(bool updating);

private:
    int m_updateCount = 0;
};

// Brackets an update so that it also ends when the copying in between throws.
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings& list) : m_list(list) { m_list.beginUpdate(); }
    ~TStringsUpdate() { m_list.endUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;

private:
    TStrings& m_list;
};

// The plain list: texts and objects in one vector; every index is checked.
class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string_view> texts);

    std::string get(int index) const override;
    void put(int index, std::string_view text) override;
    void* getObject(int index) const override;
    void putObject(int index, void* object) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    void insert(int index, std::string_view text) override;
    void deleteAt(int index) override;
    void clear() override { m_items.clear(); }
    void exchange(int index1, int index2) override;

private:
    struct Item {
        std::string text;
        void* object = nullptr;
    };
    void check(int index, int limit) const;

    std::vector<Item> m_items;
};
