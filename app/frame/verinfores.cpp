// Version information of a program file: the steps of reading it and the texts made from it.
#include "app/frame/verinfores.h"

#include <cstdio>

// A file with no version block at all raises ENoVerInfoError, kept apart from a block that exists
// but cannot be read.
TVerInfoRes::TVerInfoRes(std::string fileName) : m_fileName(std::move(fileName))
{
    if (versionBlockSize(m_fileName) == 0) throw ENoVerInfoError("No Version Info Available.");
    if (!readVersionBlock(m_fileName, m_block)) throw EVerInfoError("Cannot obtain version info.");
    const auto translation = queryVersionValue(m_block, "\\VarFileInfo\\Translation");
    if (!translation || translation->size() < 4) throw EVerInfoError("No language info.");
    // The translation entry starts with two little-endian 16-bit words, the language and then the
    // code page; bytes 0x09 0x04 give 0x0409.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>((*translation)[i]); };
    m_language = static_cast<std::uint16_t>(byte(0) | byte(1) << 8);
    m_codePage = static_cast<std::uint16_t>(byte(2) | byte(3) << 8);
    const auto fixed = queryVersionValue(m_block, "\\");
    if (!fixed || !decodeFixedFileInfo(*fixed, m_fixed)) throw eNoFixeVerInfo("No fixed file info");
}

std::string TVerInfoRes::stringValue(std::string_view key) const
{
    char table[16];
    // The string table is named by the language and code page as eight hex digits, each padded to
    // four: 0x0409 and 0x04B0 give "040904B0".
    std::snprintf(table, sizeof table, "%.4X%.4X", m_language, m_codePage);
    const auto value =
        queryVersionValue(m_block, "\\StringFileInfo\\" + std::string(table) + "\\" + std::string(key));
    if (!value) return {};
    // The text ends at its terminating NUL.
    return std::string(value->substr(0, value->find('\0')));
}

std::string TVerInfoRes::fileVersionText() const
{
    return std::to_string(m_fixed.fileVersionMs >> 16) + "." +
           std::to_string(m_fixed.fileVersionMs & 0xffff) + "." +
           std::to_string(m_fixed.fileVersionLs >> 16) + "." +
           std::to_string(m_fixed.fileVersionLs & 0xffff);
}

std::string versionCaption(const std::string& fileName)
{
    // Any of the constructor's errors passes on to the caller, which gets no caption.
    const TVerInfoRes info(fileName);
    return info.stringValue("ProductName") + " " + info.fileVersionText();
}
