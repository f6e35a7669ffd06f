#include "entry/accessorypictures.h"

#include <QPainter>

namespace {

// Pixels are set one by one rather than by polygon fill: at these sizes anti-aliasing and the
// fill rule would blur the shapes, and the pictures must look the same on every platform style.
QPixmap blank(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    return picture;
}

// A triangle whose widest row spans Width pixels and narrows by one pixel at each side per row;
// Down puts the widest row at the top.
QPixmap triangle(int width, int height, int firstRow, bool down)
{
    QPixmap picture = blank(width, height);
    QPainter p(&picture);
    p.setPen(Qt::black);
    const int rows = (width + 1) / 2;
    for (int i = 0; i < rows && firstRow + i < height; ++i) {
        const int y = down ? firstRow + i : firstRow + rows - 1 - i;
        p.drawLine(i, y, width - 1 - i, y);
    }
    return picture;
}

} // namespace

QPixmap propEdPicture()
{
    QPixmap picture = blank(10, 10);
    QPainter p(&picture);
    for (int x : {0, 4, 8})
        p.fillRect(x, 6, 2, 2, Qt::black);
    return picture;
}

QPixmap pullDownPicture()
{
    // Rows 3 to 7: a 9-pixel-wide base narrowing to one pixel, centred in the 10 x 10 square.
    QPixmap picture = blank(10, 10);
    QPainter p(&picture);
    p.drawPixmap(0, 0, triangle(9, 10, 3, true));
    return picture;
}

QPixmap spinUpPicture()
{
    // 6 pixels wide: rows of 6, 4, 2 pixels, bottom to top, in the lower three rows.
    return triangle(6, 4, 1, false);
}

QPixmap spinDownPicture()
{
    return triangle(6, 4, 0, true);
}
