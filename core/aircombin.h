#pragma once
// The known pair of the moist-air window: which two of the edited properties fix the state, and
// with which state mode the point is calculated.
#include <string>

#include "core/combin.h"
#include "core/propertytable.h"
#include "core/statemode.h"

class TAirCombin : public TCombin {
public:
    // Property letters by property index: the property table's, "ptbhwfdvsrcz" (11, specific
    // volume, is calculated only and so never edited).
    static constexpr const char* kCodes = kPropertyLetters.data();

    // Order "tb" (dry bulb, wet bulb), pair empty, mode 0 (dry bulb and wet bulb).
    TAirCombin();

    // Moves the letter of property Index (0 to 11) to the front of order, then searches the pair.
    // An index beyond 11 throws std::out_of_range: there is no such property.
    void propertyChanged(std::uint8_t index) override;
    // Looks pair up in the known pairs (core/pairtable.h), sets mode to its mode (0 when none) and
    // says whether it was found. p, c and z take part in no pair.
    bool pairIsValid() override;

    std::string codes = kCodes;
    TStateMode mode = TStateMode::DbWb;
};
