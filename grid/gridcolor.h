#pragma once
// TxGridColor: a colour a grid paints with. A colour taken from the palette stays a palette role
// and is read again at every paint, so that the grid follows a palette changed at run time (a
// dark theme); any other colour is kept as given.
#include <QColor>
#include <QPalette>
#include <optional>

class TxGridColor {
public:
    TxGridColor() = default;
    explicit TxGridColor(QPalette::ColorRole role) : m_role(role) {}

    // The roles a grid's owner takes its colours from; a colour equal to one of them in Palette
    // becomes that role. Owners set colours read from the palette, and must not freeze them.
    static TxGridColor of(const QColor& colour, const QPalette& palette)
    {
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window, QPalette::Text,
                                               QPalette::WindowText, QPalette::ButtonText})
            if (palette.color(role) == colour)
                return TxGridColor(role);
        TxGridColor fixed;
        fixed.m_fixed = colour;
        return fixed;
    }

    QColor in(const QPalette& palette) const { return m_role ? palette.color(*m_role) : m_fixed; }

private:
    std::optional<QPalette::ColorRole> m_role;
    QColor m_fixed;
};
