#pragma once
// TUserWork: the user's work as one whole: the calculator model, the project model and the one
// undo history over both. Every user action runs through act(), which makes it exactly one step
// that gives back everything it changed; the calculator follows the project point it shows.
#include <QObject>
#include <QString>
#include <functional>

#include "core/calcmodel.h"
#include "core/projectmodel.h"

class QUndoStack;

class TUserWork : public QObject {
    Q_OBJECT
public:
    static constexpr int kSteps = 100;   // user actions the history keeps

    // What an action may change; the step keeps a copy of those models only.
    enum class TScope { Calc, Project, Both };

    explicit TUserWork(QObject* parent = nullptr);

    TCalcModel& calc() { return *m_calc; }
    const TCalcModel& calc() const { return *m_calc; }
    TProjectModel& project() { return *m_project; }
    const TProjectModel& project() const { return *m_project; }
    QUndoStack* undoStack() const { return m_stack; }

    // Runs Action, one action of the user, and records it as one step when it changed anything.
    // The moves of one drag share a DragId (from newDrag()) and make one step together. An action
    // started inside another is part of it. What Action throws passes on after the step is taken.
    void act(const QString& text, TScope scope, const std::function<void()>& action, int dragId = 0);
    bool acting() const { return m_acting; }
    // A number for the moves of one drag, never used before.
    int newDrag() { return ++m_lastDrag; }

    // The point selected in the project, shown in the calculator under its name: one step.
    void selectPoint(int id);

    void undo();
    void redo();

    // Called before an undo or redo and before every action, so that a view takes what is being
    // typed into it first; set by the window that has such a field.
    std::function<void()> beforeStep;

signals:
    // Anything of the work changed, whichever model: the one signal a view of the whole hears.
    void changed();

private:
    friend class TWorkCommand;
    struct TStepState {
        TCalcModel::TSnapshot calc;
        std::optional<TProjectModel::TSnapshot> project;
    };
    TStepState stateOf(TScope scope) const;
    void restore(const TStepState& state);
    // After a project change: the calculator that showed a point changed by it shows it again.
    void followShownPoint(const std::optional<TProjectPoint>& shownBefore);

    TCalcModel* m_calc = nullptr;
    TProjectModel* m_project = nullptr;
    QUndoStack* m_stack = nullptr;
    bool m_acting = false;
    int m_lastDrag = 0;
};
