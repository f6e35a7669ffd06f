// The settings store: its file text, typed values bit for bit, damaged files and atomic saves.
#include "platform/settingsstore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

#include "tests/platform/settingsshapes.h"
#include "tests/platform/testenv.h"

namespace fs = std::filesystem;

namespace {

// Key the fixture's stores use. Every section header the tests expect is "[HKEY_CURRENT_USER\"
// plus this key plus "\" and the section name.
constexpr char kKey[] = "Software\\Corvane\\Vaporix";

// Each test gets its own temporary folder. The helpers all work on the one settings file inside
// it, so a test writes with one store and checks with another.
class SettingsStoreTest : public testing::Test {
protected:
    // Builds a new store on every call, so a second open() reads only what an earlier store saved
    // to the file. The last argument is false here; the read-only test passes true.
    TSettingsStore open() const { return TSettingsStore(m_file, kKey, TStoreRoot::CurrentUser, false); }
    void putFile(const std::string& text) const { writeFile(m_file, text); }
    std::string fileText() const { return readFile(m_file); }
    // Lists the folder, so a test can prove that no temporary file or damaged copy was left beside
    // the settings file.
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir.path())) names.push_back(e.path().filename());
        return names;
    }

    // Must be declared before m_file: members are initialised in declaration order, and m_file's
    // initialiser uses m_dir.
    TTempDir m_dir;
    std::string m_file = m_dir / "Vaporix.reg";
};

// The settings a first run writes, in the text a user sees. 101.325 is 0x405954cccccccccd
// (checked with Python's struct.pack("<d", 101.325)); "66,66,66,66,66,54,59,40" would be 101.31875.
TEST_F(SettingsStoreTest, WritesRegistryExportText)
{
    // Expected text below: values keep the order they were written in, and sections the order they
    // were first used. 90 becomes dword 0000005a, the bool becomes the text "1", and in text a
    // backslash or a quote gains a backslash.
    TSettingsStore store = open();
    store.writeInteger("Settings", "ColWidths0", 90);
    store.writeFloat("Settings", "Barometer", 101.325);
    store.writeString("Settings", "Temperature", "25.0/17.0");
    store.writeBool("VaporixBox", "Visible", true);
    store.writeString("Settings", "Path", "C:\\a \"b\"");
    ASSERT_TRUE(store.save()) << store.errorText();
    EXPECT_EQ(fileText(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Settings]\n"
              "\"ColWidths0\"=dword:0000005a\n"
              "\"Barometer\"=hex:cd,cc,cc,cc,cc,54,59,40\n"
              "\"Temperature\"=\"25.0/17.0\"\n"
              "\"Path\"=\"C:\\\\a \\\"b\\\"\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\VaporixBox]\n"
              "\"Visible\"=\"1\"\n"
              "\n");
}

// ---- Round trips through the file ------------------------------------------------------------

struct FloatCase {
    const char* name;
    // The exact 64-bit pattern. EXPECT_EQ on doubles would treat -0.0 as equal to 0.0 and a NaN as
    // unequal to itself, so the test compares bits.
    std::uint64_t bits;
};
class FloatRoundTripTest : public SettingsStoreTest, public testing::WithParamInterface<FloatCase> {};

TEST_P(FloatRoundTripTest, ReadsBackTheSameBits)
{
    const double value = std::bit_cast<double>(GetParam().bits);
    {
        TSettingsStore store = open();
        store.writeFloat("Settings", "Barometer", value);
        ASSERT_TRUE(store.save()) << store.errorText();
    }
    // A fresh store, so the value has been through the file text and back. The default 0.0 would
    // show up as a wrong bit pattern.
    const double back = open().readFloat("Settings", "Barometer", 0.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), GetParam().bits);
}

// Patterns a decimal text form could lose or change: the sign of zero, a subnormal, the extremes,
// infinity and a NaN carrying extra bits.
const FloatCase kFloatCases[] = {
    {"StandardPressure", std::bit_cast<std::uint64_t>(101.325)},
    {"PointOnePlusPointTwo", std::bit_cast<std::uint64_t>(0.1 + 0.2)},
    {"NegativeZero", std::bit_cast<std::uint64_t>(-0.0)},
    {"SmallestSubnormal", std::bit_cast<std::uint64_t>(std::numeric_limits<double>::denorm_min())},
    {"Largest", std::bit_cast<std::uint64_t>(DBL_MAX)},
    {"MinusInfinity", std::bit_cast<std::uint64_t>(-HUGE_VAL)},
    {"NanWithPayload", 0x7ff8dead00000001ULL},
};
// Turns each case's name into its test name. GoogleTest needs these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Store, FloatRoundTripTest, testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* text;
};
class TextRoundTripTest : public SettingsStoreTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextRoundTripTest, ReadsBackTheSameText)
{
    {
        TSettingsStore store = open();
        store.writeString("Settings", "Text", GetParam().text);
        store.writeInteger("Settings", "After", 7);   // a broken line would lose what follows
        ASSERT_TRUE(store.save()) << store.errorText();
    }
    // A const store: every read used here works on a const object.
    const TSettingsStore store = open();
    EXPECT_EQ(store.readString("Settings", "Text", "default"), GetParam().text);
    EXPECT_EQ(store.readInteger("Settings", "After", 0), 7);
    // An empty damagedCopy() means reopening found nothing wrong with the saved file.
    EXPECT_TRUE(store.damagedCopy().empty());
}

// Texts that could break a quoted value line: quotes, backslashes, text that already looks like
// escapes, multi-byte UTF-8 (up to a four-byte character), section and value syntax, and LF or CR
// LF inside the value.
const TextCase kTextCases[] = {
    {"Empty", ""},
    {"Quotes", "say \"25/17\""},
    {"Backslashes", "C:\\Program Files\\"},
    {"EscapeLookalikes", "\\\" \\\\ \\n"},
    {"Utf8", "\xC2\xB0""C m\xC2\xB3 \xC2\xB5m \xE2\x80\x94 \xF0\x9F\x8C\xA1"},
    {"BracketsAndEquals", "[Settings] \"a\"=dword:00000001"},
    {"LineBreaks", "first\nsecond\r\nthird"},
    {"TabAndLongLines", "\ttabbed, and long enough to wrap the hex list over several lines "
                        "of the file\nsecond line \xC2\xB0"},
};
INSTANTIATE_TEST_SUITE_P(Store, TextRoundTripTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, IntegersAndBooleansRoundTrip)
{
    // The two's-complement extremes and -1. The read default 12345 is none of these values, so a
    // failed read cannot pass.
    const std::int32_t values[] = {0, 90, -1, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()};
    {
        TSettingsStore store = open();
        for (std::size_t i = 0; i < std::size(values); ++i)
            store.writeInteger("Settings", "Int" + std::to_string(i), values[i]);
        store.writeBool("Settings", "Yes", true);
        store.writeBool("Settings", "No", false);
        ASSERT_TRUE(store.save()) << store.errorText();
    }
    const TSettingsStore store = open();
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(store.readInteger("Settings", "Int" + std::to_string(i), 12345), values[i]);
    EXPECT_TRUE(store.readBool("Settings", "Yes", false));
    EXPECT_FALSE(store.readBool("Settings", "No", true));
    // -1 is stored as its 32-bit pattern, ffffffff, not as a signed decimal.
    EXPECT_THAT(fileText(), testing::HasSubstr("\"Int2\"=dword:ffffffff\n"));
}

// ---- Reading what a user or an older version left ------------------------------------------

struct TextIntegerCase {
    const char* name;
    // Placed between the quotes of a text value, so the integer must be parsed from text.
    const char* stored;     // the value's text in the file
    std::int32_t expected;  // with default 42
};
class IntegerFromTextTest : public SettingsStoreTest,
                            public testing::WithParamInterface<TextIntegerCase> {};

TEST_P(IntegerFromTextTest, ReadsDecimalTextElseDefault)
{
    // A hand-written file where the integer is stored as a quoted text instead of a dword.
    putFile(std::string("Windows Registry Editor Version 5.00\n\n"
                        "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Settings]\n"
                        "\"Row2\"=\"") + GetParam().stored + "\"\n");
    EXPECT_EQ(open().readInteger("Settings", "Row2", 42), GetParam().expected);
}

// Leading and trailing blanks and a + or - sign are accepted. 2147483648 is one past the int32
// maximum, so it gives the default rather than wrapping. Hex, fractions, trailing letters and
// empty text also give the default.
const TextIntegerCase kTextIntegerCases[] = {
    {"Plain", "7", 7},
    {"BlanksAndSign", " -12 ", -12},
    {"PlusSign", "+5", 5},
    {"Largest", "2147483647", 2147483647},
    {"TooBig", "2147483648", 42},
    {"Word", "abc", 42},
    {"TrailingJunk", "12abc", 42},
    {"Fraction", "1.5", 42},
    {"Hex", "0x10", 42},
    {"Empty", "", 42},
};
INSTANTIATE_TEST_SUITE_P(Store, IntegerFromTextTest, testing::ValuesIn(kTextIntegerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, IntegerWriteReplacesTextWithDword)
{
    putFile("Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Settings]\n"
            "\"Row2\"=\"7\"\n");
    TSettingsStore store = open();
    // Reads 7 from the text and writes 8 under a differently cased section and name. Both must
    // find the existing "Row2" line.
    store.writeInteger("settings", "ROW2", store.readInteger("Settings", "Row2", 0) + 1);
    ASSERT_TRUE(store.save()) << store.errorText();
    // Names match without regard to case and keep the spelling the file had.
    EXPECT_THAT(fileText(), testing::HasSubstr("\\Settings]\n\"Row2\"=dword:00000008\n\n"));
    // The old text value is gone, so the write replaced the value rather than adding a second one.
    EXPECT_THAT(fileText(), testing::Not(testing::HasSubstr("\"7\"")));
}

TEST_F(SettingsStoreTest, MissingOrOtherTypedValuesGiveDefaults)
{
    // CR LF line ends and an indented value line, as a hand-edited file may have.
    putFile("Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Settings]\r\n"
            "  \"Dword\"=dword:00000001\r\n"
            "\"Short\"=hex:01,02,03,04\r\n"
            "\"Text\"=\"x\"\r\n");
    const TSettingsStore store = open();
    // The right name in another section gives the default.
    EXPECT_EQ(store.readInteger("Other", "Dword", 5), 5);
    EXPECT_EQ(store.readInteger("Settings", "Missing", 5), 5);
    // A 4-byte hex value is not read as a dword. It is also not read as a float, which is written
    // as 8 hex bytes.
    EXPECT_EQ(store.readInteger("Settings", "Short", 5), 5);
    EXPECT_EQ(store.readFloat("Settings", "Short", 2.5), 2.5);
    // A dword is not read as a float, and it is not read as text either.
    EXPECT_EQ(store.readFloat("Settings", "Dword", 2.5), 2.5);
    EXPECT_EQ(store.readString("Settings", "Dword", "d"), "d");
    // With default true the result must stay true for the text "x", so "x" never reads as false.
    EXPECT_TRUE(store.readBool("Settings", "Text", true));
    EXPECT_EQ(store.readInteger("Settings", "Dword", 5), 1);   // CR LF and indented lines read too
}

// Values of types the store does not write, and other keys, come back unchanged.
TEST_F(SettingsStoreTest, KeepsWhatItDoesNotUse)
{
    // Everything in this key must come back verbatim: the hex(2) and hex(7) types and the "@"
    // default value are kept, though the store writes none of them.
    const std::string other =
        "[HKEY_CURRENT_USER\\Software\\Corvane\\Other]\n"
        "\"Expand\"=hex(2):25,00,48,00,00,00\n"
        "\"Multi\"=hex(7):61,00,00,00,00,00\n"
        "@=\"default value\"\n";
    // The hand-written ";" note and the foreign key come before the store's own section.
    putFile("Windows Registry Editor Version 5.00\n\n; a note by hand\n" + other +
            "\n[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Settings]\n"
            "\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\\\n"
            "  18,19\n");
    TSettingsStore store = open();
    ASSERT_TRUE(store.damagedCopy().empty()) << store.errorText();
    store.writeInteger("Settings", "ColWidths0", 90);
    ASSERT_TRUE(store.save()) << store.errorText();
    EXPECT_THAT(fileText(), testing::HasSubstr(other));
    // The long hex list is re-wrapped on save. The input broke after 24 bytes (00 to 17); the
    // saved line breaks after 22 bytes (00 to 15). So the test checks the store's layout, not the
    // input's.
    EXPECT_THAT(fileText(),
                testing::HasSubstr("\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,"
                                   "10,11,12,13,14,15,\\\n  16,17,18,19\n"));
}

TEST_F(SettingsStoreTest, ControlCharactersInNamesAreRefused)
{
    TSettingsStore store = open();
    // A line break in a name, or "]" in a section name, would let the name start a new line or
    // section. Both throw at write time, before anything reaches the file.
    EXPECT_THROW(store.writeInteger("Settings", "Bad\nName", 1), std::invalid_argument);
    EXPECT_THROW(store.writeString("Bad]\n[Section", "Name", "x"), std::invalid_argument);
}

// ---- Damaged files -----------------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    std::string bytes;
};
// Each case writes a file the reader rejects as a whole.
class DamagedFileTest : public SettingsStoreTest, public testing::WithParamInterface<DamagedCase> {};

// The store opens empty, the file is kept aside byte for byte, and saving starts a new file.
TEST_P(DamagedFileTest, GivesDefaultsAndKeepsTheFileAside)
{
    putFile(GetParam().bytes);
    TSettingsStore store = open();
    EXPECT_EQ(store.readFloat("Settings", "Barometer", 101.325), 101.325);
    EXPECT_EQ(store.readInteger("Settings", "ColWidths0", 64), 64);
    // The copy's name is the file's name plus ".damaged-" and a suffix.
    ASSERT_THAT(store.damagedCopy(), testing::StartsWith(m_file + ".damaged-"));
    // The damaged file was moved, not copied: nothing is left under the original name.
    EXPECT_FALSE(fs::exists(m_file));
    EXPECT_EQ(readFile(store.damagedCopy()), GetParam().bytes);

    store.writeInteger("Settings", "ColWidths0", 90);
    ASSERT_TRUE(store.save()) << store.errorText();
    EXPECT_EQ(open().readInteger("Settings", "ColWidths0", 0), 90);
    // Saving writes a new file and leaves the kept copy as it was.
    EXPECT_EQ(readFile(store.damagedCopy()), GetParam().bytes);
}

// Valid start shared by the truncated and malformed cases: the header, a blank line and one
// section.
const std::string kGood = "Windows Registry Editor Version 5.00\n\n"
                          "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Settings]\n";
// Cases: no header, a value before any key, files cut inside each kind of line, a bad hex digit,
// an unknown data type, and a key-deletion line "[-...]". In Binary, "\x7f" stands apart so that
// 'E' is not read as another hex digit of that escape. The 16 bytes are the 15 written characters
// plus the literal's terminating NUL.
const DamagedCase kDamagedCases[] = {
    {"Garbage", "this is not a settings file\n"},
    {"Empty", ""},
    {"Binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x00\x01", 16)},
    {"NoHeader", "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Settings]\n\"A\"=\"1\"\n"},
    {"ValueBeforeKey", "Windows Registry Editor Version 5.00\n\n\"A\"=dword:00000001\n"},
    {"CutInText", kGood + "\"Temperature\"=\"25.0/1"},
    {"CutInDword", kGood + "\"ColWidths0\"=dword:0000"},
    {"CutInHexList", kGood + "\"Barometer\"=hex:66,66,66,"},
    {"CutAfterContinuation", kGood + "\"Barometer\"=hex:66,66,66,\\\n"},
    {"CutInKey", kGood + "[HKEY_CURRENT_USER\\Soft"},
    {"BadHexDigit", kGood + "\"Barometer\"=hex:6g,66\n"},
    {"UnknownData", kGood + "\"X\"=qword:1\n"},
    {"KeyDeletion", kGood + "[-HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix]\n"},
};
INSTANTIATE_TEST_SUITE_P(Store, DamagedFileTest, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One cut-off line used to cost every setting: the others are kept, and saved into a sound file.
TEST_F(SettingsStoreTest, ADamagedFileKeepsEveryValueItCanRead)
{
    putFile(kGood + "\"Row6\"=dword:00000000\n"
                    "\"ColWidths0\"=dword:0000\n"
                    "\"Barometer\"=hex:cd,cc,cc,cc,cc,54,59,40\n"
                    "[-HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\Gone]\n"
                    "\"Orphan\"=\"under a key that cannot be read\"\n"
                    "[HKEY_CURRENT_USER\\Software\\Corvane\\Vaporix\\VaporixBox]\n"
                    "\"Left\"=dword:00000064\n");
    TSettingsStore store = open();
    EXPECT_EQ(store.readInteger("Settings", "Row6", 5), 0);
    EXPECT_EQ(store.readInteger("Settings", "ColWidths0", 64), 64);
    EXPECT_EQ(store.readFloat("Settings", "Barometer", 0.0), 101.325);
    EXPECT_EQ(store.readInteger("VaporixBox", "Left", 0), 100);
    EXPECT_FALSE(store.valueExists("Gone", "Orphan"));
    ASSERT_THAT(store.damagedCopy(), testing::StartsWith(m_file + ".damaged-"));
    EXPECT_EQ(store.openProblem(), "Settings file '" + m_file + "' is damaged at line 5. It was kept as '" +
                                       store.damagedCopy() + "'; the settings that could be read are used.");
    // No value was written, yet the save must leave a file that reopens without a problem.
    ASSERT_TRUE(store.save()) << store.errorText();   // nothing written, and still a sound file
    const TSettingsStore again = open();
    EXPECT_TRUE(again.openProblem().empty()) << again.openProblem();
    EXPECT_EQ(again.readInteger("Settings", "Row6", 5), 0);
    EXPECT_EQ(again.readInteger("VaporixBox", "Left", 0), 100);
}

// A file the user may not read is no damaged file: it stays where it is, untouched.
TEST_F(SettingsStoreTest, AFileThatMayNotBeReadIsLeftAlone)
{
    putFile(kGood + "\"Row6\"=dword:00000000\n");
    // Lets any user create files in the folder, so the test shows the store itself refuses to
    // write.
    fs::permissions(m_dir.path(), fs::perms(0777));
    // Mode 0200 gives only the owner write permission, and no one read permission.
    fs::permissions(m_file, fs::perms(0200));   // its owner may write it, not read it
    // Under root the file is handed to TAsNormalUser::kNobody before the store is opened under
    // user.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(m_file.c_str(), TAsNormalUser::kNobody, TAsNormalUser::kNobody), 0);
    }
    const TAsNormalUser user;
    TSettingsStore store = open();
    EXPECT_EQ(store.readInteger("Settings", "Row6", 5), 5);
    EXPECT_TRUE(store.damagedCopy().empty());
    EXPECT_EQ(store.openProblem(), "Cannot open file '" + m_file +
                                       "': Permission denied. The default settings are used, and the "
                                       "file is left as it is.");
    // A file that cannot be read makes the store refuse to save, so a save never replaces settings
    // it could not read.
    EXPECT_FALSE(store.writable());
    store.writeInteger("Settings", "Row6", 3);
    EXPECT_FALSE(store.save());
    // No damaged copy and no temporary file were made.
    EXPECT_THAT(folderEntries(), testing::ElementsAre("Vaporix.reg"));
    // Restores read permission so fileText() can check that the content is unchanged.
    fs::permissions(m_file, fs::perms(0600));
    EXPECT_EQ(fileText(), kGood + "\"Row6\"=dword:00000000\n");
}

// Reading was quadratic in the number of keys and of values under one key: 100,000 keys took
// 18 s and a 4 MB file never finished. A file just under the size limit, of each shape, reads
// whole and saves back the same.
TEST_F(SettingsStoreTest, AFileJustUnderTheSizeLimitReadsInAnyShape)
{
    // A sample of what each shape holds (see settingsshapes.h): section, value, expected.
    const struct {
        // Index i matches the order settingsShapes returns: many keys, many values, hex list, long
        // text. The last two shapes hold no integer of their own, so they check the "Added" value
        // written below.
        const char* section;
        const char* name;
        std::int32_t value;
    } samples[] = {{"Key50000", "Row", 1}, {"Settings", "Row150000", 2}, {"Settings", "Added", 1},
                   {"Settings", "Added", 1}};
    // 4,193,304 bytes. Each shape's loop overshoots by less than one entry, and even with the
    // added value every file stays under 4 MiB. Many keys gives about 55,000 sections, so Key50000
    // is there; many values gives about 159,000 values, so Row150000 is there. The shapes spell
    // the last key part in lower case, so section lookup must ignore case.
    const std::vector<TSettingsShape> shapes = settingsShapes(4 * 1024 * 1024 - 1000);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        putFile(shapes[i].text);
        TSettingsStore store = open();
        ASSERT_TRUE(store.openProblem().empty()) << shapes[i].name << ": " << store.openProblem();
        store.writeInteger("Settings", "Added", 1);
        ASSERT_TRUE(store.save()) << shapes[i].name << ": " << store.errorText();
        const TSettingsStore again = open();
        EXPECT_TRUE(again.openProblem().empty()) << shapes[i].name;
        // Read from a second store, so this checks the saved file, not the store's memory.
        EXPECT_EQ(again.readInteger(samples[i].section, samples[i].name, 0), samples[i].value) << shapes[i].name;
    }
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideToo)
{
    // The file name is taken by a folder. It counts as unreadable, so it is moved aside like a
    // damaged file.
    fs::create_directory(m_file);   // not a file at all
    TSettingsStore store = open();
    EXPECT_FALSE(store.damagedCopy().empty());
    store.writeInteger("Settings", "A", 1);
    EXPECT_TRUE(store.save()) << store.errorText();
    // The kept copy is the folder itself, moved aside.
    EXPECT_TRUE(fs::is_directory(store.damagedCopy()));
}

// When the damaged file cannot be renamed aside it must not be overwritten either. A name of
// 240 characters leaves room for the temporary file's suffix but not for ".damaged-<time>".
TEST_F(SettingsStoreTest, DamagedFileThatCannotMoveIsNeverOverwritten)
{
    // 236 characters plus ".reg" make the 240-character name.
    const std::string file = m_dir / (std::string(236, 'v') + ".reg");
    writeFile(file, "damaged");
    TSettingsStore store(file, kKey, TStoreRoot::CurrentUser, false);
    EXPECT_TRUE(store.damagedCopy().empty());
    // No copy could be made, but the reason is in errorText().
    EXPECT_FALSE(store.errorText().empty());
    store.writeInteger("Settings", "A", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(readFile(file), "damaged");
}

TEST_F(SettingsStoreTest, ReadOnlyStoreNeverTouchesItsFile)
{
    putFile("damaged");
    // The true argument makes the store read-only. Even a damaged file is neither moved aside nor
    // rewritten.
    TSettingsStore store(m_file, kKey, TStoreRoot::LocalMachine, true);
    // The section "" reads values directly under the key itself.
    EXPECT_EQ(store.readString("", "ProgramFilesDir", "none"), "none");
    store.writeString("", "ProgramFilesDir", "/srv");
    EXPECT_FALSE(store.save());
    EXPECT_EQ(fileText(), "damaged");
    EXPECT_THAT(folderEntries(), testing::ElementsAre("Vaporix.reg"));
}

// ---- Saving ------------------------------------------------------------------------------------

// Whatever is written is read back at the next start. A long note of tabbed columns stays within the
// reader's size (a tab was written as UTF-16 hex, six bytes a character); a text beyond it refuses
// the save and keeps the file as it was, instead of writing one the next start sets aside.
TEST_F(SettingsStoreTest, NeverWritesMoreThanItReadsBack)
{
    std::string note;
    // Grows to at least 700 KiB of text with tabs, the control character the note describes.
    while (note.size() < 700 * 1024)
        note += "Supply air\t13.0\t95 %\t";
    {
        TSettingsStore store = open();
        store.writeString("Settings", "Note", note);
        ASSERT_TRUE(store.save()) << store.errorText();
    }
    // Under twice the note's size, so the tabs were not written as hex.
    EXPECT_LT(fileText().size(), 2 * note.size());
    EXPECT_EQ(open().readString("Settings", "Note", ""), note);

    const std::string before = fileText();
    TSettingsStore store = open();
    // 5 MiB is beyond the 4 MiB read limit even as plain text.
    store.writeString("Settings", "Note", std::string(5 * 1024 * 1024, 'x'));
    EXPECT_FALSE(store.save());
    EXPECT_THAT(store.errorText(), testing::HasSubstr("too big"));
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(open().readString("Settings", "Note", ""), note);
}

// A write that fails half way (here: the file size limit) leaves the old file as it was and no
// temporary file behind. The limit works for every user, root included.
TEST_F(SettingsStoreTest, FailedSaveLeavesOldFileIntact)
{
    TSettingsStore first = open();
    first.writeInteger("Settings", "ColWidths0", 90);
    ASSERT_TRUE(first.save()) << first.errorText();
    const std::string before = fileText();

    TSettingsStore store = open();
    store.writeString("Settings", "Temperature", std::string(4096, 'x'));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // The file may grow only 16 bytes past the saved one, and the new 4096-byte value needs more,
    // so the write fails partway.
    small.rlim_cur = before.size() + 16;
    // With SIGXFSZ ignored, writing past the limit returns an error instead of sending the signal.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);   // else the kernel ends the process
    // No ASSERT runs until the old limit and handler are back: an ASSERT failing early would
    // return from the test and leave them in force.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = store.save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_THAT(store.errorText(), testing::HasSubstr(m_file));
    EXPECT_EQ(fileText(), before);
    // Only the settings file is left; the partly written temporary file was removed.
    EXPECT_THAT(folderEntries(), testing::ElementsAre("Vaporix.reg"));
}

// The file-size limit's signal ended the program in the settings save at exit, with no word; the
// save fails instead and says why. Run in a child process: today's fault would end this one.
TEST_F(SettingsStoreTest, AFileSizeLimitIsAWriteError)
{
    const auto saveBeyondTheLimit = [this] {
        // Default handling means the signal would end the child, unless save() itself keeps that
        // from happening.
        std::signal(SIGXFSZ, SIG_DFL);
        TSettingsStore store = open();
        store.writeString("Settings", "Temperature", std::string(4096, 'x'));
        rlimit small{};
        // Lowering the hard limit too is harmless, because only the forked child runs this.
        small.rlim_cur = small.rlim_max = 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const bool saved = store.save();
        std::fprintf(stderr, "%s\n", store.errorText().c_str());
        // Exit code 1 means the save succeeded, 2 that it failed. _Exit ends the child at once,
        // without destroying the child's objects.
        std::_Exit(saved ? 1 : 2);
    };
    // The child's stderr must carry the errorText() naming the file and the system's reason.
    EXPECT_EXIT(saveBeyondTheLimit(), testing::ExitedWithCode(2),
                "Cannot write file '.*Vaporix.reg': File too large");
    // Checked in the parent: the child left no file and no temporary file.
    EXPECT_THAT(folderEntries(), testing::IsEmpty());
}

TEST_F(SettingsStoreTest, SaveCreatesMissingFolders)
{
    // Two folder levels that do not exist yet.
    const std::string file = m_dir / "a/b/Vaporix.reg";
    TSettingsStore store(file, kKey, TStoreRoot::CurrentUser, false);
    // A save with nothing written succeeds and creates neither folders nor file.
    EXPECT_TRUE(store.save());   // nothing written: nothing to do
    EXPECT_FALSE(fs::exists(file));
    store.writeInteger("Settings", "A", 1);
    ASSERT_TRUE(store.save()) << store.errorText();
    EXPECT_TRUE(fs::is_regular_file(file));
}

// ---- Where stores live -------------------------------------------------------------------------

struct PathCase {
    const char* name;
    const char* xdgConfigHome;   // nullptr: unset
    const char* key;
    const char* expected;        // HOME is /home/u
};
class UserStorePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(UserStorePathTest, MapsKeyToFile)
{
    // Each TEnvVar sets its variable for its scope; a nullptr value unsets it.
    const TEnvVar home("HOME", "/home/u");
    const TEnvVar xdg("XDG_CONFIG_HOME", GetParam().xdgConfigHome);
    EXPECT_EQ(userStorePath(GetParam().key), GetParam().expected);
}

// An absolute XDG_CONFIG_HOME is used; a relative one falls back to $HOME/.config. A leading
// "Software" part is dropped. In NoClimbingOut the key splits at backslashes into "..", ".." and
// "etc/passwd". Each ".." gains a leading "_", and the "/" inside a part becomes "_", so the path
// stays under /cfg.
const PathCase kPathCases[] = {
    {"XdgConfigHome", "/cfg", "Software\\Corvane\\vaporix", "/cfg/Corvane/vaporix.reg"},
    {"DefaultConfig", nullptr, "Software\\Corvane\\vaporix", "/home/u/.config/Corvane/vaporix.reg"},
    {"RelativeXdgIgnored", "cfg", "Software\\Corvane\\vaporix", "/home/u/.config/Corvane/vaporix.reg"},
    {"NoSoftwarePrefix", "/cfg", "Corvane\\Tool", "/cfg/Corvane/Tool.reg"},
    {"NoClimbingOut", "/cfg", "Software\\..\\..\\etc/passwd", "/cfg/_../_../etc_passwd.reg"},
};
INSTANTIATE_TEST_SUITE_P(Store, UserStorePathTest, testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreOpenTest, UserStoreLivesInConfigFolder)
{
    const TTempDir dir;
    const TEnvVar home("HOME", dir.path());
    const TEnvVar xdg("XDG_CONFIG_HOME", dir / "cfg");
    // The program path gives the key, and the key gives the file under the config folder.
    TSettingsStore store = TSettingsStore::openUser(appRegistryKey("/opt/Corvane/Vaporix/vaporix"));
    store.writeString("Settings", "Temperature", "25.0/17.0");
    ASSERT_TRUE(store.save()) << store.errorText();
    EXPECT_EQ(store.filePath(), dir / "cfg/Corvane/vaporix.reg");
    EXPECT_THAT(readFile(store.filePath()),
                testing::HasSubstr("[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\Settings]\n"));
}

TEST(SettingsStoreOpenTest, MachineStoreFileCanBeNamed)
{
    const TTempDir dir;
    {
        const TEnvVar unset("CORVANE_MACHINE_STORE", nullptr);
        // With the variable unset the fixed default path is used.
        EXPECT_EQ(machineStorePath(), "/etc/Corvane/machine.reg");
    }
    writeFile(dir / "machine.reg", "Windows Registry Editor Version 5.00\n\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Corvane]\n"
                                   "\"ProgramFilesDir\"=\"/srv/apps\"\n");
    // The variable names the file openMachine reads.
    const TEnvVar named("CORVANE_MACHINE_STORE", dir / "machine.reg");
    // The section "" reads the value stored directly under the key.
    EXPECT_EQ(TSettingsStore::openMachine("Software\\Corvane").readString("", "ProgramFilesDir", ""),
              "/srv/apps");
}

TEST(SettingsStoreOpenTest, AppRegistryKeyNamesTheProgram)
{
    EXPECT_EQ(appRegistryKey("/opt/Corvane/Vaporix/vaporix"), "Software\\Corvane\\vaporix");
    // Only the file name counts: its folders and its last extension are dropped, so
    // "Psy.Chart.bin" gives "Psy.Chart".
    EXPECT_EQ(appRegistryKey("tools/Psy.Chart.bin"), "Software\\Corvane\\Psy.Chart");
    // Called without an argument, it must give "test_platform" here.
    EXPECT_EQ(appRegistryKey(), "Software\\Corvane\\test_platform");
}

} // namespace
