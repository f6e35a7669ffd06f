#pragma once
// One row or one column of a string grid seen as a string list, so that a whole row can be
// read, filled or copied at once (the entry grid fills its rows this way).
#include "platform/tstrings.h"

class TxStringGrid;

class TStringGridStrings : public TStrings {
public:
    // Index n + 1 views row n; the complement ~n (that is -n - 1) views column n.
    TStringGridStrings(TxStringGrid* grid, int index);

    bool isRow() const { return m_index > 0; }
    int line() const { return isRow() ? m_index - 1 : ~m_index; }   // the row or column viewed

    // Item J is cell (J, row) of a row view and cell (column, J) of a column view.
    std::string get(int index) const override;
    void put(int index, std::string_view text) override;
    void* getObject(int index) const override;
    void putObject(int index, void* object) override;
    // The grid's column count for a row, its row count for a column.
    int count() const override;

    // Writes Text into the first item with an empty text; -1 when every item holds one.
    int add(std::string_view text) override;
    // A grid's line has a fixed length: both throw EInvalidGridOperation.
    void insert(int index, std::string_view text) override;
    void deleteAt(int index) override;
    // Empties text and object of every item; a row view visits only the cells that exist.
    void clear() override;
    // Copies text and then object of the first min(count, source count) items, repainting the
    // grid once at the end; items past the source's count keep what they hold.
    void assign(const TStrings& source) override;

protected:
    void setUpdateState(bool updating) override;

private:
    int colOf(int item) const { return isRow() ? item : line(); }
    int rowOf(int item) const { return isRow() ? line() : item; }

    TxStringGrid* m_grid;
    int m_index;
};
