// Finding the version section in an ELF64 file and walking the block it holds. Every offset and
// size read from the file is checked against the file's size before it is used: the file may
// be anything the caller names.
#include "platform/verinfo.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Offsets of the ELF-64 object file format (file header and section header).
constexpr std::size_t kElfHeaderSize = 64;
constexpr std::size_t kIdentClass = 4, kIdentData = 5;
constexpr unsigned char kClass64 = 2, kDataLittleEndian = 1;
constexpr std::size_t kShOffOffset = 0x28, kShEntSizeOffset = 0x3a, kShNumOffset = 0x3c,
                      kShStrIndexOffset = 0x3e;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::size_t kShNameOffset = 0x00, kShTypeOffset = 0x04, kShOffsetOffset = 0x18,
                      kShSizeOffset = 0x20, kShLinkOffset = 0x28;
constexpr std::uint32_t kSectionNoBits = 8;      // occupies no bytes in the file
constexpr std::uint16_t kSectionIndexEscape = 0xffff;   // real index is in section 0's link
// No version block comes near this; a section claiming more is not one, and reading it whole
// would let a crafted file take the program's memory.
constexpr std::uint64_t kMaxBlockSize = 1024 * 1024;
constexpr std::size_t kBlockHeaderSize = 16, kEntryHeaderSize = 8;

// A file opened for bounded reads: a read outside the file fails instead of reading short.
class TFile {
public:
    explicit TFile(const std::string& name)
    {
        // Not waiting on open: the name may be a FIFO, which must not hang the caller.
        m_fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) close();
        if (m_fd >= 0) m_size = static_cast<std::uint64_t>(st.st_size);
    }
    ~TFile() { close(); }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    std::uint64_t size() const { return m_size; }

    bool read(std::uint64_t offset, std::size_t count, void* out) const
    {
        if (m_fd < 0 || offset > m_size || count > m_size - offset) return false;
        auto* p = static_cast<char*>(out);
        while (count > 0) {
            const ssize_t n = ::pread(m_fd, p, count, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            offset += static_cast<std::uint64_t>(n);
            count -= static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

struct TSection {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

struct TSectionTable {
    std::uint64_t offset = 0;
    std::uint64_t count = 0;
    std::uint64_t entrySize = 0;
};

bool readSection(const TFile& file, const TSectionTable& table, std::uint64_t index, TSection& s)
{
    unsigned char h[kSectionHeaderSize];
    if (index >= table.count || !file.read(table.offset + index * table.entrySize, sizeof h, h))
        return false;
    s.name = static_cast<std::uint32_t>(getLe(h + kShNameOffset, 4));
    s.type = static_cast<std::uint32_t>(getLe(h + kShTypeOffset, 4));
    s.offset = getLe(h + kShOffsetOffset, 8);
    s.size = getLe(h + kShSizeOffset, 8);
    s.link = static_cast<std::uint32_t>(getLe(h + kShLinkOffset, 4));
    return true;
}

// The section named kVersionSectionName, if the file is a well-formed little-endian ELF64 file
// as far as the search reads it.
bool findVersionSection(const TFile& file, TSection& found)
{
    unsigned char h[kElfHeaderSize];
    if (!file.read(0, sizeof h, h) || h[0] != 0x7f || h[1] != 'E' || h[2] != 'L' || h[3] != 'F' ||
        h[kIdentClass] != kClass64 || h[kIdentData] != kDataLittleEndian)
        return false;
    TSectionTable table{getLe(h + kShOffOffset, 8), getLe(h + kShNumOffset, 2), getLe(h + kShEntSizeOffset, 2)};
    if (table.offset == 0 || table.entrySize < kSectionHeaderSize) return false;
    TSection first;
    std::uint64_t strIndex = getLe(h + kShStrIndexOffset, 2);
    // With 0xff00 sections or more, the count and the name table's index move to section 0.
    if (table.count == 0 || strIndex == kSectionIndexEscape) {
        table.count = std::max<std::uint64_t>(table.count, 1);
        if (!readSection(file, table, 0, first)) return false;
        if (getLe(h + kShNumOffset, 2) == 0) table.count = first.size;
        if (strIndex == kSectionIndexEscape) strIndex = first.link;
    }
    // A section table running past the end of the file means a file cut short; this also
    // bounds the loop below.
    if (table.offset > file.size() || table.count > (file.size() - table.offset) / table.entrySize)
        return false;
    TSection names;
    if (!readSection(file, table, strIndex, names) || names.type == kSectionNoBits) return false;
    constexpr std::size_t wanted = sizeof kVersionSectionName;   // with its NUL
    for (std::uint64_t i = 0; i < table.count; ++i) {
        TSection s;
        if (!readSection(file, table, i, s)) return false;
        char name[wanted];
        if (s.name > names.size || wanted > names.size - s.name ||
            !file.read(names.offset + s.name, wanted, name))
            continue;
        if (std::equal(name, name + wanted, kVersionSectionName)) {
            found = s;
            return s.type != kSectionNoBits;
        }
    }
    return false;
}

bool sameAsciiCaseless(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// Walks Block's entries, calling Visit(path, value) until it answers true; false when Block is
// not well formed (then Visit may have seen some entries).
template <class Visit>
bool walkBlock(std::string_view block, Visit visit)
{
    if (block.size() < kBlockHeaderSize || block.substr(0, 4) != "VXVB") return false;
    const std::uint64_t size = getLe(block, 4, 4);
    const std::uint64_t count = getLe(block, 8, 4);
    if (size < kBlockHeaderSize || size > block.size()) return false;
    block = block.substr(0, size);
    std::size_t pos = kBlockHeaderSize;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (block.size() - pos < kEntryHeaderSize) return false;
        const std::size_t pathLength = getLe(block, pos, 2);
        const std::size_t valueLength = getLe(block, pos + 4, 4);
        pos += kEntryHeaderSize;
        if (pathLength > block.size() - pos || valueLength > block.size() - pos - pathLength)
            return false;
        const std::string_view path = block.substr(pos, pathLength);
        const std::string_view value = block.substr(pos + pathLength, valueLength);
        pos += pathLength + valueLength;
        pos = std::min(block.size(), (pos + 3) / 4 * 4);
        if (visit(path, value)) return true;
    }
    return pos == block.size();
}

} // namespace

bool decodeFixedFileInfo(std::string_view bytes, TFixedFileInfo& info)
{
    if (bytes.size() < kFixedFileInfoSize || bytes.substr(0, 4) != "VXFI") return false;
    info.fileVersionMs = static_cast<std::uint32_t>(getLe(bytes, 8, 4));
    info.fileVersionLs = static_cast<std::uint32_t>(getLe(bytes, 12, 4));
    info.productVersionMs = static_cast<std::uint32_t>(getLe(bytes, 16, 4));
    info.productVersionLs = static_cast<std::uint32_t>(getLe(bytes, 20, 4));
    info.flags = static_cast<std::uint32_t>(getLe(bytes, 24, 4));
    info.fileKind = static_cast<std::uint32_t>(getLe(bytes, 28, 4));
    info.buildTime = static_cast<std::int64_t>(getLe(bytes, 32, 8));
    return true;
}

std::size_t versionBlockSize(const std::string& fileName)
{
    const TFile file(fileName);
    TSection s;
    // A size pointing outside the file is still a size: reading the block then fails.
    if (!file.isOpen() || !findVersionSection(file, s)) return 0;
    return static_cast<std::size_t>(s.size);
}

bool readVersionBlock(const std::string& fileName, std::string& block)
{
    const TFile file(fileName);
    TSection s;
    if (!file.isOpen() || !findVersionSection(file, s) || s.size == 0 || s.size > kMaxBlockSize)
        return false;
    std::string bytes(static_cast<std::size_t>(s.size), '\0');
    if (!file.read(s.offset, bytes.size(), bytes.data())) return false;
    if (!walkBlock(bytes, [](std::string_view, std::string_view) { return false; })) return false;
    block = std::move(bytes);
    return true;
}

std::optional<std::string_view> queryVersionValue(std::string_view block, std::string_view path)
{
    std::optional<std::string_view> found;
    const bool wellFormed = walkBlock(block, [&](std::string_view p, std::string_view value) {
        if (!sameAsciiCaseless(p, path)) return false;
        found = value;
        return true;
    });
    return wellFormed ? found : std::nullopt;
}
