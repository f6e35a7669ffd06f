// The calculator's program entry.
#include <QApplication>
#include <memory>

#include "app/vaporixbox.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "platform/folders.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vaporix");
    TVaporixBox window(ownProgramPath());
    TMoistAirRecord state{};
    quickState("25/17", state, 101.325, 0.5);
    TPsyPoint point(&app, "Moist Air", 0, "dbwb", state);
    window.setPoint(&point);
    window.showPoint();
    window.show();
    return app.exec();
}
