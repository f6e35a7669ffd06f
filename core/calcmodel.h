#pragma once
// TCalcModel: the calculator's side of the user's work: the state and its name, the last good
// state, the known pair, the unit of every property row in each unit system, and the status. The
// windows show it and call its operations; it says when it changed and knows no widget.
#include <QObject>
#include <cstdint>
#include <string>

#include "core/aircombin.h"
#include "core/calcstatus.h"
#include "core/propertytable.h"
#include "core/unitsystem.h"
#include "engine/zervo43.h"

class TPsyPoint;

class TCalcModel : public QObject {
    Q_OBJECT
public:
    // Property indices, as the known-pair selector numbers them: pressure 0 to specific heat 10;
    // specific volume (11) is calculated only and has a unit but no record field of its own.
    enum TProperty : int {
        Pressure = static_cast<int>(TPropertyId::Pressure),
        DryBulb = static_cast<int>(TPropertyId::DryBulb),
        WetBulb = static_cast<int>(TPropertyId::WetBulb),
        Enthalpy = static_cast<int>(TPropertyId::Enthalpy),
        AbsHumidity = static_cast<int>(TPropertyId::AbsHumidity),
    };

    // All an undo step gives back. Records are compared as bytes: a step gives back every bit, and a
    // NaN equals itself.
    struct TSnapshot {
        TMoistAirRecord state{};
        TMoistAirRecord lastGood{};
        std::string caption;
        std::string order;
        std::bitset<256> pair;
        TStateMode mode = TStateMode::DbWb;
        TUnitSystem::TUnits units{};
        TUnitSystem unitSystem;
        TCalcStatus status;
        bool operator==(const TSnapshot& o) const;
    };

    explicit TCalcModel(QObject* parent = nullptr);

    // The application's point, whose state and name the model keeps; nothing happens without one.
    void setPoint(TPsyPoint* point);
    TPsyPoint* point() const { return m_point; }

    const TMoistAirRecord& state() const;
    std::string caption() const;
    const TMoistAirRecord& lastGood() const { return m_lastGood; }
    const TAirCombin& combin() const { return m_combin; }
    const TCalcStatus& status() const { return m_status; }
    const TUnitSystem::TUnits& units() const { return m_units; }
    int unit(int property) const { return m_units[static_cast<std::size_t>(property)]; }
    const TUnitSystem& unitSystem() const { return m_unitSystem; }

    // A value typed into property Property, in its base unit: the pair is chosen again (not for
    // the pressure) and the state solved. Limited: the entry pulled the value to its bound.
    void enterValue(int property, double value, bool limited = false);
    // A typed text that holds no number: the last good state comes back, with Message beside it.
    void refuseEntry(const std::string& message);
    void setCaption(const std::string& caption);
    // A dry bulb/wet bulb text as quickState reads it; throws EConvertError and changes nothing
    // when it reads none.
    void pasteDbWb(const std::string& text);
    // A document's state, its status from its checks.
    void load(const TMoistAirRecord& state);
    // A state picked on the chart, as if the dry bulb and then the absolute humidity had been
    // typed; a pair that gives no acceptable state leaves the state as it is, with the message.
    void pickDryBulbAndHumidity(double dbC, double wKgKg);
    // A state shown from elsewhere (a point of the project): the known pair and status stay.
    void showState(const TMoistAirRecord& state, const std::string& caption);

    void setUnit(int property, int unit);
    void setUnits(const TUnitSystem::TUnits& units);
    // Every property row from SI units to inch-pound ones or back; each system's row-by-row
    // choices kept for the way back. The state stays as it is.
    void switchUnitSystem();

    // The last good state back, reported as valid.
    void restoreLastGood();
    // The window was activated: a state that passes its checks becomes the one to come back to.
    void takeAsGood();

    TSnapshot snapshot() const;
    void restore(const TSnapshot& snapshot);

signals:
    void changed();
    // Only the name changed (setCaption): no value, unit or status did.
    void captionChanged();

private:
    void solve();

    TPsyPoint* m_point = nullptr;
    TMoistAirRecord m_lastGood{};
    TAirCombin m_combin;
    TCalcStatus m_status;
    TUnitSystem::TUnits m_units = TUnitSystem::defaults(TUnitSystem::TSystem::SI);
    TUnitSystem m_unitSystem;
};
