/*
 * Adds a "From altitude…" entry to the table's context menu, which every row shares, and shows it
 * only when the menu opens over the Pressure row. The event filter notes the row under each
 * context-menu request, and the menu's aboutToShow decides visibility from that row. Triggering
 * the entry asks for an altitude and enters the standard-atmosphere pressure at that altitude.
 */
#include "app/altitudeaction.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include "app/altitudedialog.h"
#include "app/guarded.h"
#include "app/vaporixbox.h"
#include "core/standardatmosphere.h"
#include "entry/entrygrid.h"

TAltitudeAction::TAltitudeAction(TVaporixBox& box) : QObject(&box), m_box(box)
{
    setObjectName("AltitudeAction");
    m_action = new QAction("From altitude…", &box);
    m_action->setObjectName("FromAltitudeAction");
    m_action->setVisible(false);
    box.tfPopupMenu()->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] { runGuarded([this] { askAltitude(); }); });
    // The menu is the table's, for every row: the entry belongs to the Pressure row only.
    connect(box.tfPopupMenu(), &QMenu::aboutToShow, this,
            [this] { m_action->setVisible(m_menuRow == TVaporixBox::PressureRow); });
    box.grid()->viewport()->installEventFilter(this);
}

bool TAltitudeAction::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::ContextMenu) {
        const QPoint pos = static_cast<QContextMenuEvent*>(e)->pos();
        int col = -1;
        m_menuRow = -1;
        m_box.grid()->mouseToCell(pos.x(), pos.y(), col, m_menuRow);
    }
    // Returning false passes the event on to the viewport, so the menu still opens; the filter
    // only watches.
    return false;
}

void TAltitudeAction::askAltitude()
{
    const auto [loKpa, hiKpa] = TVaporixBox::rowBoundsBase(TVaporixBox::PressureRow);
    // Altitude falls as pressure rises, so the upper pressure bound gives the dialog's lowest
    // altitude and the lower bound its highest.
    TAltitudeDialog dialog(standardAltitudeM(hiKpa), standardAltitudeM(loKpa), m_unitIndex, &m_box);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_unitIndex = dialog.unitIndex();
    m_box.enterValue(TVaporixBox::PressureRow, standardPressureKpa(dialog.altitudeM()));
}
