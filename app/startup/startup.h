#pragma once
// Start-up and settings of the calculator: the settings read into the main window before the
// message loop and written back after it, the window placement, and the program's whole run.
#include <QObject>
#include <functional>
#include <string>

#include "app/frame/placement.h"
#include "engine/zervo43.h"

class QWidget;
class TPsyPoint;
class TSettingsStore;
class TVaporixBox;


// The record's dry bulb and wet bulb written with Format + "/" + Format.
std::string formatDbWb(const TMoistAirRecord& state, const std::string& format);

// Reads the settings into the window (placement, column widths kept within 0 and the screen's
// width, row units), builds the state from
// the stored pressure and dry bulb/wet bulb, makes the point (owned by Owner), hands it to the
// window and shows it. A problem with the settings file (Store's openProblem) is reported first.
// A stored dry bulb/wet bulb that gives no state, and a stored pressure outside 60...130 kPa, are
// reported in a message box and replaced by "25/17" and 101.325 kPa, so a damaged setting never
// keeps the calculator from starting.
TPsyPoint* loadSettings(const TSettingsStore& store, TVaporixBox& window, QObject* owner);

// Writes the window's settings and the point's pressure and dry bulb/wet bulb into the store.
void saveSettings(TSettingsStore& store, const TVaporixBox& window);

// After the message loop: saveSettings and the store saved, a failure reported in a message box;
// nothing at all for a store whose file must be left as it is (the user was told at start-up).
void saveSettingsAtExit(TSettingsStore& store, const TVaporixBox& window);

// The program: number text, folders, the main window, settings, the message loop, settings again.
// OnReady, when set, sees the main window just before it is shown (the start-up benchmark's probe).
int runVaporix(int argc, char** argv, const std::function<void(QWidget&)>& onReady = {});
