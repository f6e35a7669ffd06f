/* A program of another project using the installed engine: one state through each C call. */
#include <math.h>
#include <stdio.h>

#include <zervo43.h>

int main(void)
{
    TMoistAirRecord one;
    SetState(&one, 101.325, 25.0, 0.5, 3);
    if (PsyStatus() != PSY_OK || fabs(one.rh - 0.5) > 1e-12 || !(one.wb > 17.0 && one.wb < 18.5))
        return 1;
    TMoistAirRecord rows[2];
    int32_t status[2];
    const double pa[2] = {101.325, 101.325}, db[2] = {25.0, 25.0}, rh[2] = {0.5, 2.0};
    if (SetStates(rows, status, pa, db, rh, 2, 3) != 0 || rows[0].wb != one.wb || status[0] != PSY_OK)
        return 2;
    if (PsyEnthalpy(101.325, 25.0, one.wa) != one.ha || PsyCheckState(&one, PSY_OK) != PSY_CHECK_OK
        || PsyCheckState(&rows[1], status[1]) == PSY_CHECK_OK || PsyCheckMessage(PSY_CHECK_PRESSURE) == NULL)
        return 3;
    printf("wb %.3f\n", one.wb);
    return 0;
}
