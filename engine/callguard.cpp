/*
 * Holds the status of the last call, one per thread, handed out by reference for callers to set
 * and read.
 */
#include "engine/callguard.h"

#include "engine/zervo43.h"

namespace zervo {

std::int32_t& callStatus()
{
    // Each thread gets its own copy, which starts at PSY_OK before any call sets it.
    thread_local std::int32_t status = PSY_OK;
    return status;
}

}  // namespace zervo
