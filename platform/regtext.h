#pragma once
// The registry export text the settings store keeps its file in: keys and values read from it
// and written back, found by name in constant time so that a file of any shape reads in linear
// time. The format is described in platform/settingsstore.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr std::string_view kRegHeader = "Windows Registry Editor Version 5.00";
// The registry's type codes the store writes; values of other types are kept as they are.
constexpr std::uint32_t kRegText = 1, kRegBinary = 3, kRegDword = 4;

// One value of a key as the file holds it: Data is the text in UTF-8 for type 1, else the raw
// bytes (a dword as 4 bytes, least significant first).
struct TRegValue {
    std::string name;
    std::uint32_t type = 0;
    std::string data;
};

// One key of the file: its whole path with the root ("HKEY_CURRENT_USER\Software\...") and its
// values in file order. Names match without regard to ASCII case, as registry names do.
class TRegKey {
public:
    explicit TRegKey(std::string path) : m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }
    const std::vector<TRegValue>& values() const { return m_values; }
    const TRegValue* find(std::string_view name) const;
    // Replaces the value of that name, which keeps the spelling it had, or appends one.
    void set(std::string_view name, std::uint32_t type, std::string data);

private:
    std::string m_path;
    std::vector<TRegValue> m_values;
    std::unordered_map<std::string, std::size_t> m_index;   // lower-case name -> position
};

// The keys of a file in file order.
class TRegTree {
public:
    // The key of that path, appended when missing. The reference lasts until the next key is added.
    TRegKey& key(std::string_view path);
    const TRegKey* findKey(std::string_view path) const;
    const std::vector<TRegKey>& keys() const { return m_keys; }

private:
    std::vector<TRegKey> m_keys;
    std::unordered_map<std::string, std::size_t> m_index;   // lower-case path -> position
};

// Reads Text (LF or CR LF lines) into Tree. A line that is not of the format is passed over and
// every value that can be read is kept, so one damaged line does not cost the user all the
// settings. Returns the number of the first line passed over (1 for a missing header), 0 when
// every line was read.
std::size_t parseRegText(std::string_view text, TRegTree& tree);

// The whole file text of Tree: the header, then each key and its values, as the format's own
// exports write them.
std::string formatRegText(const TRegTree& tree);

// A decimal 32-bit integer with optional blanks around it and a sign, as an integer setting
// stored as text holds it; false (Value untouched) for anything else.
bool parseRegDecimal(std::string_view text, std::int32_t& value);

// Registry names match without regard to ASCII case.
bool sameRegName(std::string_view a, std::string_view b);

// True when Text holds a character below 32 or DEL (other than Allowed, when given): no name
// may, as it would break its line.
bool hasControlChar(std::string_view text, char allowed = '\0');
