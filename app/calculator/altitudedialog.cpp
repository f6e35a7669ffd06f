#include "app/calculator/altitudedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/standardatmosphere.h"
#include "platform/numtext.h"
#include "units/unitcatalogue.h"

namespace {

constexpr TQuantityKind kAltitudeKind = 6;

const TUnitDef& altitudeUnit(int index)
{
    return quantityKind(kAltitudeKind).units[static_cast<std::size_t>(index)];
}

std::string pressureText(double altitudeM)
{
    // Far above the plant, the standard atmosphere has no pressure the engine solves (NaN).
    const double kpa = standardPressureKpa(altitudeM);
    return std::isfinite(kpa) ? formatFloat("%0.3f", kpa) + " kPa" : "—";
}

} // namespace

TAltitudeDialog::TAltitudeDialog(double minM, double maxM, int unitIndex, QWidget* parent)
    : QDialog(parent), m_minM(minM), m_maxM(maxM)
{
    setObjectName("AltitudeDialog");
    setWindowTitle("From altitude");
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("AltitudeEdit");
    // The characters of a number only, and no range: a range on the field rejected the key that
    // took the value past it, so 5000 typed became 500 and entered the pressure of 500 m. An
    // altitude out of range is typed in full and refused with a message that says why.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(-?\d*\.?\d*)"), m_edit));
    m_unit = new QComboBox(this);
    m_unit->setObjectName("AltitudeUnit");
    for (const TUnitDef& u : quantityKind(kAltitudeKind).units)
        m_unit->addItem(QString::fromUtf8(u.label));
    m_pressure = new QLabel(this);
    m_pressure->setObjectName("AltitudePressure");
    m_message = new QLabel(this);
    m_message->setObjectName("AltitudeMessage");
    m_message->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(m_edit, 1);
    row->addWidget(m_unit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow("Altitude", row);
    form->addRow("Pressure", m_pressure);
    form->addRow(m_message);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_unit->setCurrentIndex(std::clamp(unitIndex, 0, m_unit->count() - 1));
    m_shownUnit = m_unit->currentIndex();
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this](int index) { showInUnit(index); });
    connect(m_edit, &QLineEdit::textChanged, this, [this] { showPressure(); });
    m_edit->setText(QString::fromStdString(formatFloat("%0.1f", 0.0)));   // sea level
    m_edit->selectAll();
    m_edit->setFocus();
}

void TAltitudeDialog::showInUnit(int unitIndex)
{
    const std::optional<double> m = typedM();
    m_shownUnit = unitIndex;
    if (m)
        m_edit->setText(QString::fromStdString(formatFloat("%0.1f", *m * altitudeUnit(unitIndex).factor)));
    showPressure();   // the message names the bounds in the new unit
    m_edit->setFocus();
}

void TAltitudeDialog::showPressure()
{
    const std::optional<double> m = typedM();
    m_pressure->setText(m ? QString::fromStdString(pressureText(*m)) : QString());
    m_message->setText(QString::fromStdString(refusal()));
}

std::optional<double> TAltitudeDialog::typedM() const
{
    double value = 0.0;
    if (!tryStrToFloat(m_edit->text().toStdString(), value))
        return std::nullopt;
    return value / altitudeUnit(m_shownUnit).factor;
}

std::string TAltitudeDialog::refusal() const
{
    const TUnitDef& unit = altitudeUnit(m_shownUnit);
    const std::optional<double> m = typedM();
    if (!m)
        return std::string("Type an altitude in ") + unit.label + ".";
    // A bound is shown rounded inwards, so that typing it as shown is taken.
    const auto bound = [&unit](double boundM, bool highest) {
        const double tenths = boundM * unit.factor * 10.0;
        return formatFloat("%0.1f", (highest ? std::floor(tenths) : std::ceil(tenths)) / 10.0) + " " + unit.label;
    };
    const std::string typed = m_edit->text().toStdString() + " " + unit.label;
    if (*m > m_maxM)
        return typed + " is above " + bound(m_maxM, true) + ", the highest altitude the calculator takes ("
               + pressureText(m_maxM) + ").";
    if (*m < m_minM)
        return typed + " is below " + bound(m_minM, false) + ", the lowest altitude the calculator takes ("
               + pressureText(m_minM) + ").";
    return {};
}

void TAltitudeDialog::accept()
{
    if (!refusal().empty()) {
        // The message already says why; the text is selected for the next try.
        m_edit->selectAll();
        m_edit->setFocus();
        return;
    }
    QDialog::accept();
}

double TAltitudeDialog::altitudeM() const
{
    return typedM().value_or(std::numeric_limits<double>::quiet_NaN());
}

int TAltitudeDialog::unitIndex() const
{
    return m_unit->currentIndex();
}
