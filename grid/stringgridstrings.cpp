/*
 * Maps a row or column view onto the grid's cells: colOf and rowOf turn an item index into a
 * (column, row) pair, and each item read or write goes through the grid's cells, setCells, objects
 * and setObjects, so a view write repaints and reloads the editor as a direct cell write does.
 * count follows the grid's current size rather than anything stored. clear and assign hold a
 * TStringsUpdate for their whole run, and setUpdateState forwards that state to the grid, which
 * holds repaints until it ends.
 */
#include "grid/stringgridstrings.h"

#include <algorithm>
#include <vector>

#include "grid/gridtypes.h"
#include "grid/stringgrid.h"

namespace {

constexpr const char* kCannotInsertOrDelete = "Cannot insert or delete rows from grid";

}   // namespace

TStringGridStrings::TStringGridStrings(TxStringGrid* grid, int index)
    : m_grid(grid), m_index(index)
{
}

std::string TStringGridStrings::get(int index) const
{
    return m_grid->cells(colOf(index), rowOf(index));
}

void TStringGridStrings::put(int index, std::string_view text)
{
    m_grid->setCells(colOf(index), rowOf(index), text);
}

void* TStringGridStrings::getObject(int index) const
{
    return m_grid->objects(colOf(index), rowOf(index));
}

void TStringGridStrings::putObject(int index, void* object)
{
    m_grid->setObjects(colOf(index), rowOf(index), object);
}

int TStringGridStrings::count() const
{
    return isRow() ? m_grid->colCount() : m_grid->rowCount();
}

int TStringGridStrings::add(std::string_view text)
{
    // With items "a", "" and "b", add("x") writes item 1 and returns 1.
    for (int i = 0; i < count(); ++i) {
        if (get(i).empty()) {
            put(i, text);
            return i;
        }
    }
    return -1;
}

void TStringGridStrings::insert(int, std::string_view)
{
    throw EInvalidGridOperation(kCannotInsertOrDelete);
}

void TStringGridStrings::deleteAt(int)
{
    throw EInvalidGridOperation(kCannotInsertOrDelete);
}

void TStringGridStrings::clear()
{
    const TStringsUpdate update(*this);
    if (isRow()) {
        // Blanking removes items, so the present ones are listed before any is touched.
        std::vector<int> present;
        if (const TStringSparseList* cells = m_grid->rowData(line()))
            cells->list().forAll([&](int col, void*) {
                present.push_back(col);
                return 0;
            });
        for (const int col : present) {
            // Object before text: put removes an item only when its object is already null, so
            // this order leaves no empty item behind.
            putObject(col, nullptr);
            put(col, {});
        }
    } else {
        for (int i = count() - 1; i >= 0; --i) {
            if (m_grid->rowData(i) == nullptr)
                continue;   // an unwritten row holds nothing to empty; do not create it
            putObject(i, nullptr);
            put(i, {});
        }
    }
}

void TStringGridStrings::assign(const TStrings& source)
{
    if (&source == this)
        return;
    const TStringsUpdate update(*this);
    const int n = std::min(count(), source.count());
    for (int i = 0; i < n; ++i) {
        put(i, source.get(i));
        putObject(i, source.getObject(i));
    }
}

void TStringGridStrings::setUpdateState(bool updating)
{
    m_grid->setUpdateState(updating);
}
