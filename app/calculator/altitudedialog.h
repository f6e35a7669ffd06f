#pragma once
// TAltitudeDialog: asks an altitude, in m or ft, for the pressure of the standard atmosphere there.
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

class TAltitudeDialog : public QDialog {
    Q_OBJECT
public:
    // Altitudes are offered from MinM to MaxM (metres), in the unit of kind "Altitude" at UnitIndex.
    TAltitudeDialog(double minM, double maxM, int unitIndex, QWidget* parent = nullptr);

    double altitudeM() const;
    int unitIndex() const;
    QDoubleSpinBox* altitudeEdit() const { return m_edit; }
    QComboBox* unitBox() const { return m_unit; }

private:
    // The range and the value follow a new unit, so the altitude stays where it was.
    void showInUnit(int unitIndex);
    void showPressure();

    double m_minM, m_maxM;
    int m_shownUnit = -1;
    QDoubleSpinBox* m_edit = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_pressure = nullptr;
};
