// Replacing a file whole: the new content arrives complete, permissions and links survive, and a
// write that cannot happen leaves the old file as it was.
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/file.h>

#include "platform/atomicfile.h"
#include "tests/platform/testenv.h"

namespace fs = std::filesystem;

namespace {

unsigned modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(AtomicFile, ReplacesContentAndKeepsPermissions)
{
    TTempDir dir;
    const std::string path = dir / "state.psx";
    writeFile(path, "old");
    fs::permissions(path, fs::perms(0640));
    std::string why;
    ASSERT_TRUE(replaceFileAtomically(path, "new content", why)) << why;
    EXPECT_EQ(readFile(path), "new content");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, NewFilesFollowTheUmaskAndMissingFoldersAreMade)
{
    TTempDir dir;
    const std::string path = dir / "sub/folder/new.psx";
    const mode_t old = ::umask(022);
    std::string why;
    const bool ok = replaceFileAtomically(path, "x", why);
    ::umask(old);
    ASSERT_TRUE(ok) << why;
    EXPECT_EQ(modeOf(path), 0644u);
}

TEST(AtomicFile, WritesThroughALinkAndKeepsIt)
{
    TTempDir dir;
    writeFile(dir / "target", "old");
    fs::create_symlink(dir / "target", dir / "link");
    std::string why;
    ASSERT_TRUE(replaceFileAtomically(dir / "link", "new", why)) << why;
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readFile(dir / "target"), "new");
}

TEST(AtomicFile, AFailedWriteLeavesNothingBehind)
{
    TTempDir dir;
    writeFile(dir / "plain", "keep");
    std::string why;
    // A folder that cannot exist: its parent is a file.
    EXPECT_FALSE(replaceFileAtomically(dir / "plain/doc.psx", "x", why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readFile(dir / "plain"), "keep");
    // A folder in the place of the file: the rename fails, the temporary goes.
    fs::create_directory(dir / "taken");
    EXPECT_FALSE(replaceFileAtomically(dir / "taken", "x", why));
    EXPECT_NE(why.find("taken"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// The rename ignores the file's own mode, so without a check a write-protected document, or
// another user's in a folder open to all, would be replaced without a word.
struct ProtectedCase {
    const char* name;
    unsigned mode;
    bool ownedByRoot;   // else by the user saving
};
class ProtectedFileTest : public testing::TestWithParam<ProtectedCase> {};

TEST_P(ProtectedFileTest, IsRefusedAndKept)
{
    const ProtectedCase& c = GetParam();
    if (c.ownedByRoot && ::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user";
    TTempDir dir;
    fs::permissions(dir.path(), fs::perms(0777));
    const std::string path = dir / "doc.psx";
    writeFile(path, "old");
    if (!c.ownedByRoot && ::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), TAsNormalUser::kNobody, TAsNormalUser::kNobody), 0);
    }
    fs::permissions(path, fs::perms(c.mode));
    std::string why;
    bool ok = true;
    {
        const TAsNormalUser user;
        ok = replaceFileAtomically(path, "new", why);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(why, "Cannot write file '" + path + "': Permission denied");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

const ProtectedCase kProtectedCases[] = {
    {"WriteProtected", 0444, false},
    {"AnotherUsersInAnOpenFolder", 0644, true},
};
INSTANTIATE_TEST_SUITE_P(AtomicFile, ProtectedFileTest, testing::ValuesIn(kProtectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TTempDir dir;
    const std::string path = dir / "doc.psx";
    writeFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), TAsNormalUser::kNobody, TAsNormalUser::kNobody), 0);
    fs::permissions(path, fs::perms(0640));
    std::string why;
    ASSERT_TRUE(replaceFileAtomically(path, "new", why)) << why;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, TAsNormalUser::kNobody);
    EXPECT_EQ(st.st_gid, TAsNormalUser::kNobody);
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(readFile(path), "new");
}

// A save killed half way leaves its temporary behind (105 after 200 kills): the next save removes
// those whose writer is gone, and nothing else.
TEST(AtomicFile, RemovesTheTemporariesOfKilledSaves)
{
    TTempDir dir;
    writeFile(dir / "doc.psx", "old");
    const char* const stale[] = {"doc.psx.tmp-AbC123", "doc.psx.tmp-000000"};
    const char* const kept[] = {"doc.psx.tmp-Live12",     // a save going on: its writer holds it
                                "doc.psx.tmp-toolong",    // not a name mkstemp gives
                                "doc.psx.tmp-ab.def", "other.psx.tmp-abcdef", "doc.psx.tmp-Other1"};
    for (const char* name : stale)
        writeFile(dir / name, "half");
    for (const char* name : kept)
        writeFile(dir / name, "keep");
    const int live = ::open((dir / "doc.psx.tmp-Live12").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    if (::geteuid() == 0) {   // another user's, in a folder we share
        ASSERT_EQ(::chown((dir / "doc.psx.tmp-Other1").c_str(), TAsNormalUser::kNobody, 0), 0);
    } else {
        fs::remove(dir / "doc.psx.tmp-Other1");
    }
    std::string why;
    ASSERT_TRUE(replaceFileAtomically(dir / "doc.psx", "new", why)) << why;
    ::close(live);
    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(dir / name) || (::geteuid() != 0 && std::string(name) == "doc.psx.tmp-Other1")) << name;
    EXPECT_EQ(readFile(dir / "doc.psx"), "new");
}

} // namespace
