#pragma once
// Settings files of about a given size in the shapes that made reading slow: many keys, many
// values under one key, one long hex list, one long text. Used by the settings tests and by
// bench/settings_bench.
#include <cstddef>
#include <string>
#include <vector>

struct TSettingsShape {
    const char* name;
    std::string text;
};

inline std::vector<TSettingsShape> settingsShapes(std::size_t bytes)
{
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix";
    std::string manyKeys = header, manyValues = header + key + "\\Settings]\n";
    for (int i = 0; manyKeys.size() < bytes; ++i)
        manyKeys += key + "\\Key" + std::to_string(i) + "]\n\"Row\"=dword:00000001\n\n";
    for (int i = 0; manyValues.size() < bytes; ++i)
        manyValues += "\"Row" + std::to_string(i) + "\"=dword:00000002\n";
    std::string hexList = header + key + "\\Settings]\n\"Long\"=hex:00";
    while (hexList.size() < bytes)
        hexList += ",\\\n  01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,19";
    const std::string prefix = header + key + "\\Settings]\n\"Temperature\"=\"";
    std::string longText = prefix + std::string(bytes - prefix.size() - 2, 'x') + "\"\n";
    return {{"ManyKeys", manyKeys}, {"ManyValuesInOneKey", manyValues}, {"LongHexList", hexList},
            {"LongText", longText}};
}
