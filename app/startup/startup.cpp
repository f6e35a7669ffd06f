#include "app/startup/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QLocale>
#include <QScreen>
#include <QSocketNotifier>
#include <algorithm>
#include <clocale>
#include <optional>
#include <utility>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/frame/application.h"
#include "app/chart/chartlink.h"
#include "app/project/projectlink.h"
#include "app/calculator/vaporixbox.h"
#include "core/psypoint.h"
#include "core/userwork.h"
#include "core/quickstate.h"
#include "entry/entrygrid.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"
#include "platform/settingsstore.h"

namespace {

const char* const kSettings = "Settings";
const char* const kDefaultTemperature = "25/17";
constexpr double kDefaultBarometer = 101.325;

QSize screenSize(const QWidget& form)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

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

// The state of the stored text at the stored pressure; a text or pressure that gives none is
// reported and the default state taken instead.
TMoistAirRecord initialState(const std::string& temperature, double barometer)
{
    TMoistAirRecord state{};
    try {
        quickState(temperature, state, barometer, 0.5);
        return state;
    } catch (const EError& e) {
        showErrorMessage(e.what());
    }
    try {
        quickState(kDefaultTemperature, state, barometer, 0.5);
    } catch (const EError&) {
        quickState(kDefaultTemperature, state, kDefaultBarometer, 0.5);
    }
    return state;
}

// A request to end the program (logging out, kill) closes the window as the user would, so the
// last good state and the settings are kept: the signal handler only writes a byte that the event
// loop reads.
int g_quitPipe[2] = {-1, -1};

void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_quitPipe[1], &byte, 1);
}

void closeOnQuitSignal(TVaporixBox& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_quitPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_quitPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_quitPipe[0], &byte, 1);
        notifier->setEnabled(false);
        TApplication::closeTransientWindows();
        // No one is there to answer a question: unsaved work goes to the recovery file instead.
        window.projectLink()->writeRecovery();
        window.onCloseQuery = nullptr;
        window.close();
    });
    struct sigaction action {};
    action.sa_handler = requestQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace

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

std::string formatDbWb(const TMoistAirRecord& state, const std::string& format)
{
    return formatText(format + "/" + format, {state.db, state.wb});
}

namespace {

// The stored pressure, or the default with a message when it lies outside the Pressure row's
// bounds: the state would be shown as valid at a pressure no one can enter.
double storedBarometer(const TSettingsStore& store)
{
    const double barometer = store.readFloat(kSettings, "Barometer", kDefaultBarometer);
    const auto [minBarometer, maxBarometer] = TVaporixBox::rowBoundsBase(TVaporixBox::PressureRow);
    if (barometer >= minBarometer && barometer <= maxBarometer)
        return barometer;
    showErrorMessage("The stored pressure " + floatToStr(barometer) + " kPa lies outside " +
                     floatToStr(minBarometer) + " to " + floatToStr(maxBarometer) + " kPa; " +
                     floatToStr(kDefaultBarometer) + " kPa is used.");
    return kDefaultBarometer;
}

} // namespace

TPsyPoint* loadSettings(const TSettingsStore& store, TVaporixBox& window, QObject* owner)
{
    if (!store.openProblem().empty())
        showErrorMessage(store.openProblem());
    restoreFormPlacement(store, window, false, true);
    const double barometer = storedBarometer(store);
    const std::string temperature = store.readString(kSettings, "Temperature", kDefaultTemperature);
    TEntryGrid& grid = *window.grid();
    // A negative width hid the table; one wider than the screen is of no use either.
    const int screenWidth = screenSize(window).width();
    for (int c = 0; c < 3; ++c)
        grid.setColWidths(c, std::clamp(store.readInteger(kSettings, "ColWidths" + std::to_string(c),
                                                          grid.colWidths(c)), 0, screenWidth));
    for (int r = 1; r < grid.rowCount(); ++r)
        if (grid.rowHasUnits(r))
            grid.setRowUnit(r, store.readInteger(kSettings, "Row" + std::to_string(r), grid.getRowUnit(r)));
    window.takeUnitsFromGrid();   // as the grid checked them
    // Widths stored before a longer unit label existed must not cut it.
    window.fitColumnToTexts(grid.unitsColumn());
    window.setLastFolder(store.readString(kSettings, "LastFolder", ""));
    auto* point = new TPsyPoint(owner, "Moist Air", 0, "dbwb", initialState(temperature, barometer));
    window.setPoint(point);
    window.showPoint();
    window.chartLink()->restorePlacement(store);
    return point;
}

void saveSettings(TSettingsStore& store, const TVaporixBox& window)
{
    saveFormPlacement(store, window);
    // The lines a long status text added go with that text: the next start shows a short one.
    if (window.statusGrowth() > 0 && !window.isMaximized() && !window.isMinimized())
        store.writeInteger(window.objectName().toStdString(), "Height", window.height() - window.statusGrowth());
    window.chartLink()->savePlacement(store);
    const TMoistAirRecord& state = window.point()->state();
    store.writeFloat(kSettings, "Barometer", state.pa);
    store.writeString(kSettings, "Temperature", formatDbWb(state, "%0.1f"));
    const TEntryGrid& grid = *window.grid();
    for (int c = 0; c < 3; ++c)
        store.writeInteger(kSettings, "ColWidths" + std::to_string(c), grid.colWidths(c));
    for (int r = 1; r < grid.rowCount(); ++r)
        if (grid.rowHasUnits(r))
            store.writeInteger(kSettings, "Row" + std::to_string(r), grid.getRowUnit(r));
    if (!window.lastFolder().empty())
        store.writeString(kSettings, "LastFolder", window.lastFolder());
}

void saveSettingsAtExit(TSettingsStore& store, const TVaporixBox& window)
{
    if (!store.writable())
        return;   // the user heard why at start-up; the file stays as it is
    saveSettings(store, window);
    if (!store.save())
        showErrorMessage("The settings could not be saved: " + store.errorText());
}

int runVaporix(int argc, char** argv, const std::function<void(QWidget&)>& onReady)
{
    TApplication app(argc, argv);
    TApplication::useOwnGlyphs();
    // Number text is ours and never follows the locale; the C library and Qt are told the same,
    // so nothing anywhere writes a "," for the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    try {
        appFolders();
    } catch (const EError& e) {
        showErrorMessage(e.what());
        return 1;
    }
    QApplication::setApplicationName("Vaporix");
    TUserWork work;
    TVaporixBox window(ownProgramPath(), &work);
    TSettingsStore store = TSettingsStore::openUser(appRegistryKey());
    loadSettings(store, window, &app);
    closeOnQuitSignal(window);
    // The project's unsaved changes outlive a session that ends the program: they are written
    // beside the settings, and the next start offers them.
    TProjectLink& project = *window.projectLink();
    if (!store.filePath().empty()) {
        const QFileInfo settings(QString::fromStdString(store.filePath()));
        project.setRecoveryFile((settings.absolutePath() + '/' + settings.completeBaseName() + "-recovery.vxp").toStdString());
    }
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&project] { project.writeRecovery(); });
    QTimer::singleShot(0, &window, [&project] { project.offerRecovery(); });
    if (onReady)
        onReady(window);
    window.show();
    const int result = app.exec();
    saveSettingsAtExit(store, window);
    return result;
}
