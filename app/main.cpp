// The calculator's program entry.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vaporix");
    QWidget window;
    window.setWindowTitle("Vaporix");
    window.resize(320, 280);
    window.show();
    return app.exec();
}
