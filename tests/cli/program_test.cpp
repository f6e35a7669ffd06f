// The program itself: standard input and output, files, exit codes and the one-line message.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TResult {
    int exitCode;
    std::string output;
};

// Runs the shell command Command (the program is $S) and takes its standard output.
TResult runShell(const std::string& command)
{
    const std::string full = "S='" VAPORIX_SOLVE_FILE "'; " + command;
    std::FILE* pipe = ::popen(full.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("vaporix-solve-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return (m_dir / name).string();
    }
    std::string read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path m_dir;
};

TEST_F(ProgramTest, StandardInputToStandardOutput)
{
    const TResult r = runShell("printf 'db,rh\\n25,0.5\\n' | \"$S\" --pair db,rh --out rh --no-input");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "rh,error\n0.5,\n");
}

TEST_F(ProgramTest, FileToFileAndExitCodes)
{
    const std::string in = write("in.csv", "db,rh\n25,0.5\n25,x\n");
    const std::string out = (m_dir / "out.csv").string();
    EXPECT_EQ(runShell("\"$S\" --pair db,rh --out rh -o '" + out + "' '" + in + "'").exitCode, 1);
    std::ifstream file(out);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "db,rh,rh,error\n25,0.5,0.5,\n25,x,,line 3: 'x' in column rh is not a number\n");
}

TEST_F(ProgramTest, BadOptionsAndUnreadableInputExitTwoWithOneLine)
{
    const std::string in = write("in.csv", "db,rh\n25,0.5\n");
    for (const std::string& args : {"--pair db,zz '" + in + "'", "--pair db,rh '" + (m_dir / "none.csv").string() + "'",
                                   "--pair db,rh --columns a,b '" + in + "'"}) {
        const TResult r = runShell("\"$S\" " + args + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(r.output.rfind("vaporix-solve: ", 0), 0u) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

// A --pressure no row could be solved at stops the run before any row, as a bad option does
// (exit 2, one line); one the calculator refuses is solved with --no-limits. Rows that fail
// leave exit 1 and a line naming the file.
TEST_F(ProgramTest, AHopelessPressureIsAnOptionErrorAndFailedRowsNameTheFile)
{
    const std::string in = write("in.csv", "db,rh\n25,0.5\n25,x\n");
    for (const char* pressure : {"nan", "-5", "0", "1e9", "200"}) {
        const TResult r = runShell("\"$S\" --pair db,rh --pressure " + std::string(pressure) + " '" + in + "' 2>&1");
        EXPECT_EQ(r.exitCode, 2) << pressure;
        EXPECT_EQ(r.output.rfind("vaporix-solve: --pressure", 0), 0u) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    const TResult solved = runShell("\"$S\" --pair db,rh --pressure 200 --no-limits '" + in + "' 2>&1 >/dev/null");
    EXPECT_EQ(solved.exitCode, 1);
    EXPECT_EQ(solved.output, "vaporix-solve: " + in + ": 1 of 2 rows not solved; the error column says why\n");
}

// -o naming the input, by its name, through a symbolic link or a hard link: refused before
// anything is written, the input as it was.
TEST_F(ProgramTest, AnOutputThatIsTheInputIsRefused)
{
    const std::string text = "db,rh\n25,0.5\n";
    const std::string in = write("in.csv", text);
    std::filesystem::create_symlink(in, m_dir / "soft.csv");
    std::filesystem::create_hard_link(in, m_dir / "hard.csv");
    for (const char* name : {"in.csv", "soft.csv", "hard.csv"}) {
        const std::string out = (m_dir / name).string();
        const TResult r = runShell("\"$S\" --pair db,rh -o '" + out + "' '" + in + "' 2>&1");
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_NE(r.output.find("is the input"), std::string::npos) << r.output;
        EXPECT_EQ(read(in), text) << name;
    }
}

// Ctrl+C during a run: the previous output stays, nothing else is left beside it, and the exit
// code is the shell's for an interrupt (130). The input is a pipe held open, so the run is
// still under way when the signal comes.
TEST_F(ProgramTest, AnInterruptedRunLeavesThePreviousOutput)
{
    const std::string out = write("out.csv", "the previous output\n");
    int rows[2];
    ASSERT_EQ(::pipe(rows), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(rows[0], STDIN_FILENO);
        ::close(rows[0]);
        ::close(rows[1]);
        ::execl(VAPORIX_SOLVE_FILE, VAPORIX_SOLVE_FILE, "--pair", "db,rh", "-o", out.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(rows[0]);
    const std::string some = "db,rh\n25,0.5\n30,0.4\n";
    ASSERT_EQ(::write(rows[1], some.data(), some.size()), static_cast<ssize_t>(some.size()));
    // Until the temporary beside the output exists, the program has not reached its rows.
    const auto started = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            if (entry.path().filename().string().starts_with("out.csv.tmp-"))
                return true;
        return false;
    };
    for (int i = 0; i < 500 && !started(); ++i)
        ::usleep(10000);
    EXPECT_TRUE(started());
    ::kill(child, SIGINT);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(rows[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(read(out), "the previous output\n");
    EXPECT_FALSE(started());
}

// Without --pressure the rows are at the standard atmosphere, whatever unit --units gives pa:
// 101.325 kPa written in that unit, and the same state (its density) as in kPa. The pressures by
// the units' definitions: 1 inHg = 3.386389 kPa, 1 psi = 6.894757293168361 kPa, 1 atm = 101.325 kPa.
struct DefaultPressureCase {
    const char* name;
    const char* unit;
    double pressure;
};
class DefaultPressureTest : public testing::TestWithParam<DefaultPressureCase> {};

TEST_P(DefaultPressureTest, IsTheStandardAtmosphereInThePressuresUnit)
{
    const DefaultPressureCase& c = GetParam();
    const std::string command = "printf 'db,rh\\n25,0.5\\n' | \"$S\" --pair db,rh --out pa,ro --no-input --units pa=";
    const TResult inKpa = runShell(command + "kPa");
    const TResult r = runShell(command + c.unit);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(inKpa.output.rfind("pa,ro,error\n101.325,", 0), 0u) << inKpa.output;
    const std::string row = r.output.substr(r.output.find('\n') + 1);
    const std::size_t comma = row.find(',');
    EXPECT_NEAR(std::stod(row.substr(0, comma)), c.pressure, 1e-12 * c.pressure) << r.output;
    EXPECT_EQ(row.substr(comma), inKpa.output.substr(inKpa.output.find(",", inKpa.output.find('\n'))));
}

const DefaultPressureCase kDefaultPressureCases[] = {
    {"InchHg", "InchHg", 101.325 / 3.386389},
    {"Psi", "Psi", 101.325 / 6.894757293168361},
    {"Bar", "Bar", 1.01325},
    {"Atm", "Atm", 1.0},
};
INSTANTIATE_TEST_SUITE_P(Cli, DefaultPressureTest, testing::ValuesIn(kDefaultPressureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
