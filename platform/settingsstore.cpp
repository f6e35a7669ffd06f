// The settings store: its file found, read, set aside when damaged, and saved atomically.
#include "platform/settingsstore.h"

#include <algorithm>
#include <bit>
#include <cerrno>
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
#include "platform/byteorder.h"
#include "platform/fileio.h"
#include "platform/folders.h"
#include "platform/regtext.h"

namespace fs = std::filesystem;

namespace {

// A settings file is a few hundred bytes; anything this big is not ours, and reading it whole
// would hold up start-up.
constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

// ---- Files -----------------------------------------------------------------------------------

// "<path>.damaged-<yyyymmdd-hhmmss>", with "-2", "-3"... when that name is taken.
std::string damagedName(const std::string& path)
{
    // The stamp is local time to the second, so two set-asides within one second differ only by
    // the numbered suffix that the loop below adds.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    // Each pass tests the current name before moving on to the next suffix. With base and base-2
    // both present, the third pass finds base-3 free and stops. The search gives up after "-999".
    for (int n = 2; n < 1000; ++n) {
        std::error_code ec;
        // Any answer but "taken" ends the search; a name the system refuses makes rename fail.
        if (fs::symlink_status(name, ec).type() == fs::file_type::not_found || ec) break;
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// Tried in order: an absolute XDG_CONFIG_HOME, a non-empty HOME, then the password entry's
// absolute home folder. An empty answer becomes an empty store path, which load reports as having
// no home folder.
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

// No character is allowed here, not even a tab, so any control character in a name throws before
// the tree is touched.
void checkName(std::string_view what, std::string_view name)
{
    if (hasControlChar(name))
        throw std::invalid_argument("settings " + std::string(what) +
                                    " name holds a control character");
}

} // namespace

std::string machineStorePath()
{
    // An empty variable counts as unset, so the fixed path below is used.
    if (const char* path = std::getenv("CORVANE_MACHINE_STORE"); path != nullptr && path[0] != '\0')
        return path;
    return "/etc/Corvane/machine.reg";
}

// Maps a key to a file under the config folder, one folder per backslash-separated part. For
// example, "Software\Corvane\Tool" with HOME=/home/u gives "/home/u/.config/Corvane/Tool.reg".
std::string userStorePath(std::string_view key)
{
    const std::string home = configHome();
    if (home.empty()) return {};
    std::string_view rest = key;
    // The nine characters are compared without regard to ASCII case, so "software\" is dropped as
    // well.
    if (rest.size() >= 9 && sameRegName(rest.substr(0, 9), "Software\\")) rest.remove_prefix(9);
    fs::path path(home);
    while (!rest.empty()) {
        const std::size_t cut = rest.find('\\');
        std::string part(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        // Doubled or trailing backslashes make empty parts, which add no folder.
        if (part.empty()) continue;
        // A key part must stay one folder name: no climbing out of the config folder.
        std::replace(part.begin(), part.end(), '/', '_');
        // A prefix keeps the parts "." and ".." from being read as folder steps. For example,
        // "Software\..\x" becomes ".config/_../x.reg".
        if (part == "." || part == "..") part = "_" + part;
        path /= part;
    }
    return path.string() + ".reg";
}

std::string appRegistryKey(std::string_view fileName)
{
    // stem drops the folder and the last extension, so "/opt/bin/tool.exe" gives
    // "Software\Corvane\tool".
    const fs::path file(fileName.empty() ? ownProgramPath() : std::string(fileName));
    return "Software\\Corvane\\" + file.stem().string();
}

TSettingsStore TSettingsStore::openUser(std::string_view key)
{
    return TSettingsStore(userStorePath(key), key, TStoreRoot::CurrentUser, false);
}

TSettingsStore TSettingsStore::openMachine(std::string_view key)
{
    // The machine store is always read-only: load never sets its file aside, and save refuses to
    // write it.
    return TSettingsStore(machineStorePath(), key, TStoreRoot::LocalMachine, true);
}

// The key path is the root plus the key, e.g. "HKEY_CURRENT_USER\Software\Corvane\Tool"; an empty
// key gives the root alone. Loading happens here, and its problems are recorded rather than
// thrown.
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
    // userStorePath answers empty when no config folder is found. The store then works in memory
    // only, and save returns false.
    if (m_filePath.empty()) {
        m_errorText = "No home folder for the settings file";
        return;
    }
    // One byte more than a settings file may hold tells a file far too big from one just right.
    const TFileRead file = readRegularFile(m_filePath, kMaxFileSize + 1);
    // A missing file is no error: defaults are read, and the first save creates the file.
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
        // An oversized file is never parsed, so its tree stays empty. A damaged one keeps every
        // value parseRegText could read.
        const std::size_t badLine = file.bytes.size() > kMaxFileSize ? 0 : parseRegText(file.bytes, m_tree);
        if (file.bytes.size() > kMaxFileSize)
            why = "Settings file '" + m_filePath + "' is too big";
        else if (badLine == 0)
            return;
        else
            why = "Settings file '" + m_filePath + "' is damaged at line " + std::to_string(badLine);
    }
    m_errorText = why;
    // A read-only store is never renamed and gets no open-problem text; only errorText tells of
    // the damage.
    if (m_readOnly) return;
    const std::string aside = damagedName(m_filePath);
    // Moving the file aside lets the next save write a fresh file at the original path instead of
    // over the damaged one.
    if (::rename(m_filePath.c_str(), aside.c_str()) == 0) {
        m_damagedCopy = aside;
        m_dirty = true;   // what could be read goes into a sound file at the next save
        m_openProblem = why + ". It was kept as '" + aside + "'; the settings that could be read are used.";
    } else {
        // With the rename failed, save must never write over the damaged file, which may still
        // hold settings.
        m_mustNotWrite = true;
        m_errorText += "; " + errnoText("cannot rename it to", aside, errno);
        m_openProblem = m_errorText + ". It is left as it is; the settings that could be read are used.";
    }
}

// A section is a subkey: "Window" gives "...\Tool\Window", and an empty section addresses the
// store's key itself.
std::string TSettingsStore::keyPath(std::string_view section) const
{
    return section.empty() ? m_keyPath : m_keyPath + "\\" + std::string(section);
}

const TRegValue* TSettingsStore::find(std::string_view section, std::string_view name) const
{
    const TRegKey* key = m_tree.findKey(keyPath(section));
    return key == nullptr ? nullptr : key->find(name);
}

// Names are checked first, so a throw leaves both the tree and the dirty flag as they were. The
// key is created when missing. The store becomes dirty even when the value is unchanged.
void TSettingsStore::put(std::string_view section, std::string_view name, std::uint32_t type,
                         std::string data)
{
    checkName("section", section);
    checkName("value", name);
    m_tree.key(keyPath(section)).set(name, type, std::move(data));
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
    // The four bytes are least significant first, so ff ff ff ff reads as -1. A dword with any
    // other byte count falls through to the default.
    if (v->type == kRegDword && v->data.size() == 4)
        return static_cast<std::int32_t>(getLe(v->data, 0, 4));
    std::int32_t value = defaultValue;
    // The text form is what writeBool writes; " -7 " and "+42" parse too.
    if (v->type == kRegText && parseRegDecimal(v->data, value)) return value;
    return defaultValue;
}

void TSettingsStore::writeInteger(std::string_view section, std::string_view name,
                                  std::int32_t value)
{
    std::string bytes;
    // The two's-complement bits are stored, so -1 is written as dword:ffffffff.
    putLe(bytes, static_cast<std::uint32_t>(value), 4);
    put(section, name, kRegDword, std::move(bytes));
}

double TSettingsStore::readFloat(std::string_view section, std::string_view name,
                                 double defaultValue) const
{
    const TRegValue* v = find(section, name);
    // A float exists only as the double's 8 raw bytes under the binary type. Text or dword values
    // under that name give the default and are not converted.
    if (v == nullptr || v->type != kRegBinary || v->data.size() != 8) return defaultValue;
    return std::bit_cast<double>(getLe(v->data, 0, 8));
}

void TSettingsStore::writeFloat(std::string_view section, std::string_view name, double value)
{
    std::string bytes;
    putLe(bytes, std::bit_cast<std::uint64_t>(value), 8);
    put(section, name, kRegBinary, std::move(bytes));
}

std::string TSettingsStore::readString(std::string_view section, std::string_view name,
                                       std::string_view defaultValue) const
{
    const TRegValue* v = find(section, name);
    // Only the text type counts; a dword stored under this name gives the default.
    if (v == nullptr || v->type != kRegText) return std::string(defaultValue);
    return v->data;
}

void TSettingsStore::writeString(std::string_view section, std::string_view name,
                                 std::string_view value)
{
    put(section, name, kRegText, std::string(value));
}

bool TSettingsStore::readBool(std::string_view section, std::string_view name,
                              bool defaultValue) const
{
    // Going through readInteger means both a dword and the text "0" or "1" are read, and any
    // nonzero value is true.
    return readInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void TSettingsStore::writeBool(std::string_view section, std::string_view name, bool value)
{
    // Written as text, which readInteger's text branch reads back.
    writeString(section, name, value ? "1" : "0");
}

// The checks run in order: read-only, then blocked or pathless, then unchanged. An unchanged store
// returns true without touching the disk.
bool TSettingsStore::save()
{
    if (m_readOnly) {
        m_errorText = "Settings file '" + m_filePath + "' is read-only";
        return false;
    }
    if (m_mustNotWrite || m_filePath.empty()) return false;   // errorText() says why already
    if (!m_dirty) return true;
    const std::string text = formatRegText(m_tree);
    // A file the next start could not read back would cost every setting then: refused now, the
    // file on disk stays as it was.
    if (text.size() > kMaxFileSize) {
        m_errorText = "Settings file '" + m_filePath + "' would be too big (" + std::to_string(text.size())
                      + " bytes, at most " + std::to_string(kMaxFileSize) + " are read back); it was not written";
        return false;
    }
    std::string why;
    // On failure the dirty flag stays set, so a later save tries again with the same tree.
    if (!replaceFileAtomically(m_filePath, text, why, 0600)) {
        m_errorText = why;
        return false;
    }
    m_dirty = false;
    // Clearing errorText on success drops a message left by load or an earlier failed save.
    m_errorText.clear();
    return true;
}
