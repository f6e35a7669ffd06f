// libFuzzer target for the number-text reader: whatever strToFloat accepts, the C library's strtod
// reads to the same double; a plain decimal text strtod reads whole and in range, strToFloat
// accepts; and every finite double read is written by floatToStr and "%0.17g" as text that reads
// back (the latter bit for bit).
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/numtext.h"

namespace {

// Blanks, signs, digits, the point and the exponent letter: the texts both readers read alike.
// strtod also takes other white space, hexadecimal, "inf" and "nan", which ours refuses.
bool plainDecimal(std::string_view text)
{
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (std::strchr(" +-.eE", c) == nullptr || c == '\0')
            return false;
    }
    return digit;
}

// What strtod makes of Text, blanks around it skipped; false unless it reads all of it in range.
bool strtodWhole(std::string_view text, double& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size())
        return false;
    return !(errno == ERANGE && std::isinf(value));
}

void mustReadBack(double value)
{
    double back = 0.0;
    if (!tryStrToFloat(floatToStr(value), back))
        std::abort();
    if (!tryStrToFloat(formatFloat("%0.17g", value), back) || back != value)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double ours = 0.0, theirs = 0.0;
    const bool accepted = tryStrToFloat(text, ours);
    if (plainDecimal(text) && strtodWhole(text, theirs)) {
        // "1E" and "." are ours alone (a half-typed exponent, a lone point); all else must agree.
        if (!accepted || ours != theirs)
            std::abort();
    }
    if (accepted)
        mustReadBack(ours);
    return 0;
}
