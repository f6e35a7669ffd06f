// The version block: finding its section in ELF files of every kind of damage, and queries.
#include "platform/verinfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#include "tests/platform/elffile.h"
#include "tests/platform/testenv.h"

namespace {

// The version-block query test expects this value as the four bytes 09 04 E4 04, so each 16-bit
// half is stored low byte first.
constexpr auto kTranslation = encodeTranslation(0x0409, 0x04E4);
// Only the file version fields are set here; every other field keeps its default from the
// designated initializer.
const auto kFixed = encodeFixedFileInfo({.fileVersionMs = 1 << 16, .fileVersionLs = 5 << 16});
// Each entry pairs a backslash path with its value bytes. The root path holds the fixed info, and
// Empty has a zero-length value that a query must still find.
const TVersionEntry kEntries[] = {
    {"\\", {kFixed.data(), kFixed.size()}},
    {"\\VarFileInfo\\Translation", {kTranslation.data(), kTranslation.size()}},
    {"\\StringFileInfo\\040904E4\\ProductName", versionText("Vaporix")},
    {"\\StringFileInfo\\040904E4\\Empty", ""},
};
// This is what every successful read must return byte for byte, and the block that the Block*
// cases cut or patch.
const std::string kBlock = encodeVersionBlock(kEntries);

std::string goodElf()
{
    // .verinfo sits between two other sections, so a finder that stops at the first section or
    // assumes the last one would fail here.
    return makeElf({{".text", "code"}, {".verinfo", kBlock}, {".data", "data"}});
}

// Index of .verinfo in goodElf(): 0 is the empty entry.
constexpr std::size_t kVersionSection = 2;

// The two flags differ when the section header is usable but its bytes are not. The size then
// comes from the header alone, while the read also checks the bytes.
struct ElfCase {
    const char* name;
    std::function<std::string()> make;
    bool hasSize;    // versionBlockSize answers the section's size, not 0
    bool readable;   // readVersionBlock succeeds
};
class VersionSectionTest : public testing::TestWithParam<ElfCase> {};

TEST_P(VersionSectionTest, FindsOnlyAWellFormedBlock)
{
    const TTempDir dir;
    const std::string file = dir / "program";
    writeFile(file, GetParam().make());
    const std::size_t size = versionBlockSize(file);
    EXPECT_EQ(size != 0, GetParam().hasSize) << size;
    // The read starts from a sentinel, so the check below shows that a failed read leaves the
    // caller's string as it was.
    std::string block = "untouched";
    EXPECT_EQ(readVersionBlock(file, block), GetParam().readable);
    EXPECT_EQ(block, GetParam().readable ? kBlock : "untouched");
}

// This copies goodElf() and lets the lambda patch it in place through fileHeader/sectionHeader
// pointers into the string's bytes.
std::string damaged(const std::function<void(std::string&)>& damage)
{
    std::string file = goodElf();
    damage(file);
    return file;
}

// The file is well formed and its only section is .verinfo, so only the block's own contents can
// make these cases fail.
std::string withBlock(std::string block)
{
    return makeElf({{".verinfo", std::move(block)}});
}

// The cases up to SectionWithoutBytes damage the ELF structure and find no size at all. The two
// Section* cases after them keep a header that gives a size but point at bytes that cannot be
// read. The Block* and Entry* cases make the block itself malformed, by patching byte 8 or byte 23
// or by cutting it. NoVersionSection shows that the name must match exactly, not as a prefix.
// SectionTableBeyondFile uses an offset so close to 2^64 that adding the table's size wraps.
const ElfCase kElfCases[] = {
    {"Good", goodElf, true, true},
    {"NotElf", [] { return std::string("#!/bin/sh\necho Vaporix 1.0.5.0\n"); }, false, false},
    {"EmptyFile", [] { return std::string(); }, false, false},
    {"CutInHeader", [] { return goodElf().substr(0, 40); }, false, false},
    {"CutInSectionTable", [] { auto f = goodElf(); return f.substr(0, f.size() - 10); }, false, false},
    {"Elf32", [] { return damaged([](std::string& f) { fileHeader(f)->e_ident[EI_CLASS] = ELFCLASS32; }); }, false, false},
    {"BigEndian", [] { return damaged([](std::string& f) { fileHeader(f)->e_ident[EI_DATA] = ELFDATA2MSB; }); }, false, false},
    {"NoSectionTable", [] { return damaged([](std::string& f) { fileHeader(f)->e_shoff = 0; }); }, false, false},
    {"SectionTableBeyondFile", [] { return damaged([](std::string& f) { fileHeader(f)->e_shoff = ~0ULL - 8; }); }, false, false},
    {"SmallEntrySize", [] { return damaged([](std::string& f) { fileHeader(f)->e_shentsize = 16; }); }, false, false},
    {"TooManySections", [] { return damaged([](std::string& f) { fileHeader(f)->e_shnum = 0xfeff; }); }, false, false},
    {"NameTableIndexOutOfRange", [] { return damaged([](std::string& f) { fileHeader(f)->e_shstrndx = 99; }); }, false, false},
    {"NameBeyondNameTable", [] { return damaged([](std::string& f) { sectionHeader(f, kVersionSection)->sh_name = 0x7fffffff; }); }, false, false},
    {"NoVersionSection", [] { return makeElf({{".text", "code"}, {".verinfo.other", kBlock}}); }, false, false},
    {"SectionWithoutBytes", [] { return makeElf({{".verinfo", kBlock, SHT_NOBITS}}); }, false, false},
    {"SectionBeyondFile", [] { return damaged([](std::string& f) { sectionHeader(f, kVersionSection)->sh_offset = 1 << 30; }); }, true, false},
    {"HugeSection", [] { return damaged([](std::string& f) { sectionHeader(f, kVersionSection)->sh_size = 1ULL << 40; }); }, true, false},
    {"BlockWithoutMagic", [] { return withBlock("VXVA" + kBlock.substr(4)); }, true, false},
    {"BlockCut", [] { return withBlock(kBlock.substr(0, kBlock.size() - 4)); }, true, false},
    {"BlockClaimsMoreEntries", [] { auto b = kBlock; b[8] = 9; return withBlock(b); }, true, false},
    {"EntryLongerThanBlock", [] { auto b = kBlock; b[16 + 7] = '\x7f'; return withBlock(b); }, true, false},
    {"BlockHeaderOnly", [] { return withBlock(kBlock.substr(0, 12)); }, true, false},
};
// The name generator turns each case's name into the test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(VerInfo, VersionSectionTest, testing::ValuesIn(kElfCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither a missing file, a folder nor a FIFO (which a plain open would wait on) has a block.
TEST(VersionSectionFileTest, OtherKindsOfFileHaveNoBlock)
{
    const TTempDir dir;
    // The FIFO gets mode 0600, and there is no writer, so any open that blocks on it would hang
    // the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const std::string& name : {dir / "missing", dir.path(), dir / "fifo"}) {
        std::string block;
        EXPECT_EQ(versionBlockSize(name), 0u) << name;
        EXPECT_FALSE(readVersionBlock(name, block)) << name;
    }
}

struct QueryCase {
    const char* name;
    const char* path;
    const char* value;   // nullptr: not found
};
class VersionQueryTest : public testing::TestWithParam<QueryCase> {};

TEST_P(VersionQueryTest, AnswersByPath)
{
    // The comparison below builds a std::string from the result, so the found value is read as a
    // sequence of bytes.
    const auto value = queryVersionValue(kBlock, GetParam().path);
    if (GetParam().value == nullptr) {
        EXPECT_FALSE(value.has_value());
    } else {
        ASSERT_TRUE(value.has_value());
        // The expected length includes the terminating NUL, because text values stored by
        // versionText keep it.
        EXPECT_EQ(std::string(*value), std::string(GetParam().value, std::strlen(GetParam().value) + 1));
    }
}

// Path components match without regard to case, but only whole components: a shorter name, a
// missing one or another string table gives no value.
const QueryCase kQueryCases[] = {
    {"Text", "\\StringFileInfo\\040904E4\\ProductName", "Vaporix"},
    {"CaseDoesNotMatter", "\\stringfileinfo\\040904e4\\PRODUCTNAME", "Vaporix"},
    {"Missing", "\\StringFileInfo\\040904E4\\CompanyName", nullptr},
    {"OtherTable", "\\StringFileInfo\\040704B0\\ProductName", nullptr},
    {"PrefixOnly", "\\StringFileInfo\\040904E4\\Product", nullptr},
};
INSTANTIATE_TEST_SUITE_P(VerInfo, VersionQueryTest, testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionBlockTest, KeepsBinaryValuesAndEmptyOnes)
{
    EXPECT_EQ(queryVersionValue(kBlock, "\\VarFileInfo\\Translation"),
              std::string_view("\x09\x04\xE4\x04", 4));
    EXPECT_EQ(queryVersionValue(kBlock, "\\StringFileInfo\\040904E4\\Empty"), std::string_view());
    // After a cut to 20 bytes even the root entry is not found; the query does not read past the
    // given bytes.
    EXPECT_FALSE(queryVersionValue(kBlock.substr(0, 20), "\\").has_value());
}

TEST(VersionBlockTest, FixedFileInfoRoundTrips)
{
    // buildTime is negative and beyond the 32-bit range, so the round trip checks a signed 64-bit
    // field.
    const TFixedFileInfo in{0x00010002, 0x00030004, 0x00050006, 0x00070008, 2, 1, -12345678901};
    const auto bytes = encodeFixedFileInfo(in);
    TFixedFileInfo out;
    ASSERT_TRUE(decodeFixedFileInfo({bytes.data(), bytes.size()}, out));
    EXPECT_EQ(out.fileVersionMs, in.fileVersionMs);
    EXPECT_EQ(out.fileVersionLs, in.fileVersionLs);
    EXPECT_EQ(out.productVersionMs, in.productVersionMs);
    EXPECT_EQ(out.productVersionLs, in.productVersionLs);
    EXPECT_EQ(out.flags, in.flags);
    EXPECT_EQ(out.fileKind, in.fileKind);
    EXPECT_EQ(out.buildTime, in.buildTime);
    // The decoder needs the full encoded length: one byte short is rejected, as is a 52-byte run
    // of zeros.
    EXPECT_FALSE(decodeFixedFileInfo({bytes.data(), bytes.size() - 1}, out));
    EXPECT_FALSE(decodeFixedFileInfo(std::string(52, '\0'), out));
}

} // namespace
