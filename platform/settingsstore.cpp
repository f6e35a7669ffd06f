// The settings store: parsing and writing the registry export text, and the atomic save.
#include "platform/settingsstore.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/fileio.h"
#include "platform/folders.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::uint32_t kTypeText = 1;
constexpr std::uint32_t kTypeBinary = 3;
constexpr std::uint32_t kTypeDword = 4;
// A settings file is a few hundred bytes; anything this big is not ours, and reading it whole
// would hold up start-up.
constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;
// Hex lists are wrapped after this column, as the format's own exports are.
constexpr std::size_t kHexWrapColumn = 76;

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool hasControlChar(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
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

// A decimal 32-bit integer with optional blanks around it and a sign, as an integer setting
// stored as text holds it.
bool parseDecimal(std::string_view text, std::int32_t& value)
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
        value.type = kTypeText;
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
        value.type = kTypeDword;
        value.data.clear();
        for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<char>(v >> (8 * i) & 0xff));
        return true;
    }
    if (!data.starts_with("hex")) return false;
    data.remove_prefix(3);
    std::uint32_t type = kTypeBinary;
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
    value.data = type == kTypeText ? utf8FromUtf16le(bytes) : std::move(bytes);
    return true;
}

TRegKey& keyOf(std::vector<TRegKey>& keys, std::string_view path)
{
    for (TRegKey& k : keys)
        if (sameName(k.path, path)) return k;
    keys.push_back(TRegKey{std::string(path), {}});
    return keys.back();
}

void setValue(TRegKey& key, TRegValue value)
{
    for (TRegValue& v : key.values)
        if (sameName(v.name, value.name)) {
            v = std::move(value);
            return;
        }
    key.values.push_back(std::move(value));
}

// Splits Text into lines (LF or CR LF) and reads keys and values. A line that is not of the
// format is passed over and every value that can be read is kept, so one damaged line does not
// cost the user all the settings. Returns the number of the first line passed over (1 for a
// missing header), 0 when every line was read.
std::size_t parseRegFile(std::string_view text, std::vector<TRegKey>& keys)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);   // a UTF-8 mark an editor added
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(trimRight(text.substr(start, end - start)));
        start = end + 1;
    }
    std::size_t firstBad = lines.front() == kHeader ? 0 : 1;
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
                current = &keyOf(keys, line.substr(1, line.size() - 2));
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
            setValue(*current, std::move(value));
        else
            passOver(first);
    }
    return firstBad;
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
    if (v.type == kTypeText && !hasControlChar(v.data)) return line + quotedText(v.data);
    if (v.type == kTypeDword && v.data.size() == 4) {
        std::uint32_t d = 0;
        for (int i = 3; i >= 0; --i) d = d << 8 | static_cast<unsigned char>(v.data[static_cast<std::size_t>(i)]);
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", d);
        return line + "dword:" + digits;
    }
    if (v.type == kTypeBinary) {
        line += "hex:";
    } else {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", v.type);
        line += prefix;
    }
    appendHexList(line, line.size(), v.type == kTypeText ? utf16leFromUtf8(v.data) : v.data);
    return line;
}

std::string formatRegFile(const std::vector<TRegKey>& keys)
{
    std::string out(kHeader);
    out += "\n\n";
    for (const TRegKey& key : keys) {
        out += "[" + key.path + "]\n";
        for (const TRegValue& v : key.values) out += formatValue(v) + "\n";
        out += "\n";
    }
    return out;
}

// ---- Files -----------------------------------------------------------------------------------

// "<path>.damaged-<yyyymmdd-hhmmss>", with "-2", "-3"... when that name is taken.
std::string damagedName(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; n < 1000; ++n) {
        std::error_code ec;
        // Any answer but "taken" ends the search; a name the system refuses makes rename fail.
        if (fs::symlink_status(name, ec).type() == fs::file_type::not_found || ec) break;
        name = base + "-" + std::to_string(n);
    }
    return name;
}

std::string configHome()
{
    // XDG base directories: a relative XDG_CONFIG_HOME is invalid and to be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::string(home) + "/.config";
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr &&
                                                   pw->pw_dir[0] == '/')
        return std::string(pw->pw_dir) + "/.config";
    return {};
}

void checkName(std::string_view what, std::string_view name)
{
    if (hasControlChar(name))
        throw std::invalid_argument("settings " + std::string(what) +
                                    " name holds a control character");
}

} // namespace

std::string machineStorePath()
{
    if (const char* path = std::getenv("CORVANE_MACHINE_STORE"); path != nullptr && path[0] != '\0')
        return path;
    return "/etc/Corvane/machine.reg";
}

std::string userStorePath(std::string_view key)
{
    const std::string home = configHome();
    if (home.empty()) return {};
    std::string_view rest = key;
    if (rest.size() >= 9 && sameName(rest.substr(0, 9), "Software\\")) rest.remove_prefix(9);
    fs::path path(home);
    while (!rest.empty()) {
        const std::size_t cut = rest.find('\\');
        std::string part(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        if (part.empty()) continue;
        // A key part must stay one folder name: no climbing out of the config folder.
        std::replace(part.begin(), part.end(), '/', '_');
        if (part == "." || part == "..") part = "_" + part;
        path /= part;
    }
    return path.string() + ".reg";
}

std::string appRegistryKey(std::string_view fileName)
{
    const fs::path file(fileName.empty() ? ownProgramPath() : std::string(fileName));
    return "Software\\Corvane\\" + file.stem().string();
}

TSettingsStore TSettingsStore::openUser(std::string_view key)
{
    return TSettingsStore(userStorePath(key), key, TStoreRoot::CurrentUser, false);
}

TSettingsStore TSettingsStore::openMachine(std::string_view key)
{
    return TSettingsStore(machineStorePath(), key, TStoreRoot::LocalMachine, true);
}

TSettingsStore::TSettingsStore(std::string filePath, std::string_view key, TStoreRoot root,
                               bool readOnly)
    : m_filePath(std::move(filePath)),
      m_keyPath(std::string(root == TStoreRoot::CurrentUser ? "HKEY_CURRENT_USER"
                                                            : "HKEY_LOCAL_MACHINE") +
                (key.empty() ? "" : "\\") + std::string(key)),
      m_readOnly(readOnly)
{
    load();
}

void TSettingsStore::load()
{
    if (m_filePath.empty()) {
        m_errorText = "No home folder for the settings file";
        return;
    }
    // One byte more than a settings file may hold tells a file far too big from one just right.
    const TFileRead file = readRegularFile(m_filePath, kMaxFileSize + 1);
    if (file.outcome == TReadOutcome::Missing) return;
    if (file.outcome == TReadOutcome::NoAccess) {
        // There and perhaps sound, only not ours to read: neither set aside nor written over.
        m_mustNotWrite = true;
        m_errorText = file.why;
        m_openProblem = file.why + ". The default settings are used, and the file is left as it is.";
        return;
    }
    std::string why = file.why;
    if (file.outcome == TReadOutcome::Read) {
        const std::size_t badLine = file.bytes.size() > kMaxFileSize ? 0 : parseRegFile(file.bytes, m_keys);
        if (file.bytes.size() > kMaxFileSize)
            why = "Settings file '" + m_filePath + "' is too big";
        else if (badLine == 0)
            return;
        else
            why = "Settings file '" + m_filePath + "' is damaged at line " + std::to_string(badLine);
    }
    m_errorText = why;
    if (m_readOnly) return;
    const std::string aside = damagedName(m_filePath);
    if (::rename(m_filePath.c_str(), aside.c_str()) == 0) {
        m_damagedCopy = aside;
        m_dirty = true;   // what could be read goes into a sound file at the next save
        m_openProblem = why + ". It was kept as '" + aside + "'; the settings that could be read are used.";
    } else {
        m_mustNotWrite = true;
        m_errorText += "; " + errnoText("cannot rename it to", aside, errno);
        m_openProblem = m_errorText + ". It is left as it is; the settings that could be read are used.";
    }
}

std::string TSettingsStore::keyPath(std::string_view section) const
{
    return section.empty() ? m_keyPath : m_keyPath + "\\" + std::string(section);
}

const TRegValue* TSettingsStore::find(std::string_view section, std::string_view name) const
{
    const std::string path = keyPath(section);
    for (const TRegKey& key : m_keys) {
        if (!sameName(key.path, path)) continue;
        for (const TRegValue& v : key.values)
            if (sameName(v.name, name)) return &v;
    }
    return nullptr;
}

void TSettingsStore::put(std::string_view section, std::string_view name, std::uint32_t type,
                         std::string data)
{
    checkName("section", section);
    checkName("value", name);
    TRegKey& key = keyOf(m_keys, keyPath(section));
    for (TRegValue& v : key.values)
        if (sameName(v.name, name)) {
            v.type = type;   // the value keeps the spelling of its name already in the file
            v.data = std::move(data);
            m_dirty = true;
            return;
        }
    key.values.push_back(TRegValue{std::string(name), type, std::move(data)});
    m_dirty = true;
}

bool TSettingsStore::valueExists(std::string_view section, std::string_view name) const
{
    return find(section, name) != nullptr;
}

std::int32_t TSettingsStore::readInteger(std::string_view section, std::string_view name,
                                         std::int32_t defaultValue) const
{
    const TRegValue* v = find(section, name);
    if (v == nullptr) return defaultValue;
    if (v->type == kTypeDword && v->data.size() == 4) {
        std::uint32_t d = 0;
        for (int i = 3; i >= 0; --i)
            d = d << 8 | static_cast<unsigned char>(v->data[static_cast<std::size_t>(i)]);
        return static_cast<std::int32_t>(d);
    }
    std::int32_t value = defaultValue;
    if (v->type == kTypeText && parseDecimal(v->data, value)) return value;
    return defaultValue;
}

void TSettingsStore::writeInteger(std::string_view section, std::string_view name,
                                  std::int32_t value)
{
    const auto d = static_cast<std::uint32_t>(value);
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(d >> (8 * i) & 0xff));
    put(section, name, kTypeDword, std::move(bytes));
}

double TSettingsStore::readFloat(std::string_view section, std::string_view name,
                                 double defaultValue) const
{
    const TRegValue* v = find(section, name);
    if (v == nullptr || v->type != kTypeBinary || v->data.size() != 8) return defaultValue;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(v->data[static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(bits);
}

void TSettingsStore::writeFloat(std::string_view section, std::string_view name, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(bits >> (8 * i) & 0xff));
    put(section, name, kTypeBinary, std::move(bytes));
}

std::string TSettingsStore::readString(std::string_view section, std::string_view name,
                                       std::string_view defaultValue) const
{
    const TRegValue* v = find(section, name);
    if (v == nullptr || v->type != kTypeText) return std::string(defaultValue);
    return v->data;
}

void TSettingsStore::writeString(std::string_view section, std::string_view name,
                                 std::string_view value)
{
    put(section, name, kTypeText, std::string(value));
}

bool TSettingsStore::readBool(std::string_view section, std::string_view name,
                              bool defaultValue) const
{
    return readInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void TSettingsStore::writeBool(std::string_view section, std::string_view name, bool value)
{
    writeString(section, name, value ? "1" : "0");
}

bool TSettingsStore::save()
{
    if (m_readOnly) {
        m_errorText = "Settings file '" + m_filePath + "' is read-only";
        return false;
    }
    if (m_mustNotWrite || m_filePath.empty()) return false;   // errorText() says why already
    if (!m_dirty) return true;
    std::string why;
    if (!replaceFileAtomically(m_filePath, formatRegFile(m_keys), why, 0600)) {
        m_errorText = why;
        return false;
    }
    m_dirty = false;
    m_errorText.clear();
    return true;
}
