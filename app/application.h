#pragma once
// TApplication: the program's application object. Whatever a handler lets escape is caught here,
// the last net before Qt's event dispatch, and shown in the error message box.
#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;
};
