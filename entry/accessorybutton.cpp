#include "entry/accessorybutton.h"

#include <QPainter>
#include <qdrawutil.h>

TAccessoryButton::TAccessoryButton(const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent), m_picture(picture)
{
    setFocusPolicy(Qt::NoFocus);
    resize(15, 15);
    hide();
}

QSize TAccessoryButton::sizeHint() const
{
    return {15, 15};
}

void TAccessoryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A plain raised edge, like the grid's fixed cells: a style's push-button frame has margins
    // wider than these 8-pixel-high spin halves and would cover the picture, and some styles draw
    // no edge at all at this size.
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinButton(&p, rect(), palette(), isDown(), &face);
    const int shift = isDown() ? 1 : 0;
    const QPoint at((width() - m_picture.width()) / 2 + shift, (height() - m_picture.height()) / 2 + shift);
    if (isEnabled()) {
        p.drawPixmap(at, m_picture);
    } else {
        p.setOpacity(0.4);
        p.drawPixmap(at, m_picture);
    }
}
