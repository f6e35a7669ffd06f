#pragma once
// The version information a program file carries (its product name, description, version),
// read whole when created; the main window's caption comes from it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/verinfo.h"

// The file carries no version block at all.
struct ENoVerInfoError : EError {
    using EError::EError;
};
// The block cannot be read, or has no translation table.
struct EVerInfoError : EError {
    using EError::EError;
};
// The block has no fixed file information, or one too short.
struct eNoFixeVerInfo : EError {
    using EError::EError;
};

class TVerInfoRes {
public:
    // Reads FileName's version block, its first translation and its fixed file information.
    // Throws ENoVerInfoError "No Version Info Available." when there is no block,
    // EVerInfoError "Cannot obtain version info." when it cannot be read or is not well formed,
    // EVerInfoError "No language info." without a translation, and eNoFixeVerInfo
    // "No fixed file info" without a fixed record of 52 bytes.
    explicit TVerInfoRes(std::string fileName);

    // The text Key ("ProductName", "FileDescription", ...) of the string table of the first
    // translation; empty when the table has no such text.
    std::string stringValue(std::string_view key) const;
    // The fixed file version as "major.minor.release.build", e.g. "1.0.5.0".
    std::string fileVersionText() const;

    const std::string& fileName() const { return m_fileName; }
    std::uint16_t language() const { return m_language; }
    std::uint16_t codePage() const { return m_codePage; }
    const TFixedFileInfo& fixedFileInfo() const { return m_fixed; }

private:
    std::string m_fileName;
    std::string m_block;
    std::uint16_t m_language = 0;
    std::uint16_t m_codePage = 0;
    TFixedFileInfo m_fixed;
};

// ProductName + " " + fileVersionText() of FileName: "Vaporix 1.0.5.0" for this program.
// Throws as TVerInfoRes.
std::string versionCaption(const std::string& fileName);
