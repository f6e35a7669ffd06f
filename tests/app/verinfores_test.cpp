// Version information: the caption of the built program file, and each failure on crafted files.
#include "app/frame/verinfores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/elffile.h"
#include "tests/platform/testenv.h"

namespace {

TEST(VerInfoResTest, BuiltProgramCarriesItsVersion)
{
    // The caption is the product name, a space, then the four-part file version text.
    EXPECT_EQ(versionCaption(VAPORIX_PROGRAM_FILE), "Vaporix 1.0.5.0");
    const TVerInfoRes info(VAPORIX_PROGRAM_FILE);
    EXPECT_EQ(info.stringValue("FileDescription"), "Moist Air State");
    EXPECT_EQ(info.language(), 0x0409);
    EXPECT_EQ(info.codePage(), 0x04E4);
    // A key absent from the string table yields an empty string rather than an exception.
    EXPECT_EQ(info.stringValue("NoSuchKey"), "");
}

constexpr auto kUsEnglish = encodeTranslation(0x0409, 0x04E4);
// Each 32-bit field splits into two 16-bit halves: 1 << 16 gives 1 and 0, and 5 << 16 gives 5 and
// 0, so this fixed info reads as 1.0.5.0.
const auto kFixed = encodeFixedFileInfo({.fileVersionMs = 1 << 16, .fileVersionLs = 5 << 16});

// An ELF file whose version section holds Entries.
std::string programWith(std::initializer_list<TVersionEntry> entries)
{
    // The encoded block goes in a ".verinfo" section beside a ".text" one.
    return makeElf({{".text", "code"},
                    {".verinfo", encodeVersionBlock({entries.begin(), entries.size()})}});
}

// None means construction succeeded; Other covers any exception outside the three caught types.
enum class Thrown { None, NoVerInfo, VerInfo, NoFixed, Other };

struct FailureCase {
    const char* name;
    // With nullptr the file is never written, so the reader is handed a path that does not exist.
    std::function<std::string()> file;   // the bytes of the file; nullptr: no file at all
    Thrown thrown;
    const char* message;
};
class VerInfoResFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(VerInfoResFailureTest, ThrowsWithItsMessage)
{
    const TTempDir dir;
    const std::string file = dir / "program";
    if (GetParam().file) writeFile(file, GetParam().file());
    Thrown thrown = Thrown::None;
    std::string message;
    try {
        // Handlers are tried in order, so an exception matching an earlier handler is reported as
        // that kind even if a later one would also match.
        TVerInfoRes info(file);
    } catch (const ENoVerInfoError& e) {
        thrown = Thrown::NoVerInfo;
        message = e.what();
    } catch (const EVerInfoError& e) {
        thrown = Thrown::VerInfo;
        message = e.what();
    } catch (const eNoFixeVerInfo& e) {
        thrown = Thrown::NoFixed;
        message = e.what();
    } catch (...) {
        // The message stays empty here, so an Other case can only pass with an empty expected
        // message.
        thrown = Thrown::Other;
    }
    EXPECT_EQ(thrown, GetParam().thrown);
    EXPECT_EQ(message, GetParam().message);
}

// Missing, non-ELF and section-less files all report no version info; an unreadable block, a
// missing or short translation, and missing or short fixed info each have their own message.
const FailureCase kFailureCases[] = {
    {"MissingFile", nullptr, Thrown::NoVerInfo, "No Version Info Available."},
    {"NotElf", [] { return std::string("MZ not a program of ours"); }, Thrown::NoVerInfo,
     "No Version Info Available."},
    {"NoSection", [] { return makeElf({{".text", "code"}}); }, Thrown::NoVerInfo,
     "No Version Info Available."},
    {"BlockNotReadable", [] { return makeElf({{".verinfo", "garbage, not a block"}}); },
     Thrown::VerInfo, "Cannot obtain version info."},
    {"NoTranslation", [] { return programWith({{"\\", {kFixed.data(), kFixed.size()}}}); },
     Thrown::VerInfo, "No language info."},
    {"ShortTranslation",
     [] {
         // Only 2 of the translation's 4 bytes are stored, which counts as no language info.
         return programWith({{"\\VarFileInfo\\Translation", {kUsEnglish.data(), 2}},
                             {"\\", {kFixed.data(), kFixed.size()}}});
     },
     Thrown::VerInfo, "No language info."},
    {"NoFixedInfo",
     [] { return programWith({{"\\VarFileInfo\\Translation", {kUsEnglish.data(), 4}}}); },
     Thrown::NoFixed, "No fixed file info"},
    {"ShortFixedInfo",
     [] {
         // The fixed info is one byte short of its full size, which counts as no fixed info.
         return programWith({{"\\VarFileInfo\\Translation", {kUsEnglish.data(), 4}},
                             {"\\", {kFixed.data(), kFixed.size() - 1}}});
     },
     Thrown::NoFixed, "No fixed file info"},
};
// Each case's name becomes its test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(VerInfoRes, VerInfoResFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Catching each type as EError shows it derives from EError.
TEST(VerInfoResErrorTest, EveryErrorIsAnEError)
{
    EXPECT_THROW(throw ENoVerInfoError("x"), EError);
    EXPECT_THROW(throw EVerInfoError("x"), EError);
    EXPECT_THROW(throw eNoFixeVerInfo("x"), EError);
}

// Texts come from the string table of the first translation, whatever it is, and the version
// text takes each 16-bit half as a number.
TEST(VerInfoResTest, ReadsTheFirstTranslationsTable)
{
    const TTempDir dir;
    const auto german = encodeTranslation(0x0407, 0x04B0);
    // German comes first, so its 040704B0 table is read and the US English one is ignored.
    const std::string translations = std::string(german.data(), 4) + std::string(kUsEnglish.data(), 4);
    // 0xffff0000 splits into 65535 and 0, and 0x0001ffff into 1 and 65535, giving 65535.0.1.65535
    // with each half read unsigned.
    const auto fixed = encodeFixedFileInfo({.fileVersionMs = 0xffff0000, .fileVersionLs = 0x0001ffff});
    writeFile(dir / "program",
              programWith({{"\\VarFileInfo\\Translation", translations},
                           {"\\", {fixed.data(), fixed.size()}},
                           {"\\StringFileInfo\\040904E4\\ProductName", versionText("Wrong")},
                           {"\\StringFileInfo\\040704B0\\ProductName", versionText("Ger\xC3\xA4t")}}));
    const TVerInfoRes info(dir / "program");
    // The UTF-8 bytes of the stored text come back unchanged.
    EXPECT_EQ(info.stringValue("ProductName"), "Ger\xC3\xA4t");
    EXPECT_EQ(info.fileVersionText(), "65535.0.1.65535");
    EXPECT_EQ(versionCaption(dir / "program"), "Ger\xC3\xA4t 65535.0.1.65535");
}

} // namespace
