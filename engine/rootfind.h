#pragma once
// The root finder behind every inverse of the engine: Newton with bisection as a safeguard.

#include <algorithm>
#include <cmath>
#include <utility>

namespace zervo {

enum class RootOutcome {
    Found,
    BelowRange,     // F > 0 at the low end: the root, if any, lies below it
    AboveRange,     // F < 0 at the high end
    NotConverged,   // 100 iterations, or F not a number
};
struct Root {
    double x;
    RootOutcome outcome;
};

// When an iterate is taken as the root.
struct RootTolerance {
    double step;       // a Newton step this short ends the search: with a slope good to a relative
                       // δ the error left is about δ·step
    double residual;   // ... but only where |F| is this small: next to a pole F/F' is short too
    double end;        // an end whose |F| is within this is the root (saturated and dry states sit
                       // exactly on an end)
};

// Zero of an increasing function on [lo, hi], starting from the guess x. fn(x) returns {F, dF/dx};
// the slope may be approximate: a step that leaves the bracket known so far, or shrinks too slowly,
// becomes a bisection. An end is evaluated only when a step runs into it, so a good guess costs
// no end evaluations.
template <class Fn>
Root findRootIncreasing(Fn&& fn, double lo, double hi, double x, const RootTolerance& tol)
{
    const double stepTol = tol.step, endTol = tol.end;
    double a = lo, b = hi;   // the root, if any, lies in [a, b]
    bool aSeen = false, bSeen = false;   // F(a) < 0 resp. F(b) > 0 has been evaluated
    double step = hi - lo, stepBefore = step;
    x = std::clamp(x, lo, hi);
    for (int i = 0; i < 100; ++i) {
        const auto [f, df] = fn(x);
        if (f == 0.0)
            return {x, RootOutcome::Found};
        if (std::isnan(f))
            return {x, RootOutcome::NotConverged};
        if (f < 0.0) {
            if (x >= hi)
                return {hi, -f <= endTol ? RootOutcome::Found : RootOutcome::AboveRange};
            a = x;
            aSeen = true;
        } else {
            if (x <= lo)
                return {lo, f <= endTol ? RootOutcome::Found : RootOutcome::BelowRange};
            b = x;
            bSeen = true;
        }
        double next = x - f / df;
        const bool newton = df > 0.0 && std::isfinite(next);
        if (newton && std::fabs(next - x) <= stepTol && std::fabs(f) <= tol.residual)
            return {std::clamp(next, lo, hi), RootOutcome::Found};   // may round onto x itself
        if (!newton)
            next = f < 0.0 ? (bSeen ? 0.5 * (a + b) : hi) : (aSeen ? 0.5 * (a + b) : lo);
        else if (next >= b)
            next = bSeen ? 0.5 * (a + b) : hi;
        else if (next <= a)
            next = aSeen ? 0.5 * (a + b) : lo;
        else if (aSeen && bSeen && std::fabs(next - x) > 0.5 * std::fabs(stepBefore))
            next = 0.5 * (a + b);   // Newton is not converging fast enough: halve instead
        stepBefore = step;
        step = next - x;
        if (aSeen && bSeen && b - a <= stepTol)
            return {0.5 * (a + b), RootOutcome::Found};
        x = next;
    }
    return {x, RootOutcome::NotConverged};
}

}  // namespace zervo
