/*
 * Sets the window's about hook to run a modal about box whose logo link calls the window's
 * PilotSiteClick.
 */
#include "editor/ui/about_commands.h"

#include "editor/core/forms/main_window.h"
#include "editor/ui/about_window.h"

namespace zv {

void AttachAboutCommands(TMapEdit& window)
{
    TMapEdit* w = &window;
    window.AboutHook = [w] {
        TAbout about(w, [w] { w->PilotSiteClick(); });
        about.exec();
    };
}

} // namespace zv
