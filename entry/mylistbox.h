#pragma once
// TMyListBox: a list of texts with one fixed item height and hooks for its owner: the entry
// grid's pop-up choice list and the units picker's list. As a pop-up (Qt::Popup) it also
// reports mouse moves and releases outside itself, which a pop-up receives in place of the
// widgets under the pointer, and closes on a press outside.
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

class TMyListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TMyListBox(QWidget* parent = nullptr);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int value);
    int itemCount() const { return count(); }
    void setItems(const std::vector<std::string>& texts);   // UTF-8; replaces every item
    // The selected item, -1 when none; selecting -1 or a position outside the list clears it.
    int itemIndex() const;
    void setItemIndex(int index);
    // Width in pixels of the item's text in the list's font.
    int textWidth(int index) const;

    // Before the list's own handling; setting Key to 0 drops the key.
    std::function<void(int& key)> onKeyDown;
    // After the list's own handling of a release.
    std::function<void(int key)> onKeyUp;
    // After the press has selected the item under the pointer.
    std::function<void(Qt::MouseButton button)> onMouseDown;
    // A pop-up only: a button was pressed outside the list, which closes it right after; the
    // pointer moved or a button was released outside the list. Points are global.
    std::function<void(const QPoint& globalPos)> onOutsideMousePress;
    std::function<void(const QPoint& globalPos)> onOutsideMouseMove;
    std::function<void(const QPoint& globalPos)> onOutsideMouseRelease;
    // Runs when the list loses the focus; a hidden list does nothing.
    bool hideOnFocusLoss = false;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool outsideMouseEvent(QMouseEvent* e);

    int m_itemHeight = 16;
};
