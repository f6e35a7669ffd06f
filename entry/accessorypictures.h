#pragma once
// The small black pictures on the entry grid's accessory buttons, drawn in code on a transparent
// ground: three squares (property editor), triangles down (pull-down, spin down) and up (spin up).
#include <QPixmap>

QPixmap propEdPicture();     // 10 x 10: three 2 x 2 squares in a row
QPixmap pullDownPicture();   // 10 x 10: a triangle pointing down
QPixmap spinUpPicture();     // 6 x 4: a triangle pointing up
QPixmap spinDownPicture();   // 6 x 4: a triangle pointing down
