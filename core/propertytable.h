#pragma once
// The properties of an air state, once: the calculator's rows, the batch solver's columns and codes,
// the XML export, the report, the unit systems and the known-pair letters all read this table, so
// that a caption, a code or a unit cannot differ from one of them to the next.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/zervo43.h"
#include "units/displaymode.h"
#include "units/unitcatalogue.h"

// A property by its place in the table: the window's row less 2, and the known-pair selector's
// property index.
enum class TPropertyId : std::uint8_t {
    Pressure,
    DryBulb,
    WetBulb,
    Enthalpy,
    AbsHumidity,
    RelHumidity,
    DewPoint,
    VapPressure,
    SatPressure,
    Density,
    SpecificHeat,
    SpecificVolume,
};

struct TPropertyDef {
    TPropertyId id;
    const char* caption;              // as the window's row and the XML item show it: "Dry Bulb"
    const char* name;                 // lower case, for messages: "dry bulb"
    const char* code;                 // the batch solver's and the XML export's: "db"
    char letter;                      // the known-pair selector's letter: 't'
    double TMoistAirRecord::*field;
    TQuantityKind kind;               // the unit catalogue's kind; its unit 0 is the base unit
    const char* format;               // the row's value format: "%0.1f"
    double lo, hi;                    // what may be entered, in the base unit; 0 and 0 when nothing
    TDisplayMode mode;                // how the row writes a number (units/displaymode.h)
    TUnitIndex siUnit;                // shown at first, and the SI set's unit
    TUnitIndex ipUnit;                // the inch-pound set's unit
    bool editable;                    // typed by the user; else calculated only
};

// Rows in the window's order. The first eleven are the named fields of the record, those the
// window reads back and the XML export and the report list; specific volume below them is the
// record's further field v, calculated only. Units are indices into the catalogue's kinds, so the
// labels live there alone: inch-pound is inHg for the barometer (36: 4), psia for the vapour and
// saturation pressures (35: 2), °F, Btu/lb from dry air at 0 °F (18: 2), gr/lb, %, lb/ft³,
// Btu/lb°F and ft³/lb.
inline constexpr std::array<TPropertyDef, 12> kProperties{{
    // The pressures the engine's acceptance rule takes: the row offers no other.
    {TPropertyId::Pressure, "Pressure", "pressure", "pa", 'p', &TMoistAirRecord::pa, 36, "%0.3f", PSY_LIMIT_PA_LO,
     PSY_LIMIT_PA_HI, dmAuto, 0, 4, true},
    {TPropertyId::DryBulb, "Dry Bulb", "dry bulb", "db", 't', &TMoistAirRecord::db, 43, "%0.1f", -60, 150,
     dmFormat, 0, 1, true},
    {TPropertyId::WetBulb, "Wet Bulb", "wet bulb", "wb", 'b', &TMoistAirRecord::wb, 43, "%0.1f", -60, 150,
     dmFormat, 0, 1, true},
    {TPropertyId::Enthalpy, "Enthalpy", "enthalpy", "ha", 'h', &TMoistAirRecord::ha, 18, "%0.1f", -60.35,
     3867.599, dmFormat, 0, 2, true},
    {TPropertyId::AbsHumidity, "Abs Humidity", "absolute humidity", "wa", 'w', &TMoistAirRecord::wa, 22,
     "%0.1f", 1E-7, 1.42031, dmAuto, 1, 2, true},
    {TPropertyId::RelHumidity, "Rel Humidity", "relative humidity", "rh", 'f', &TMoistAirRecord::rh, 40,
     "%0.1f", 0, 1, dmFormat, 1, 1, true},
    {TPropertyId::DewPoint, "Dew Point", "dew point", "td", 'd', &TMoistAirRecord::td, 43, "%0.1f", -60, 150,
     dmFormat, 0, 1, true},
    {TPropertyId::VapPressure, "Vap Pressure", "vapour pressure", "pv", 'v', &TMoistAirRecord::pv, 35, "%0.1f",
     0.00108, 70.182, dmAuto, 0, 2, true},
    {TPropertyId::SatPressure, "Sat Pressure", "saturation pressure", "ps", 's', &TMoistAirRecord::ps, 35,
     "%0.1f", 0.00108, 70.182, dmAuto, 0, 2, true},
    {TPropertyId::Density, "Density", "density", "ro", 'r', &TMoistAirRecord::ro, 12, "%0.1f", 0.5, 2,
     dmFormat, 0, 2, true},
    {TPropertyId::SpecificHeat, "Specific Heat", "specific heat", "cp", 'c', &TMoistAirRecord::cp, 41, "%0.1f",
     0, 0, dmFormat, 0, 1, false},
    {TPropertyId::SpecificVolume, "Specific Volume", "specific volume", "v", 'z', &TMoistAirRecord::v, 42,
     "%0.3f", 0, 0, dmFormat, 0, 1, false},
}};

// The record's named fields, pressure to specific heat.
inline constexpr std::size_t kRecordPropertyCount = 11;

// The known-pair selector's letters by property index: "ptbhwfdvsrcz".
inline constexpr std::array<char, kProperties.size() + 1> kPropertyLetters = [] {
    std::array<char, kProperties.size() + 1> letters{};
    for (std::size_t i = 0; i < kProperties.size(); ++i)
        letters[i] = kProperties[i].letter;
    return letters;
}();

constexpr const TPropertyDef& property(TPropertyId id)
{
    return kProperties[static_cast<std::size_t>(id)];
}

// The first eleven rows: those with a named field of the record.
constexpr std::span<const TPropertyDef> recordProperties()
{
    return std::span<const TPropertyDef>(kProperties).first(kRecordPropertyCount);
}

// The property with Code (exactly), or null.
const TPropertyDef* findProperty(std::string_view code);

// Unit Unit of the property's kind in the catalogue; throws EUnitError for an index out of range.
const TUnitDef& propertyUnit(const TPropertyDef& property, TUnitIndex unit);

// The row's format and unit part with the label of its SI unit: "%0.1f; °C;;".
std::string formatAndUnit(const TPropertyDef& property);
// The window's definition of the row: caption, format, unit and bounds, bounds written by the
// general number-to-text conversion: "Pressure;%0.3f; kPa;;60;130".
std::string rowDefinition(const TPropertyDef& property);
