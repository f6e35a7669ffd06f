#pragma once
// A Chebyshev series of fixed length fitted once to a smooth function of one variable: what an
// exact but costly function of the pressure alone (a melting point, a boiling point) is replaced
// by on every call. Interpolation at the Chebyshev points of the first kind is within a small
// factor of the best polynomial of the same degree (Trefethen, Approximation Theory and
// Approximation Practice, ch. 16), and its error is checked against the exact function in the tests.

#include <array>
#include <cmath>
#include <cstddef>

namespace zervo {

template <std::size_t N>
class Chebyshev {
public:
    // Interpolates fn at the N Chebyshev points of [lo, hi].
    template <class Fn>
    static Chebyshev fit(Fn&& fn, double lo, double hi)
    {
        Chebyshev c;
        c.m_mid = 0.5 * (hi + lo);
        c.m_halfWidthInv = 2.0 / (hi - lo);
        std::array<double, N> values{};
        constexpr double kPi = 3.14159265358979323846;
        for (std::size_t k = 0; k < N; ++k)
            values[k] = fn(c.m_mid + std::cos(kPi * (static_cast<double>(k) + 0.5) / N) / c.m_halfWidthInv);
        for (std::size_t j = 0; j < N; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < N; ++k)
                sum += values[k] * std::cos(kPi * static_cast<double>(j) * (static_cast<double>(k) + 0.5) / N);
            c.m_coeff[j] = (j == 0 ? 1.0 : 2.0) * sum / N;
        }
        return c;
    }

    // Clenshaw's recurrence.
    double operator()(double x) const
    {
        const double u = (x - m_mid) * m_halfWidthInv, u2 = 2.0 * u;
        double b1 = 0.0, b2 = 0.0;
        for (std::size_t j = N - 1; j > 0; --j) {
            const double b0 = m_coeff[j] + u2 * b1 - b2;
            b2 = b1;
            b1 = b0;
        }
        return m_coeff[0] + u * b1 - b2;
    }

private:
    double m_mid = 0.0;
    double m_halfWidthInv = 1.0;
    std::array<double, N> m_coeff{};
};

}  // namespace zervo
