/*
 * Maps each row number to one base-unit value and the text it was shown as; remember overwrites
 * the row's earlier entry.
 */
#include "entry/precisevalues.h"

void TPreciseValues::remember(int aRow, double value, const std::string& shownText)
{
    m_rows[aRow] = Entry{value, shownText};
}

void TPreciseValues::forget(int aRow)
{
    m_rows.erase(aRow);
}

void TPreciseValues::clear()
{
    m_rows.clear();
}

std::optional<double> TPreciseValues::valueFor(int aRow, const std::string& cellText) const
{
    const auto it = m_rows.find(aRow);
    // The comparison is exact, so any difference in case, spacing or digits hides the value.
    if (it == m_rows.end() || it->second.text != cellText)
        return std::nullopt;
    return it->second.value;
}
