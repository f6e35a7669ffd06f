#pragma once
// Format-letter tests and the display modes: how a number is turned into the text a row shows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Each test looks for letters anywhere in a format text, with no further parsing.
bool isTextFormat(std::string_view format);      // "s" or "S"
bool isIntFormat(std::string_view format);       // "d" or "D"
bool isGeneralFormat(std::string_view format);   // "g" or "G"
bool isRealFormat(std::string_view format);      // "f" or "F", or a general format
bool isPairFormat(std::string_view format);      // "/"

enum TDisplayMode : std::uint8_t {
    dmSignificant = 0,   // always the significant-digit format
    dmFormat = 1,        // always the row's format
    dmAuto = 2,          // significant digits below 10^(2 - decimals), the row's format above
    dmKeepFormat = 3,    // as dmFormat; the row also keeps its format when its unit changes
};

// Writes a real number Y by display mode. Shared by the field descriptors and the formatted edit
// so that a cell and its editor show a number alike. An unknown mode gives std::nullopt; a
// pattern that cannot take a number throws EConvertError.
std::optional<std::string> formatByDisplayMode(double y, std::string_view valueFormat,
                                               std::uint8_t mode, int decimals, int sigDigits);
