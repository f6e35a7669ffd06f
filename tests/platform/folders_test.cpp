// The program's folders: install root rule, program files from the machine store, documents
// and data folders, with HOME and XDG_CONFIG_HOME in a temporary folder.
#include "platform/folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/testenv.h"

namespace fs = std::filesystem;

namespace {

// Each case gives the program's folder, the program-files folder and the install root expected.
// The test name comes from the name field.
struct InstallRootCase {
    const char* name;
    const char* programFolder;
    const char* programFiles;
    const char* expected;
};
class InstallRootTest : public testing::TestWithParam<InstallRootCase> {};

TEST_P(InstallRootTest, FindsMakerFolderKeepingItsSpelling)
{
    const InstallRootCase& c = GetParam();
    EXPECT_EQ(installRootFor(c.programFolder, c.programFiles), c.expected);
}

// The cases show the rule. "corvane" is looked for in any case, and the root ends just after its
// first match, keeping the folder's own spelling. So "/a/MyCorvaneTools/X/" is cut to
// "/a/MyCorvane/", even inside a longer name. "5qr" is tried only when "corvane" is absent. With
// neither, the root is the program-files folder plus "Corvane/".
const InstallRootCase kInstallRootCases[] = {
    {"Corvane", "/opt/Corvane/Vaporix/", "/opt/", "/opt/Corvane/"},
    {"LowerCase", "/home/Ann/Tools/corvane/X/", "/opt/", "/home/Ann/Tools/corvane/"},
    {"UpperCase", "/srv/CORVANE/Vaporix/", "/opt/", "/srv/CORVANE/"},
    {"FirstOfTwo", "/a/Corvane/b/corvane/X/", "/opt/", "/a/Corvane/"},
    {"InsideLongerName", "/a/MyCorvaneTools/X/", "/opt/", "/a/MyCorvane/"},
    {"FiveQr", "/data/5QR/Vaporix/", "/opt/", "/data/5QR/"},
    {"FiveQrLower", "/data/apps/5qr/Vaporix/", "/opt/", "/data/apps/5qr/"},
    // "corvane" is looked for first, wherever "5qr" stands.
    {"CorvaneBeforeFiveQr", "/x/5qr/Corvane/V/", "/opt/", "/x/5qr/Corvane/"},
    {"Neither", "/usr/local/bin/", "/opt/", "/opt/Corvane/"},
    {"NeitherConfigured", "/usr/local/bin/", "/srv/apps/", "/srv/apps/Corvane/"},
};
INSTANTIATE_TEST_SUITE_P(Folders, InstallRootTest, testing::ValuesIn(kInstallRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A home with a user-dirs.dirs that moves the documents folder to ~/Docs.
class FoldersTest : public testing::Test {
protected:
    // Members are built in declaration order, so m_dir exists before m_home and m_config take
    // their paths from it. The constructor body then writes the folders file into that home.
    FoldersTest()
    {
        writeFile(m_dir / "home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    }
    // The machine store path lies inside the temporary folder, where only ProgramFilesTest writes
    // a file. Every other test therefore sees no machine file.
    TFolders compute(const std::string& program) const
    {
        return computeFolders(program, m_dir / "etc/machine.reg");
    }

    TTempDir m_dir;
    TEnvVar m_home{"HOME", m_dir / "home"};
    TEnvVar m_config{"XDG_CONFIG_HOME", m_dir / "home/.config"};
};

// The last path part becomes programName and the rest, with its slash, becomes programFolder. The
// data folder is the documents folder plus "Corvane/" and the program name, and it is created on
// disk. The help folder is the install root plus "Common Files/".
TEST_F(FoldersTest, ComputesEveryFolder)
{
    const TFolders f = compute(m_dir / "build/Corvane/Vaporix/vaporix");
    EXPECT_EQ(f.programFilesFolder, "/opt/");
    EXPECT_EQ(f.programName, "vaporix");
    EXPECT_EQ(f.programFolder, m_dir / "build/Corvane/Vaporix/");
    EXPECT_EQ(f.myDocumentsFolder, m_dir / "home/Docs/");
    EXPECT_EQ(f.dataFolder, m_dir / "home/Docs/Corvane/vaporix/");
    EXPECT_TRUE(fs::is_directory(f.dataFolder));
    EXPECT_EQ(f.installRoot, m_dir / "build/Corvane/");
    EXPECT_EQ(f.helpFolder, m_dir / "build/Corvane/Common Files/");
}

// Without user-dirs.dirs, the documents folder is $HOME/Documents/.
TEST_F(FoldersTest, DocumentsDefaultToHomeDocuments)
{
    fs::remove(m_dir / "home/.config/user-dirs.dirs");
    EXPECT_EQ(compute("/usr/bin/vaporix").myDocumentsFolder, m_dir / "home/Documents/");
}

// A plain file stands where the "Corvane" data folder would be made. The data folder then falls
// back to the program's own folder, "/usr/bin/".
TEST_F(FoldersTest, DataFolderFallsBackToProgramFolder)
{
    writeFile(m_dir / "home/Docs/Corvane", "a file where the folder should be");
    EXPECT_EQ(compute("/usr/bin/vaporix").dataFolder, "/usr/bin/");
}

// HOME is empty and XDG_CONFIG_HOME points at a folder holding no user-dirs.dirs, so no documents
// folder can be found. The call throws EError with exactly this message.
TEST_F(FoldersTest, NoHomeMeansNoDocumentsFolder)
{
    const TEnvVar noHome("HOME", "");
    const TEnvVar config("XDG_CONFIG_HOME", m_dir / "empty");
    EXPECT_THAT([&] { compute("/usr/bin/vaporix"); },
                testing::ThrowsMessage<EError>(
                    testing::StrEq("Could not find My Documents folder location.")));
}

struct ProgramFilesCase {
    const char* name;
    const char* machineFile;   // nullptr: no file
    const char* expected;
};
// Joins the fixture's temporary home to a parameter, so each case can write its own machine file.
class ProgramFilesTest : public FoldersTest, public testing::WithParamInterface<ProgramFilesCase> {};

TEST_P(ProgramFilesTest, ComesFromMachineStore)
{
    // "/usr/bin/" holds neither "corvane" nor "5qr". The help folder is therefore built on the
    // program-files folder, as the next checks expect.
    if (GetParam().machineFile != nullptr) writeFile(m_dir / "etc/machine.reg", GetParam().machineFile);
    const TFolders f = compute("/usr/bin/vaporix");
    EXPECT_EQ(f.programFilesFolder, GetParam().expected);
    EXPECT_EQ(f.helpFolder, std::string(GetParam().expected) + "Corvane/Common Files/");
    if (GetParam().machineFile != nullptr) {   // read-only: kept as it was, even when damaged
        EXPECT_EQ(readFile(m_dir / "etc/machine.reg"), GetParam().machineFile);
    }
}

// Every well-formed case starts with the same file header and key. Only a quoted, absolute text
// value is taken, and a missing end slash is added. An empty, relative or dword value, or a file
// without the header, leaves "/opt/".
#define MACHINE_KEY "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Corvane]\n"
const ProgramFilesCase kProgramFilesCases[] = {
    {"NoMachineFile", nullptr, "/opt/"},
    {"Configured", MACHINE_KEY "\"ProgramFilesDir\"=\"/srv/apps\"\n", "/srv/apps/"},
    {"ConfiguredWithSlash", MACHINE_KEY "\"ProgramFilesDir\"=\"/srv/apps/\"\n", "/srv/apps/"},
    {"Empty", MACHINE_KEY "\"ProgramFilesDir\"=\"\"\n", "/opt/"},
    {"Relative", MACHINE_KEY "\"ProgramFilesDir\"=\"apps\"\n", "/opt/"},
    {"NotText", MACHINE_KEY "\"ProgramFilesDir\"=dword:00000001\n", "/opt/"},
    {"Damaged", "ProgramFilesDir=/srv/apps\n", "/opt/"},
};
#undef MACHINE_KEY
INSTANTIATE_TEST_SUITE_P(Folders, ProgramFilesTest, testing::ValuesIn(kProgramFilesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Expects the path to end in this test binary's own name.
TEST(OwnProgramTest, IsThisTestProgram)
{
    EXPECT_THAT(ownProgramPath(), testing::EndsWith("/test_platform"));
}

} // namespace
