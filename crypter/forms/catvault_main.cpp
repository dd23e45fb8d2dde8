/*
 * Starts the Qt application, shows the main window and returns the event loop's exit code.
 */
#include "crypter/forms/catvault_main.h"

#include "crypter/forms/crypter_asker.h"
#include "crypter/forms/main_form.h"

#include <QApplication>

namespace zv {

int CatvaultMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Catvault"));
    // Declared before the form, so it is destroyed after the form that holds a reference to it.
    DialogCrypterAsker asker;
    std::unique_ptr<TMainForm> MainForm = CreateMainForm(asker);
    MainForm->show();
    return app.exec();
}

} // namespace zv
