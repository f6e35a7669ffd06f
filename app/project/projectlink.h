#pragma once
// TProjectLink: the project beside the calculator's chart: the points dock it adds to the chart
// window when that window is first made, the project's actions (new, open and save a ".vxp"
// project, export the report as PDF), the question before unsaved changes are lost, and the
// recovery file written when the session ends the program.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QFileDialog;
class TAirConBox;
class TChartForm;
class TChartLink;
class TProjectDock;
class TUserWork;

class TProjectLink : public QObject {
    Q_OBJECT
public:
    // What the user answered to the question about unsaved changes.
    enum class TAnswer { Save, Discard, Cancel };

    // Joins Chart's window once it is made; the link is Host's child.
    TProjectLink(TUserWork& work, TChartLink& chart, TAirConBox& host);

    // The dock and the actions exist once the chart window does; these make it first.
    TProjectDock* dock();
    QAction* newAction();
    QAction* openAction();
    QAction* saveAction();
    QAction* reportAction();
    // The dialogs of the actions, made on first use.
    QFileDialog* projectDialog(bool save);
    QFileDialog* reportDialog();

    // A new, empty project in place of this one; false when the user kept the unsaved one.
    bool newProject();
    // The project in Path replaces this one, a step that Undo takes back; a file that cannot be
    // read is refused in the error message box and nothing changes. No question is asked here:
    // see mayDiscard.
    void openProject(const std::string& path);
    // Throws EError when the file cannot be written.
    void saveProject(const std::string& path);
    void exportReport(const QString& path);

    // Whether the project may go: true when it has no unsaved changes, else the user is asked
    // Save / Discard / Cancel (Escape cancels), and Save that is not completed keeps it.
    bool mayDiscard();
    // The question itself; tests replace it.
    std::function<TAnswer(const QString& projectName)> askUnsaved;

    // The file a project with unsaved changes is written to when the session ends the program,
    // and offered again at the next start.
    void setRecoveryFile(const std::string& path) { m_recoveryFile = path; }
    const std::string& recoveryFile() const { return m_recoveryFile; }
    // Writes the recovery file when the project has unsaved changes; removes it otherwise.
    void writeRecovery();
    // At start: a recovery file left by an ended session is offered; taken, its project comes
    // back as unsaved changes. The file is removed either way.
    void offerRecovery();
    std::function<bool()> askRecover;

private:
    void joinForm(TChartForm* form);
    template <class T>
    T* joined(T* const& member);
    QString chooseProjectFile(bool save);
    bool saveWithQuestion();
    void openActionExecute();
    void saveActionExecute();
    void reportActionExecute();

    TUserWork& m_work;
    TChartLink& m_chart;
    TAirConBox& m_host;
    TProjectDock* m_dock = nullptr;
    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_reportAction = nullptr;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    QFileDialog* m_reportDialog = nullptr;
    std::string m_recoveryFile;
};
