// The program itself: standard input and output, files, exit codes and the one-line message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
