#include "platform/numtext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// A finite double as decimal digits: value = 0.d1d2...dn * 10^pointPos with d1 != 0, or zero when
// digits is empty. The digits are the shortest text that reads back as the same double, so the
// rounding below works on the number a reader sees: 2.675 is a half and goes to 2.68, as a user
// who typed 2.675 expects.
struct TDecimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

TDecimal toDecimal(double value)
{
    TDecimal d;
    d.negative = std::signbit(value);
    if (value == 0.0)
        return d;
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                 std::chars_format::scientific);
    const std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    d.pointPos = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Adds one unit in the last place of a digit string; "99" becomes "100".
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Keeps the first Keep digits of D (Keep may be below 0 or beyond the digits), rounding the
// rest half away from zero; pointPos follows a carry out of the first digit.
void roundDigits(TDecimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    if (up) {
        const std::size_t before = d.digits.size();
        if (d.digits.empty()) {
            d.digits = "1";
            d.pointPos += 1;
        } else {
            incrementDigits(d.digits);
            if (d.digits.size() > before) {
                d.pointPos += 1;
                d.digits.pop_back();
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

std::string nonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Writes the digits in fixed notation with exactly Decimals decimals; with Thousands, groups the
// integer part by ",".
std::string fixedText(TDecimal d, int decimals, bool thousands)
{
    roundDigits(d, d.pointPos + decimals);
    std::string intPart;
    std::string fracPart;
    for (int i = 0; i < d.pointPos; ++i)
        intPart += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    if (intPart.empty())
        intPart = "0";
    for (int i = 0; i < decimals; ++i) {
        const int k = d.pointPos + i;
        fracPart += k >= 0 && k < static_cast<int>(d.digits.size())
                        ? d.digits[static_cast<std::size_t>(k)] : '0';
    }
    if (thousands)
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(static_cast<std::size_t>(i), ",");
    std::string text = (d.negative && !d.digits.empty()) ? "-" : "";
    text += intPart;
    if (decimals > 0)
        text += "." + fracPart;
    return text;
}

std::string exponentText(int exponent, int minDigits, bool plusSign)
{
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    return (exponent < 0 ? "-" : (plusSign ? "+" : "")) + digits;
}

// Significant-digit writing shared by "%g" and the general conversion: Precision significant
// digits, trailing zeros dropped, fixed notation while the value has at most MaxIntDigits digits
// before the point and is at least MinFixed, scientific otherwise.
std::string generalText(double value, int precision, int maxIntDigits, int minFixedExponent,
                        int minExponentDigits)
{
    TDecimal d = toDecimal(value);
    roundDigits(d, precision);
    if (d.digits.empty())
        return "0";
    const int exponent = d.pointPos - 1;
    std::string text = d.negative ? "-" : "";
    if (exponent < maxIntDigits && exponent >= minFixedExponent) {
        if (d.pointPos <= 0) {
            text += "0." + std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
        } else {
            std::string digits = d.digits;
            if (static_cast<int>(digits.size()) < d.pointPos)
                digits.append(static_cast<std::size_t>(d.pointPos) - digits.size(), '0');
            text += digits.substr(0, static_cast<std::size_t>(d.pointPos));
            if (static_cast<int>(digits.size()) > d.pointPos)
                text += "." + digits.substr(static_cast<std::size_t>(d.pointPos));
        }
        return text;
    }
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    return text + "E" + exponentText(exponent, minExponentDigits, false);
}

// "%e": one digit, the point, Precision - 1 further digits, "E", a sign and three digits.
std::string scientificText(double value, int precision)
{
    TDecimal d = toDecimal(value);
    precision = std::max(precision, 1);
    roundDigits(d, precision);
    std::string digits = d.digits.empty() ? std::string("0") : d.digits;
    digits.resize(static_cast<std::size_t>(precision), '0');
    const int exponent = d.digits.empty() ? 0 : d.pointPos - 1;
    std::string text = (d.negative && !d.digits.empty()) ? "-" : "";
    text += digits.substr(0, 1);
    if (precision > 1)
        text += "." + digits.substr(1);
    return text + "E" + exponentText(exponent, 3, true);
}

[[noreturn]] void badFormat(std::string_view pattern)
{
    throw EConvertError("Format '" + std::string(pattern) + "' invalid or incompatible with argument");
}

// One conversion of a pattern: %[index:][-][width][.prec]type.
struct TConversion {
    int index = -1;
    bool leftAlign = false;
    int width = 0;
    int precision = -1;
    char type = 0;
};

// Reads a run of digits at Pos as a small number (capped, so a huge width cannot overflow).
int readCount(std::string_view s, std::size_t& pos)
{
    int n = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        n = std::min(n * 10 + (s[pos] - '0'), 100000);
        ++pos;
    }
    return n;
}

TConversion parseConversion(std::string_view pattern, std::size_t& pos)
{
    TConversion c;
    std::size_t start = pos;
    const int first = readCount(pattern, pos);
    if (pos < pattern.size() && pattern[pos] == ':' && pos > start) {
        c.index = first;
        ++pos;
        start = pos;
    } else {
        pos = start;
    }
    if (pos < pattern.size() && pattern[pos] == '-') {
        c.leftAlign = true;
        ++pos;
    }
    c.width = readCount(pattern, pos);
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        c.precision = readCount(pattern, pos);
    }
    if (pos >= pattern.size())
        badFormat(pattern);
    c.type = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[pos])));
    ++pos;
    return c;
}

std::string integerText(std::int64_t value, const TConversion& c)
{
    std::string digits;
    bool negative = false;
    if (c.type == 'x') {
        std::array<char, 32> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(),
                                     static_cast<std::uint64_t>(value), 16);
        digits.assign(buf.data(), r.ptr);
        for (char& ch : digits)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    } else if (c.type == 'u') {
        digits = std::to_string(static_cast<std::uint64_t>(value));
    } else {
        negative = value < 0;
        digits = std::to_string(value);
        if (negative)
            digits.erase(0, 1);
    }
    if (c.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(c.precision) - digits.size(), '0');
    return (negative ? "-" : "") + digits;
}

std::string floatConversionText(double value, const TConversion& c)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    switch (c.type) {
    case 'f': return fixedText(toDecimal(value), c.precision < 0 ? 2 : c.precision, false);
    case 'n': return fixedText(toDecimal(value), c.precision < 0 ? 2 : c.precision, true);
    // At least two significant digits, so "%0.1g" shows 1.2E003 for 1200.
    case 'g': {
        const int precision = c.precision < 0 ? 15 : std::max(c.precision, 2);
        return generalText(value, precision, precision, -4, 3);
    }
    default: return scientificText(value, c.precision < 0 ? 15 : c.precision);
    }
}

std::string convert(std::string_view pattern, const TConversion& c, const FormatArg& arg)
{
    switch (c.type) {
    case 'd': case 'u': case 'x':
        if (const auto* i = std::get_if<std::int64_t>(&arg))
            return integerText(*i, c);
        break;
    case 'f': case 'g': case 'e': case 'n':
        if (const auto* v = std::get_if<double>(&arg))
            return floatConversionText(*v, c);
        break;
    case 's':
        if (const auto* s = std::get_if<std::string>(&arg))
            return c.precision >= 0 && static_cast<std::size_t>(c.precision) < s->size()
                       ? s->substr(0, static_cast<std::size_t>(c.precision)) : *s;
        break;
    default: break;
    }
    badFormat(pattern);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void notAFloat(std::string_view text)
{
    throw EConvertError(quotedValue(text) + " is not a valid floating point value");
}

// The value of a well-formed number text, or nullopt-like false when it lies beyond a double.
// Mantissa holds only digits and at most one point; Exponent is already read.
bool mantissaValue(bool negative, std::string_view intDigits, std::string_view fracDigits,
                   long long exponent, double& value)
{
    std::string text = std::string(intDigits.empty() ? "0" : intDigits);
    if (!fracDigits.empty())
        text += "." + std::string(fracDigits);
    text += "e" + std::to_string(exponent);
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small is zero; too large has no double.
        long long magnitude = 0;
        const std::size_t lead = intDigits.find_first_not_of('0');
        if (lead != std::string_view::npos) {
            magnitude = static_cast<long long>(intDigits.size() - lead) - 1 + exponent;
        } else {
            const std::size_t fracLead = fracDigits.find_first_not_of('0');
            magnitude = fracLead == std::string_view::npos
                            ? -1 : -static_cast<long long>(fracLead) - 1 + exponent;
        }
        if (magnitude >= 0)
            return false;
        v = 0.0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

} // namespace

std::string quotedValue(std::string_view text)
{
    constexpr std::size_t kMaxChars = 40;
    std::string out = "'";
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool startsChar = (byte & 0xC0) != 0x80;   // not a UTF-8 continuation byte
        if (startsChar && ++chars > kMaxChars) {
            out += "\xE2\x80\xA6";   // an ellipsis in UTF-8
            break;
        }
        // A NUL would end the message where a C string is taken; a line break would split it.
        out += (byte < 0x20 && byte != '\t') || byte == 0x7f ? '?' : text[i];
    }
    return out + "'";
}

std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    std::string out;
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const char ch = pattern[pos++];
        if (ch != '%') {
            out += ch;
            continue;
        }
        if (pos < pattern.size() && pattern[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        const TConversion c = parseConversion(pattern, pos);
        if (c.index >= 0)
            next = static_cast<std::size_t>(c.index);
        if (next >= args.size())
            badFormat(pattern);
        std::string text = convert(pattern, c, *(args.begin() + next));
        ++next;
        if (static_cast<int>(text.size()) < c.width) {
            const std::string pad(static_cast<std::size_t>(c.width) - text.size(), ' ');
            text = c.leftAlign ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

std::string formatFloat(std::string_view pattern, double value)
{
    return formatText(pattern, {value});
}

std::string floatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Fixed up to 15 digits before the point and down to 0.00001, as the general conversion does.
    const std::string text = generalText(value, 15, 15, -5, 0);
    // Fifteen digits round the largest doubles (from 1.797693134862315E308) past the largest
    // double, and no reader would take the text back: those keep every digit they need.
    double back = 0.0;
    return tryStrToFloat(text, back) ? text : generalText(value, 17, 15, -5, 0);
}

bool tryStrToFloat(std::string_view text, double& value)
{
    std::size_t pos = 0;
    std::size_t end = text.size();
    while (pos < end && text[pos] == ' ')
        ++pos;
    while (end > pos && text[end - 1] == ' ')
        --end;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t intStart = pos;
    while (pos < end && isDigit(text[pos]))
        ++pos;
    const std::string_view intDigits = text.substr(intStart, pos - intStart);
    bool point = false;
    std::string_view fracDigits;
    if (pos < end && text[pos] == '.') {
        point = true;
        const std::size_t fracStart = ++pos;
        while (pos < end && isDigit(text[pos]))
            ++pos;
        fracDigits = text.substr(fracStart, pos - fracStart);
    }
    if (intDigits.empty() && !point)
        return false;
    long long exponent = 0;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        // An exponent without digits counts as 0, so "1E" typed half-way reads as 1.
        while (pos < end && isDigit(text[pos])) {
            exponent = std::min(exponent * 10 + (text[pos] - '0'), 1'000'000'000LL);
            ++pos;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != end)
        return false;
    return mantissaValue(negative, intDigits, fracDigits, exponent, value);
}

double strToFloat(std::string_view text)
{
    double value = 0.0;
    if (!tryStrToFloat(text, value))
        notAFloat(text);
    return value;
}

std::int32_t strToInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t start = pos;
    long long value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = std::min(value * 10 + (text[pos] - '0'), 1LL << 40);
        ++pos;
    }
    if (pos == start || pos != text.size())
        throw EConvertError(quotedValue(text) + " is not a valid integer value");
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw EConvertError(quotedValue(text) + " is not a valid integer value");
    return static_cast<std::int32_t>(value);
}
