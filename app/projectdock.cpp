/*
 * Keeps its own copy of a TAirProject and mirrors its points in a list widget, with each item
 * carrying its point's id in Qt::UserRole. Each button edits m_project, refills the list with
 * showProject, selects a point again by id and calls changed so the owner redraws. The form below
 * the list shows the process whose result point is selected, and the form's edits come back
 * through processEdited, which recomputes the project. m_showing mutes the list's own signals
 * while it is rebuilt. chartOverlay turns the points and the error-free processes into the chart's
 * markers and segments.
 */
#include "app/projectdock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/processform.h"

namespace {

// The kinds offered in the combo, in this order; each item stores its kind as an int, which
// addProcess casts back.
constexpr TProcessKind kKinds[] = {TProcessKind::Sensible, TProcessKind::CoilByApparatus, TProcessKind::CoilByLeaving,
                                   TProcessKind::Mixing, TProcessKind::EvaporativeToRh,
                                   TProcessKind::EvaporativeByEffectiveness, TProcessKind::Steam};

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TProjectDock::TProjectDock(QWidget* parent) : QDockWidget(QStringLiteral("Points"), parent)
{
    setObjectName("ProjectDock");
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    m_list = new QListWidget(body);
    m_list->setObjectName("PointList");
    column->addWidget(m_list, 1);
    auto* buttons = new QGridLayout;
    m_addPoint = button(QStringLiteral("Add point"), "AddPoint", body);
    QPushButton* remove = button(QStringLiteral("Delete"), "DeletePoint", body);
    QPushButton* up = button(QStringLiteral("Up"), "PointUp", body);
    QPushButton* down = button(QStringLiteral("Down"), "PointDown", body);
    buttons->addWidget(m_addPoint, 0, 0);
    buttons->addWidget(remove, 0, 1);
    buttons->addWidget(up, 1, 0);
    buttons->addWidget(down, 1, 1);
    column->addLayout(buttons);
    m_kind = new QComboBox(body);
    m_kind->setObjectName("ProcessKind");
    for (TProcessKind kind : kKinds)
        m_kind->addItem(processKindName(kind), static_cast<int>(kind));
    m_addProcess = button(QStringLiteral("Add process"), "AddProcess", body);
    column->addWidget(m_kind);
    column->addWidget(m_addProcess);
    m_form = new TProcessForm(body);
    column->addWidget(m_form);
    setWidget(body);

    connect(m_addPoint, &QPushButton::clicked, this, [this] { addPoint(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(m_addProcess, &QPushButton::clicked, this, [this] { addProcess(); });
    // This fires both for the user's clicks and for the row set during showProject; the m_showing
    // check drops the latter, so a refill never pushes a point into the calculator.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (m_showing)
            return;
        showSelectedProcess();
        if (const TProjectPoint* p = m_project.point(selectedId()); p && onPointSelected)
            onPointSelected(*p);
    });
    // itemChanged also fires while showProject builds items and sets their data and flags; only
    // edits made outside a refill count as renames.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_showing)
            pointRenamed(m_list->row(item));
    });
    m_form->onChanged = [this](const TProjectProcess& edited) { processEdited(edited); };
}

void TProjectDock::setProject(const TAirProject& project)
{
    m_project = project;
    showProject();
    changed();
}

void TProjectDock::setUnits(const TProjectUnits& units)
{
    m_units = units;
    showSelectedProcess();
}

int TProjectDock::selectedId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // The id comes from the UserRole data set in showProject; with no current item the result is
    // 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TProjectDock::selectPoint(int id)
{
    // This runs outside m_showing, so the row change reaches the handler, which updates the form
    // and calls onPointSelected.
    m_list->setCurrentRow(m_project.indexOf(id));
}

void TProjectDock::showProject()
{
    // The id is read before clear(), so the same point is selected again after the refill even
    // when it now sits on another row.
    const int selected = selectedId();
    m_showing = true;
    m_list->clear();
    for (const TProjectPoint& p : m_project.points) {
        auto* item = new QListWidgetItem(QString::fromStdString(p.name), m_list);
        item->setData(Qt::UserRole, p.id);
        item->setFlags(item->flags() | Qt::ItemIsEditable);   // F2 or a double click renames
    }
    // The row-change handler is muted here, so the form is updated explicitly on the next line
    // instead.
    m_list->setCurrentRow(m_project.indexOf(selected));
    m_showing = false;
    showSelectedProcess();
}

void TProjectDock::showSelectedProcess()
{
    const int id = selectedId();
    // The first process whose resultId is the selected point is shown; a point that no process
    // produced gives the form nullptr.
    const auto it = std::find_if(m_project.processes.begin(), m_project.processes.end(),
                                 [id](const TProjectProcess& p) { return p.resultId == id; });
    m_form->showProcess(m_project, it == m_project.processes.end() ? nullptr : &*it, m_units);
}

void TProjectDock::changed()
{
    if (onProjectChanged)
        onProjectChanged();
}

void TProjectDock::addPoint()
{
    std::string name;
    TMoistAirRecord state{};
    // Nothing is added when no currentState callback is set or when it reports no state to take.
    if (!currentState || !currentState(name, state))
        return;
    const int id = m_project.addPoint(name, state);
    // The list is rebuilt before the new id is selected, so that its row exists.
    showProject();
    selectPoint(id);
    changed();
}

void TProjectDock::deleteSelected()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    m_project.removePoint(selectedId());
    showProject();
    // The old row number is kept, clamped to the new last row: deleting row 4 of rows 0 to 4
    // leaves 4 rows, so min(4, 3) selects row 3.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    changed();
}

void TProjectDock::moveSelected(int by)
{
    const int row = m_list->currentRow();
    const int to = row + by;
    // Moves past either end are ignored: with 3 points, Up on row 0 gives -1 and Down on row 2
    // gives 3, and both are refused.
    if (row < 0 || to < 0 || to >= m_list->count())
        return;
    // The id is taken before the move so that the same point stays selected at its new row.
    const int id = selectedId();
    m_project.movePoint(row, to);
    showProject();
    selectPoint(id);
    changed();
}

void TProjectDock::pointRenamed(int row)
{
    if (row < 0 || row >= static_cast<int>(m_project.points.size()))
        return;
    // p refers into the points vector, so after the next line writes the name, the point handed to
    // onPointSelected already carries the new name.
    const TProjectPoint& p = m_project.points[static_cast<std::size_t>(row)];
    m_project.points[static_cast<std::size_t>(row)].name = m_list->item(row)->text().toStdString();
    showSelectedProcess();   // the form's point lists name it
    if (row == m_list->currentRow() && onPointSelected)
        onPointSelected(p);   // the calculator shows the selected point under its new name
    changed();
}

// Each kind gets a starting setup, partly from point A: Sensible is 10 above A's dry bulb, the
// apparatus coil is 5 below the lower of A's dew point and dry bulb, and Steam adds 0.002 to A's
// humidity. Every kind uses 1 m³/s, and only Mixing fills the second flow.
TProcessSetup TProjectDock::defaultSetup(TProcessKind kind, const TProjectPoint& a) const
{
    // Numbers that give a result from most states, for the user to change.
    const TAirflow flow{TAirflow::Basis::VolumeM3s, 1.0};
    switch (kind) {
    case TProcessKind::Sensible: return {kind, a.state.db + 10.0, 0.0, flow, {}};
    case TProcessKind::CoilByApparatus: return {kind, std::min(a.state.td, a.state.db) - 5.0, 0.1, flow, {}};
    case TProcessKind::CoilByLeaving: return {kind, 13.0, 0.9, flow, {}};
    case TProcessKind::Mixing: return {kind, 0.0, 0.0, flow, flow};
    case TProcessKind::EvaporativeToRh: return {kind, 0.9, 0.0, flow, {}};
    case TProcessKind::EvaporativeByEffectiveness: return {kind, 0.8, 0.0, flow, {}};
    case TProcessKind::Steam: return {kind, a.state.wa + 0.002, 100.0, flow, {}};
    }
    // Reached only by a kind that matches no case; it returns a value-initialised setup.
    return {};
}

void TProjectDock::addProcess()
{
    const TProjectPoint* a = m_project.point(selectedId());
    if (!a)
        return;
    const auto kind = static_cast<TProcessKind>(m_kind->currentData().toInt());
    int withId = 0;
    if (kind == TProcessKind::Mixing) {
        // The second stream: the point listed before A, or after it when A is first.
        const int row = m_project.indexOf(a->id);
        const int other = row > 0 ? row - 1 : row + 1;
        // With a single point, A is row 0 and other is 1, which is past the end, so no mixing
        // process is added.
        if (other >= static_cast<int>(m_project.points.size()))
            return;
        withId = m_project.points[static_cast<std::size_t>(other)].id;
    }
    // Mixing gets names like "A + B"; the other kinds get A's name, an arrow and the first two
    // words of the kind's name in lower case.
    const std::string name = kind == TProcessKind::Mixing
        ? a->name + " + " + m_project.point(withId)->name
        : a->name + " → " + processKindName(kind).section(' ', 0, 1).toLower().toStdString();
    // The id that addProcess returns is selected once the list is rebuilt.
    const int id = m_project.addProcess(defaultSetup(kind, *a), a->id, withId, name);
    showProject();
    selectPoint(id);
    changed();
}

void TProjectDock::processEdited(const TProjectProcess& edited)
{
    // Matched by resultId, the key the form shows the process by; only the setup and the stream
    // ids are copied, while the name and the result stay.
    for (TProjectProcess& p : m_project.processes)
        if (p.resultId == edited.resultId) {
            p.setup = edited.setup;
            p.fromId = edited.fromId;
            p.withId = edited.withId;
        }
    // recompute runs before the form is shown and before changed, so the form and the redrawn
    // chart both see the new results.
    m_project.recompute();
    showSelectedProcess();
    changed();
}

TChartOverlay TProjectDock::chartOverlay() const
{
    TChartOverlay overlay;
    for (const TProjectPoint& p : m_project.points)
        overlay.points.push_back({QString::fromStdString(p.name), p.state.db, p.state.wa});
    using Kind = TChartOverlay::Segment::Kind;
    for (const TProjectProcess& process : m_project.processes) {
        const TProjectPoint* a = m_project.point(process.fromId);
        const TProjectPoint* r = m_project.point(process.resultId);
        // A process whose from point or result point is missing, or which has an error, draws
        // nothing.
        if (!a || !r || !process.error.empty())
            continue;
        if (process.setup.kind == TProcessKind::Mixing) {
            // The mixing line joins the two streams; the mixed point lies on it.
            if (const TProjectPoint* b = m_project.point(process.withId))
                overlay.segments.push_back({Kind::Mixing, a->state.db, a->state.wa, b->state.db, b->state.wa});
            // Mixing draws only its line and no arrow; when the second stream is missing it draws
            // nothing.
            continue;
        }
        overlay.segments.push_back({Kind::Arrow, a->state.db, a->state.wa, r->state.db, r->state.wa});
        // A process with an apparatus result adds a segment from the result state to the
        // apparatus's adp state.
        if (process.result.hasApparatus) {
            const TMoistAirRecord& adp = process.result.apparatus.adp;
            overlay.segments.push_back({Kind::CoilToApparatus, r->state.db, r->state.wa, adp.db, adp.wa});
        }
    }
    return overlay;
}
