// libFuzzer target for quick state: any text, at any pressure within 60...130 kPa and any humidity
// within 0...1, gives a state the checks accept (but for a dry bulb at the -60 °C clamp, whose
// wet bulb may lie just below -60 °C) or the conversion error, as quickState promises.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/checkstate.h"
#include "core/quickstate.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const double pressure = 60.0 + 70.0 * data[0] / 255.0;
    const double humidity = data[1] / 255.0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    TMoistAirRecord out{};
    try {
        quickState(text, out, pressure, humidity);
    } catch (const EConvertError&) {
        return 0;
    }
    const std::string message = checkState(out);
    if (!message.empty() && !(out.db < -59.9 && message == "Wet bulb too low..."))
        std::abort();
    return 0;
}
