#pragma once
// The acceptance rule: whether a record is an acceptable state of moist air, as the first failing
// check's code (zervo43.h, PSY_CHECK_...), and the message the calculator shows for it.

#include <cstdint>

#include "engine/zervo43.h"

namespace zervo {

// The code of the first check State fails, 0 when acceptable; Status is the engine status of the
// call that computed it. Throws nothing the callers do not catch: it evaluates p_ws at db.
std::int32_t acceptanceCode(const TMoistAirRecord& state, std::int32_t status);

// The message of a code; null for a code that is not one.
const char* acceptanceMessage(std::int32_t code);

}  // namespace zervo
