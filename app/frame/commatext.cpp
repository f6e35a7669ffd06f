/*
 * Builds one row of comma text in a single pass, checking each cell for quoting before copying it.
 */
#include "app/frame/commatext.h"

namespace {

bool needsQuotes(const std::string& cell)
{
    // Unsigned, so bytes above 127 are not read as control characters.
    for (unsigned char c : cell)
        if (c <= ' ' || c == ',' || c == '"')
            return true;
    return false;
}

} // namespace

std::string commaText(const std::vector<std::string>& cells)
{
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += ',';
        if (!needsQuotes(cells[i])) {
            text += cells[i];
            continue;
        }
        text += '"';
        // Example: the cell a"b is written as "a""b".
        for (char c : cells[i]) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}
