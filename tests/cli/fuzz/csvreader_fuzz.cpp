// libFuzzer target: any bytes through the CSV reader, in blocks cut at every size, and the parser;
// the records must cover the input's lines in order and no field may point outside its text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/csvparser.h"
#include "cli/csvreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the block size and the delimiter, so both vary with the input.
    const std::size_t blockBytes = 16 + data[0] % 64;
    const char delimiter = (data[0] & 0x80) ? ';' : ',';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t at = 0;
    TCsvReader reader([&](char* out, std::size_t n) {
        const std::size_t take = std::min({n, text.size() - at, std::size_t{7}});
        std::copy_n(text.data() + at, take, out);
        at += take;
        return take;
    }, blockBytes);
    TCsvBlock block;
    std::uint64_t lastLine = 0;
    std::size_t total = 0;
    while (reader.next(block)) {
        total += block.bytes.size();
        TCsvParser parser(block.bytes, block.firstLine, delimiter);
        TCsvRecord record;
        while (parser.next(record)) {
            if (record.line <= lastLine)
                __builtin_trap();   // records out of order
            lastLine = record.line;
            for (const std::string_view field : record.fields)
                for (const char c : field)   // reads every byte: ASan catches a view outside its text
                    (void)c;
        }
    }
    if (total + (text.starts_with("\xEF\xBB\xBF") ? 3 : 0) != text.size())
        __builtin_trap();   // bytes lost or invented
    return 0;
}
