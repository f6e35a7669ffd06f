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
