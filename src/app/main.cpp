// The program's entry: the application object, the C locale for numbers, then the main window.
#include <QApplication>
#include <QMainWindow>
#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("ddjjib");
    std::setlocale(LC_NUMERIC, "C");
    QMainWindow w;
    w.showMaximized();
    return app.exec();
}
