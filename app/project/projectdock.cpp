/*
 * Builds the dock's widgets and keeps them a view of the user's work. Each button, a rename in the
 * list and an edit in the process form goes to TUserWork, mostly through act with a named step; a
 * change of row goes to selectPoint. The dock redraws only when the project model or the
 * calculator model reports a change. showWork mirrors the points into the list, sets the current
 * row to the work's selection, and then shows the form of the process whose result is that point.
 * While it fills the list, m_showing is set so that the list's own signals are not taken for the
 * user's.
 */
#include "app/project/projectdock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/project/processform.h"
#include "core/userwork.h"

namespace {

// The kinds offered in the combo box, in this order; each item carries the kind's int value as its
// data, and addProcess casts it back.
constexpr TProcessKind kKinds[] = {TProcessKind::Sensible, TProcessKind::CoilByApparatus, TProcessKind::CoilByLeaving,
                                   TProcessKind::Mixing, TProcessKind::EvaporativeToRh,
                                   TProcessKind::EvaporativeByEffectiveness, TProcessKind::Steam};

// The parent takes ownership through Qt's parent-child tree; the object name is the one given.
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TProjectDock::TProjectDock(TUserWork& work, QWidget* parent)
    : QDockWidget(QStringLiteral("Points"), parent), m_work(work)
{
    setObjectName("ProjectDock");
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    m_list = new QListWidget(body);
    m_list->setObjectName("PointList");
    column->addWidget(m_list, 1);
    auto* buttons = new QGridLayout;
    m_addPoint = button(QStringLiteral("Add point"), "AddPoint", body);
    m_delete = button(QStringLiteral("Delete"), "DeletePoint", body);
    QPushButton* up = button(QStringLiteral("Up"), "PointUp", body);
    QPushButton* down = button(QStringLiteral("Down"), "PointDown", body);
    buttons->addWidget(m_addPoint, 0, 0);
    buttons->addWidget(m_delete, 0, 1);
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
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(m_addProcess, &QPushButton::clicked, this, [this] { addProcess(); });
    // Rows set by showWork come back through this signal too; only the user's row changes select a
    // point in the work. With no current item, selectedId gives 0.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (!m_showing)
            m_work.selectPoint(selectedId());
    });
    // setData and setFlags on the items that showWork makes also emit itemChanged; m_showing keeps
    // those from being taken for renames.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_showing)
            pointRenamed(m_list->row(item));
    });
    // The form reports an edited process through this callback rather than a signal.
    m_form->onChanged = [this](const TProjectProcess& edited) { processEdited(edited); };
    // Every step on the project, from this dock or elsewhere, ends in a redraw here.
    connect(&work.project(), &TProjectModel::changed, this, [this] { showWork(); });
    // The forms show the calculator's units: SI/IP and a unit picked there change them.
    connect(&work.calc(), &TCalcModel::changed, this, [this] { showSelectedProcess(); });
    // Fills the list and the form from the work before the dock is first shown.
    showWork();
}

TProjectDock::~TProjectDock()
{
    // The list and the form go after this body: what they say while they go is nobody's action.
    disconnect(m_list, nullptr, this, nullptr);
    m_form->onChanged = nullptr;
}

const TAirProject& TProjectDock::project() const
{
    return m_work.project().project();
}

TProjectUnits TProjectDock::units() const
{
    return projectUnits(m_work.calc());
}

int TProjectDock::selectedId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // Each item's UserRole data holds the point's id, set in showWork; with no current item the
    // result is 0, the "none" id.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TProjectDock::selectPoint(int id)
{
    // m_showing is false here, so the resulting currentRowChanged hands the selection to the work,
    // as a user's click would.
    m_list->setCurrentRow(project().indexOf(id));
}

void TProjectDock::showWork()
{
    const TAirProject& shown = project();
    // Cleared again before showSelectedProcess, so only the list's own filling is masked.
    m_showing = true;
    // The lines are made again only when the points differ from them: an unchanged list keeps its
    // scroll position and any name being edited in it.
    bool same = m_list->count() == static_cast<int>(shown.points.size());
    // Example: after a point is renamed in the model, that row's text differs from p.name, so the
    // whole list is rebuilt.
    for (int row = 0; same && row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        const TProjectPoint& p = shown.points[static_cast<std::size_t>(row)];
        same = item->data(Qt::UserRole).toInt() == p.id && item->text().toStdString() == p.name;
    }
    if (!same) {
        m_list->clear();
        for (const TProjectPoint& p : shown.points) {
            auto* item = new QListWidgetItem(QString::fromStdString(p.name), m_list);
            item->setData(Qt::UserRole, p.id);
            item->setFlags(item->flags() | Qt::ItemIsEditable);   // F2 or a double click renames
        }
    }
    // The row is set only when it differs, so an unchanged selection emits no currentRowChanged.
    const int row = shown.indexOf(m_work.project().selectedId());
    if (m_list->currentRow() != row)
        m_list->setCurrentRow(row);
    m_showing = false;
    showSelectedProcess();
}

void TProjectDock::showSelectedProcess()
{
    const TAirProject& shown = project();
    const int id = m_work.project().selectedId();
    // The form gets the process whose resultId is the selected point, or null when there is none,
    // as for a plain point or no selection.
    const auto it = std::find_if(shown.processes.begin(), shown.processes.end(),
                                 [id](const TProjectProcess& p) { return p.resultId == id; });
    m_form->showProcess(shown, it == shown.processes.end() ? nullptr : &*it, units());
}

void TProjectDock::addPoint()
{
    const TCalcModel& calc = m_work.calc();
    // With no point in the calculator there is nothing to add.
    if (calc.point() == nullptr)
        return;
    m_work.act("Add point", TUserWork::TScope::Project,
               [this, &calc] { m_work.project().addPoint(calc.caption(), calc.state()); });
}

void TProjectDock::deleteSelected()
{
    const TProjectPoint* p = m_work.project().selectedPoint();
    if (!p)
        return;
    const int id = p->id;
    // Processes go with the point they use: the user says so first.
    if (const int using_ = m_work.project().processesUsing(id); using_ > 0) {
        const QString name = QString::fromStdString(p->name);
        // The text gives the count; for example, 3 processes give "the 3 processes that use it".
        QMessageBox ask(QMessageBox::Question, QStringLiteral("Delete point"),
                        using_ == 1 ? QStringLiteral("Delete “%1” and the process that uses it?").arg(name)
                                    : QStringLiteral("Delete “%1” and the %2 processes that use it?").arg(name).arg(using_),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName("DeletePointBox");
        // No is both the default and the Escape button, so Enter or Escape keeps the point.
        ask.setDefaultButton(QMessageBox::No);
        ask.setEscapeButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes)
            return;
    }
    // Scope Both: the step may also change what the calculator shows.
    m_work.act("Delete point", TUserWork::TScope::Both, [this, id] {
        m_work.project().removePoint(id);
        // The next point takes the selection and comes into the calculator, as a selection does.
        if (const TProjectPoint* next = m_work.project().selectedPoint())
            m_work.calc().showState(next->state, next->name);
    });
}

void TProjectDock::moveSelected(int by)
{
    const int id = m_work.project().selectedId();
    // 0 is the id for "no point selected".
    if (id == 0)
        return;
    // The Up button passes -1 and Down passes +1.
    m_work.act("Move point", TUserWork::TScope::Project, [this, id, by] { m_work.project().movePoint(id, by); });
}

void TProjectDock::pointRenamed(int row)
{
    // Guards against rows that do not map to a point in the model.
    if (row < 0 || row >= static_cast<int>(project().points.size()))
        return;
    // The model's row gives the id; it matches the list's row because showWork keeps the list a
    // mirror of the points.
    const int id = project().points[static_cast<std::size_t>(row)].id;
    const std::string name = m_list->item(row)->text().toStdString();
    m_work.act("Rename point", TUserWork::TScope::Both, [this, id, &name] {
        // The calculator that shows the point shows it under its new name (the work follows it).
        m_work.project().renamePoint(id, name);
    });
}

// Examples: Sensible from a.state.db 20 gives 30; CoilByApparatus from db 24 and td 12 gives
// min(12, 24) − 5 = 7.
TProcessSetup TProjectDock::defaultSetup(TProcessKind kind, const TProjectPoint& a) const
{
    // Numbers that give a result from most states, for the user to change.
    const TAirflow flow{TAirflow::Basis::VolumeM3s, 1.0};
    switch (kind) {
    case TProcessKind::Sensible: return {kind, a.state.db + 10.0, 0.0, flow, {}};
    // Taking the lower of td and db keeps the value 5 below both.
    case TProcessKind::CoilByApparatus: return {kind, std::min(a.state.td, a.state.db) - 5.0, 0.1, flow, {}};
    case TProcessKind::CoilByLeaving: return {kind, 13.0, 0.9, flow, {}};
    // Mixing alone sets flowB; the other kinds leave it value-initialised.
    case TProcessKind::Mixing: return {kind, 0.0, 0.0, flow, flow};
    case TProcessKind::EvaporativeToRh: return {kind, 0.9, 0.0, flow, {}};
    case TProcessKind::EvaporativeByEffectiveness: return {kind, 0.8, 0.0, flow, {}};
    case TProcessKind::Steam: return {kind, a.state.wa + 0.002, 100.0, flow, {}};
    }
    // Reached only for a value outside the listed kinds; gives a value-initialised setup.
    return {};
}

void TProjectDock::addProcess()
{
    const TAirProject& shown = project();
    const TProjectPoint* a = m_work.project().selectedPoint();
    if (!a)
        return;
    // The combo item's data is the kind's int value, set in the constructor.
    const auto kind = static_cast<TProcessKind>(m_kind->currentData().toInt());
    int withId = 0;
    if (kind == TProcessKind::Mixing) {
        // The second stream: the point listed before A, or after it when A is first.
        const int row = shown.indexOf(a->id);
        // Example: A in row 0 mixes with row 1, and A in row 3 with row 2. A lone point has no
        // partner, so no process is added.
        const int other = row > 0 ? row - 1 : row + 1;
        if (other >= static_cast<int>(shown.points.size()))
            return;
        withId = shown.points[static_cast<std::size_t>(other)].id;
    }
    // Mixing names both points, "A + B"; the other kinds append the first two space-separated
    // words of the kind's display name, in lower case.
    const std::string name = kind == TProcessKind::Mixing
        ? a->name + " + " + shown.point(withId)->name
        : a->name + " → " + processKindName(kind).section(' ', 0, 1).toLower().toStdString();
    const TProcessSetup setup = defaultSetup(kind, *a);
    const int fromId = a->id;
    // Captures by reference the locals that are declared above.
    m_work.act("Add process", TUserWork::TScope::Both, [&] {
        const int id = m_work.project().addProcess(setup, fromId, withId, name);
        // The result is selected, so the calculator shows it.
        if (const TProjectPoint* result = m_work.project().project().point(id))
            m_work.calc().showState(result->state, result->name);
    });
}

void TProjectDock::processEdited(const TProjectProcess& edited)
{
    // The whole edited process is passed on, keyed by its resultId.
    m_work.act("Edit process", TUserWork::TScope::Both, [this, &edited] {
        m_work.project().editProcess(edited.resultId, edited.setup, edited.fromId, edited.withId);
    });
}
