#pragma once
// TAltitudeDialog: asks an altitude, in m or ft, for the pressure of the standard atmosphere there.
#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

class TAltitudeDialog : public QDialog {
    Q_OBJECT
public:
    // Altitudes from MinM to MaxM (metres) are taken, in the unit of kind "Altitude" at UnitIndex;
    // one outside is refused with a message that names the bound.
    TAltitudeDialog(double minM, double maxM, int unitIndex, QWidget* parent = nullptr);

    // The altitude taken, once the dialog is accepted.
    double altitudeM() const;
    int unitIndex() const;
    QLineEdit* altitudeEdit() const { return m_edit; }
    QComboBox* unitBox() const { return m_unit; }

    // Closes the dialog only for an altitude within the bounds; otherwise the message stays.
    void accept() override;

private:
    // The range and the value follow a new unit, so the altitude stays where it was.
    void showInUnit(int unitIndex);
    // The pressure of the typed altitude and, when it is not taken, why.
    void showPressure();
    // The typed altitude in metres; none for a text that is not yet a number.
    std::optional<double> typedM() const;
    // Why the typed altitude is not taken; empty when it is.
    std::string refusal() const;

    double m_minM, m_maxM;
    int m_shownUnit = 0;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_pressure = nullptr;
    QLabel* m_message = nullptr;
};
