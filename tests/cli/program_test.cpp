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

}  // namespace
