#include "app/calculator/undohistory.h"

#include <QAction>
#include <QStyle>
#include <QUndoStack>

#include "app/frame/guarded.h"
#include "app/frame/techform.h"
#include "app/frame/windowaction.h"
#include "core/userwork.h"

TUndoHistory::TUndoHistory(TUserWork& work, TTechForm& host) : QObject(&host), m_work(work)
{
    static_assert(kSteps == TUserWork::kSteps);
    setObjectName("UndoHistory");
    m_undoAction = addWindowAction(host, "Undo", "&Undo", "Undo the last change",
                                   host.style()->standardIcon(QStyle::SP_ArrowBack), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = addWindowAction(host, "Redo", "&Redo", "Redo the change undone",
                                   host.style()->standardIcon(QStyle::SP_ArrowForward),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QUndoStack* steps = stack();
    m_undoAction->setEnabled(steps->canUndo());
    m_redoAction->setEnabled(steps->canRedo());
    connect(steps, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    connect(steps, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);
    connect(m_undoAction, &QAction::triggered, this, [this] { runGuarded([this] { m_work.undo(); }); });
    connect(m_redoAction, &QAction::triggered, this, [this] { runGuarded([this] { m_work.redo(); }); });
}

QUndoStack* TUndoHistory::stack() const
{
    return m_work.undoStack();
}
