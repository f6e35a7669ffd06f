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
bool replaceFileAtomically(const std::string& path, std::string_view data, std::string& why,
                           unsigned mode = 0666, TMissingFolder missingFolder = TMissingFolder::Create);
