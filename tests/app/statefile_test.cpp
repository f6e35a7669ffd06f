// The air state document: every bit of the record survives a save and a load, and a file that
// holds no record this program could have written is refused with one message.
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "app/calculator/statefile.h"
#include "platform/errors.h"

namespace {

TMoistAirRecord sampleRecord()
{
    // Odd values in every field, the engine's further fields included (ws NaN: above boiling).
    return TMoistAirRecord{101.325, 25.0, 17.0, 47.55, 0.008846, 0.4458, 12.31, 1.4229, 3.1697,
                           1.1839, 1.0228, 0.8581, std::numeric_limits<double>::quiet_NaN(),
                           1.004397, 0.0};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(StateFile, SaveThenLoadGivesEveryBitBack)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("state.psx").toStdString();
    const TMoistAirRecord saved = sampleRecord();
    writeStateFile(path, saved);
    EXPECT_EQ(readBytes(path).size(), 120u);
    const TMoistAirRecord loaded = readStateFile(path);
    EXPECT_EQ(std::memcmp(&saved, &loaded, sizeof saved), 0);
}

TEST(StateFile, BytesAreLittleEndianDoublesInFieldOrder)
{
    const std::string bytes = encodeStateRecord(sampleRecord());
    // 101.325 is 0x40594CCCCCCCCCCD: least significant byte first.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xCD\xCC\xCC\xCC\xCC\x54\x59\x40", 8));
    // 25.0 is 0x4039000000000000, the dry bulb at offset 8.
    EXPECT_EQ(bytes.substr(8, 8), std::string("\x00\x00\x00\x00\x00\x00\x39\x40", 8));
}

TEST(StateFile, ALongerFileLoadsFromItsFirstRecord)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("long.psx").toStdString();
    writeBytes(path, encodeStateRecord(sampleRecord()) + std::string(80, '\x7f'));
    EXPECT_EQ(readStateFile(path).db, 25.0);
}

TEST(StateFile, RefusesFilesThatHoldNoRecord)
{
    QTemporaryDir dir;
    const std::string full = dir.filePath("bad.psx").toStdString();
    TMoistAirRecord nanDryBulb = sampleRecord();
    nanDryBulb.db = std::numeric_limits<double>::quiet_NaN();
    TMoistAirRecord infiniteSpecificHeat = sampleRecord();
    infiniteSpecificHeat.cp = std::numeric_limits<double>::infinity();
    const std::string contents[] = {
        "",                                                       // empty
        encodeStateRecord(sampleRecord()).substr(0, 119),         // one byte short
        encodeStateRecord(nanDryBulb),                            // a named field not a number
        encodeStateRecord(infiniteSpecificHeat),
    };
    for (const std::string& bytes : contents) {
        writeBytes(full, bytes);
        try {
            readStateFile(full);
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const EError& e) {
            EXPECT_EQ(e.what(), "Error reading file " + full);
        }
    }
    EXPECT_THROW(readStateFile(dir.filePath("missing.psx").toStdString()), EError);
    EXPECT_THROW(readStateFile(dir.path().toStdString()), EError);   // a folder
}

TEST(StateFile, AFailedSaveKeepsTheOldDocument)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("taken").toStdString();
    std::filesystem::create_directories(path + "/inside");   // a folder where the file should go
    EXPECT_THROW(writeStateFile(path, sampleRecord()), EError);
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}

// Opening a FIFO for reading waits for a writer: the window froze in open() for ever. A file that
// is no regular file is refused at once with the reading error.
TEST(StateFile, AFifoIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("pipe.psx").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] {
        try {
            readStateFile(fifo);
        } catch (const EError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // A failsafe, not a time limit: a writer that comes and goes ends the blocked open.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        ADD_FAILURE() << "reading a FIFO blocked";
    }
    EXPECT_EQ(reading.get(), "Error reading file " + fifo);
    EXPECT_THROW(readStateFile("/dev/zero"), EError);   // a device: endless bytes, no record
}

} // namespace
