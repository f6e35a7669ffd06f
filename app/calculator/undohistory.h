#pragma once
// TUndoHistory: the Undo and Redo actions (toolbar, Ctrl+Z, Ctrl+Shift+Z) of the user's work: one
// history over the calculator and the project, each step one action of the user.
#include <QObject>

class QAction;
class QUndoStack;
class TTechForm;
class TUserWork;

class TUndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kSteps = 100;

    // Installs the actions on Host; the history is Host's child.
    TUndoHistory(TUserWork& work, TTechForm& host);

    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }
    QUndoStack* stack() const;

private:
    TUserWork& m_work;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
};
