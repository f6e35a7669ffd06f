#pragma once
// TProjectModel: the project side of the user's work: the points and processes, the point
// selected, the file it came from and whether it has changes not saved there. The points list,
// the process forms, the chart and the report show it and call its operations.
#include <QObject>
#include <cstdint>
#include <string>

#include "core/airproject.h"

class TProjectModel : public QObject {
    Q_OBJECT
public:
    // All an undo step gives back.
    // The file name goes with it, so that undoing an Open gives back the project before it with
    // the file it came from, never the one just opened. Which revision was saved does not: the
    // file holds what was last written, whatever the history shows.
    struct TSnapshot {
        TAirProject project;
        int selectedId = 0;
        std::uint64_t revision = 0;
        std::string fileName;
    };

    explicit TProjectModel(QObject* parent = nullptr);

    const TAirProject& project() const { return m_project; }
    int selectedId() const { return m_selectedId; }
    const TProjectPoint* selectedPoint() const { return m_project.point(m_selectedId); }
    // The file the project was last opened from or saved to; empty for a new one.
    const std::string& fileName() const { return m_fileName; }
    // The project differs from what was last opened or saved (or, when new, is not empty).
    bool modified() const { return m_revision != m_savedRevision; }

    // A project opened from FileName (empty: a new project), unchanged since.
    void replace(const TAirProject& project, const std::string& fileName);
    // The whole project becomes Project, as a change not yet saved.
    void assign(const TAirProject& project);
    // The project was written to FileName as it is now.
    void markSaved(const std::string& fileName);

    // The operations of the points list and the process forms; each runs the processes again.
    int addPoint(const std::string& name, const TMoistAirRecord& state);
    void removePoint(int id);
    void renamePoint(int id, const std::string& name);
    void movePoint(int id, int by);
    int addProcess(const TProcessSetup& setup, int fromId, int withId, const std::string& resultName);
    // The process that writes point ResultId takes Setup and its entering points.
    void editProcess(int resultId, const TProcessSetup& setup, int fromId, int withId);
    void select(int id);

    // The processes that read or write point Id.
    int processesUsing(int id) const;

    TSnapshot snapshot() const;
    void restore(const TSnapshot& snapshot);

signals:
    void changed();
    void modifiedChanged(bool modified);

private:
    // After every change of the points or processes.
    void edited();
    void setRevision(std::uint64_t revision);

    TAirProject m_project;
    int m_selectedId = 0;
    std::string m_fileName;
    // Each change takes a number never used before, so that undoing back to the saved project is
    // unmodified again and a different change never is.
    std::uint64_t m_revision = 0;
    std::uint64_t m_savedRevision = 0;
    std::uint64_t m_lastRevision = 0;
};
