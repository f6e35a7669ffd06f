#pragma once
// TProcessForm: the small form of one process: its entering point (and the second stream when
// mixing), its one or two numbers and the airflow, and the loads of the result. Every change is
// written into the setup at once and handed to the owner, which recomputes and shows it again.
#include <QWidget>
#include <functional>

#include "core/airproject.h"
#include "app/project/projectunits.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

class TProcessForm : public QWidget {
    Q_OBJECT
public:
    explicit TProcessForm(QWidget* parent = nullptr);

    // The owner's hook: the process was changed in the form (its setup, A or B).
    std::function<void(const TProjectProcess& changed)> onChanged;

    // Shows Process of Project in Units; Process null: the form is empty and disabled.
    void showProcess(const TAirProject& project, const TProjectProcess* process, const TProjectUnits& units);

    QComboBox* fromBox() const { return m_from; }
    QComboBox* withBox() const { return m_with; }
    QDoubleSpinBox* value1Box() const { return m_value1; }
    QDoubleSpinBox* value2Box() const { return m_value2; }
    QDoubleSpinBox* flowBox() const { return m_flow; }
    QComboBox* flowUnitBox() const { return m_flowUnit; }
    QDoubleSpinBox* flowBBox() const { return m_flowB; }
    QLabel* loadsLabel() const { return m_loads; }

    // The form's display unit of the kind's first and second number.
    static TShownUnit value1Unit(TProcessKind kind, const TProjectUnits& units);
    static TShownUnit value2Unit(TProcessKind kind, const TProjectUnits& units);
    // The loads as the form writes them, one a line.
    static QString loadsText(const TProjectProcess& process, const TProjectUnits& units);

private:
    void commit();
    void fillPoints(QComboBox* box, const TAirProject& project, int selectedId, bool withNone);
    TShownUnit flowUnit() const;
    void showFlow(QDoubleSpinBox* box, const TAirflow& flow);
    void changeFlowUnit();

    TProjectProcess m_process;
    TProjectUnits m_units;
    TMoistAirRecord m_stateA{}, m_stateB{};   // the entering states, for a change of flow basis
    bool m_showing = false;
    int m_shownId = -1;       // the result point of the process shown; another one resets the flow unit   // filling the fields: their change signals are not edits
    QLabel* m_title = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_with = nullptr;
    QLabel* m_withLabel = nullptr;
    QLabel* m_value1Label = nullptr;
    QDoubleSpinBox* m_value1 = nullptr;
    QLabel* m_value2Label = nullptr;
    QDoubleSpinBox* m_value2 = nullptr;
    QDoubleSpinBox* m_flow = nullptr;
    QComboBox* m_flowUnit = nullptr;
    QLabel* m_flowBLabel = nullptr;
    QDoubleSpinBox* m_flowB = nullptr;
    QLabel* m_loads = nullptr;
};

// The kind's name as the forms and the report write it.
QString processKindName(TProcessKind kind);
