// A request to end the program (logging out, kill, Ctrl+C in a terminal) while the units picker
// is open and the project has a change not saved: sent as a real signal to a real child process
// running the program. No one is there to answer a question: the project goes to the recovery file.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct QuitCase {
    const char* name;
    int signal;
};

void PrintTo(const QuitCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuitSignalTest : public testing::TestWithParam<QuitCase> {};

TEST_P(QuitSignalTest, ClosesThePickerThenTheWindowAndWritesTheSettings)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(VAPORIX_QUIT_CHILD, {});
    ASSERT_TRUE(child.waitForStarted());
    // Generous waits: they only keep a broken child from hanging the test run.
    while (!child.canReadLine() && child.waitForReadyRead(30000)) {
    }
    ASSERT_EQ(child.readLine().trimmed().toStdString(), "picker open");

    ::kill(static_cast<pid_t>(child.processId()), GetParam().signal);
    const bool ended = child.waitForFinished(30000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the program kept running";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    QFile settings(home.filePath("config/Corvane/quitchild.reg"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
    const QByteArray text = settings.readAll();
    EXPECT_TRUE(text.contains("\"Temperature\"=\"25.0/17.0\"")) << text.toStdString();
    QFile recovery(home.filePath("config/Corvane/quitchild-recovery.vxp"));
    ASSERT_TRUE(recovery.open(QIODevice::ReadOnly)) << recovery.fileName().toStdString();
    EXPECT_TRUE(recovery.readAll().contains("\"name\": \"Moist Air\""));
}

const QuitCase kQuitCases[] = {
    {"Terminate", SIGTERM},
    {"Interrupt", SIGINT},
    {"HangUp", SIGHUP},
};

INSTANTIATE_TEST_SUITE_P(App, QuitSignalTest, testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
