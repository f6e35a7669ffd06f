/*
 * Wraps a TAirProject with the selection, the file name and revision counters that drive the
 * modified flag. Each point and process operation ends in edited(), which recomputes the project,
 * takes a new revision and emits changed(). setRevision emits modifiedChanged only when modified()
 * flips. replace and markSaved move m_savedRevision, and restore brings back a snapshot's
 * revision, so undoing to the saved revision reads as unmodified.
 */
#include "core/projectmodel.h"

#include <algorithm>

TProjectModel::TProjectModel(QObject* parent) : QObject(parent)
{
    setObjectName("ProjectModel");
}

void TProjectModel::setRevision(std::uint64_t revision)
{
    const bool was = modified();
    m_revision = revision;
    // Example: with saved 3, a move from revision 3 to 4 flips modified to true and emits it once;
    // 4 to 5 emits nothing.
    if (modified() != was)
        emit modifiedChanged(modified());
}

void TProjectModel::edited()
{
    m_project.recompute();
    // m_lastRevision only grows: with saved 3, an edit gives 4, undo returns 3 (unmodified), and a
    // new edit gives 5, never 4 again.
    setRevision(++m_lastRevision);
    emit changed();
}

void TProjectModel::replace(const TAirProject& project, const std::string& fileName)
{
    m_project = project;
    m_project.recompute();
    m_selectedId = 0;
    m_fileName = fileName;
    // Current and saved take the same fresh number, so the opened project is unmodified and no
    // earlier revision can match it.
    m_savedRevision = ++m_lastRevision;
    setRevision(m_savedRevision);
    emit changed();
}

void TProjectModel::assign(const TAirProject& project)
{
    m_project = project;
    m_selectedId = 0;
    edited();
}

void TProjectModel::markSaved(const std::string& fileName)
{
    m_fileName = fileName;
    const bool was = modified();
    // m_lastRevision is left alone, so the next edit still takes a number never used.
    m_savedRevision = m_revision;
    if (was)
        emit modifiedChanged(false);
}

int TProjectModel::addPoint(const std::string& name, const TMoistAirRecord& state)
{
    const int id = m_project.addPoint(name, state);
    m_selectedId = id;
    edited();
    return id;
}

void TProjectModel::removePoint(int id)
{
    const int row = m_project.indexOf(id);
    // An unknown id changes nothing and takes no revision.
    if (row < 0)
        return;
    m_project.removePoint(id);
    // The next point down takes the selection, as a list does when its current line goes.
    if (m_selectedId == id || !m_project.point(m_selectedId)) {
        const int n = static_cast<int>(m_project.points.size());
        m_selectedId = n == 0 ? 0 : m_project.points[static_cast<std::size_t>(std::min(row, n - 1))].id;
    }
    edited();
}

void TProjectModel::renamePoint(int id, const std::string& name)
{
    TProjectPoint* p = m_project.point(id);
    // An unknown id or the same name takes no revision.
    if (!p || p->name == name)
        return;
    p->name = name;
    edited();
}

void TProjectModel::movePoint(int id, int by)
{
    const int row = m_project.indexOf(id);
    const int to = row + by;
    // By is a signed step, -1 for one row up; a move off either end does nothing.
    if (row < 0 || to < 0 || to >= static_cast<int>(m_project.points.size()))
        return;
    m_project.movePoint(row, to);
    edited();
}

int TProjectModel::addProcess(const TProcessSetup& setup, int fromId, int withId, const std::string& resultName)
{
    const int id = m_project.addProcess(setup, fromId, withId, resultName);
    m_selectedId = id;
    edited();
    return id;
}

void TProjectModel::editProcess(int resultId, const TProcessSetup& setup, int fromId, int withId)
{
    // Every process writing resultId is updated; with no match, edited() still runs and the
    // project counts as modified.
    for (TProjectProcess& p : m_project.processes)
        if (p.resultId == resultId) {
            p.setup = setup;
            p.fromId = fromId;
            p.withId = withId;
        }
    edited();
}

void TProjectModel::select(int id)
{
    // An unknown id becomes 0, no selection; selecting takes no revision.
    if (id != 0 && !m_project.point(id))
        id = 0;
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    emit changed();
}

int TProjectModel::processesUsing(int id) const
{
    // A process naming the point in two roles is counted once.
    return static_cast<int>(std::count_if(m_project.processes.begin(), m_project.processes.end(), [id](const TProjectProcess& p) {
        return p.fromId == id || p.withId == id || p.resultId == id;
    }));
}

TProjectModel::TSnapshot TProjectModel::snapshot() const
{
    return {m_project, m_selectedId, m_revision, m_fileName};
}

void TProjectModel::restore(const TSnapshot& s)
{
    m_project = s.project;
    m_selectedId = s.selectedId;
    m_fileName = s.fileName;
    // Compared against the current m_savedRevision, which a snapshot does not carry, so
    // modifiedChanged follows the file as last saved.
    setRevision(s.revision);
    emit changed();
}
