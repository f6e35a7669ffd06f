#include "app/undohistory.h"

#include <QAction>
#include <QStyle>
#include <QUndoCommand>
#include <QUndoStack>
#include <functional>

#include "app/guarded.h"
#include "app/vaporixbox.h"
#include "app/windowaction.h"
#include "entry/entrygrid.h"

namespace {

// One step: the window before and after it. Pushing does not apply it again: it has happened.
class TSnapshotCommand : public QUndoCommand {
public:
    using TApply = std::function<void(const TWindowSnapshot&)>;
    TSnapshotCommand(TWindowSnapshot before, TWindowSnapshot after, TApply apply)
        : m_before(std::move(before)), m_after(std::move(after)), m_apply(std::move(apply))
    {
    }
    void undo() override { m_apply(m_before); }
    void redo() override
    {
        if (m_pushed)
            m_apply(m_after);
        m_pushed = true;
    }

private:
    TWindowSnapshot m_before, m_after;
    TApply m_apply;
    bool m_pushed = false;
};

} // namespace

TUndoHistory::TUndoHistory(TVaporixBox& box) : QObject(&box), m_box(box)
{
    setObjectName("UndoHistory");
    m_stack = new QUndoStack(this);
    m_stack->setUndoLimit(kSteps);
    m_undoAction = addWindowAction(box, "Undo", "&Undo", "Undo the last change",
                                   box.style()->standardIcon(QStyle::SP_ArrowBack), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = addWindowAction(box, "Redo", "&Redo", "Redo the change undone",
                                   box.style()->standardIcon(QStyle::SP_ArrowForward),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);
    connect(m_stack, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);
    // A value being typed is taken first, so that undo takes back what the user did last.
    connect(m_undoAction, &QAction::triggered, this, [this] {
        runGuarded([this] {
            m_box.grid()->hideEditor();
            m_stack->undo();
        });
    });
    connect(m_redoAction, &QAction::triggered, this, [this] {
        runGuarded([this] {
            m_box.grid()->hideEditor();
            m_stack->redo();
        });
    });
    // A unit picked in the grid is a step; a hook already set still runs first.
    TEntryGrid* grid = box.grid();
    grid->onAfterRightClick = [this, previous = grid->onAfterRightClick](TEntryGrid* sender, int aRow) {
        if (previous)
            previous(sender, aRow);
        record();
    };
    m_current = box.snapshot();
}

void TUndoHistory::record()
{
    if (m_restoring)
        return;
    TWindowSnapshot now = m_box.snapshot();
    if (now == m_current)
        return;
    if (!m_current.hasPoint) {   // nothing to go back to before the window had its point
        m_current = std::move(now);
        return;
    }
    m_stack->push(new TSnapshotCommand(m_current, now, [this](const TWindowSnapshot& s) { restore(s); }));
    m_current = std::move(now);
}

void TUndoHistory::resync()
{
    if (!m_restoring)
        m_current = m_box.snapshot();
}

void TUndoHistory::restore(const TWindowSnapshot& snapshot)
{
    m_restoring = true;
    m_box.restoreSnapshot(snapshot);
    m_restoring = false;
    m_current = snapshot;
}
