#pragma once
// Replacing a file's whole content so that a reader never finds it half written: the settings
// file and the air state documents are written this way.
#include <string>
#include <string_view>

// Writes Data into a temporary file beside Path (its folder created with parents if missing),
// flushes it to disk, renames it over Path and flushes the folder, so that a failure or a power
// cut leaves either the old file or the new one. A replaced file keeps its permissions, and its
// owner and group where the process may give them; a new one gets Mode less the umask. An
// existing file the user may not write is refused ("Cannot write file '<path>': Permission
// denied") although the folder would let it be replaced. On failure returns false with the
// reason in Why; Path is untouched and the temporary removed. A write beyond the file-size limit
// is such a failure, not the end of the process. After a save, the temporaries of Path that
// killed saves left ("<Path>.tmp-XXXXXX", of this user, no writer holding them) are removed.
// A file the user names in a dialog (an export) goes only into a folder that exists: Refuse.
enum class TMissingFolder { Create, Refuse };

// The same for a content written piece by piece (the batch solver's output, too big to hold):
// open() makes the temporary beside Path, write() appends, commit() flushes it to disk and renames
// it over Path. Until the commit Path is untouched; a failed write is remembered and reported by
// commit(), which then removes the temporary; so does abandon() and the destructor of a file not
// committed.
class TAtomicFile {
public:
    TAtomicFile() = default;
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    bool open(const std::string& path, std::string& why, unsigned mode = 0666,
              TMissingFolder missingFolder = TMissingFolder::Create);
    bool write(std::string_view data);
    bool commit(std::string& why);
    void abandon();
    // The temporary's name while open, for a signal handler that must remove it; stable until
    // commit() or abandon().
    const char* temporaryPath() const { return m_temp.c_str(); }

private:
    std::string m_given;    // as the caller named it, for messages
    std::string m_path;     // the file replaced (a link's target)
    std::string m_folder;
    std::string m_temp;
    int m_fd = -1;
    int m_lock = -1;
    int m_error = 0;        // errno of the first failed write
};
bool replaceFileAtomically(const std::string& path, std::string_view data, std::string& why,
                           unsigned mode = 0666, TMissingFolder missingFolder = TMissingFolder::Create);
