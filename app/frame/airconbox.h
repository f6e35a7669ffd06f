#pragma once
// TAirConBox: the frame of a window that shows one air state point: document loading and saving
// through overridable operations, the table copy, and the common tool set-up.
#include <QUrl>
#include <functional>
#include <string>

#include "app/frame/techform.h"

class QFileDialog;
class TPsyPoint;

class TAirConBox : public TTechForm {
    Q_OBJECT

public:
    explicit TAirConBox(QWidget* parent = nullptr);

    // The folder of the program file, with its trailing "/"; set by setupTools.
    const std::string& programFolder() const { return m_programFolder; }
    // The document path last chosen in the open or save dialog.
    const std::string& fileName() const { return m_fileName; }
    void setFileName(const std::string& value) { m_fileName = value; }
    // The folder of the document last opened or saved, with its trailing "/"; empty until one
    // was. The settings keep it, so the file dialogs open there in the next run too.
    const std::string& lastFolder() const { return m_lastFolder; }
    void setLastFolder(const std::string& value) { m_lastFolder = value; }
    // The point the window shows; the window does not own it.
    TPsyPoint* point() const { return m_point; }
    void setPoint(TPsyPoint* value) { m_point = value; }

    // The document reader and writer of FileName, and the point written into the rows.
    virtual void loadFromFile() = 0;
    virtual void saveToFile() = 0;
    virtual void showPoint() = 0;
    // The tools every such window shares; a concrete window calls it when created and may extend it.
    virtual void setupTools();

    // Opens the help page at Path in the desktop's viewer for it. The window stops staying on
    // top until it is next activated, so the page does not open behind it; a page that cannot
    // be opened is reported with its path.
    void openHelp(const std::string& path);
    // Opens a page, false when it cannot: by default the desktop's opener, whose failure (no
    // viewer for the page) may also come later and is then reported by it. Tests replace it.
    static std::function<bool(const QUrl&)> openHelpPage;

    // Installed as OnOpen, OnSave and OnView by setupTools.
    void openFile();
    void saveFile();
    void copyTable();

    // Runs Dialog in the folder last used (else the program's documents folder) and gives the file
    // chosen, remembering its folder; empty when cancelled. Every file dialog of the program's
    // windows goes through it.
    std::string chooseFile(QFileDialog* dialog);

    void acceptActionExecute() override;
    void cancelActionExecute() override;

protected:
    // Whether the shown state may be saved: while the status bar reads "Ready...".
    virtual bool shownStateValid() const;
    // Ends an edit still open without taking its text: the cell shows what it showed before, and
    // the window is not told. Cancel and closing use it; only Accept or Enter commit typing.
    void dropPendingEdit();
    void formActivate() override;
    void formClose() override;

private:
    std::string dialogStartFolder() const;
    void setStaysOnTop(bool onTop);

    std::string m_programFolder;
    std::string m_lastFolder;
    bool m_onTopDropped = false;   // for a help page, until the window is next activated
    std::string m_fileName;
    TPsyPoint* m_point = nullptr;
};
