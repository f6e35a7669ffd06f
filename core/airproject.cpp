/*
 * Keeps points, looked up by id, and the processes between them. run finds a process's A, B and
 * result points, calls runProcess and writes the result point's state, or keeps the message.
 * addProcess creates the result point, seeded with A's state, before running it; recompute runs
 * the processes in stored order, so a process that reads an earlier one's result sees its fresh
 * state.
 */
#include "core/airproject.h"

#include <algorithm>
#include <iterator>

namespace {

// Serves both point overloads: decltype(points.data()) yields a const pointer for a const vector
// and a mutable one otherwise.
template <class Points>
auto findPoint(Points& points, int id) -> decltype(points.data())
{
    const auto it = std::find_if(points.begin(), points.end(), [id](const TProjectPoint& p) { return p.id == id; });
    return it == points.end() ? nullptr : &*it;
}

void run(TAirProject& project, TProjectProcess& process)
{
    const TProjectPoint* a = project.point(process.fromId);
    // A withId of 0 means there is no B, so A stands in; runProcess reads B only when mixing.
    const TProjectPoint* b = process.withId ? project.point(process.withId) : a;
    TProjectPoint* result = project.point(process.resultId);
    if (!a || !b || !result) {
        process.error = "A point of this process no longer exists";
        return;
    }
    try {
        process.result = runProcess(process.setup, a->state, b->state);
        result->state = process.result.out;
        process.error.clear();
    } catch (const EError& e) {
        process.error = e.what();
    }
}

}  // namespace

TProjectPoint* TAirProject::point(int id)
{
    return findPoint(points, id);
}

const TProjectPoint* TAirProject::point(int id) const
{
    return findPoint(points, id);
}

int TAirProject::indexOf(int id) const
{
    const TProjectPoint* p = point(id);
    return p ? static_cast<int>(p - points.data()) : -1;
}

int TAirProject::nextId() const
{
    // Ids 1, 2 and 5 give 6; once 5 is removed, the next id is 3.
    int highest = 0;
    for (const TProjectPoint& p : points)
        highest = std::max(highest, p.id);
    return highest + 1;
}

int TAirProject::addPoint(const std::string& name, const TMoistAirRecord& state)
{
    const int id = nextId();
    points.push_back({id, name, state});
    return id;
}

void TAirProject::removePoint(int id)
{
    std::erase_if(processes, [id](const TProjectProcess& p) { return p.fromId == id || p.withId == id || p.resultId == id; });
    std::erase_if(points, [id](const TProjectPoint& p) { return p.id == id; });
}

void TAirProject::movePoint(int from, int to)
{
    const int n = static_cast<int>(points.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // Moving from 1 to 3 in [a, b, c, d] rotates b, c, d left to give [a, c, d, b]; moving back
    // rotates them right.
    const auto first = points.begin() + std::min(from, to), last = points.begin() + std::max(from, to) + 1;
    if (from < to)
        std::rotate(first, first + 1, last);
    else
        std::rotate(first, last - 1, last);
}

int TAirProject::addProcess(const TProcessSetup& setup, int fromId, int withId, const std::string& resultName)
{
    const TProjectPoint* a = point(fromId);
    const int id = addPoint(resultName, a ? a->state : TMoistAirRecord{});
    processes.push_back({setup, fromId, withId, id, {}, {}});
    run(*this, processes.back());
    return id;
}

void TAirProject::recompute()
{
    for (TProjectProcess& p : processes)
        run(*this, p);
}

bool TAirProject::isResult(int id) const
{
    return std::any_of(processes.begin(), processes.end(), [id](const TProjectProcess& p) { return p.resultId == id; });
}
