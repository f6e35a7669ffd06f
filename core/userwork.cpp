/*
 * Makes each user action one undo step over the calculator and project models. act snapshots the
 * models and runs the action; a local record's destructor snapshots again and pushes a
 * TWorkCommand only when something changed, so the step is taken even when the action throws. The
 * command's first redo, made by QUndoStack::push, does nothing, as the change has already
 * happened. m_acting stops nested actions and restores from making steps of their own, and the
 * moves of one drag merge into a single command.
 */
#include "core/userwork.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <cstring>

// One step: the models before and after it. Pushing does not apply it again: it has happened.
class TWorkCommand : public QUndoCommand {
public:
    static constexpr int kDragMerge = 1;

    TWorkCommand(TUserWork& work, const QString& text, TUserWork::TStepState before, TUserWork::TStepState after,
                 int dragId)
        : QUndoCommand(text), m_work(work), m_before(std::move(before)), m_after(std::move(after)), m_dragId(dragId)
    {
    }
    // Every drag command shares one id, so the stack offers it to mergeWith, which still refuses
    // another drag; -1 never merges.
    int id() const override { return m_dragId != 0 ? kDragMerge : -1; }
    // The moves of one drag fold into the step its first move made.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TWorkCommand*>(other);
        if (next->m_dragId != m_dragId)
            return false;
        // The merged step keeps its own before and takes the latest after.
        m_after.calc = next->m_after.calc;
        if (next->m_after.project)
            m_after.project = next->m_after.project;
        // When the first move kept no project snapshot but a later one did, that later move's
        // before becomes the step's project before.
        if (m_after.project && !m_before.project)
            m_before.project = next->m_before.project;
        return true;
    }
    void undo() override { m_work.restore(m_before); }
    void redo() override
    {
        // Skips the redo that push makes; later redos restore the after state.
        if (m_pushed)
            m_work.restore(m_after);
        m_pushed = true;
    }

private:
    TUserWork& m_work;
    TUserWork::TStepState m_before, m_after;
    int m_dragId = 0;
    bool m_pushed = false;
};

namespace {

bool sameProject(const TProjectModel::TSnapshot& a, const TProjectModel::TSnapshot& b)
{
    // Snapshots count as equal by revision, selection and file name only, not by their contents.
    return a.revision == b.revision && a.selectedId == b.selectedId && a.fileName == b.fileName;
}

bool sameBytes(const TMoistAirRecord& a, const TMoistAirRecord& b)
{
    // Byte for byte, so a difference in any field counts.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TUserWork::TUserWork(QObject* parent) : QObject(parent)
{
    setObjectName("UserWork");
    m_calc = new TCalcModel(this);
    m_project = new TProjectModel(this);
    m_stack = new QUndoStack(this);
    m_stack->setUndoLimit(kSteps);
    connect(m_calc, &TCalcModel::changed, this, &TUserWork::changed);
    connect(m_calc, &TCalcModel::captionChanged, this, &TUserWork::changed);
    connect(m_project, &TProjectModel::changed, this, &TUserWork::changed);
}

TUserWork::TStepState TUserWork::stateOf(TScope scope) const
{
    // The calculator is always kept; the project only when the scope is not Calc, so a Calc step
    // restores the calculator alone.
    TStepState s{m_calc->snapshot(), std::nullopt};
    if (scope != TScope::Calc)
        s.project = m_project->snapshot();
    return s;
}

void TUserWork::restore(const TStepState& state)
{
    const bool was = m_acting;
    m_acting = true;   // views that answer the models' signals must not make steps of their own
    if (state.project)
        m_project->restore(*state.project);
    m_calc->restore(state.calc);
    m_acting = was;
}

void TUserWork::followShownPoint(const std::optional<TProjectPoint>& shownBefore)
{
    if (!shownBefore)
        return;
    const TProjectPoint* now = m_project->project().point(shownBefore->id);
    // A deleted point leaves the calculator as it is; an unchanged one is not shown again.
    if (now && (!sameBytes(now->state, shownBefore->state) || now->name != shownBefore->name))
        m_calc->showState(now->state, now->name);
}

void TUserWork::act(const QString& text, TScope scope, const std::function<void()>& action, int dragId)
{
    // A nested action runs inside the outer step, which records its changes.
    if (m_acting) {
        action();
        return;
    }
    if (beforeStep)
        beforeStep();
    m_acting = true;
    const TStepState before = stateOf(scope);
    // The calculator shows the selected point while it holds exactly its state.
    std::optional<TProjectPoint> shown;
    if (const TProjectPoint* p = m_project->selectedPoint();
        p && sameBytes(p->state, m_calc->state()) && p->name == m_calc->caption())
        shown = *p;
    // Its destructor runs whether action returns or throws, so m_acting is always cleared and the
    // step recorded.
    struct TRecord {
        TUserWork& work;
        const QString& text;
        TScope scope;
        const TStepState& before;
        const std::optional<TProjectPoint>& shown;
        int dragId;
        ~TRecord()
        {
            if (scope != TScope::Calc)
                work.followShownPoint(shown);
            TStepState after = work.stateOf(scope);
            work.m_acting = false;
            // A Calc step has no project before, so only the calculator decides.
            const bool projectSame = !before.project || sameProject(*before.project, *after.project);
            if (projectSame && before.calc == after.calc)
                return;
            work.m_stack->push(new TWorkCommand(work, text, before, std::move(after), dragId));
        }
    } record{*this, text, scope, before, shown, dragId};
    action();
}

void TUserWork::selectPoint(int id)
{
    // Both scopes, since the selection and the calculator change together.
    act("Select point", TScope::Both, [this, id] {
        m_project->select(id);
        if (const TProjectPoint* p = m_project->selectedPoint())
            m_calc->showState(p->state, p->name);
    });
}

void TUserWork::undo()
{
    if (beforeStep)
        beforeStep();
    m_stack->undo();
}

void TUserWork::redo()
{
    if (beforeStep)
        beforeStep();
    m_stack->redo();
}
