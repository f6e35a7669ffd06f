#include "app/frame/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/settingsstore.h"

namespace {

// The part of the screen a window may cover, without panels and docks.
QSize availableSize(const QWidget& form)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

// Keeps a stored position where the window can be seen.
int clampToScreen(int pos, int screenExtent)
{
    if (pos < 0)
        return 0;
    if (pos > screenExtent - 100)
        return screenExtent - 200;
    return pos;
}

Qt::WindowStates windowStateOf(int code)
{
    switch (code) {
    case 1: return Qt::WindowMinimized;
    case 2: return Qt::WindowMaximized;
    default: return Qt::WindowNoState;
    }
}

int codeOf(const QWidget& form)
{
    if (form.isMinimized())
        return 1;
    return form.isMaximized() ? 2 : 0;
}

// What Qt does not keep: where the frame of a maximised or minimised window lies in its normal
// state (Qt keeps the client area's normal geometry only, and some window managers change the
// frame's margins with the state), and a state restored before the window is shown, applied once
// it is, so that the window is maximised on top of its normal place.
class TPlacementKeeper : public QObject {
public:
    static constexpr const char* kName = "placementKeeper";
    explicit TPlacementKeeper(QWidget& form) : QObject(&form), m_form(form)
    {
        setObjectName(kName);
        form.installEventFilter(this);
    }
    static TPlacementKeeper& of(QWidget& form)
    {
        if (auto* keeper = find(form))
            return *keeper;
        return *new TPlacementKeeper(form);   // a child of the form, which deletes it
    }
    static TPlacementKeeper* find(const QWidget& form)
    {
        return dynamic_cast<TPlacementKeeper*>(form.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    std::optional<QPoint> normalPos;      // the frame's top left in the normal state
    Qt::WindowStates pendingState = Qt::WindowNoState;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A move before the window is shown arrives with the show, while it is not yet visible.
        if ((e->type() == QEvent::Move || e->type() == QEvent::Show) && m_form.isVisible() &&
            isNormal(m_form))
            normalPos = m_form.pos();
        if (e->type() == QEvent::Show && pendingState != Qt::WindowNoState)
            m_form.setWindowState(std::exchange(pendingState, Qt::WindowNoState));
        return false;
    }

private:
    static bool isNormal(const QWidget& form)
    {
        return !(form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    QWidget& m_form;
};

}  // namespace

QSize screenSize(const QWidget& form)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

void restoreFormPlacement(const TSettingsStore& store, QWidget& form, bool readVisible, bool readSize)
{
    const std::string section = form.objectName().toStdString();
    int left = store.readInteger(section, "Left", form.x());
    int top = store.readInteger(section, "Top", form.y());
    // A size beyond the screen is no window anyone wants, and a huge one (a damaged file) took
    // the program's memory and time in painting, so that it never reached the save that mends it.
    const QSize available = availableSize(form);
    if (readSize)
        form.resize(std::clamp(store.readInteger(section, "Width", form.width()), 0, available.width()),
                    std::clamp(store.readInteger(section, "Height", form.height()), 0, available.height()));
    if (readVisible)
        form.setVisible(store.readBool(section, "Visible", false));
    const QSize screen = screenSize(form);
    left = clampToScreen(left, screen.width());
    top = clampToScreen(top, screen.height());
    form.move(left, top);
    TPlacementKeeper& keeper = TPlacementKeeper::of(form);
    keeper.normalPos = QPoint(left, top);
    const Qt::WindowStates state = windowStateOf(store.readInteger(section, "WinState", codeOf(form)));
    if (form.isVisible())
        form.setWindowState(state);
    else
        keeper.pendingState = state;
}

void saveFormPlacement(TSettingsStore& store, const QWidget& form)
{
    const std::string section = form.objectName().toStdString();
    // A minimised or maximised window is stored with the place it comes back to: the frame's
    // normal top left, as move() takes it, and the normal size of the client area.
    const bool normal = !form.isMinimized() && !form.isMaximized();
    const TPlacementKeeper* keeper = TPlacementKeeper::find(form);
    const QPoint pos = normal || !keeper || !keeper->normalPos ? form.pos() : *keeper->normalPos;
    const QSize size = normal ? form.size() : form.normalGeometry().size();
    store.writeInteger(section, "Left", pos.x());
    store.writeInteger(section, "Top", pos.y());
    store.writeInteger(section, "Width", size.width());
    store.writeInteger(section, "Height", size.height());
    store.writeBool(section, "Visible", form.isVisible());
    store.writeInteger(section, "WinState", codeOf(form));
}
