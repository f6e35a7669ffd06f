// The sparse storage under the string grid: sections, the highest index, the read cache, the
// list operations and the string items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "grid/sparselist.h"
#include "grid/sparsepointerarray.h"
#include "grid/stringsparselist.h"
#include "platform/tstrings.h"

namespace {

// Distinct non-null pointers that are never dereferenced.
void* tag(std::uintptr_t n)
{
    return reinterpret_cast<void*>(n * 16 + 8);
}

// Reads an index from an empty TSparseListBase and returns the message of the EListError it
// throws, or "no error" when the read does not throw.
std::string listErrorText(int index)
{
    try {
        TSparseListBase list;
        list.get(index);
    } catch (const EListError& e) {
        return e.what();
    }
    return "no error";
}

// ---- TSparsePointerArray -------------------------------------------------------------------

struct SectionCase {
    const char* name;
    TSPAQuantum quantum;
    std::vector<int> writes;
    // How many sections the array should hold once every index in writes has been stored.
    int sections;   // sections allocated after the writes
};

class SparseSectionTest : public testing::TestWithParam<SectionCase> {};

// Each written index must read back its own tag, an unwritten neighbour must read null, and only
// the sections actually touched may be allocated.
TEST_P(SparseSectionTest, WritesLandInTheirSlotOnly)
{
    const SectionCase& c = GetParam();
    TSparsePointerArray a(c.quantum);
    for (const int i : c.writes)
        a.put(i, tag(static_cast<std::uintptr_t>(i) + 1));
    for (const int i : c.writes) {
        EXPECT_EQ(a.get(i), tag(static_cast<std::uintptr_t>(i) + 1)) << i;
        // Neighbours across a section edge stay empty unless written themselves.
        for (const int n : {i - 1, i + 1}) {
            // A neighbour that was itself written is skipped: in {15, 16} each index is the
            // other's neighbour. For a write at 0, the neighbour -1 is read too, and a negative
            // read answers null.
            if (std::find(c.writes.begin(), c.writes.end(), n) == c.writes.end()) {
                EXPECT_EQ(a.get(n), nullptr) << n;
            }
        }
    }
    // The neighbour reads above must not have allocated anything, or the counts here would be
    // higher than the writes alone explain.
    EXPECT_EQ(a.allocatedSections(), c.sections);
    // highBound is the greatest index holding a non-null pointer, here the largest write.
    EXPECT_EQ(a.highBound(), *std::max_element(c.writes.begin(), c.writes.end()));
}

// The cases pin the section sizes. Under Small, 15 and 16 fall in different sections, so sections
// hold 16 slots. Under Large, 0 to 255 share one section and 256 starts the next, so sections hold
// 256 slots. {100000} needing one section shows that sections are made only where something is
// written.
const SectionCase kSectionCases[] = {
    {"SmallLastSlotOfFirst", TSPAQuantum::Small, {15}, 1},
    {"SmallFirstSlotOfSecond", TSPAQuantum::Small, {16}, 1},
    {"SmallBothSidesOfEdge", TSPAQuantum::Small, {15, 16}, 2},
    {"SmallFarApart", TSPAQuantum::Small, {0, 255, 256}, 3},
    {"LargeOneSectionHolds255", TSPAQuantum::Large, {0, 15, 16, 255}, 1},
    {"LargeBothSidesOfEdge", TSPAQuantum::Large, {255, 256}, 2},
    {"LargeFarIndex", TSPAQuantum::Large, {100000}, 1},
};
// The case name becomes the test name, so a failing case is reported by its name.
INSTANTIATE_TEST_SUITE_P(Grid, SparseSectionTest, testing::ValuesIn(kSectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A null write makes no section, a negative read answers null without throwing, and only a
// negative write raises EListError. An empty array reports -1 as its highBound.
TEST(SparsePointerArray, NullWritesAndNegativeReadsAllocateNothing)
{
    TSparsePointerArray a;
    a.put(1000, nullptr);
    EXPECT_EQ(a.get(1000), nullptr);
    EXPECT_EQ(a.get(-7), nullptr);
    EXPECT_EQ(a.allocatedSections(), 0);
    EXPECT_EQ(a.highBound(), -1);
    EXPECT_THROW(a.put(-1, tag(1)), EListError);
}

// Clearing the top entry must search downward for the next non-null slot. 700 and 40 lie in
// different sections under either quantum, so the search has to step across a section that no
// longer holds anything.
TEST(SparsePointerArray, HighBoundFallsBackOverEmptySections)
{
    TSparsePointerArray a;
    a.put(3, tag(1));
    a.put(40, tag(2));
    a.put(700, tag(3));
    EXPECT_EQ(a.highBound(), 700);
    a.put(700, nullptr);
    EXPECT_EQ(a.highBound(), 40);
    a.put(3, nullptr);   // clearing below the bound leaves it
    EXPECT_EQ(a.highBound(), 40);
    a.put(40, nullptr);
    // With nothing left, the bound is -1, the same as a fresh array.
    EXPECT_EQ(a.highBound(), -1);
}

// A cached read must never outlive a write to the same index, whatever the values.
struct CacheCase {
    // The pointer stored at index 5 before the read, and the pointer that replaces it afterwards.
    const char* name;
    void* before;
    void* after;
};

class SparseCacheTest : public testing::TestWithParam<CacheCase> {};

// Index 5 is read twice so that the second read can come from the cache. The check after the write
// then shows that the cache did not return the old pointer.
TEST_P(SparseCacheTest, WriteAfterReadIsSeen)
{
    const CacheCase& c = GetParam();
    TSparsePointerArray a;
    a.put(5, c.before);
    EXPECT_EQ(a.get(5), c.before);
    EXPECT_EQ(a.get(5), c.before);   // from the cache
    a.put(5, c.after);
    EXPECT_EQ(a.get(-1), nullptr);   // the write forgot the cached item, for every index
    EXPECT_EQ(a.get(5), c.after);
}

// Between them the cases cover null to set, set to a different pointer, and set to null.
const CacheCase kCacheCases[] = {
    {"EmptyToSet", nullptr, tag(1)},
    {"SetToOther", tag(1), tag(2)},
    {"SetToEmpty", tag(1), nullptr},
};
INSTANTIATE_TEST_SUITE_P(Grid, SparseCacheTest, testing::ValuesIn(kCacheCases),
                         [](const auto& info) { return std::string(info.param.name); });

// clear must drop the cached read as well as the sections. Reading -1 first checks that nothing
// cached survives for any index.
TEST(SparsePointerArray, ClearForgetsCachedRead)
{
    TSparsePointerArray a;
    a.put(2, tag(1));
    EXPECT_EQ(a.get(2), tag(1));
    a.clear();
    EXPECT_EQ(a.get(-1), nullptr);
    EXPECT_EQ(a.get(2), nullptr);
    EXPECT_EQ(a.allocatedSections(), 0);
}

// The writes go in out of order (300, 2, 17, 16) so that the visit order can only come from the
// index. forAll skips empty slots, and the first non-zero answer ends the walk and is returned, so
// 300 is never visited.
TEST(SparsePointerArray, VisitsInIndexOrderAndStopsOnAnswer)
{
    TSparsePointerArray a(TSPAQuantum::Small);
    for (const int i : {300, 2, 17, 16})
        a.put(i, tag(static_cast<std::uintptr_t>(i)));
    std::vector<int> seen;
    const int answer = a.forAll([&](int index, void*) {
        seen.push_back(index);
        return index == 17 ? 42 : 0;
    });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(seen, (std::vector<int>{2, 16, 17}));
}

// ---- TSparseList -------------------------------------------------------------------------------

TEST(SparseList, NegativeIndexIsAListError)
{
    // The message carries the offending index in parentheses.
    EXPECT_EQ(listErrorText(-3), "List index out of bounds (-3)");
    TSparseListBase list;
    EXPECT_THROW(list.put(-1, tag(1)), EListError);
    EXPECT_THROW(list.insert(-1, tag(1)), EListError);
    EXPECT_THROW(list.move(-1, 2), EListError);
    // Among these operations, deleteAt is the only one that tolerates a negative index.
    EXPECT_NO_THROW(list.deleteAt(-1));   // a delete outside the list is ignored
}

// After put(2) the count is 3. insert(10) first stretches the count to 10 and then inserts, giving
// 11. Indexes 3 to 9 stay empty, and items below 10 do not shift.
TEST(SparseList, InsertBeyondCountStretchesItFirst)
{
    TSparseListBase list;
    list.put(0, tag(1));
    list.put(2, tag(3));
    list.insert(10, tag(11));
    EXPECT_EQ(list.count(), 11);
    EXPECT_EQ(list.get(10), tag(11));
    EXPECT_EQ(list.get(2), tag(3));
    EXPECT_EQ(list.get(9), nullptr);
}

// An index equal to the count is outside the list, just as -1 is.
TEST(SparseList, DeleteOutsideIsIgnoredInsideShiftsDown)
{
    TSparseListBase list;
    for (int i = 0; i < 4; ++i)
        list.put(i, tag(static_cast<std::uintptr_t>(i) + 1));
    list.deleteAt(4);
    list.deleteAt(-1);
    EXPECT_EQ(list.count(), 4);
    // Deleting 1 shifts the items at 2 and 3 down to 1 and 2. A highBound of 2 shows that slot 3
    // was really emptied, not only hidden by the count.
    list.deleteAt(1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.get(1), tag(3));
    EXPECT_EQ(list.get(2), tag(4));
    EXPECT_EQ(list.get(3), nullptr);
    EXPECT_EQ(list.array().highBound(), 2);
}

// The count follows the highest non-null entry plus one. A put lower down leaves it at 21, and
// clearing 20 drops it to 6 because 5 is then the highest entry.
TEST(SparseList, PutSetsCountToHighestEntry)
{
    TSparseListBase list;
    list.put(20, tag(1));
    EXPECT_EQ(list.count(), 21);
    list.put(5, tag(2));
    EXPECT_EQ(list.count(), 21);
    list.put(20, nullptr);
    EXPECT_EQ(list.count(), 6);
}

// The list against a plain vector that does exactly what each operation promises (move being
// a delete and then an insert), over random operations crossing section edges and the count.
class SparseListModel {
public:
    // As in the list, the count is recomputed from the highest non-null slot, so a null put at the
    // top shrinks it.
    void put(int i, void* p)
    {
        grow(i + 1);
        m_items[static_cast<std::size_t>(i)] = p;
        m_count = highest() + 1;
    }
    // The count is stretched to i before inserting, so an insert past the end lands exactly at i.
    // The vector may be longer than the count, but the slots past the count hold null.
    void insert(int i, void* p)
    {
        m_count = std::max(m_count, i);
        grow(m_count);
        m_items.insert(m_items.begin() + i, p);
        ++m_count;
    }
    // Only indexes inside [0, count) are deleted. erase shifts everything above down by one.
    void deleteAt(int i)
    {
        if (i < 0 || i >= m_count)
            return;
        m_items.erase(m_items.begin() + i);
        --m_count;
    }
    // A from outside the list deletes nothing and inserts a null at to.
    void move(int from, int to)
    {
        void* const p = at(from);
        deleteAt(from);
        insert(to, p);
    }
    // Both writes go through put, so exchanging with an empty slot at the top can lower the count.
    void exchange(int i, int j)
    {
        void* const p = at(i);
        put(i, at(j));
        put(j, p);
    }
    // Slots past the vector's end read as null, which matches an unwritten sparse slot.
    void* at(int i) const
    {
        return i < static_cast<int>(m_items.size()) ? m_items[static_cast<std::size_t>(i)] : nullptr;
    }
    int count() const { return m_count; }

private:
    // Only lengthens the vector. New slots are null and it never shrinks.
    void grow(int n)
    {
        if (static_cast<int>(m_items.size()) < n)
            m_items.resize(static_cast<std::size_t>(n), nullptr);
    }
    // Returns -1 when every slot is null, which makes the count 0 in put.
    int highest() const
    {
        for (int i = static_cast<int>(m_items.size()) - 1; i >= 0; --i)
            if (m_items[static_cast<std::size_t>(i)])
                return i;
        return -1;
    }
    std::vector<void*> m_items;
    int m_count = 0;
};

TEST(SparseList, AgreesWithPlainVectorOverRandomOperations)
{
    std::mt19937 random(12345);   // fixed: a failure reproduces
    // pick(n) draws from 0 to n inclusive, so indexes 0 to 300 cross many Small edges and the
    // Large edge at 256.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
    for (const TSPAQuantum quantum : {TSPAQuantum::Small, TSPAQuantum::Large}) {
        TSparseListBase list(quantum);
        SparseListModel model;
        for (int step = 0; step < 3000; ++step) {
            const int i = pick(300), j = pick(300);
            // pick(4) has five outcomes, so about one pointer in five is null, which exercises the
            // shrinking of the count.
            void* const p = pick(4) == 0 ? nullptr : tag(static_cast<std::uintptr_t>(step) + 1);
            // The values 0 to 39 divided by 8 give 0 to 4, eight values each. Kind 4 runs a clear
            // only on steps 499, 999 and so on, and only if that step draws it.
            switch (pick(39) / 8) {   // five kinds alike; a clear now and then
            case 0: list.put(i, p); model.put(i, p); break;
            case 1: list.insert(i, p); model.insert(i, p); break;
            case 2: list.deleteAt(i); model.deleteAt(i); break;
            case 3: list.move(i, j); model.move(i, j); break;
            default:
                if (step % 500 == 499) {
                    list.clear();
                    // A fresh model matches the list after clear: no items and a count of 0.
                    model = SparseListModel();
                } else {
                    list.exchange(i, j);
                    model.exchange(i, j);
                }
                break;
            }
            ASSERT_EQ(list.count(), model.count()) << "step " << step;
            // Indexes past the count are checked too, so a stale pointer left beyond the end would
            // fail the test.
            for (int k = 0; k <= std::max(model.count(), 300) + 10; ++k)
                ASSERT_EQ(list.get(k), model.at(k)) << "step " << step << " index " << k;
        }
    }
}

// The typed list owns its items: each is deleted exactly when it leaves the list, never when
// it only moves within it.
struct Counted {
    // Each destruction adds one to the caller's counter, so the test can count deaths.
    explicit Counted(int& deaths) : m_deaths(deaths) {}
    ~Counted() { ++m_deaths; }
    int& m_deaths;
};

// Tracing it: 5 items in, one replaced (1 death), one cleared by a null put (2), and the one at 0
// deleted (3). Three of the first five remain, plus the inserted one, so clear makes 7. The last
// put dies with the list, making 8.
TEST(SparseList, OwnsItsItemsAndDeletesEachOnceWhenItLeaves)
{
    int deaths = 0;
    auto item = [&] { return std::make_unique<Counted>(deaths); };
    {
        TSparseList<Counted> list;
        for (int i = 0; i < 5; ++i)
            list.put(i, item());
        list.move(0, 4);
        list.exchange(1, 2);
        EXPECT_EQ(deaths, 0);
        list.put(1, item());   // replaces one
        EXPECT_EQ(deaths, 1);
        list.put(1, nullptr);
        EXPECT_EQ(deaths, 2);
        list.deleteAt(0);
        EXPECT_EQ(deaths, 3);
        list.deleteAt(99);     // outside: nothing leaves
        EXPECT_EQ(deaths, 3);
        list.insert(20, item());
        list.clear();          // the three left of the first five, and the inserted one
        EXPECT_EQ(deaths, 7);
        list.put(3, item());
    }
    EXPECT_EQ(deaths, 8);   // the rest went with the list
}

// ---- TStringSparseList ---------------------------------------------------------------------

class StringSparseListTest : public testing::Test {
protected:
    StringSparseListTest()
    {
        // Counts every notification the list sends, so each test can say which operations notify.
        list.onChange = [this] { ++changes; };
    }
    TStringSparseList list;
    int changes = 0;
    // Used only for its address, as a non-null object pointer.
    int owner = 0;   // an object handle to store
};

// Item 3 disappears completely. Item 4 survives with empty text because it holds an object, which
// also keeps the count at 5.
TEST_F(StringSparseListTest, EmptyTextRemovesItemUnlessItHoldsAnObject)
{
    list.put(3, "a");
    list.put(4, "b");
    list.putObject(4, &owner);
    list.put(3, "");
    list.put(4, "");
    EXPECT_EQ(list.item(3), nullptr);
    ASSERT_NE(list.item(4), nullptr);
    EXPECT_EQ(list.getObject(4), &owner);
    EXPECT_EQ(list.get(4), "");
    EXPECT_EQ(list.count(), 5);
}

// Clearing the object keeps an item that still has text. A null object on an empty slot creates no
// item.
TEST_F(StringSparseListTest, TextKeepsObjectAndObjectKeepsText)
{
    list.putObject(2, &owner);
    list.put(2, "x");
    EXPECT_EQ(list.getObject(2), &owner);
    list.putObject(2, nullptr);
    EXPECT_EQ(list.get(2), "x");
    list.putObject(7, nullptr);   // no object, no text: nothing to keep
    EXPECT_EQ(list.item(7), nullptr);
}

// put, putObject, insert, move and deleteAt notify once each, making 5. exchange adds none, and
// clear adds one.
TEST_F(StringSparseListTest, EveryChangeButExchangeNotifies)
{
    list.put(0, "a");
    list.putObject(1, &owner);
    list.insert(0, "b");
    list.move(0, 2);
    list.deleteAt(0);
    EXPECT_EQ(changes, 5);
    list.exchange(0, 1);
    EXPECT_EQ(changes, 5);
    list.clear();
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.get(0), "");
}

// Unlike TSparseListBase, this list rejects a negative delete. A delete past the count changes
// nothing and sends no notification, so the count of changes stays at the one from put.
TEST_F(StringSparseListTest, IndexRules)
{
    EXPECT_THROW(list.get(-1), EListError);
    EXPECT_THROW(list.put(-2, "x"), EListError);
    EXPECT_THROW(list.deleteAt(-1), EListError);
    list.put(0, "a");
    list.deleteAt(5);   // past the count: nothing to delete
    EXPECT_EQ(list.get(0), "a");
    EXPECT_EQ(changes, 1);
}

// After deleting 1, "c" shifts down to 1. The insert at 20 stretches the list first, and the item
// arrives with both its text and its object.
TEST_F(StringSparseListTest, MoveCarriesTextAndObject)
{
    list.put(0, "a");
    list.put(1, "b");
    list.putObject(1, &owner);
    list.put(2, "c");
    list.move(1, 20);
    EXPECT_EQ(list.get(1), "c");
    EXPECT_EQ(list.get(20), "b");
    EXPECT_EQ(list.getObject(20), &owner);
}

// ---- TStringList ---------------------------------------------------------------------------

TEST(StringList, ChecksEveryIndex)
{
    // An insert at the count (2) is allowed but 3 is not. add appends at the next index, 3.
    TStringList list{"a", "b"};
    EXPECT_THROW(list.get(2), EListError);
    EXPECT_THROW(list.put(-1, "x"), EListError);
    EXPECT_THROW(list.insert(3, "x"), EListError);
    list.insert(2, "c");
    EXPECT_EQ(list.add("d"), 3);
    EXPECT_EQ(list.indexOf("c"), 2);
}

// assign replaces all three target items, so the count drops to 2. The object pointer comes over
// with its text.
TEST(StringList, AssignCopiesTextsAndObjects)
{
    int object = 0;
    TStringList source{"a", "b"};
    source.putObject(1, &object);
    TStringList target{"x", "y", "z"};
    target.assign(source);
    ASSERT_EQ(target.count(), 2);
    EXPECT_EQ(target.get(1), "b");
    EXPECT_EQ(target.getObject(1), &object);
}

}   // namespace
