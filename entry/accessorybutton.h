#pragma once
// TAccessoryButton: the small picture button the entry grid lays over its value cell (property
// editor, pull-down, spin up and down). It never takes the focus, so a click on it leaves the
// grid and its current cell as they were.
#include <QAbstractButton>
#include <QPixmap>

class TAccessoryButton : public QAbstractButton {
    Q_OBJECT
public:
    TAccessoryButton(const QPixmap& picture, QWidget* parent);

    const QPixmap& picture() const { return m_picture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_picture;   // drawn unscaled in the middle, one pixel lower and right while down
};
