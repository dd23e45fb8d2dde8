#include "editor/xml/forms/xml_commands.h"

#include "editor/core/forms/main_window.h"
#include "editor/core/language.h"
#include "editor/xml/forms/xml_export_dialog.h"
#include "editor/xml/forms/xml_import_dialog.h"

namespace zv {

void AttachXmlCommands(TMapEdit& window)
{
    TMapEdit* w = &window;
    w->AttachCommand(QStringLiteral("ConvertMap"), [w] { RunExportDialog(w, w->Model()); });
    w->AttachCommand(QStringLiteral("ExtractMap"), [w] {
        ImportHooks hooks;
        hooks.askSaveFirst = [w] { return w->ConfirmDropMap(); };
        // The import leaves a new, unnamed map behind even when the file turned out
        // malformed, so the window shows it either way.
        if (RunImportDialog(w, w->Model(), hooks))
            w->MapOpened(GetLangText(QStringLiteral("Noname")));
    });
    w->AttachCommand(QStringLiteral("UploadXML"), [w] {
        if (RunNameImport(w, w->Model()))
            w->MapSelectCell(w->Model().CurrentCol, w->Model().CurrentRow); // the status panel shows the new name
    });
}

} // namespace zv
