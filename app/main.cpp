// The calculator's program entry.
#include "app/startup.h"

int main(int argc, char** argv)
{
    return runVaporix(argc, argv);
}
