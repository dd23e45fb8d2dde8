// Catvault: turns a game archive pair into a folder of files and back.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Catvault"));
    w.show();
    return app.exec();
}
