// Start-up, settings and documents end to end: the window as the program builds it, with the
// settings file of a temporary home, restarted as the program restarts.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QXmlStreamReader>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/startup/startup.h"
#include "app/calculator/statefile.h"
#include "app/calculator/vaporixbox.h"
#include "core/psypoint.h"
#include "entry/entrygrid.h"
#include "platform/messagebox.h"
#include "platform/settingsstore.h"
#include "tests/platform/testenv.h"

namespace {

// The settings key. userStorePath maps it to the settings file inside the temporary home, and
// saved files name it in their section headers.
const char* const kKey = "Software\\Corvane\\vaporix";

// Sets an environment variable for the test's life and puts the old value back.
class TEnvGuard {
public:
    // Records whether the variable was set at all, not only its value. The destructor can then
    // unset a variable that did not exist before, instead of leaving it set to an empty string.
    TEnvGuard(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~TEnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; every guard here is given a
    // string literal.
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

// Each test gets its own temporary home. HOME and XDG_CONFIG_HOME point into it, so the settings
// store reads and writes there. Members are destroyed in reverse order, so the variables are
// restored before the folder is removed.
class StartupTest : public testing::Test {
protected:
    // One run of the program: the store opened, the window built and given its settings.
    struct TRun {
        // The store is opened before the window is built and stays with the run, because finish
        // writes the window's settings back through it.
        TSettingsStore store;
        std::unique_ptr<TVaporixBox> window;
        QObject owner;
        // The point that loadSettings returns. Tests read and change its state directly and then
        // read the grid.
        TPsyPoint* point = nullptr;
        explicit TRun(TSettingsStore s) : store(std::move(s)) {}
    };

    // Opens the store, builds the window from the program file and loads the settings into both.
    // Calling start again after finish reads back what was saved, as a restart does.
    std::unique_ptr<TRun> start()
    {
        auto run = std::make_unique<TRun>(TSettingsStore::openUser(kKey));
        run->window = std::make_unique<TVaporixBox>(VAPORIX_PROGRAM_FILE);
        run->point = loadSettings(run->store, *run->window, &run->owner);
        return run;
    }

    // What the program does after its message loop.
    static void finish(TRun& run)
    {
        // Settings go from the window into the store first. save then writes the store to disk,
        // and a failure shows the store's own error text.
        saveSettings(run.store, *run.window);
        ASSERT_TRUE(run.store.save()) << run.store.errorText();
    }

    std::string settingsFile() const { return userStorePath(kKey); }
    // Creates the folder first, since a fresh temporary home has none. The file is written in
    // binary so the given CRLF line ends and any NUL bytes reach it unchanged.
    void writeSettings(const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(settingsFile()).parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << text;
    }
    std::string path(const char* name) const { return m_home.filePath(name).toStdString(); }

    // Column 1 of the grid holds values and column 2 units. Rows follow the property order from
    // grid row 2, with the name in row 1.
    static std::string cell(const TRun& run, int col, int row) { return run.window->grid()->cells(col, row); }

    // Declared before the guards so that the folder exists when their initialisers read its path.
    QTemporaryDir m_home;
    TEnvGuard m_homeVar{"HOME", m_home.path().toUtf8()};
    TEnvGuard m_configVar{"XDG_CONFIG_HOME", (m_home.path() + "/.config").toUtf8()};
};

TEST_F(StartupTest, FirstStartShowsTheDefaultState)
{
    auto run = start();
    EXPECT_EQ(cell(*run, 1, 1), "Moist Air");
    EXPECT_EQ(cell(*run, 1, 2), "101.325");
    EXPECT_EQ(cell(*run, 1, 3), "25.0");
    EXPECT_EQ(cell(*run, 1, 4), "17.0");
    // Units of grid rows 2 to 12 in order; entry r - 2 belongs to row r.
    const char* const units[] = {"kPa", "°C", "°C", "kJ/kg", "g/kg", "%", "°C", "kPa", "kPa", "kg/m³", "kJ/kg·K"};
    for (int r = 2; r <= 12; ++r)
        EXPECT_EQ(cell(*run, 2, r), units[r - 2]) << "row " << r;
    EXPECT_EQ(run->point->objectName().toStdString(), "dbwb0");
}

TEST_F(StartupTest, SettingsSurviveARestart)
{
    {
        auto run = start();
        run->window->grid()->setRowUnit(6, 0);   // Abs Humidity in kg/kg
        run->window->grid()->setRowUnit(3, 1);   // Dry Bulb in °F
        run->window->grid()->setRowUnit(13, 1);   // Specific Volume in ft³/lb, under the next number
        run->window->grid()->setColWidths(0, 120);
        run->point->state().pa = 95.0;
        // 24.96 and 17.34 make the one-decimal storage visible: they are saved as 25.0/17.3 and
        // read back as those values.
        run->point->state().db = 24.96;
        run->point->state().wb = 17.34;
        finish(*run);
    }
    std::ifstream file(settingsFile());
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    // Temperature is stored as text, dry bulb and wet bulb joined by a slash, each with one
    // decimal. Integers are stored as hex dwords, so the width 120 appears as 00000078.
    EXPECT_NE(text.find("\"Temperature\"=\"25.0/17.3\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"ColWidths0\"=dword:00000078"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Row6\"=dword:00000000"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Row13\"=dword:00000001"), std::string::npos) << text;
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\VaporixBox]"), std::string::npos);

    auto again = start();
    EXPECT_EQ(cell(*again, 2, 6), "kg/kg");
    EXPECT_EQ(cell(*again, 2, 3), "°F");
    EXPECT_EQ(cell(*again, 2, 13), "ft³/lb");
    EXPECT_EQ(again->window->grid()->colWidths(0), 120);
    // The saved 95 kPa comes back and is shown with three decimals.
    EXPECT_EQ(cell(*again, 1, 2), "95.000");
    EXPECT_DOUBLE_EQ(again->point->state().db, 25.0);   // stored with one decimal
    EXPECT_DOUBLE_EQ(again->point->state().wb, 17.3);
    // Dry bulb 25.0 °C is shown in °F, the unit saved for row 3: 25 × 9/5 + 32 = 77.0.
    EXPECT_EQ(cell(*again, 1, 3), "77.0");
}

TEST_F(StartupTest, ADamagedTemperatureIsReportedAndTheDefaultTaken)
{
    // The wet bulb text cannot be parsed, and Row3 names a unit index the temperature kind does
    // not have.
    writeSettings("Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\Settings]\r\n"
                  "\"Temperature\"=\"25/abc\"\r\n\"Row3\"=dword:00000009\r\n");
    TMessageRecorder messages;
    auto run = start();
    // Exactly one message, for the bad number. The out-of-range unit index adds none.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "'abc' is not a valid floating point value");
    EXPECT_EQ(cell(*run, 1, 3), "25.0");
    EXPECT_EQ(cell(*run, 1, 4), "17.0");
    EXPECT_EQ(cell(*run, 2, 3), "°C");   // a unit the kind lacks falls back to unit 0
}

// A megabyte "Temperature" stalled start-up and filled the message box; a NUL cut the message.
TEST_F(StartupTest, AHugeOrBrokenTemperatureIsQuotedShort)
{
    // First case: a million-character value is quoted as its first 40 characters and a short
    // marker. Second: an 11-byte value with a NUL after 25.0. The quote stops at the slash and
    // shows the NUL as ?.
    const struct {
        std::string stored, message;
    } cases[] = {
        {std::string(1'000'000, 'x'), "'" + std::string(40, 'x') + "\xE2\x80\xA6' is not a valid floating point value"},
        {std::string("25.0\0abc/17", 11), "'25.0?abc' is not a valid floating point value"},
    };
    // Each case writes its own file over the previous one and builds a fresh run and recorder, so
    // one case's messages are not counted in the next.
    for (const auto& c : cases) {
        writeSettings("Windows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\Settings]\r\n"
                      "\"Temperature\"=\"" + c.stored + "\"\r\n");
        TMessageRecorder messages;
        auto run = start();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(cell(*run, 1, 3), "25.0");
    }
}

TEST_F(StartupTest, AnUnreadableSettingsFileStartsWithDefaultsAndIsKept)
{
    // 14 bytes including a NUL and other non-text bytes. The explicit length keeps the leading
    // NUL, which would otherwise end the string at once.
    writeSettings(std::string("\x00\xff garbage \x01\x02", 14));
    TMessageRecorder messages;
    auto run = start();
    EXPECT_EQ(cell(*run, 1, 2), "101.325");
    EXPECT_EQ(cell(*run, 1, 3), "25.0");
    // The unreadable file is set aside as a copy. The copy must exist at start and still exist
    // after finish has saved new settings, so saving does not remove it.
    EXPECT_FALSE(run->store.damagedCopy().empty());
    EXPECT_TRUE(std::filesystem::exists(run->store.damagedCopy()));
    finish(*run);
    EXPECT_TRUE(std::filesystem::exists(run->store.damagedCopy()));
}

// A damaged file was set aside without a word, and with it every setting: the user is told once
// where it went, and what could be read is kept.
TEST_F(StartupTest, ADamagedSettingsFileIsToldOnceAndWhatCanBeReadIsKept)
{
    writeSettings("Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\Settings]\r\n"
                  "\"Row6\"=dword:00000000\r\n\"ColWidths0\"=dword:0000\r\n");
    TMessageRecorder messages;
    auto run = start();
    const std::string copy = run->store.damagedCopy();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Settings file '" + settingsFile() + "' is damaged at line 5. It was kept as '" +
                                          copy + "'; the settings that could be read are used.");
    EXPECT_TRUE(std::filesystem::exists(copy));
    // Row6, read before the damaged line, is kept: Abs Humidity stays in kg/kg.
    EXPECT_EQ(cell(*run, 2, 6), "kg/kg");
    finish(*run);
    // After finish has saved, the second start must add no message: the count stays at 1 and Row6
    // is still kg/kg.
    auto again = start();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(cell(*again, 2, 6), "kg/kg");
}

// A settings file the user may not read: defaults, one message, and the file never written over.
TEST_F(StartupTest, ASettingsFileThatMayNotBeReadIsToldAndLeftAlone)
{
    const std::string text = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\Settings]\n"
                             "\"Row6\"=dword:00000000\n";
    writeSettings(text);
    // The folders are opened to everyone so that the normal user the test switches to can reach
    // the file. Only the file's own write-only mode (0200) then stops the read.
    for (const std::string& dir : {m_home.path().toStdString(), path(".config"), path(".config/Corvane")})
        std::filesystem::permissions(dir, std::filesystem::perms(0777));
    std::filesystem::permissions(settingsFile(), std::filesystem::perms(0200));
    // Under root, the file is handed to the account TAsNormalUser switches to, so that the owner's
    // mode bits govern access for that user.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(settingsFile().c_str(), TAsNormalUser::kNobody, TAsNormalUser::kNobody), 0);
    }
    TMessageRecorder messages;
    {
        // Both the load and the save at exit run as that user. A unit change made before
        // saveSettingsAtExit must still leave the file as it was.
        const TAsNormalUser user;
        auto run = start();
        EXPECT_EQ(cell(*run, 2, 6), "g/kg");
        run->window->grid()->setRowUnit(6, 1);
        saveSettingsAtExit(run->store, *run->window);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot open file '" + settingsFile() +
                                          "': Permission denied. The default settings are used, and "
                                          "the file is left as it is.");
    // Read access is given back to the test so that the file's bytes can be compared with what was
    // written.
    std::filesystem::permissions(settingsFile(), std::filesystem::perms(0600));
    std::ifstream file(settingsFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), text);
    // Exactly one entry remains in the folder, the settings file, with no copy or temporary file
    // left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path(".config/Corvane")),
                            std::filesystem::directory_iterator()), 1);
}

// A pressure the Pressure row would refuse (5 kPa) was taken and shown with "Ready...".
struct BarometerCase {
    const char* name;
    std::uint64_t bits;   // the stored double
    const char* shown;    // in the message
};
// Built on StartupTest, so each parameter case gets its own temporary home and environment guards.
class StoredBarometerTest : public StartupTest, public testing::WithParamInterface<BarometerCase> {};

TEST_P(StoredBarometerTest, OutsideTheRowsBoundsIsToldAndTheDefaultTaken)
{
    std::string hex;
    // Writes the double's 8 bytes lowest first as comma-separated hex pairs, the form the hex:
    // value in the settings file is read from.
    for (int i = 0; i < 8; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(GetParam().bits >> (8 * i) & 0xff));
        hex += std::string(i == 0 ? "" : ",") + byte;
    }
    writeSettings("Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\Settings]\r\n"
                  "\"Barometer\"=hex:" + hex + "\r\n");
    TMessageRecorder messages;
    auto run = start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string("The stored pressure ") + GetParam().shown +
                                          " kPa lies outside 60 to 130 kPa; 101.325 kPa is used.");
    EXPECT_EQ(cell(*run, 1, 2), "101.325");
    // The state itself holds the default, not only the shown cell.
    EXPECT_EQ(run->point->state().pa, 101.325);
}

// 130.001 lies just over the 130 kPa bound. The third case is the bit pattern named NotANumber,
// which the message writes as NAN.
const BarometerCase kBarometerCases[] = {
    {"FiveKpa", std::bit_cast<std::uint64_t>(5.0), "5"},
    {"JustAbove", std::bit_cast<std::uint64_t>(130.001), "130.001"},
    {"NotANumber", 0x7ff8000000000000ULL, "NAN"},
};
INSTANTIATE_TEST_SUITE_P(Startup, StoredBarometerTest, testing::ValuesIn(kBarometerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, PlacementIsKeptOnTheScreen)
{
    writeSettings("Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\VaporixBox]\r\n"
                  "\"Left\"=dword:00001388\r\n\"Top\"=dword:ffffffe2\r\n");
    // The stored Left and Top are brought onto the screen: x ends 200 pixels short of the screen's
    // width, and y is 0.
    auto run = start();
    const QSize screen = run->window->screen()->geometry().size();
    EXPECT_EQ(run->window->x(), screen.width() - 200);
    EXPECT_EQ(run->window->y(), 0);
}

// A stored size of 0x7fffffff gave a 32767-pixel window that spent its time and memory painting
// and never got to save a better one; a negative column width made the table vanish.
TEST_F(StartupTest, SizesAreKeptWithinTheScreen)
{
    writeSettings("Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\VaporixBox]\r\n"
                  "\"Width\"=dword:7fffffff\r\n\"Height\"=dword:7fffffff\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Corvane\\vaporix\\Settings]\r\n"
                  "\"ColWidths0\"=dword:ffffffce\r\n\"ColWidths1\"=dword:7fffffff\r\n");
    auto run = start();
    const QRect available = run->window->screen()->availableGeometry();
    EXPECT_LE(run->window->width(), available.width());
    EXPECT_LE(run->window->height(), available.height());
    // The negative width becomes 0, and the huge one becomes the screen's full geometry width, not
    // the available width used to limit the window.
    EXPECT_EQ(run->window->grid()->colWidths(0), 0);
    EXPECT_EQ(run->window->grid()->colWidths(1), run->window->screen()->geometry().width());
}

// A window closed while maximised kept the top of its client area as Top, so it came back one
// title bar lower every session. Each session here closes the window maximised, as a user does.
TEST_F(StartupTest, AWindowClosedMaximisedComesBackWhereItWas)
{
    QPoint normalPos;
    QSize normalSize;
    // Session 0 places, sizes and maximises the window. Later sessions start maximised from the
    // saved state, and every session must save the same normal position and size.
    for (int session = 0; session < 3; ++session) {
        auto run = start();
        TVaporixBox& window = *run->window;
        if (session == 0) {
            window.move(100, 120);
            window.resize(420, 380);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (session == 0) {
            normalPos = window.pos();
            normalSize = window.size();
            window.showMaximized();
        }
        QTRY_VERIFY(window.isMaximized());
        // Waiting until the size really changes ensures the maximise has taken effect before
        // normalGeometry is read.
        QTRY_VERIFY(window.geometry().size() != normalSize);
        EXPECT_EQ(window.normalGeometry().size(), normalSize) << "session " << session;
        QTest::qWait(50);
        EXPECT_TRUE(window.close());
        finish(*run);
        const TSettingsStore saved = TSettingsStore::openUser(kKey);
        EXPECT_EQ(saved.readInteger("VaporixBox", "Left", -1), normalPos.x()) << "session " << session;
        EXPECT_EQ(saved.readInteger("VaporixBox", "Top", -1), normalPos.y()) << "session " << session;
        EXPECT_EQ(saved.readInteger("VaporixBox", "Width", -1), normalSize.width());
        EXPECT_EQ(saved.readInteger("VaporixBox", "Height", -1), normalSize.height());
        // 2 is the WinState value expected for a window closed while maximised.
        EXPECT_EQ(saved.readInteger("VaporixBox", "WinState", -1), 2);
    }
    // Restored, it is back in its normal place.
    auto run = start();
    run->window->show();
    QTRY_VERIFY(run->window->isMaximized());
    // showNormal must restore the saved normal position and size. A Top taken from the client area
    // would put the window lower each time.
    run->window->showNormal();
    QTRY_COMPARE(run->window->pos(), normalPos);
    EXPECT_EQ(run->window->size(), normalSize);
}

// Save over a write-protected document replaced it without a word: the rename ignores the file's
// own mode. Saved through the toolbar's Save and its dialog, as a user (not root) would.
TEST_F(StartupTest, SaveOverAWriteProtectedDocumentIsRefused)
{
    auto run = start();
    run->window->show();
    run->window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(run->window.get()));
    // The home folder is opened to everyone so the switched user can write beside the document.
    // Only the document's read-only mode (0444) then stands in the way.
    std::filesystem::permissions(m_home.path().toStdString(), std::filesystem::perms(0777));
    const std::string doc = path("doc.psx");
    std::ofstream(doc, std::ios::binary) << "protected";
    // Under root, the document is handed to the account TAsNormalUser switches to, so its mode
    // applies to that user.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(doc.c_str(), TAsNormalUser::kNobody, TAsNormalUser::kNobody), 0);
    }
    std::filesystem::permissions(doc, std::filesystem::perms(0444));
    // The save itself, as the Save action runs it once its dialog has been answered (the dialog's
    // own paths are driven in the document tests).
    run->window->setFileName(doc);
    std::string refused;
    {
        const TAsNormalUser user;
        try {
            // saveToFile reports refusal by throwing EError. The text is kept for comparison after
            // the user switch ends.
            run->window->saveToFile();
        } catch (const EError& e) {
            refused = e.what();
        }
    }
    EXPECT_EQ(refused, "Cannot write file '" + doc + "': Permission denied");
    std::ifstream file(doc, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "protected");
}

TEST_F(StartupTest, SaveThenLoadReturnsEveryFieldBitForBit)
{
    auto run = start();
    run->window->setFileName(path("state.psx"));
    const TMoistAirRecord saved = run->point->state();
    run->window->saveToFile();
    // Changing the dry bulb and showing it first makes the load visible: it must replace the
    // changed state.
    run->point->state().db = 40.0;
    run->window->showPoint();
    run->window->loadFromFile();
    // memcmp compares every byte of the record, so each double must come back with its exact bits,
    // not only an equal value.
    EXPECT_EQ(std::memcmp(&saved, &run->point->state(), sizeof saved), 0);
    EXPECT_EQ(cell(*run, 1, 3), "25.0");
}

TEST_F(StartupTest, DocumentsThatHoldNoStateChangeNothing)
{
    auto run = start();
    const std::string good = encodeStateRecord(run->point->state());
    TMoistAirRecord nan = run->point->state();
    nan.rh = std::numeric_limits<double>::quiet_NaN();
    // Two bad documents: the good encoding cut to 119 bytes, and a full-length encoding whose rh
    // is NaN. Each must give one message and leave both the state and the grid untouched.
    for (const std::string& bytes : {good.substr(0, 119), encodeStateRecord(nan)}) {
        std::ofstream(path("bad.psx"), std::ios::binary) << bytes;
        TMessageRecorder messages;
        const TMoistAirRecord before = run->point->state();
        run->window->setFileName(path("bad.psx"));
        run->window->loadFromFile();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error reading file " + path("bad.psx"));
        EXPECT_EQ(std::memcmp(&before, &run->point->state(), sizeof before), 0);
        EXPECT_EQ(cell(*run, 1, 3), "25.0");
    }
    TMoistAirRecord other = run->point->state();
    other.db = 30.0;
    // A valid record followed by 80 extra bytes still loads, and its dry bulb of 30.0 shows.
    std::ofstream(path("long.psx"), std::ios::binary) << encodeStateRecord(other) + std::string(80, 'x');
    run->window->setFileName(path("long.psx"));
    run->window->loadFromFile();
    EXPECT_EQ(cell(*run, 1, 3), "30.0");
}

TEST_F(StartupTest, XmlOfTheDefaultStateAndOfAMarkedUpName)
{
    auto run = start();
    run->window->copytoXML1Click();
    const std::string xml = QGuiApplication::clipboard()->text().toStdString();
    // The expected XML uses CRLF line ends and takes the computed rows from the grid's own text,
    // so it fixes only the format. The two checks after it pin the computed values.
    const std::string expected =
        "<?xml version=\"1.0\" ?>\r\n"
        "<?xml-stylesheet type=\"text/xsl\" href=\"vaporix.xsl\"?>\r\n"
        "<vaporix>\r\n"
        "  <properties name=\"Moist Air\">\r\n"
        "    <item code=\"pa\" caption=\"Pressure\" units=\"kPa\">101.325</item>\r\n"
        "    <item code=\"db\" caption=\"Dry Bulb\" units=\"°C\">25.0</item>\r\n"
        "    <item code=\"wb\" caption=\"Wet Bulb\" units=\"°C\">17.0</item>\r\n"
        "    <item code=\"ha\" caption=\"Enthalpy\" units=\"kJ/kg\">" + cell(*run, 1, 5) + "</item>\r\n"
        "    <item code=\"wa\" caption=\"Abs Humidity\" units=\"g/kg\">" + cell(*run, 1, 6) + "</item>\r\n"
        "    <item code=\"rh\" caption=\"Rel Humidity\" units=\"%\">" + cell(*run, 1, 7) + "</item>\r\n"
        "    <item code=\"td\" caption=\"Dew Point\" units=\"°C\">" + cell(*run, 1, 8) + "</item>\r\n"
        "    <item code=\"pv\" caption=\"Vap Pressure\" units=\"kPa\">" + cell(*run, 1, 9) + "</item>\r\n"
        "    <item code=\"ps\" caption=\"Sat Pressure\" units=\"kPa\">" + cell(*run, 1, 10) + "</item>\r\n"
        "    <item code=\"ro\" caption=\"Density\" units=\"kg/m³\">" + cell(*run, 1, 11) + "</item>\r\n"
        "    <item code=\"cp\" caption=\"Specific Heat\" units=\"kJ/kg·K\">" + cell(*run, 1, 12) + "</item>\r\n"
        "  </properties>\r\n"
        "</vaporix>\r\n";
    EXPECT_EQ(xml, expected);
    // The computed rows at 25 °C / 17 °C, 101.325 kPa, as a psychrometric chart reads them.
    EXPECT_EQ(cell(*run, 1, 5), "47.7");
    EXPECT_EQ(cell(*run, 1, 7), "44.7");

    // The name holds &, < and >, which must be escaped in the name attribute so that a reader
    // gives the name back unchanged.
    const std::string name = "A & B <x>";
    run->point->setCaption(name);
    run->window->showPoint();
    run->window->copytoXML1Click();
    const std::string marked = QGuiApplication::clipboard()->text().toStdString();
    // Parsing starts after the first newline, which leaves out the declaration line.
    QXmlStreamReader reader(QByteArray::fromStdString(marked.substr(marked.find('\n') + 1)));
    QString readName;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"properties")
            readName = reader.attributes().value("name").toString();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(readName.toStdString(), name);
}

} // namespace
