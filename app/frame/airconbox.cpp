#include "app/frame/airconbox.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <utility>
#include <QProcess>
#include <QWindow>

#include "app/frame/commatext.h"
#include "core/psypoint.h"
#include "entry/entrygrid.h"
#include "grid/inplaceedit.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/messagebox.h"

namespace {

const char* const kReady = "Ready...";

void reportHelpNotOpened(const QString& path)
{
    showMessage("The help page could not be opened:\n" + path.toStdString());
}

// The desktop's opener, not waited for: it may run as long as the page's viewer does. Its
// failure comes when it ends, and is reported then. Should the program end first, Qt stops the
// opener; the viewer it started stays.
bool openWithDesktop(const QUrl& url)
{
    if (!QFileInfo::exists(url.toLocalFile()))
        return false;
    auto* opener = new QProcess(qApp);
    QObject::connect(opener, &QProcess::finished, opener, [opener, url](int code, QProcess::ExitStatus status) {
        // One ended by a signal was stopped (the program ending while it waits for its viewer).
        if (status == QProcess::NormalExit && code != 0)
            reportHelpNotOpened(url.toLocalFile());
        opener->deleteLater();
    });
    // No pipes: the viewer it starts outlives it and would die writing into a closed one.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->start("xdg-open", {url.toString()});
    if (opener->waitForStarted())
        return true;
    delete opener;
    return QDesktopServices::openUrl(url);   // no xdg-open: whatever else the platform knows
}

} // namespace

TAirConBox::TAirConBox(QWidget* parent) : TTechForm(parent)
{
    setWindowTitle("AirConBox");
    resize(227, 242);
}

void TAirConBox::setupTools()
{
    setButtonVisible(Paste, false);
    setButtonVisible(Solve, false);
    setButtonVisible(Copy, false);
    setButtonVisible(View, true);
    action(View)->setToolTip("Copy table to clipboard");
    setButtonVisible(Print, false);

    onOpen = [this](QObject*) { openFile(); };
    onSave = [this](QObject*) { saveFile(); };
    onView = [this](QObject*) { copyTable(); };

    setStatusText(kReady);

    // The dialogs do not start in it: an installed program's folder is not the user's to write.
    m_programFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
}

std::string TAirConBox::dialogStartFolder() const
{
    if (!m_lastFolder.empty() && QFileInfo(QString::fromStdString(m_lastFolder)).isDir())
        return m_lastFolder;
    try {
        const std::string data = appFolders().dataFolder;
        QDir().mkpath(QString::fromStdString(data));   // again, should the user have removed it
        return data;
    } catch (const EError&) {
        return m_programFolder;   // no documents folder at all
    }
}

std::string TAirConBox::chooseFile(QFileDialog* dialog)
{
    setDialogFolder(dialogStartFolder());
    // Set again only when it differs: the same folder set anew keeps the file selected last time
    // besides the one then typed.
    if (const QDir start(QString::fromStdString(dialogStartFolder())); dialog->directory() != start)
        dialog->setDirectory(start);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The name field's completion list may still be up when Enter took the name: left open, it
    // would keep the keys from the window (Tab then moves nowhere).
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The window the dialog belongs to takes the keys again, whatever the window manager does.
    if (QWidget* owner = dialog->parentWidget())
        owner->activateWindow();
    if (!accepted || dialog->selectedFiles().isEmpty())
        return {};
    const QString path = dialog->selectedFiles().first();
    m_lastFolder = QFileInfo(path).absolutePath().toStdString() + "/";
    return path.toStdString();
}

void TAirConBox::openFile()
{
    const std::string path = chooseFile(openDialog1());
    if (path.empty())
        return;
    m_fileName = path;
    loadFromFile();
}

void TAirConBox::saveFile()
{
    if (!shownStateValid()) {
        setStatusText("Can\"t save invalid data...");
        return;
    }
    const std::string path = chooseFile(saveDialog1());
    if (path.empty())
        return;
    m_fileName = path;
    saveToFile();
}

void TAirConBox::copyTable()
{
    std::string text;
    for (int r = 0; r < grid()->rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < grid()->colCount(); ++c)
            cells.push_back(grid()->cells(c, r));
        text += commaText(cells) + "\r\n";
    }
    // Numbers of a state that is no air (a wet bulb above the dry bulb, fog) must not reach a
    // spreadsheet looking like one: the status's message follows as a last row.
    if (!shownStateValid())
        text += commaText({statusText()}) + "\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool TAirConBox::shownStateValid() const
{
    return statusText() == kReady;
}

void TAirConBox::dropPendingEdit()
{
    TxInplaceEdit* editor = grid()->inplaceEditor();
    if (editor == nullptr || grid()->editedRow() < 0)
        return;
    editor->resetText();
    // Closing the editor writes its (old) text back and would report it as entered: with no one
    // to tell, the known pair and the state stay as they are.
    const auto setData = std::exchange(grid()->onDoSetData, nullptr);
    grid()->hideEditor();
    grid()->onDoSetData = setData;
}

void TAirConBox::formClose()
{
    dropPendingEdit();
}

std::function<bool(const QUrl&)> TAirConBox::openHelpPage = openWithDesktop;

void TAirConBox::openHelp(const std::string& path)
{
    const QString page = QString::fromStdString(path);
    if (!openHelpPage(QUrl::fromLocalFile(page))) {
        reportHelpNotOpened(page);
        return;
    }
    setStaysOnTop(false);
}

void TAirConBox::setStaysOnTop(bool onTop)
{
    // The window system's flag only: changing the widget's own flags would hide and show the
    // window again, and showing activates it.
    QWindow* frame = windowHandle();
    if (frame == nullptr || !(windowFlags() & Qt::WindowStaysOnTopHint))
        return;
    frame->setFlag(Qt::WindowStaysOnTopHint, onTop);
    m_onTopDropped = !onTop;
}

void TAirConBox::formActivate()
{
    if (m_onTopDropped)
        setStaysOnTop(true);
    if (m_point == nullptr)
        return;
    grid()->setValue(TEntryGrid::kValueCol, 1, QVariant(QString::fromStdString(m_point->caption())));
    showPoint();
}

void TAirConBox::acceptActionExecute()
{
    // A value still being typed counts: the grid writes it back (and tells the window) first.
    grid()->hideEditor();
    close();
}

void TAirConBox::cancelActionExecute()
{
    close();   // closing drops a value still being typed
}
