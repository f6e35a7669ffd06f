// The project document: every number survives a save and a load bit for bit, and a file that is
// damaged anywhere, or saved by a newer program, is refused with its message.
#include <QTemporaryDir>
#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "app/project/projectfile.h"
#include "core/psyengine.h"

namespace {

// Builds a state from dry bulb and relative humidity at 101.325 in DbRh mode, so each point
// differs only in those two inputs.
TMoistAirRecord stateAt(double db, double rh)
{
    TMoistAirRecord r{};
    callSetState(r, 101.325, db, rh, TStateMode::DbRh);
    return r;
}

// The summer case, with odd numbers in every field and the values JSON cannot hold.
TAirProject sampleProject()
{
    TAirProject project;
    TMoistAirRecord outdoor{};
    callSetState(outdoor, 101.325, 35.0, 24.0, TStateMode::DbWb);
    const int o = project.addPoint("Outdoor", outdoor);
    const int r = project.addPoint("Return \"R1\" — zone ²", stateAt(24.0, 0.5));
    TMoistAirRecord odd = stateAt(1.0 / 3.0, 0.123456789012345);
    odd.ws = std::numeric_limits<double>::quiet_NaN();   // as above the boiling point
    // Negative zero compares equal to zero with ==, so only the bit comparison in expectSameBits
    // would catch a lost sign.
    odd.wick = -0.0;
    odd.f = std::numeric_limits<double>::denorm_min();
    project.addPoint("Odd", odd);
    // The mixing's result index becomes the coil's source just below, so the file must keep a
    // process that reads a point another process made.
    const int mix = project.addProcess({TProcessKind::Mixing, 0.0, 0.0, {TAirflow::Basis::DryAirKgs, 0.3},
                                        {TAirflow::Basis::DryAirKgs, 0.7}}, o, r, "Mixed");
    project.addProcess({TProcessKind::CoilByLeaving, 13.0, 0.9, {TAirflow::Basis::VolumeM3s, 10000.0 / 3600.0}, {}},
                       mix, 0, "Supply");
    // 0.1 + 0.2 is not the double nearest 0.3, and nextafter gives the double just above 110; both
    // come back bit-equal only if every significant digit is written.
    project.addProcess({TProcessKind::Steam, 0.1 + 0.2, std::nextafter(110.0, 200.0), {}, {}}, o, 0, "Steamed");
    return project;
}

// Comparing bit patterns makes NaN equal to itself and tells -0.0 from 0.0, which == on doubles
// cannot do.
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

void expectSameBits(const TMoistAirRecord& a, const TMoistAirRecord& b)
{
    // Reads the record as 15 doubles laid out from pa onward; a failure prints the offset as the
    // field number.
    const double* x = &a.pa;
    const double* y = &b.pa;
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(bitsOf(x[i]), bitsOf(y[i])) << "field " << i;
}

void writeText(const std::string& path, const std::string& text)
{
    // Binary mode writes the bytes as given, with no line-end translation.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ProjectFileTest, SaveThenLoadGivesEveryNumberBitForBit)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("summer.vxp").toStdString();
    const TAirProject saved = sampleProject();
    writeProjectFile(path, saved);
    const TAirProject loaded = readProjectFile(path);

    ASSERT_EQ(loaded.points.size(), saved.points.size());
    for (std::size_t i = 0; i < saved.points.size(); ++i) {
        EXPECT_EQ(loaded.points[i].id, saved.points[i].id);
        EXPECT_EQ(loaded.points[i].name, saved.points[i].name);
        expectSameBits(loaded.points[i].state, saved.points[i].state);
    }
    ASSERT_EQ(loaded.processes.size(), saved.processes.size());
    for (std::size_t i = 0; i < saved.processes.size(); ++i) {
        const TProjectProcess &a = loaded.processes[i], &b = saved.processes[i];
        EXPECT_EQ(a.setup.kind, b.setup.kind);
        EXPECT_EQ(bitsOf(a.setup.value1), bitsOf(b.setup.value1));
        EXPECT_EQ(bitsOf(a.setup.value2), bitsOf(b.setup.value2));
        // The airflow's own equality is checked first, then its value's bits for the cases ==
        // cannot separate.
        EXPECT_EQ(a.setup.flowA, b.setup.flowA);
        EXPECT_EQ(bitsOf(a.setup.flowA.value), bitsOf(b.setup.flowA.value));
        EXPECT_EQ(a.setup.flowB, b.setup.flowB);
        EXPECT_EQ(std::tie(a.fromId, a.withId, a.resultId), std::tie(b.fromId, b.withId, b.resultId));
        EXPECT_EQ(a.error, b.error);
    }
    // Saving what was loaded writes the very same text.
    EXPECT_EQ(encodeProject(loaded), encodeProject(saved));
}

TEST(ProjectFileTest, RefusesEveryTruncation)
{
    const std::string text = encodeProject(sampleProject());
    // Every cut that loses content; what follows the last brace is only the line end.
    const std::size_t end = text.rfind('}');
    for (std::size_t length = 0; length <= end; ++length) {
        try {
            decodeProject(text.substr(0, length), "/p/x.vxp");
            ADD_FAILURE() << "read a project cut to " << length << " of " << text.size() << " bytes";
        } catch (const EProjectFileError& e) {
            // rfind with position 0 matches only at the start, so this tests that the message
            // begins with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Error reading project /p/x.vxp: ", 0), 0u) << e.what();
        }
    }
}

struct DamagedCase {
    const char* name;
    const char* from;   // a piece of the sound text...
    const char* to;     // ...and what it becomes
    const char* why;    // the message after "Error reading project <path>: "
};
// Each case changes one piece of the sound text; find takes its first occurrence, so only the
// first matching field is damaged.
const DamagedCase kDamagedCases[] = {
    {"NotAProject", "\"Vaporix project\"", "\"Something else\"", "it is not a Vaporix project"},
    {"NoVersion", "\"version\": 1", "\"version\": \"1\"", "it has no format version"},
    {"NumberAsText", "\"pa\": 101.325", "\"pa\": \"101.325\"", "\"pa\" is not a number"},
    {"UnknownKind", "\"mixing\"", "\"blending\"", "a process is of no known kind"},
    {"MissingPoint", "\"from\": 1", "\"from\": 99", "a process names a point the project does not hold"},
    {"SameId", "\"id\": 2", "\"id\": 1", "two points have the same number"},
};

class ProjectDamagedTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(ProjectDamagedTest, IsRefusedWithItsReason)
{
    const DamagedCase& c = GetParam();
    std::string text = encodeProject(sampleProject());
    const std::size_t at = text.find(c.from);
    // Printing the whole text on a miss shows how the encoding changed when a case's piece no
    // longer appears.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string(c.from).size(), c.to);
    try {
        decodeProject(text, "/p/x.vxp");
        FAIL() << "read a damaged project";
    } catch (const EProjectFileError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Error reading project /p/x.vxp: ") + c.why);
    }
}

// Each case's name becomes its test's name, so a failure names the damage.
INSTANTIATE_TEST_SUITE_P(App, ProjectDamagedTest, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFileTest, RefusesANewerFormat)
{
    std::string text = encodeProject(sampleProject());
    // 12 is the length of "\"version\": 1"; only the number changes.
    text.replace(text.find("\"version\": 1"), 12, "\"version\": 2");
    try {
        decodeProject(text, "/p/x.vxp");
        FAIL() << "read a newer format";
    } catch (const EProjectFileError& e) {
        EXPECT_STREQ(e.what(), "The project /p/x.vxp was saved by a newer Vaporix (format 2); this one reads format 1");
    }
}

TEST(ProjectFileTest, AFailedReadLeavesTheFileAndAFailedSaveTheOldFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("p.vxp").toStdString();
    // Nothing has been written at this path yet.
    EXPECT_THROW(readProjectFile(path), EProjectFileError);   // missing
    const std::string text = encodeProject(sampleProject());
    // Half of the sound text stands in for a damaged file.
    writeText(path, text.substr(0, text.size() / 2));
    EXPECT_THROW(readProjectFile(path), EProjectFileError);
    // Saving into a folder that cannot be made keeps nothing half written.
    writeProjectFile(path, sampleProject());
    // The path runs through p.vxp, a plain file, so its folder cannot be made and the save must
    // throw.
    EXPECT_THROW(writeProjectFile(path + "/under/a/file.vxp", sampleProject()), EError);
    // Reading p.vxp back gives the text saved before, so the failed save left it as it was.
    EXPECT_EQ(encodeProject(readProjectFile(path)), text);
}

}  // namespace
