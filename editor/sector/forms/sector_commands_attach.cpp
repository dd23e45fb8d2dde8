#include "editor/sector/forms/sector_commands_attach.h"

#include "editor/core/forms/asker.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/language.h"
#include "editor/sector/forms/add_commands.h"
#include "editor/sector/forms/look_generator_commands.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_handover.h"

#include <exception>
#include <memory>

namespace zv {

namespace {
SectorEditorRunner& EditorRunner()
{
    static SectorEditorRunner run;
    return run;
}
} // namespace

void SetSectorEditorRunner(SectorEditorRunner run) { EditorRunner() = std::move(run); }

void AttachSectorCommands(TMapEdit& window)
{
    TMapEdit* w = &window;
    // The last sun or planet added is remembered from one opening to the next.
    auto lastSysObject = std::make_shared<TLastAddedSysObject>();
    w->AttachCommand(QStringLiteral("SectorEdit"), [w, lastSysObject] {
        MapModel& model = w->Model();
        const int col = model.CurrentCol, row = model.CurrentRow;
        // Descriptions need the name lists of the game's text file.
        if (!model.HasSector(col, row) || !model.XMLFound)
            return;
        try {
            RunSectorEditor(model, col, row, *lastSysObject, [&](SectorWorkspace& ws) {
                TSector editor(w, model, ws);
                AttachObjectCommands(editor);
                AttachLookGeneratorCommands(editor, w->ProgramFolder);
                if (EditorRunner())
                    EditorRunner()(editor);
                else
                    editor.exec();
            });
        } catch (const std::exception& e) {
            ShowError(w, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            ShowError(w, GetLangText(QStringLiteral("Error")));
        }
        // The cell's counts, its name and the jump links may have changed.
        w->MapSelectCell(col, row);
        w->Grid()->update();
    });
}

} // namespace zv
