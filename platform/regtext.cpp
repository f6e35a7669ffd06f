// Reading and writing the registry export text of the settings file.
#include "platform/regtext.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "platform/byteorder.h"

namespace {

// Hex lists are wrapped after this column, as the format's own exports are.
constexpr std::size_t kHexWrapColumn = 76;

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool sameRegName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

namespace {

// The key under which a name is indexed: registry names match without regard to ASCII case.
std::string lowerName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    return lower;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

std::string utf16leFromUtf8(std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::string bytes;
    for (const QChar ch : s) {
        bytes.push_back(static_cast<char>(ch.unicode() & 0xff));
        bytes.push_back(static_cast<char>(ch.unicode() >> 8));
    }
    bytes.append(2, '\0');   // the terminator the format keeps with a text
    return bytes;
}

std::string utf8FromUtf16le(std::string_view bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (!units.empty() && units.back() == u'\0') units.pop_back();
    const QByteArray utf8 = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// ---- Reading ---------------------------------------------------------------------------------

// Reads a quoted text starting at Pos (on the opening quote); Pos ends after the closing one.
// The format escapes only \\ and \"; any other backslash is kept as it stands, so a path typed
// by hand such as "C:\temp" survives.
bool parseQuoted(std::string_view line, std::size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"') return false;
    out.clear();
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            out.push_back(line[++i]);
            continue;
        }
        out.push_back(c);
    }
    return false;   // no closing quote: a cut-off line
}

// "hh,hh,...": exactly two hex digits per byte, no trailing comma; empty for no bytes.
bool parseHexList(std::string_view list, std::string& out)
{
    out.clear();
    if (list.empty()) return true;
    for (std::size_t i = 0;; i += 3) {
        if (i + 2 > list.size()) return false;
        const int hi = hexDigit(list[i]), lo = hexDigit(list[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi << 4 | lo));
        if (i + 2 == list.size()) return true;
        if (list[i + 2] != ',') return false;
    }
}

// The data after "=": a quoted text, dword:xxxxxxxx, hex:... or hex(t):...
bool parseData(std::string_view data, TRegValue& value)
{
    if (!data.empty() && data.front() == '"') {
        std::size_t pos = 0;
        if (!parseQuoted(data, pos, value.data) || pos != data.size()) return false;
        value.type = kRegText;
        return true;
    }
    if (data.starts_with("dword:")) {
        const std::string_view digits = data.substr(6);
        // Exactly eight digits, as the format writes them: fewer means a cut-off file.
        if (digits.size() != 8) return false;
        std::uint32_t v = 0;
        for (const char c : digits) {
            const int d = hexDigit(c);
            if (d < 0) return false;
            v = v << 4 | static_cast<std::uint32_t>(d);
        }
        value.type = kRegDword;
        value.data.clear();
        for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<char>(v >> (8 * i) & 0xff));
        return true;
    }
    if (!data.starts_with("hex")) return false;
    data.remove_prefix(3);
    std::uint32_t type = kRegBinary;
    if (data.starts_with("(")) {
        const std::size_t close = data.find(')');
        if (close == std::string_view::npos || close == 1 || close > 9) return false;
        type = 0;
        for (const char c : data.substr(1, close - 1)) {
            const int d = hexDigit(c);
            if (d < 0) return false;
            type = type << 4 | static_cast<std::uint32_t>(d);
        }
        data.remove_prefix(close + 1);
    }
    if (!data.starts_with(":")) return false;
    std::string bytes;
    if (!parseHexList(data.substr(1), bytes)) return false;
    value.type = type;
    value.data = type == kRegText ? utf8FromUtf16le(bytes) : std::move(bytes);
    return true;
}

// ---- Writing ---------------------------------------------------------------------------------

std::string quotedText(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Hex list with the prefix already on the line; wrapped like the format's own exports.
void appendHexList(std::string& out, std::size_t column, std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xf]);
        column += 2;
        if (i + 1 == bytes.size()) break;
        out.push_back(',');
        ++column;
        if (column >= kHexWrapColumn) {
            out += "\\\n  ";
            column = 2;
        }
    }
}

std::string formatValue(const TRegValue& v)
{
    std::string line = v.name.empty() ? "@=" : quotedText(v.name) + "=";
    // A tab stands as it is inside the quotes, which the reader keeps; written as UTF-16 hex, a
    // text grows sixfold, and a note of tabbed lines outgrew what the reader takes back.
    if (v.type == kRegText && !hasControlChar(v.data, '\t')) return line + quotedText(v.data);
    if (v.type == kRegDword && v.data.size() == 4) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(getLe(v.data, 0, 4)));
        return line + "dword:" + digits;
    }
    if (v.type == kRegBinary) {
        line += "hex:";
    } else {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", v.type);
        line += prefix;
    }
    appendHexList(line, line.size(), v.type == kRegText ? utf16leFromUtf8(v.data) : v.data);
    return line;
}

} // namespace

const TRegValue* TRegKey::find(std::string_view name) const
{
    const auto it = m_index.find(lowerName(name));
    return it == m_index.end() ? nullptr : &m_values[it->second];
}

void TRegKey::set(std::string_view name, std::uint32_t type, std::string data)
{
    const auto [it, added] = m_index.try_emplace(lowerName(name), m_values.size());
    if (added) {
        m_values.push_back(TRegValue{std::string(name), type, std::move(data)});
        return;
    }
    TRegValue& value = m_values[it->second];
    value.type = type;
    value.data = std::move(data);
}

TRegKey& TRegTree::key(std::string_view path)
{
    const auto [it, added] = m_index.try_emplace(lowerName(path), m_keys.size());
    if (added)
        m_keys.emplace_back(std::string(path));
    return m_keys[it->second];
}

const TRegKey* TRegTree::findKey(std::string_view path) const
{
    const auto it = m_index.find(lowerName(path));
    return it == m_index.end() ? nullptr : &m_keys[it->second];
}

std::size_t parseRegText(std::string_view text, TRegTree& tree)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);   // a UTF-8 mark an editor added
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(trimRight(text.substr(start, end - start)));
        start = end + 1;
    }
    std::size_t firstBad = lines.front() == kRegHeader ? 0 : 1;
    const auto passOver = [&firstBad](std::size_t index) {
        if (firstBad == 0) firstBad = index + 1;
    };
    TRegKey* current = nullptr;
    for (std::size_t i = firstBad == 0 ? 1 : 0; i < lines.size(); ++i) {
        // Indenting by hand is forgiven; the format's own continuation lines are read below.
        const std::string_view line = trimLeft(lines[i]);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // "[-key]" deletes a key when imported; a settings file has no use for it. The values
            // under a key that cannot be read belong to no key we know, and are passed over too.
            current = nullptr;
            if (line.back() != ']' || line.size() < 3 || line[1] == '-')
                passOver(i);
            else
                current = &tree.key(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t first = i;
        TRegValue value;
        std::size_t pos = 0;
        bool good = current != nullptr;
        if (good && line.front() == '@')
            pos = 1;
        else if (good)
            good = parseQuoted(line, pos, value.name);
        good = good && pos < line.size() && line[pos] == '=';
        std::string data(good ? line.substr(pos + 1) : std::string_view{});
        // A hex list goes on over lines that end with a backslash; they are skipped with a line
        // that cannot be read.
        while (!data.empty() && data.back() == '\\' && data.starts_with("hex")) {
            if (++i >= lines.size()) {
                good = false;
                break;
            }
            data.pop_back();
            data += trimLeft(lines[i]);
        }
        if (good && parseData(data, value))
            current->set(value.name, value.type, std::move(value.data));
        else
            passOver(first);
    }
    return firstBad;
}

std::string formatRegText(const TRegTree& tree)
{
    std::string out(kRegHeader);
    out += "\n\n";
    for (const TRegKey& key : tree.keys()) {
        out += "[" + key.path() + "]\n";
        for (const TRegValue& v : key.values()) out += formatValue(v) + "\n";
        out += "\n";
    }
    return out;
}


// A decimal 32-bit integer with optional blanks around it and a sign, as an integer setting
// stored as text holds it.
bool parseRegDecimal(std::string_view text, std::int32_t& value)
{
    text = trimLeft(trimRight(text));
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool hasControlChar(std::string_view text, char allowed)
{
    return std::any_of(text.begin(), text.end(), [allowed](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 || u == 0x7f) && (allowed == '\0' || c != allowed);
    });
}

