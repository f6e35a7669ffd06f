// libFuzzer target for the air state document reader: any bytes are either refused or give a
// record that is written back as the same first 120 bytes, bit for bit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/calculator/statefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TMoistAirRecord record{};
    if (stateRecordFrom(bytes, record) && encodeStateRecord(record) != bytes.substr(0, kStateFileSize))
        std::abort();
    return 0;
}
