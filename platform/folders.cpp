// The program's folders: machine-wide store, documents folder through Qt, the install root rule.
#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "platform/settingsstore.h"

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string programFilesFolder(const std::string& machineStorePath)
{
    const TSettingsStore machine(machineStorePath, "Software\\Corvane", TStoreRoot::LocalMachine,
                                 true);
    const std::string dir = machine.readString("", "ProgramFilesDir", "");
    // An empty or relative value would put the install root under the working folder.
    return dir.starts_with('/') ? withSlash(dir) : std::string("/opt/");
}

std::string myDocumentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a home folder Qt still answers with its fallback "Documents" under the root
    // folder; that is nobody's documents folder.
    if (docs.isEmpty() ||
        (qEnvironmentVariableIsEmpty("HOME") && docs == QDir::homePath() + "/Documents"))
        throw EError("Could not find My Documents folder location.");
    return withSlash(docs.toStdString());
}

std::string dataFolder(const std::string& documents, const std::string& programName,
                       const std::string& programFolder)
{
    const std::string folder = documents + "Corvane/" + programName + "/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return !ec && fs::is_directory(folder, ec) ? folder : programFolder;
}

} // namespace

std::string installRootFor(std::string_view programFolder, std::string_view programFilesFolder)
{
    std::string lower(programFolder);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    // On a case-sensitive file system only the spelling found in the path names the folder.
    for (const std::string_view mark : std::array<std::string_view, 2>{"corvane", "5qr"}) {
        const std::size_t pos = lower.find(mark);
        if (pos != std::string::npos)
            return std::string(programFolder.substr(0, pos + mark.size())) + "/";
    }
    return std::string(programFilesFolder) + "Corvane/";
}

TFolders computeFolders(const std::string& programPath, const std::string& machineStorePath)
{
    TFolders f;
    f.programFilesFolder = programFilesFolder(machineStorePath);
    const fs::path program = fs::absolute(fs::path(programPath)).lexically_normal();
    f.programName = program.stem().string();
    f.programFolder = withSlash(program.parent_path().string());
    f.myDocumentsFolder = myDocumentsFolder();
    f.dataFolder = dataFolder(f.myDocumentsFolder, f.programName, f.programFolder);
    f.installRoot = installRootFor(f.programFolder, f.programFilesFolder);
    f.helpFolder = f.installRoot + "Common Files/";
    return f;
}

std::string ownProgramPath()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

const TFolders& appFolders()
{
    static const TFolders folders = computeFolders(ownProgramPath(), machineStorePath());
    return folders;
}
