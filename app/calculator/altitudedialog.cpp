#include "app/calculator/altitudedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "core/standardatmosphere.h"
#include "platform/numtext.h"
#include "units/unitcatalogue.h"

namespace {

constexpr TQuantityKind kAltitudeKind = 6;

const TUnitDef& altitudeUnit(int index)
{
    return quantityKind(kAltitudeKind).units[static_cast<std::size_t>(index)];
}

} // namespace

TAltitudeDialog::TAltitudeDialog(double minM, double maxM, int unitIndex, QWidget* parent)
    : QDialog(parent), m_minM(minM), m_maxM(maxM)
{
    setObjectName("AltitudeDialog");
    setWindowTitle("From altitude");
    m_edit = new QDoubleSpinBox(this);
    m_edit->setObjectName("AltitudeEdit");
    m_edit->setLocale(QLocale::c());   // "." whatever the desktop's locale, as every number here
    m_edit->setDecimals(1);
    m_edit->setGroupSeparatorShown(false);
    m_unit = new QComboBox(this);
    m_unit->setObjectName("AltitudeUnit");
    for (const TUnitDef& u : quantityKind(kAltitudeKind).units)
        m_unit->addItem(QString::fromUtf8(u.label));
    m_pressure = new QLabel(this);
    m_pressure->setObjectName("AltitudePressure");
    auto* row = new QHBoxLayout;
    row->addWidget(m_edit, 1);
    row->addWidget(m_unit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow("Altitude", row);
    form->addRow("Pressure", m_pressure);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this](int index) { showInUnit(index); });
    connect(m_edit, &QDoubleSpinBox::valueChanged, this, [this] { showPressure(); });
    m_edit->setRange(0.0, 0.0);
    m_unit->setCurrentIndex(std::clamp(unitIndex, 0, m_unit->count() - 1));
    showInUnit(m_unit->currentIndex());
    m_edit->selectAll();
}

void TAltitudeDialog::showInUnit(int unitIndex)
{
    const double m = m_shownUnit < 0 ? 0.0 : altitudeM();
    const double factor = altitudeUnit(unitIndex).factor;
    m_shownUnit = unitIndex;
    // Inside the bounds at the shown decimal: every altitude offered gives a pressure the row takes.
    m_edit->setRange(std::ceil(m_minM * factor * 10.0) / 10.0, std::floor(m_maxM * factor * 10.0) / 10.0);
    m_edit->setValue(m * factor);
    m_edit->setFocus();
    showPressure();
}

void TAltitudeDialog::showPressure()
{
    m_pressure->setText(QString::fromStdString(formatFloat("%0.3f", standardPressureKpa(altitudeM())) + " kPa"));
}

double TAltitudeDialog::altitudeM() const
{
    return m_edit->value() / altitudeUnit(std::max(m_shownUnit, 0)).factor;
}

int TAltitudeDialog::unitIndex() const
{
    return m_unit->currentIndex();
}
