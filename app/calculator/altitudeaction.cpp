/*
 * Offers "From altitude…" in the host table's context menu, visible only over the given pressure
 * row. The viewport's event filter notes the row under each request, and aboutToShow reads it.
 * Triggering runs askAltitude under runGuarded, which enters the clamped standard-atmosphere
 * pressure as one undoable calculator step.
 */
#include "app/calculator/altitudeaction.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>

#include "app/calculator/altitudedialog.h"
#include "app/frame/guarded.h"
#include "app/frame/techform.h"
#include "core/propertytable.h"
#include "core/userwork.h"
#include "core/standardatmosphere.h"
#include "entry/entrygrid.h"

TAltitudeAction::TAltitudeAction(TUserWork& work, TTechForm& host, int pressureRow)
    : QObject(&host), m_work(work), m_host(host), m_pressureRow(pressureRow)
{
    TTechForm& box = host;
    setObjectName("AltitudeAction");
    m_action = new QAction("From altitude…", &box);
    m_action->setObjectName("FromAltitudeAction");
    m_action->setVisible(false);
    box.tfPopupMenu()->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] { runGuarded([this] { askAltitude(); }); });
    // The menu is the table's, for every row: the entry belongs to the Pressure row only.
    connect(box.tfPopupMenu(), &QMenu::aboutToShow, this,
            [this] { m_action->setVisible(m_menuRow == m_pressureRow); });
    box.grid()->viewport()->installEventFilter(this);
}

bool TAltitudeAction::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::ContextMenu) {
        const QPoint pos = static_cast<QContextMenuEvent*>(e)->pos();
        int col = -1;
        m_menuRow = -1;
        m_host.grid()->mouseToCell(pos.x(), pos.y(), col, m_menuRow);
    }
    // Returning false leaves the event to the viewport, so the menu still opens.
    return false;
}

void TAltitudeAction::askAltitude()
{
    const TPropertyDef& pressure = ::property(TPropertyId::Pressure);   // not QObject::property
    const double loKpa = pressure.lo, hiKpa = pressure.hi;
    // Pressure falls with height, so hiKpa gives the lowest altitude the dialog takes and loKpa
    // the highest.
    TAltitudeDialog dialog(standardAltitudeM(hiKpa), standardAltitudeM(loKpa), m_unitIndex, &m_host);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_unitIndex = dialog.unitIndex();
    // An altitude at a bound may convert back to a pressure a few bits past lo or hi; the clamp
    // keeps it inside the table's bounds.
    const double pressureKpa = std::clamp(standardPressureKpa(dialog.altitudeM()), loKpa, hiKpa);
    m_work.act("From altitude", TUserWork::TScope::Calc,
               [this, pressureKpa] { m_work.calc().enterValue(TCalcModel::Pressure, pressureKpa); });
}
