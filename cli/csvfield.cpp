#include "cli/csvfield.h"

#include <algorithm>
#include <charconv>

void appendCsvField(std::string& out, std::string_view text, char delimiter)
{
    const bool quote = std::any_of(text.begin(), text.end(), [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\n' || c == '\r';
    });
    if (!quote) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    out.push_back('"');
}

void appendCsvNumber(std::string& out, double x, char decimal, char delimiter, int decimals)
{
    // Fixed notation of 1e308 with 17 decimals needs 327 characters.
    char text[400];
    char* const end = decimals < 0 ? std::to_chars(text, text + sizeof text, x).ptr
                                   : std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals).ptr;
    const std::string_view number(text, static_cast<std::size_t>(end - text));
    if (decimal == '.' && delimiter != '.') {
        out.append(number);   // digits, signs, 'e', '.': nothing that needs quotes
        return;
    }
    std::replace(text, end, '.', decimal);
    appendCsvField(out, number, delimiter);
}

bool parseCsvNumber(std::string_view text, char decimal, double& x)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.size() > 64)
        return false;
    char buffer[64];
    std::copy(text.begin(), text.end(), buffer);
    char* const end = buffer + text.size();
    if (decimal != '.') {
        // The other mark would read as a decimal point; in a file with a decimal comma it can
        // only be a thousands separator, which is not taken.
        if (std::find(buffer, end, '.') != end)
            return false;
        std::replace(buffer, end, decimal, '.');
    }
    const auto [ptr, ec] = std::from_chars(buffer, end, x);
    return ec == std::errc() && ptr == end;
}
