#pragma once
// Reads a CSV stream in blocks of whole records, so that each block can be parsed on its own (and
// on another thread) while memory stays bounded by the block size.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A run of whole records: its bytes and the line number of its first line (1 is the first line).
struct TCsvBlock {
    std::string bytes;
    std::uint64_t firstLine = 1;
};

class TCsvReader {
public:
    // Fills up to Size bytes at Data and returns how many it filled, 0 at the end of the input;
    // throws EError when the input cannot be read.
    using TReadFn = std::function<std::size_t(char* data, std::size_t size)>;

    explicit TCsvReader(TReadFn read, std::size_t blockBytes = std::size_t{1} << 20);

    // The next block of whole records, a UTF-8 byte order mark at the start left out; false when
    // the input is exhausted. Only the last block may end without a line break, or inside a
    // quoted field when a quote is never closed.
    bool next(TCsvBlock& block);

private:
    void scanPending();
    void readMore();

    TReadFn m_read;
    std::size_t m_blockBytes;
    std::string m_pending;               // bytes read and not yet handed out
    std::size_t m_scanned = 0;           // how much of m_pending was scanned for record ends
    std::size_t m_lastEnd = 0;           // end of the last whole record in m_pending
    std::uint64_t m_linesToLastEnd = 0;  // line breaks before m_lastEnd
    std::uint64_t m_linesScanned = 0;    // line breaks before m_scanned
    bool m_inQuote = false;              // the scan at m_scanned is inside a quoted field
    bool m_eof = false;
    bool m_bomChecked = false;
    std::uint64_t m_nextLine = 1;
};

// Where the record starting at From ends: the position of its line break outside quotes, or the
// size of Text when there is none. InQuote carries the quote state in and out; every quote
// toggles it, so a doubled quote inside a quoted field leaves it unchanged.
std::size_t findRecordEnd(std::string_view text, std::size_t from, bool& inQuote);
