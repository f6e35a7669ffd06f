#include "entry/accessorybutton.h"

#include <QPainter>
#include <QStyleOptionButton>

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
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    // The bevel alone: a style's push-button frame has margins wider than these 8-pixel-high
    // spin halves, and would hide the picture.
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &p, this);
    const int shift = isDown() ? 1 : 0;
    const QPoint at((width() - m_picture.width()) / 2 + shift, (height() - m_picture.height()) / 2 + shift);
    if (isEnabled()) {
        p.drawPixmap(at, m_picture);
    } else {
        p.setOpacity(0.4);
        p.drawPixmap(at, m_picture);
    }
}
