#pragma once
// TAirProject: the named states an engineer works with and the processes between them. A process
// reads one or two points and writes its result into a point of its own, so that a chain (mix,
// then cool) recomputes in the order the processes were made whenever an input changes.
#include <string>
#include <vector>

#include "core/airprocess.h"

struct TProjectPoint {
    int id = 0;            // stable through renaming, reordering and saving
    std::string name;
    TMoistAirRecord state{};
};

struct TProjectProcess {
    TProcessSetup setup;
    int fromId = 0;        // A
    int withId = 0;        // B when mixing, else 0
    int resultId = 0;      // the point the process writes
    // Computed, not stored: the last run's result and, when it failed, its message.
    TProcessResult result;
    std::string error;
};

struct TAirProject {
    std::vector<TProjectPoint> points;       // in the order the list shows them
    std::vector<TProjectProcess> processes;  // in the order they run

    TProjectPoint* point(int id);
    const TProjectPoint* point(int id) const;
    int indexOf(int id) const;               // -1 when there is no such point
    int nextId() const;                      // one above the highest id in use

    // Appends a point and returns its id.
    int addPoint(const std::string& name, const TMoistAirRecord& state);
    // Removes the point and every process that reads or writes it.
    void removePoint(int id);
    // Moves the point at From to position To in the list.
    void movePoint(int from, int to);
    // Appends a process whose result is a new point named ResultName, runs it, and returns the
    // result point's id.
    int addProcess(const TProcessSetup& setup, int fromId, int withId, const std::string& resultName);
    // Runs every process in order, writing each result point; a process that fails keeps its
    // result point's last state and holds the message.
    void recompute();
    // True when the point is some process's result, so its state is not the user's to set.
    bool isResult(int id) const;
};
