// The calculator's program entry.
#include <QtGlobal>

#include "app/firstpaintprobe.h"
#include "app/startup.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet(TFirstPaintProbe::kVariable))
        return runVaporix(argc, argv);
    return runVaporix(argc, argv, [](QWidget& window) { new TFirstPaintProbe(window); });
}
