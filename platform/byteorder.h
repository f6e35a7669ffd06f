#pragma once
// Little-endian packing, the byte order of every binary field we read or write: the settings'
// dwords and doubles, the air state document and the version block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends the Bytes least significant bytes of V to Out, least significant first. Usable at
// compile time, for the version block a program carries as a constant.
constexpr void putLe(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

// The number held in Bytes bytes at P, least significant first.
constexpr std::uint64_t getLe(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

inline std::uint64_t getLe(std::string_view s, std::size_t at, int bytes)
{
    return getLe(reinterpret_cast<const unsigned char*>(s.data()) + at, bytes);
}
