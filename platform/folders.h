#pragma once
// The program's folders, computed once at start-up from the program file's path and read by
// the windows afterwards (the help page lives in helpFolder). Every folder ends with "/".
#include <string>
#include <string_view>

#include "platform/errors.h"

struct TFolders {
    // The value "ProgramFilesDir" of key "Software\Corvane" in the machine-wide settings store
    // (see platform/settingsstore.h) when it is an absolute folder, else "/opt/", the place
    // for add-on programs.
    std::string programFilesFolder;
    std::string programName;         // the program file's name without folder and extension
    std::string programFolder;       // the folder of the program file
    // The user's documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs, else ~/Documents);
    // not created when missing.
    std::string myDocumentsFolder;
    // myDocumentsFolder + "Corvane/" + programName + "/", created with its parents when missing;
    // programFolder when it cannot be created.
    std::string dataFolder;
    std::string installRoot;         // see installRootFor
    std::string helpFolder;          // installRoot + "Common Files/"
};

// Computes the folders in this order: programFilesFolder (from the machine-wide store at
// MachineStorePath), programName, programFolder, myDocumentsFolder, dataFolder (created now),
// installRoot, helpFolder. Throws EError "Could not find My Documents folder location." when
// the user has no documents folder; the program must not start then.
TFolders computeFolders(const std::string& programPath, const std::string& machineStorePath);

// The maker's folder above the program: the program folder's text up to and including the
// first "corvane" in it, else up to and including the first "5qr", matched without regard to
// case but kept as spelt there, + "/"; else programFilesFolder + "Corvane/".
// "/home/u/Tools/corvane/X/" gives "/home/u/Tools/corvane/".
std::string installRootFor(std::string_view programFolder, std::string_view programFilesFolder);

// The absolute path of the running program's file.
std::string ownProgramPath();

// The folders of the running program: computeFolders(ownProgramPath(), machineStorePath()),
// computed on the first call. Throws as computeFolders; a call after a failure tries again.
const TFolders& appFolders();
