#include "entry/mylistbox.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Every item gets the list's one item height, whatever its font would ask for, so the list's
// height arithmetic (items times item height) is exact.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    TFixedHeightDelegate(const TMyListBox* list, QObject* parent)
        : QStyledItemDelegate(parent), m_list(list)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_list->itemHeight()};
    }

private:
    const TMyListBox* m_list;
};

} // namespace

TMyListBox::TMyListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TFixedHeightDelegate(this, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabKeyNavigation(false);
}

void TMyListBox::setItemHeight(int value)
{
    if (value == m_itemHeight)
        return;
    m_itemHeight = value;
    doItemsLayout();   // the delegate's answer changed
}

void TMyListBox::setItems(const std::vector<std::string>& texts)
{
    clear();
    for (const std::string& text : texts)
        addItem(QString::fromStdString(text));
}

int TMyListBox::itemIndex() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.first());
}

void TMyListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
    scrollToItem(item(index));
}

int TMyListBox::textWidth(int index) const
{
    const QListWidgetItem* it = item(index);
    return it == nullptr ? 0 : QFontMetrics(font()).horizontalAdvance(it->text());
}

bool TMyListBox::event(QEvent* e)
{
    // A pop-up gets the mouse events of the whole screen; those outside its rectangle come to the
    // list itself (not its viewport), where the scroll area would drop them.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (outsideMouseEvent(static_cast<QMouseEvent*>(e)))
            return true;
        break;
    default:
        break;
    }
    return QListWidget::event(e);
}

bool TMyListBox::outsideMouseEvent(QMouseEvent* e)
{
    if (!isWindow() || rect().contains(e->position().toPoint()))
        return false;
    const QPoint global = e->globalPosition().toPoint();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (onOutsideMousePress)
            onOutsideMousePress(global);
        hide();   // as a list that loses the focus to the window clicked
        break;
    case QEvent::MouseMove:
        if (onOutsideMouseMove)
            onOutsideMouseMove(global);
        break;
    case QEvent::MouseButtonRelease:
        if (onOutsideMouseRelease)
            onOutsideMouseRelease(global);
        break;
    default:
        break;
    }
    e->accept();
    return true;
}

void TMyListBox::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    if (onKeyDown)
        onKeyDown(key);
    if (key == 0 || !isVisible()) {
        e->accept();   // dropped, or the hook closed the list: the key is spent
        return;
    }
    QListWidget::keyPressEvent(e);
}

void TMyListBox::keyReleaseEvent(QKeyEvent* e)
{
    QListWidget::keyReleaseEvent(e);
    if (onKeyUp)
        onKeyUp(e->key());
    e->accept();
}

void TMyListBox::mousePressEvent(QMouseEvent* e)
{
    QListWidget::mousePressEvent(e);
    // Any button picks the item under the pointer, as the left one does.
    if (e->button() != Qt::LeftButton) {
        const QModelIndex under = indexAt(e->position().toPoint());
        if (under.isValid())
            setCurrentRow(under.row());
    }
    if (onMouseDown)
        onMouseDown(e->button());
    e->accept();
}

void TMyListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    // A pop-up menu or combo list of our own (the list's context menu) does not count as leaving.
    if (hideOnFocusLoss && isVisible() && e->reason() != Qt::PopupFocusReason)
        hide();
}
