// The version block the program file carries, built at compile time from the project version
// and placed in its own ELF section, where TVerInfoRes finds it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/verinfo.h"

#if !defined(VAPORIX_VERSION_MAJOR) || !defined(VAPORIX_VERSION_MINOR) || \
    !defined(VAPORIX_VERSION_PATCH) || !defined(VAPORIX_VERSION_TWEAK) || \
    !defined(VAPORIX_VERSION_TEXT)
#error "app/CMakeLists.txt passes the project version to this file"
#endif

namespace {

constexpr TFixedFileInfo kFixed{
    .fileVersionMs = VAPORIX_VERSION_MAJOR << 16 | VAPORIX_VERSION_MINOR,
    .fileVersionLs = VAPORIX_VERSION_PATCH << 16 | VAPORIX_VERSION_TWEAK,
    .productVersionMs = VAPORIX_VERSION_MAJOR << 16 | VAPORIX_VERSION_MINOR,
    .productVersionLs = VAPORIX_VERSION_PATCH << 16 | VAPORIX_VERSION_TWEAK,
    .flags = 0,
    .fileKind = 1,
    .buildTime = 0,   // not recorded, so that a rebuild gives the same file
};
constexpr auto kFixedBytes = encodeFixedFileInfo(kFixed);
constexpr auto kTranslation = encodeTranslation(0x0409, 0x04E4);   // US English, code page 1252

constexpr TVersionEntry kEntries[] = {
    {"\\", {kFixedBytes.data(), kFixedBytes.size()}},
    {"\\VarFileInfo\\Translation", {kTranslation.data(), kTranslation.size()}},
    {"\\StringFileInfo\\040904E4\\CompanyName", versionText("Corvane")},
    {"\\StringFileInfo\\040904E4\\FileDescription", versionText("Moist Air State")},
    {"\\StringFileInfo\\040904E4\\FileVersion", versionText(VAPORIX_VERSION_TEXT)},
    {"\\StringFileInfo\\040904E4\\ProductName", versionText("Vaporix")},
    {"\\StringFileInfo\\040904E4\\ProductVersion", versionText(VAPORIX_VERSION_TEXT)},
};

constexpr std::size_t kBlockSize = encodeVersionBlock(kEntries).size();

constexpr std::array<char, kBlockSize> blockBytes()
{
    const std::string block = encodeVersionBlock(kEntries);
    std::array<char, kBlockSize> out{};
    for (std::size_t i = 0; i < kBlockSize; ++i) out[i] = block[i];
    return out;
}

static_assert(std::string_view(kVersionSectionName) == ".verinfo",
              "the section attribute below names the section the reader looks for");

// Nothing in the program refers to the block: "used" keeps it for the readers of the file.
[[gnu::used, gnu::section(".verinfo")]] constexpr std::array<char, kBlockSize> kVersionBlock =
    blockBytes();

} // namespace
