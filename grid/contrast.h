#pragma once
// Contrast between two colours as the accessibility guidelines measure it (1:1 to 21:1), and a
// text colour that keeps a wanted look while staying readable on its background.
#include <QColor>

// (L1 + 0.05) / (L2 + 0.05) of the relative luminances, the lighter one first.
double contrastRatio(const QColor& a, const QColor& b);

// Wanted when it reads on Background with at least MinRatio; else Wanted blended step by step
// towards Strong (the normal text colour), stopping at the first blend that reads; when even
// Strong falls short, black or white, whichever contrasts more.
QColor readableOn(const QColor& wanted, const QColor& strong, const QColor& background, double minRatio);

// What a text must reach to count as readable: the guidelines' minimum for ordinary text.
inline constexpr double kReadableContrast = 4.5;
