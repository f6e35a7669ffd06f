#include "grid/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBlendSteps = 20;   // 5 % steps: the first blend that reads stays closest to Wanted

// sRGB channel to linear light.
double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor blend(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}   // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& strong, const QColor& background, double minRatio)
{
    for (int step = 0; step <= kBlendSteps; ++step) {
        // Rounded to 8 bits per channel first: the ratio must hold for the colour painted.
        const QColor c = QColor(blend(wanted, strong, static_cast<double>(step) / kBlendSteps).rgb());
        if (contrastRatio(c, background) >= minRatio)
            return c;
    }
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}
