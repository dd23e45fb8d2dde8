// Sectorforge: the universe map editor.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Vo Zir Edovov v2.5"));
    w.show();
    return app.exec();
}
