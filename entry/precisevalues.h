#pragma once
// TPreciseValues: the full-precision value behind each number cell's rounded text. A row keeps the
// value it was last given, by its owner or by the user's typing, for as long as its cell shows the
// text that value was written as; once the text changes, the text is all there is.
#include <map>
#include <optional>
#include <string>

class TPreciseValues {
public:
    // Value (base unit) stands behind ShownText in row ARow, replacing what the row had.
    void remember(int aRow, double value, const std::string& shownText);
    void forget(int aRow);
    void clear();
    // The row's remembered value while its cell shows CellText, else nothing.
    std::optional<double> valueFor(int aRow, const std::string& cellText) const;

private:
    struct Entry {
        double value;
        std::string text;
    };
    std::map<int, Entry> m_rows;
};
