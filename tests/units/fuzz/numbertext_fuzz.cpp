// libFuzzer target: any bytes through the clean-up and the pair reader must give a text or the
// reading error. scripts/fuzz builds and runs it with the others.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/errors.h"
#include "units/numbertext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double a = 0, b = 0;
    try {
        splitPair(text, a, b);
    } catch (const EConvertError&) {
    }
    try {
        splitPair(normalizeNumberText(text), a, b);
    } catch (const EConvertError&) {
    }
    return 0;
}
