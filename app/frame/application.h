#pragma once
// TApplication: the program's application object. Whatever a handler lets escape is caught here,
// the last net before Qt's event dispatch, and shown in the error message box.
#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;

    // Closes whatever stands open in front of the windows, innermost first: pop-up lists and
    // menus, then modal dialogs, each as Esc would (a dialog is rejected). A request to end the
    // program runs this before it closes the main window: a modal loop left running would keep
    // the program alive with no window to end it from.
    static void closeTransientWindows();
    // The style of the program's windows: the platform's own, with the few glyphs it would read
    // from image files at start (the tool bars' extension button) taken from the frame's image
    // list instead; reading the first image file looks up every image plugin.
    static void useOwnGlyphs();
};
