#pragma once
// TRootForm: the plain base of the program's windows. It turns the window's activation,
// deactivation and closing into the handlers a window overrides.
#include <QMainWindow>

class TRootForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TRootForm(QWidget* parent = nullptr);

protected:
    // The window became the active one, stopped being it, or is closing; a descendant's handler
    // of the same name replaces its base's (and calls it where it builds on it).
    virtual void formActivate() {}
    virtual void formDeactivate() {}
    virtual void formClose() {}
    // Asked before the window closes: false keeps it open (work the user chose not to lose).
    virtual bool formCloseQuery() { return true; }

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
