#include "cli/csvfield.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "cli/shortestnumber.h"

namespace {

constexpr std::size_t kFixedRoom = 400;   // fixed notation of any double with 17 decimals

bool needsQuotes(std::string_view text, char delimiter)
{
    return std::any_of(text.begin(), text.end(), [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\n' || c == '\r';
    });
}

// Text as std::string::append would take it from a writer into a room of Room characters.
template <typename TWrite>
void appendWritten(std::string& out, std::size_t room, TWrite write)
{
    const std::size_t old = out.size();
    out.resize(old + room);
    char* const end = write(out.data() + old);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// The number in Text when it is plain decimal digits, a sign and a point at most, few enough
// that the digits make an integer a double holds exactly and the point divides it by a power of
// ten a double also holds exactly: the quotient is then the correctly rounded value, as the
// general reader would find it at several times the cost (Clinger's fast path). False when Text
// is of any other form, which says nothing about whether it is a number.
bool parseSimpleDecimal(std::string_view text, char point, double& x)
{
    constexpr double kPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    const char* const wholeStart = p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++count)
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    if (p == wholeStart)
        return false;
    if (p != end) {
        if (*p != point)
            return false;
        const char* const fractionStart = ++p;
        for (; p != end && *p >= '0' && *p <= '9'; ++p, ++count)
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        decimals = static_cast<int>(p - fractionStart);
        if (p != end || decimals == 0)
            return false;
    }
    if (count > 19 || digits > (std::uint64_t{1} << 53))
        return false;
    const double value = static_cast<double>(digits) / kPowersOf10[decimals];
    x = negative ? -value : value;
    return true;
}

// X with Decimals digits after the point, or in the shortest form when Decimals is negative, and
// without the minus sign of a zero: neither -0.0 nor a small negative that rounds to all zeros.
char* writeNumberText(char* at, double x, int decimals)
{
    if (decimals < 0)
        return writeShortestNumber(at, x == 0.0 ? 0.0 : x);
    char* const end = std::to_chars(at, at + kFixedRoom, x, std::chars_format::fixed, decimals).ptr;
    if (*at == '-' && std::all_of(at + 1, end, [](char c) { return c == '0' || c == '.'; })) {
        std::memmove(at, at + 1, static_cast<std::size_t>(end - at - 1));
        return end - 1;
    }
    return end;
}

}  // namespace

char* writeCsvField(char* at, std::string_view text, char delimiter)
{
    if (!needsQuotes(text, delimiter)) {
        if (!text.empty())
            std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    *at++ = '"';
    for (const char c : text) {
        *at++ = c;
        if (c == '"')
            *at++ = '"';
    }
    *at++ = '"';
    return at;
}

void appendCsvField(std::string& out, std::string_view text, char delimiter)
{
    appendWritten(out, csvFieldRoom(text), [&](char* at) { return writeCsvField(at, text, delimiter); });
}

char* writeCsvNumberInGeneral(char* at, double x, char decimal, char delimiter, int decimals)
{
    if (decimal == '.' && delimiter != '.')
        return writeNumberText(at, x, decimals);
    char text[kFixedRoom];
    char* const end = writeNumberText(text, x, decimals);
    std::replace(text, end, '.', decimal);
    return writeCsvField(at, std::string_view(text, static_cast<std::size_t>(end - text)), delimiter);
}

void appendCsvNumber(std::string& out, double x, char decimal, char delimiter, int decimals)
{
    appendWritten(out, kCsvNumberRoom, [&](char* at) { return writeCsvNumber(at, x, decimal, delimiter, decimals); });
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
    // Another mark could be a sign or a digit, which the general reader below takes differently.
    if ((decimal == '.' || decimal == ',') && parseSimpleDecimal(text, decimal, x))
        return true;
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
