// The frame's documents as the user meets them: where the file dialogs open, the question before
// a document is replaced, and the folder the settings keep for the next run.
#include <QAbstractButton>
#include <QToolButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QWindow>
#include <filesystem>
#include <ostream>
#include <optional>

#include "app/startup/startup.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/settingsstore.h"
#include "tests/app/windowfixture.h"

namespace {

QString withoutSlash(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).absolutePath();
}

class DocumentTest : public WindowFixture {
protected:
    // The folder the next dialog of Tool opens in; the dialog is then cancelled.
    QString folderOfNextDialog(TTechForm::TTool tool)
    {
        QString seen;
        ModalDriver driver;
        driver.then<QFileDialog>([&](QFileDialog& d) {
            seen = d.directory().absolutePath();
            d.reject();
        });
        box->action(tool)->trigger();
        EXPECT_TRUE(driver.finished());
        return seen;
    }
    // Saves through the dialog into Path. Asked before replacing a document, Replace answers;
    // none means no question is expected.
    void saveAs(const QString& path, std::optional<bool> replace = std::nullopt)
    {
        ModalDriver driver;
        driver.then<QFileDialog>([&](QFileDialog& d) {
            // The name field has the focus, where selectFile would not write.
            d.findChild<QLineEdit*>("fileNameEdit")->setText(path);
            QMetaObject::invokeMethod(&d, "accept");
        });
        if (replace.has_value())
            driver.then<QMessageBox>([&](QMessageBox& question) {
                question.button(*replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
        if (replace == false)
            driver.then<QFileDialog>([](QFileDialog& d) { d.reject(); });
        box->action(TTechForm::Save)->trigger();
        EXPECT_TRUE(driver.finished());
    }

    TTempDir docs;   // where the tests keep their documents
};

// A normal user may not write in an installed program's folder: the dialogs open in the data
// folder (made should it be missing), and after a document was saved, where it was saved.
TEST_F(DocumentTest, DialogsOpenInTheDataFolderThenWhereTheLastDocumentWent)
{
    const QString data = withoutSlash(appFolders().dataFolder);
    QDir(data).removeRecursively();
    EXPECT_EQ(folderOfNextDialog(TTechForm::Open), data);
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_NE(data, withoutSlash(box->programFolder()));

    const QString elsewhere = QString::fromStdString(docs / "elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    saveAs(elsewhere + "/office.psx");
    EXPECT_TRUE(QFile::exists(elsewhere + "/office.psx"));
    EXPECT_EQ(box->lastFolder(), elsewhere.toStdString() + "/");
    EXPECT_EQ(folderOfNextDialog(TTechForm::Open), elsewhere);
    EXPECT_EQ(folderOfNextDialog(TTechForm::Save), elsewhere);

    // A remembered folder that is gone gives the data folder again.
    QDir(elsewhere).removeRecursively();
    EXPECT_EQ(folderOfNextDialog(TTechForm::Open), data);
}

TEST_F(DocumentTest, SaveAsksBeforeReplacingADocument)
{
    const QString path = QString::fromStdString(docs / "office.psx");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    saveAs(path, false);
    EXPECT_EQ(QFileInfo(path).size(), 3);
    saveAs(path, true);
    EXPECT_EQ(QFileInfo(path).size(), 120);
}

TEST_F(DocumentTest, TheLastFolderIsKeptInTheSettings)
{
    TEnvVar config("XDG_CONFIG_HOME", docs / "config");
    const std::string key = "Software\\Corvane\\vaporix";
    QObject owner;
    {
        TSettingsStore store = TSettingsStore::openUser(key);
        loadSettings(store, *box, &owner);
        EXPECT_EQ(box->lastFolder(), "");   // none yet: the data folder it is
        box->setLastFolder(docs / "work/");
        saveSettings(store, *box);
        ASSERT_TRUE(store.save());
    }
    TVaporixBox again(VAPORIX_PROGRAM_FILE);
    loadSettings(TSettingsStore::openUser(key), again, &owner);
    EXPECT_EQ(again.lastFolder(), docs / "work/");
}

// Keys as the user types them: to the pop-up list when one is open (it passes them on to the
// field it completes), else to the focus.
void typeAsTheUser(const QString& text)
{
    for (QChar ch : text) {
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QTest::keyClick(to, ch.toLatin1());
    }
}

// A name typed and Enter pressed while the completion list shows: the list goes with the dialog,
// and the next click reaches the window.
TEST_F(DocumentTest, NoCompletionListOutlivesItsDialog)
{
    const QString first = QString::fromStdString(docs / "office.psx");
    saveAs(first);
    ASSERT_TRUE(QFile::copy(first, QString::fromStdString(docs / "office2.psx")));

    bool listShown = false;
    ModalDriver driver;
    driver.then<QFileDialog>([&](QFileDialog&) {
        typeAsTheUser(QString::fromStdString(docs / "offi"));
        listShown = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        typeAsTheUser("ce.psx");
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QTest::keyClick(to, Qt::Key_Return);
    });
    box->action(TTechForm::Open)->trigger();
    ASSERT_TRUE(driver.finished());
    EXPECT_TRUE(listShown);
    EXPECT_EQ(box->fileName(), first.toStdString());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(box->button(TTechForm::View), Qt::LeftButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Property,Value,Units"));
}

// While the help page opens, the calculator, which stays on top of other windows, lets the page's
// viewer cover it, until the user comes back to it.
TEST_F(DocumentTest, HelpLetsItsPageCoverTheWindowUntilItIsActivatedAgain)
{
    const auto saved = TAirConBox::openHelpPage;
    TAirConBox::openHelpPage = [](const QUrl&) { return true; };
    TMessageRecorder messages;
    press(Qt::Key_F1);
    TAirConBox::openHelpPage = saved;
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(box->windowHandle()->flags() & Qt::WindowStaysOnTopHint);

    QWidget viewer;
    activate(&viewer);
    EXPECT_FALSE(box->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    activate(box.get());
    EXPECT_TRUE(box->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

// The desktop's opener (a stand-in of it on the PATH) ends well or badly; a page it cannot open,
// or that is missing, is reported with its path, and the window keeps staying on top.
struct OpenerCase {
    const char* name;
    int openerExit;
    bool pageExists;
    bool reported;
};

void PrintTo(const OpenerCase& c, std::ostream* os)
{
    *os << c.name;
}

class HelpOpenerTest : public DocumentTest, public testing::WithParamInterface<OpenerCase> {};

TEST_P(HelpOpenerTest, ReportsAPageThatCannotBeOpened)
{
    const OpenerCase& c = GetParam();
    const std::string bin = docs / "bin";
    std::filesystem::create_directories(bin);
    writeFile(bin + "/xdg-open", "#!/bin/sh\nexit " + std::to_string(c.openerExit) + "\n");
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    TEnvVar path("PATH", bin + ":" + std::getenv("PATH"));
    const std::string page = docs / "Common Files/vaporixdlg.htm";
    if (c.pageExists) {
        std::filesystem::create_directories(docs / "Common Files");
        writeFile(page, "<html></html>");
    }
    TMessageRecorder messages;
    box->openHelp(page);
    // The opener is not waited for by the window; the test waits for it to end.
    EXPECT_TRUE(QTest::qWaitFor([] { return qApp->findChildren<QProcess*>().isEmpty(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(messages.shown.size(), c.reported ? 1u : 0u);
    if (c.reported) {
        EXPECT_EQ(messages.shown[0].text, "The help page could not be opened:\n" + page);
        EXPECT_EQ(c.pageExists, !(box->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    }
}

const OpenerCase kOpenerCases[] = {
    {"ViewerOpensThePage", 0, true, false},
    {"NoViewerForThePage", 3, true, true},
    {"PageMissing", 0, false, true},
};

INSTANTIATE_TEST_SUITE_P(App, HelpOpenerTest, testing::ValuesIn(kOpenerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
