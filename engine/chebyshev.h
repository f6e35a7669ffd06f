#pragma once
// A Chebyshev series of fixed length fitted once to a smooth function of one variable: what an
// exact but costly function of the pressure alone (a melting point, a boiling point) or of the
// temperature alone (a saturation pressure, a virial coefficient) is replaced by on every call. Interpolation at the Chebyshev points of the first kind is within a small
// factor of the best polynomial of the same degree (Trefethen, Approximation Theory and
// Approximation Practice, ch. 16), and its error is checked against the exact function in the tests.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

namespace zervo {

// K series of N terms each over the same interval, fitted from one function that returns all K
// values at a point and evaluated together: the K recurrences run side by side, so K series take
// hardly longer than one.
template <std::size_t N, std::size_t K = 1>
class Chebyshev {
public:
    using Values = std::array<double, K>;
    // The powers' coefficients, lowest power first, the K series' coefficients of one power side
    // by side: what the table maker writes out and the built-in tables hold.
    using Flat = std::array<double, N * K>;

    constexpr Chebyshev() = default;
    constexpr Chebyshev(double mid, double halfWidthInv, const Flat& coeff) : m_mid(mid), m_halfWidthInv(halfWidthInv)
    {
        for (std::size_t k = 0; k < N; ++k) {
            if constexpr (K == 1)
                m_coeff[k] = coeff[k];
            else
                for (std::size_t p = 0; p < kPairs; ++p)
                    m_coeff[k][p] = Pair{coeff[k * K + 2 * p], 2 * p + 1 < K ? coeff[k * K + 2 * p + 1] : 0.0};
        }
    }

    double mid() const { return m_mid; }
    double halfWidthInv() const { return m_halfWidthInv; }
    Flat flat() const
    {
        Flat out{};
        for (std::size_t k = 0; k < N; ++k)
            for (std::size_t i = 0; i < K; ++i) {
                if constexpr (K == 1)
                    out[k] = m_coeff[k];
                else
                    out[k * K + i] = m_coeff[k][i / 2][i % 2];
            }
        return out;
    }

    // Interpolates fn at the N Chebyshev points of [lo, hi].
    template <class Fn>
    static Chebyshev fit(Fn&& fn, double lo, double hi)
    {
        Chebyshev c;
        c.m_mid = 0.5 * (hi + lo);
        c.m_halfWidthInv = 2.0 / (hi - lo);
        std::array<Values, N> values{};
        constexpr double kPi = 3.14159265358979323846;
        for (std::size_t k = 0; k < N; ++k) {
            const double x = c.m_mid + std::cos(kPi * (static_cast<double>(k) + 0.5) / N) / c.m_halfWidthInv;
            if constexpr (K == 1)
                values[k][0] = fn(x);
            else
                values[k] = fn(x);
        }
        // The cosines once for every series of N terms: a table fitted piece by piece at load
        // should not cost N²·K cosines a piece.
        static const std::array<std::array<double, N>, N> cosines = [] {
            std::array<std::array<double, N>, N> table{};
            for (std::size_t j = 0; j < N; ++j)
                for (std::size_t k = 0; k < N; ++k)
                    table[j][k] = std::cos(kPi * static_cast<double>(j) * (static_cast<double>(k) + 0.5) / N);
            return table;
        }();
        std::array<Values, N> cheb{};
        for (std::size_t j = 0; j < N; ++j)
            for (std::size_t i = 0; i < K; ++i) {
                double sum = 0.0;
                for (std::size_t k = 0; k < N; ++k)
                    sum += values[k][i] * cosines[j][k];
                cheb[j][i] = (j == 0 ? 1.0 : 2.0) * sum / N;
            }
        // Evaluated as a polynomial in u by Horner's rule: N products and sums per series where
        // Clenshaw's recurrence takes twice that, and the K series vectorise. On [-1, 1] and at the
        // short lengths used here the powers' coefficients stay within a small factor of the
        // Chebyshev ones (the fits' errors are checked against the exact functions in the tests).
        // powers[j][k] is the coefficient of u^k in T_j: T0 = 1, T1 = u, T(j+1) = 2u·T(j) - T(j-1).
        static const std::array<std::array<double, N>, N> powers = [] {
            std::array<std::array<double, N>, N> t{};
            t[0][0] = 1.0;
            if constexpr (N > 1)
                t[1][1] = 1.0;
            for (std::size_t j = 2; j < N; ++j)
                for (std::size_t k = 0; k < N; ++k)
                    t[j][k] = (k > 0 ? 2.0 * t[j - 1][k - 1] : 0.0) - t[j - 2][k];
            return t;
        }();
        for (std::size_t k = 0; k < N; ++k)
            for (std::size_t i = 0; i < K; ++i) {
                double sum = 0.0;
                for (std::size_t j = 0; j < N; ++j)
                    sum += cheb[j][i] * powers[j][k];
                if constexpr (K == 1)
                    c.m_coeff[k] = sum;
                else
                    c.m_coeff[k][i / 2][i % 2] = sum;
            }
        return c;
    }

    // Horner's rule, for every series at once: two series to a register.
    Values all(double x) const
    {
        const double u = (x - m_mid) * m_halfWidthInv;
        Values out{};
        if constexpr (K == 1) {
            double y = m_coeff[N - 1];
            for (std::size_t j = N - 1; j > 0; --j)
                y = y * u + m_coeff[j - 1];
            out[0] = y;
        } else {
            const Pair uu = {u, u};
            std::array<Pair, kPairs> y = m_coeff[N - 1];
            for (std::size_t j = N - 1; j > 0; --j)
                for (std::size_t i = 0; i < kPairs; ++i)
                    y[i] = y[i] * uu + m_coeff[j - 1][i];
            for (std::size_t i = 0; i < K; ++i)
                out[i] = y[i / 2][i % 2];
        }
        return out;
    }

    double operator()(double x) const { return all(x)[0]; }

private:
    // Two doubles in one SSE register: products and sums of both in one instruction.
    using Pair = double __attribute__((vector_size(16)));
    static constexpr std::size_t kPairs = (K + 1) / 2;

    double m_mid = 0.0;
    double m_halfWidthInv = 1.0;
    // The powers' coefficients, lowest first: plain for one series, two series to a pair else.
    std::conditional_t<K == 1, std::array<double, N>, std::array<std::array<Pair, kPairs>, N>> m_coeff{};
};

// The same over [lo, hi] cut into equal pieces, each with its own series: a function that one
// series would need a high degree for (an exponential over hundreds of K) takes a short one on
// each piece, so an evaluation costs one index and one short recurrence.
template <std::size_t N, std::size_t K = 1>
class PiecewiseChebyshev {
public:
    using Values = typename Chebyshev<N, K>::Values;
    using Piece = Chebyshev<N, K>;

    PiecewiseChebyshev() = default;
    PiecewiseChebyshev(const PiecewiseChebyshev& o) { *this = o; }
    PiecewiseChebyshev& operator=(const PiecewiseChebyshev& o)
    {
        m_lo = o.m_lo;
        m_hi = o.m_hi;
        m_piecesPerUnit = o.m_piecesPerUnit;
        m_owned = o.m_owned;
        m_pieces = m_owned.empty() ? o.m_pieces : std::span<const Piece>(m_owned);
        return *this;
    }
    // A moved vector keeps its buffer, so the view stays right.
    PiecewiseChebyshev(PiecewiseChebyshev&&) noexcept = default;
    PiecewiseChebyshev& operator=(PiecewiseChebyshev&&) noexcept = default;

    template <class Fn>
    static PiecewiseChebyshev fit(Fn&& fn, double lo, double hi, std::size_t pieces)
    {
        PiecewiseChebyshev c;
        const double width = (hi - lo) / static_cast<double>(pieces);
        for (std::size_t i = 0; i < pieces; ++i) {
            const double a = lo + width * static_cast<double>(i);
            c.m_owned.push_back(Piece::fit(fn, a, i + 1 == pieces ? hi : a + width));
        }
        c.setRange(c.m_owned, lo, hi);
        return c;
    }

    // The same series from pieces fitted beforehand (the built-in tables), which must outlive it.
    static PiecewiseChebyshev of(std::span<const Piece> pieces, double lo, double hi)
    {
        PiecewiseChebyshev c;
        c.setRange(pieces, lo, hi);
        return c;
    }

    std::span<const Piece> pieces() const { return m_pieces; }

    bool covers(double x) const { return x >= m_lo && x <= m_hi; }

    // x must be covered.
    Values all(double x) const
    {
        const auto i = static_cast<std::size_t>((x - m_lo) * m_piecesPerUnit);
        return m_pieces[std::min(i, m_pieces.size() - 1)].all(x);
    }

    double operator()(double x) const { return all(x)[0]; }

private:
    void setRange(std::span<const Piece> pieces, double lo, double hi)
    {
        m_pieces = pieces;
        m_lo = lo;
        m_hi = hi;
        m_piecesPerUnit = static_cast<double>(pieces.size()) / (hi - lo);
    }

    double m_lo = 0.0;
    double m_hi = 0.0;
    double m_piecesPerUnit = 1.0;
    std::vector<Piece> m_owned;        // fitted here; empty for pieces from the tables
    std::span<const Piece> m_pieces;
};

}  // namespace zervo
