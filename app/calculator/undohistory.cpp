/*
 * Creates the Undo and Redo window actions on the host and ties them to the user work's undo
 * stack. Their enabled state follows canUndo and canRedo, and triggering calls the work's undo or
 * redo under runGuarded.
 */
#include "app/calculator/undohistory.h"

#include <QAction>
#include <QUndoStack>

#include "app/frame/guarded.h"
#include "app/frame/techform.h"
#include "app/frame/windowaction.h"
#include "core/userwork.h"

namespace {

// In the frame's image list: the style's own arrows come from image files, read at start.
constexpr int kUndoGlyph = 16;
constexpr int kRedoGlyph = 17;

}  // namespace

TUndoHistory::TUndoHistory(TUserWork& work, TTechForm& host) : QObject(&host), m_work(work)
{
    // The build fails unless the step count declared here matches the work's own.
    static_assert(kSteps == TUserWork::kSteps);
    setObjectName("UndoHistory");
    m_undoAction = addWindowAction(host, "Undo", "&Undo", "Undo the last change",
                                   TTechForm::imageList1(kUndoGlyph), QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = addWindowAction(host, "Redo", "&Redo", "Redo the change undone",
                                   TTechForm::imageList1(kRedoGlyph),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QUndoStack* steps = stack();
    // The initial enabled state is set here from the current stack, since the signals connected
    // below report only later changes.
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
