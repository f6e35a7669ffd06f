#pragma once
// The settings store: sections of typed values under one key, kept in a text file in the
// registry's export format, so that a user can read and mend it with any editor.
//
// Where the files live
//   The user's store of key "Software\Corvane\vaporix" is $XDG_CONFIG_HOME/Corvane/vaporix.reg
//   ($XDG_CONFIG_HOME: ~/.config when unset or not absolute): the key without its leading
//   "Software\", each "\" a folder, ".reg" appended. Its keys are under HKEY_CURRENT_USER.
//   The machine-wide store is /etc/Corvane/machine.reg, or the file $CORVANE_MACHINE_STORE names;
//   its keys are under HKEY_LOCAL_MACHINE, and the program only ever reads it.
//
// What a file looks like
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Corvane\vaporix\Settings]
//   "ColWidths0"=dword:0000005a
//   "Barometer"=hex:cd,cc,cc,cc,cc,54,59,40
//   "Temperature"="25.0/17.0"
//
// Section "Settings" is the subkey ...\Settings of the store's key; section "" is the key itself.
// Section and value names match without regard to ASCII case, as registry names do.
//   integers  dword: 32 bits. Reading also accepts a text holding a decimal integer; writing
//             replaces whatever value of that name was there with a dword.
//   floats    hex: the 8 bytes of the IEEE double, least significant first; read back bit for bit.
//   texts     a quoted UTF-8 text with \" and \\ escaped. A text holding a line break or another
//             control character is written as hex(1) (UTF-16LE, as the format keeps such texts),
//             since a raw line break would split the line and spoil the whole file.
//   booleans  the texts "0" and "1"; read as an integer, so any non-zero number is true.
// A read gives the caller's default when the value is missing or of another type. Values of
// other types found in a file (hex(2), hex(7), ...) and keys of other programs are kept and
// written back as they were.
//
// A damaged file (not a regular file, too big, lines not in this format) never stops the program:
// the store keeps every value it could read, so the others give their defaults, and the file is
// renamed aside to "<file>.damaged-<yyyymmdd-hhmmss>" so that save() starts a new one without
// overwriting it. A file the user may not read is not damaged: the store opens empty and never
// writes over it. openProblem() says what happened, for the user.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regtext.h"

// Which tree a store's keys belong to.
enum class TStoreRoot { CurrentUser, LocalMachine };

// The machine-wide store's file: $CORVANE_MACHINE_STORE when set and not empty, else
// "/etc/Corvane/machine.reg".
std::string machineStorePath();

// The user's store file of Key, as described above; empty when there is no home folder.
std::string userStorePath(std::string_view key);

// "Software\Corvane\" + the name of FileName without folder and extension; the program's own
// file when FileName is empty.
std::string appRegistryKey(std::string_view fileName = {});

// The values under one key, read from a file when opened and written back by save(). Reads and
// writes change memory only; nothing touches the file until save(). Not copyable: two copies
// saving one file would overwrite each other.
class TSettingsStore {
public:
    // The user's store of Key (e.g. appRegistryKey()), read and written.
    static TSettingsStore openUser(std::string_view key);
    // The machine-wide store at Key, read-only.
    static TSettingsStore openMachine(std::string_view key);

    // Opens FilePath as the store of Key under Root. A missing file is an empty store. A
    // ReadOnly store never writes, renames or creates anything.
    TSettingsStore(std::string filePath, std::string_view key, TStoreRoot root, bool readOnly);
    TSettingsStore(TSettingsStore&&) = default;
    TSettingsStore& operator=(TSettingsStore&&) = default;

    // Section and value names must hold no control characters (a line break would spoil the
    // file); writing such a name throws std::invalid_argument.
    std::int32_t readInteger(std::string_view section, std::string_view name,
                             std::int32_t defaultValue) const;
    void writeInteger(std::string_view section, std::string_view name, std::int32_t value);
    double readFloat(std::string_view section, std::string_view name, double defaultValue) const;
    void writeFloat(std::string_view section, std::string_view name, double value);
    std::string readString(std::string_view section, std::string_view name,
                           std::string_view defaultValue) const;
    void writeString(std::string_view section, std::string_view name, std::string_view value);
    bool readBool(std::string_view section, std::string_view name, bool defaultValue) const;
    void writeBool(std::string_view section, std::string_view name, bool value);
    bool valueExists(std::string_view section, std::string_view name) const;

    // Writes the whole file when anything was written since opening or the last save: into a
    // temporary file in the same folder (created with its parents if missing), flushed to
    // disk, then renamed over the old file, so a failure leaves the old file as it was. True
    // when the file is up to date; false (reason in errorText()) for a read-only store, a
    // damaged file that could not be renamed aside, or a failing write.
    bool save();

    const std::string& filePath() const { return m_filePath; }
    // Where a damaged file was kept; empty when the file opened cleanly or was missing.
    const std::string& damagedCopy() const { return m_damagedCopy; }
    // Why the file could not be read, renamed aside or written; empty when all went well.
    const std::string& errorText() const { return m_errorText; }
    // For the user, once: what was wrong with the file when it was opened and what became of it
    // ("... It was kept as '<copy>'; the settings that could be read are used."); empty when it
    // opened cleanly or was missing.
    const std::string& openProblem() const { return m_openProblem; }
    // False when save() will not write: a read-only store, or a file that must be left as it is.
    bool writable() const { return !m_readOnly && !m_mustNotWrite && !m_filePath.empty(); }

private:
    const TRegValue* find(std::string_view section, std::string_view name) const;
    void put(std::string_view section, std::string_view name, std::uint32_t type,
             std::string data);
    std::string keyPath(std::string_view section) const;
    void load();

    std::string m_filePath;
    std::string m_keyPath;              // root and key: "HKEY_CURRENT_USER\Software\Corvane\x"
    bool m_readOnly = false;
    bool m_mustNotWrite = false;        // a damaged file is still in place: never overwrite it
    bool m_dirty = false;
    TRegTree m_tree;
    std::string m_damagedCopy;
    std::string m_errorText;
    std::string m_openProblem;
};
