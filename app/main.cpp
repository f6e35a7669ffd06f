// The calculator's program entry.
#include <QtGlobal>

#include "app/frame/firstpaintprobe.h"
#include "app/startup/startup.h"

int main(int argc, char** argv)
{
    // Without the probe variable, the program runs unchanged; with it, the window gets a
    // TFirstPaintProbe.
    if (!qEnvironmentVariableIsSet(TFirstPaintProbe::kVariable))
        return runVaporix(argc, argv);
    return runVaporix(argc, argv, [](QWidget& window) { new TFirstPaintProbe(window); });
}
