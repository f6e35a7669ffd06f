#pragma once
// Where a window stands, kept among the settings: its place, size and state, restored where the
// window can be seen. Every window of the program that keeps its place uses these.
#include <QSize>

class QWidget;
class TSettingsStore;

// Window placement in the section named after the window's object name. Left and Top are kept on
// the screen: below 0 they become 0, beyond the screen's width (height) less 100 they become the
// width (height) less 200. Width and Height are kept within 0 and the screen's available width
// (height).
void restoreFormPlacement(const TSettingsStore& store, QWidget& form, bool readVisible, bool readSize);
void saveFormPlacement(TSettingsStore& store, const QWidget& form);

// The size of the screen the window is on (or of the primary screen).
QSize screenSize(const QWidget& form);
