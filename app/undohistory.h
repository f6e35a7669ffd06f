#pragma once
// TUndoHistory: undo and redo of every change of the calculator window's state (typed values,
// units, paste, load, chart clicks), as snapshots of the window on a QUndoStack of 100 steps; the
// Undo and Redo actions (toolbar, Ctrl+Z, Ctrl+Shift+Z).
#include <QObject>

#include "app/windowsnapshot.h"

class QAction;
class QUndoStack;
class TVaporixBox;

class TUndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kSteps = 100;

    // Installs the actions on Box; the history is Box's child.
    explicit TUndoHistory(TVaporixBox& box);

    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }
    QUndoStack* stack() const { return m_stack; }

    // After a change by the user: a step from the window as last recorded to the window now, when
    // the two differ.
    void record();
    // After a change that is no step of its own (the window activated, the last good state put
    // back): the window now is what the next step starts from.
    void resync();

private:
    void restore(const TWindowSnapshot& snapshot);

    TVaporixBox& m_box;
    QUndoStack* m_stack = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    TWindowSnapshot m_current;
    bool m_restoring = false;
};
