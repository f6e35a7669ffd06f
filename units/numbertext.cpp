#include "units/numbertext.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/numtext.h"

namespace {

// Writing a value with more decimals than this tells nothing more (the smallest double needs
// 324 to show its first digit), and an absurd count from a caller must not build a huge text.
constexpr int kMaxWrittenDecimals = 330;

// An exponent beyond this takes the value near or past the ends of a double's range, where
// reading fails; it is cut to its first two characters instead (1E400 becomes 1E40).
constexpr int kMaxExponent = 300;

void keepFirstOnly(std::string& s, char c)
{
    const std::size_t first = s.find(c);
    if (first == std::string::npos)
        return;
    s.erase(std::remove(s.begin() + static_cast<std::ptrdiff_t>(first) + 1, s.end(), c), s.end());
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [+|-] digits: a whole number, though perhaps too long for a 32-bit integer.
bool isWholeNumberText(std::string_view s)
{
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

bool exponentTooLarge(const std::string& exponent)
{
    try {
        const std::int32_t n = strToInt(exponent);
        return n > kMaxExponent || n < -kMaxExponent;
    } catch (const EConvertError&) {
        // Digits beyond the 32-bit range are still a whole number, and far beyond 300.
        if (isWholeNumberText(exponent))
            return true;
        throw;
    }
}

// Steps 3 to 9 of the clean-up, for a text with no blank and no "/".
std::string normalizeNumber(std::string s)
{
    if (s.empty())
        return "0";

    std::replace(s.begin(), s.end(), 'e', 'E');
    keepFirstOnly(s, 'E');

    // A "-" stays only in front of the number or directly after the "E", also when that "E"
    // leads the text: dropping it there would read "e-5" as 1E5 instead of 1E-5.
    std::string kept(1, s.front());
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i] != '-' || s[i - 1] == 'E')
            kept += s[i];
    s = std::move(kept);

    if (s == "-")
        return "0";
    keepFirstOnly(s, '.');
    if (s.front() == 'E')
        s.insert(s.begin(), '1');

    const std::size_t e = s.find('E');
    if (e == std::string::npos || e + 1 == s.size())
        return s;
    std::string exponent = s.substr(e + 1);
    if (const std::size_t point = exponent.find('.'); point != std::string::npos)
        exponent.erase(point, 1);
    if (exponentTooLarge(exponent))
        exponent.resize(std::min<std::size_t>(exponent.size(), 2));
    s.resize(e + 1);
    return s + exponent;
}

}   // namespace

std::string removeSpaces(std::string_view text)
{
    std::string s(text);
    std::erase(s, ' ');
    return s;
}

int significantDecimals(int digits, int maxDecimals, double value)
{
    maxDecimals = std::clamp(maxDecimals, 0, kMaxWrittenDecimals);
    const std::string text = formatFloat("%0." + std::to_string(maxDecimals) + "f", value);
    const std::size_t point = text.find('.');
    const int before = static_cast<int>(point == std::string::npos ? text.size() : point);

    int result = 0;
    if (before == 1) {
        // A non-negative value below 10: about three digits from the first one that is not zero.
        const std::size_t nonZero =
            point == std::string::npos ? std::string::npos : text.find_first_not_of('0', point + 1);
        result = nonZero == std::string::npos ? 3 : static_cast<int>(nonZero) + 1;
    } else {
        result = before >= digits ? 0 : digits - before;
    }
    return std::min(result, maxDecimals);
}

std::string significantFormat(int digits, int maxDecimals, double value)
{
    return "%0." + std::to_string(significantDecimals(digits, maxDecimals, value)) + "f";
}

int formatDecimals(std::string_view format)
{
    const std::size_t point = format.find('.');
    const std::size_t at = point == std::string_view::npos ? 0 : point + 1;
    if (at >= format.size() || !isDigit(format[at]))
        return 0;
    return format[at] - '0';
}

std::string normalizeNumberText(std::string_view text)
{
    std::string s = removeSpaces(text);
    const std::size_t slash = s.find('/');
    if (slash == std::string::npos)
        return normalizeNumber(std::move(s));
    std::string after = s.substr(slash + 1);
    std::erase(after, '/');
    s.resize(slash);
    return normalizeNumber(std::move(s)) + "/" + normalizeNumber(std::move(after));
}

bool splitPair(std::string_view text, double& a, double& b)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        a = strToFloat(text);
        return false;
    }
    // Both parts are read before either is stored, so a bad second part leaves A as it was.
    const double first = strToFloat(text.substr(0, slash));
    const double second = strToFloat(text.substr(slash + 1));
    a = first;
    b = second;
    return true;
}

std::string replaceChar(char from, char to, std::string_view text)
{
    std::string s(text);
    std::replace(s.begin(), s.end(), from, to);
    return s;
}
