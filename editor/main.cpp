// Sectorforge: the universe map editor. The program's main block stays thin: the
// application, the main window (whose creation is the start-up), the message loop.
#include "editor/core/forms/main_window.h"
#include "editor/ui/splash_window.h"
#include "desktop/file_size_signal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zv::IgnoreFileSizeSignal();
    QApplication app(argc, argv);

    // The splash plays here, before the main window, and is freed once the main
    // window exists; without its picture start-up simply goes on.
    std::unique_ptr<zv::TSplash> splash = zv::StartSplash();

    zv::MapEditOptions options;
    options.CommandLineProject = zv::CommandLineProjectOf(argc, argv); // Qt's own options are gone by now
    auto window = std::make_unique<zv::TMapEdit>(options);
    splash.reset();
    window->show();
    const int rc = app.exec();
    window.reset(); // writes the settings back while the application still exists
    return rc;
}
