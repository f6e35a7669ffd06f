#pragma once
// The version block a program file carries in its ELF section ".verinfo": how it is laid out,
// how it is built at compile time, and how it is found in a file and queried by path.
//
// Block (all numbers little-endian, every entry starting at a multiple of 4):
//    0   4  magic "VXVB"
//    4   4  block size in bytes, this header included
//    8   4  number of entries
//   12   4  zero
//   16      the entries, one after another:
//              0  2  path length P in bytes
//              2  2  zero
//              4  4  value length V in bytes
//              8  P  path, ASCII, no terminator
//            8+P  V  value
//                    zero bytes up to the next multiple of 4
// Paths in use:
//   "\"                                the fixed file information, TFixedFileInfo's 52 bytes
//   "\VarFileInfo\Translation"         pairs of 16-bit language and code page (0409 04E4)
//   "\StringFileInfo\040904E4\<key>"   texts, UTF-8 with a terminating NUL
//
// Fixed file information, 52 bytes (little-endian):
//    0   4  magic "VXFI"
//    4   4  record version, 1
//    8   4  file version, most significant half: major << 16 | minor
//   12   4  file version, least significant half: release << 16 | build
//   16   4  product version, most significant half
//   20   4  product version, least significant half
//   24   4  flags: bit 0 debug build, bit 1 prerelease
//   28   4  file kind: 1 program, 2 shared library
//   32   8  build time in seconds since 1970-01-01 UTC, 0 when not recorded
//   40  12  zero
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/byteorder.h"

inline constexpr char kVersionSectionName[] = ".verinfo";
inline constexpr std::size_t kFixedFileInfoSize = 52;

struct TFixedFileInfo {
    std::uint32_t fileVersionMs = 0;
    std::uint32_t fileVersionLs = 0;
    std::uint32_t productVersionMs = 0;
    std::uint32_t productVersionLs = 0;
    std::uint32_t flags = 0;
    std::uint32_t fileKind = 0;
    std::int64_t buildTime = 0;
};

// One path and its value bytes, for building a block.
struct TVersionEntry {
    std::string_view path;
    std::string_view value;
};


// A text value as the block keeps it: the characters and their terminating NUL.
template <std::size_t N>
constexpr std::string_view versionText(const char (&text)[N])
{
    return std::string_view(text, N);
}

// The 4 bytes of one translation entry.
constexpr std::array<char, 4> encodeTranslation(std::uint16_t language, std::uint16_t codePage)
{
    return {static_cast<char>(language & 0xff), static_cast<char>(language >> 8),
            static_cast<char>(codePage & 0xff), static_cast<char>(codePage >> 8)};
}

constexpr std::array<char, kFixedFileInfoSize> encodeFixedFileInfo(const TFixedFileInfo& f)
{
    std::string s = "VXFI";
    putLe(s, 1, 4);
    for (const std::uint32_t v : {f.fileVersionMs, f.fileVersionLs, f.productVersionMs,
                                  f.productVersionLs, f.flags, f.fileKind})
        putLe(s, v, 4);
    putLe(s, static_cast<std::uint64_t>(f.buildTime), 8);
    std::array<char, kFixedFileInfoSize> out{};
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = s[i];
    return out;
}

// The block holding Entries in their order. Usable at compile time, so that a program can
// carry its block as a constant (see app/versionblock.cpp).
constexpr std::string encodeVersionBlock(std::span<const TVersionEntry> entries)
{
    std::string body;
    for (const TVersionEntry& e : entries) {
        putLe(body, e.path.size(), 2);
        putLe(body, 0, 2);
        putLe(body, e.value.size(), 4);
        body += e.path;
        body += e.value;
        while (body.size() % 4 != 0) body.push_back('\0');
    }
    std::string block = "VXVB";
    putLe(block, 16 + body.size(), 4);
    putLe(block, entries.size(), 4);
    putLe(block, 0, 4);
    return block + body;
}

// Reads Bytes as a fixed file information record; false when shorter than 52 bytes or not
// such a record.
bool decodeFixedFileInfo(std::string_view bytes, TFixedFileInfo& info);

// Size in bytes of FileName's version section; 0 when the file cannot be read, is not a
// little-endian ELF64 file, is cut short, or has no such section.
std::size_t versionBlockSize(const std::string& fileName);

// Reads FileName's version section into Block; false when it cannot be read or does not hold
// a well-formed block (every entry inside the block, the sizes adding up).
bool readVersionBlock(const std::string& fileName, std::string& block);

// The value at Path in Block ("\", "\VarFileInfo\Translation",
// "\StringFileInfo\040904E4\ProductName"); ASCII case does not matter. Nothing when the path is absent or Block is not a
// well-formed block. The view points into Block.
std::optional<std::string_view> queryVersionValue(std::string_view block, std::string_view path);
