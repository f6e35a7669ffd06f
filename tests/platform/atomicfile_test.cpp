// Replacing a file whole: the new content arrives complete, permissions and links survive, and a
// write that cannot happen leaves the old file as it was.
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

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

} // namespace
