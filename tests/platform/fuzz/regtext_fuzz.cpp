// libFuzzer target for the settings text: whatever a file holds, reading keeps what it can, and
// the text written from that reads back whole (no line passed over) and writes the same again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/regtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TRegTree first;
    parseRegText(std::string_view(reinterpret_cast<const char*>(data), size), first);
    const std::string written = formatRegText(first);
    TRegTree second;
    if (parseRegText(written, second) != 0)
        std::abort();
    if (formatRegText(second) != written)
        std::abort();
    return 0;
}
