/*
 * Attaches the sector window's look dialog, field mode and station wizard to their commands, and
 * runs the generators with a progress bar and a stop question. Each command opens its dialog
 * through RunDialog, so a replaced runner can fill and answer it. When a dialog is accepted, its
 * values go to ApplySectorLook, GenerateAsteroidField or PlaceWizardStations. The window is then
 * refreshed and, for the generators, the map is marked unsaved. Field mode takes two steps: AddFld
 * sets FieldMode, and the next band the window reports runs FieldBandReleased, which clears it.
 */
#include "editor/sector/forms/look_generator_commands.h"

#include "editor/core/forms/asker.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/generator_dialogs.h"
#include "editor/sector/forms/sector_edit_commands.h"
#include "editor/sector/forms/sector_look_dialog.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_generators.h"
#include "editor/sector/sector_look.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>

namespace zv {

namespace {

GeneratorDialogRunner& GeneratorRunner()
{
    static GeneratorDialogRunner run;
    return run;
}

// An empty runner falls back to the dialog's own modal exec().
int RunDialog(QDialog& d) { return GeneratorRunner() ? GeneratorRunner()(d) : d.exec(); }

// A smooth bar laid over the editor's status bar while a generator runs; it goes when
// the generator is done.
class StatusProgress {
public:
    // Without a status bar no progress bar is made, and Set does nothing. The bar lies over status
    // panel 3, two pixels in and 7 narrower, but at least 40 wide. Without that panel it starts at
    // x 227 and is 40 wide.
    StatusProgress(TSector& editor, int maximum)
    {
        auto* bar = editor.findChild<QStatusBar*>();
        if (!bar)
            return;
        const QLabel* panel3 = editor.StatusPanel(3);
        progress_ = new QProgressBar(bar);
        progress_->setObjectName(QStringLiteral("GeneratorProgress"));
        progress_->setTextVisible(false);
        progress_->setRange(0, std::max(maximum, 0));
        progress_->setValue(0);
        progress_->setGeometry(panel3 ? panel3->x() + 2 : 227, 2, std::max((panel3 ? panel3->width() : 0) - 7, 40), bar->height() - 2);
        progress_->show();
    }
    // The QPointer becomes null if the status bar has already destroyed the bar, so only a bar
    // that still exists is deleted.
    ~StatusProgress() { delete progress_.data(); }
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;

    void Set(int value)
    {
        if (!progress_)
            return;
        progress_->setValue(value);
        // Paint, but take no input: nothing may change the sector meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QPointer<QProgressBar> progress_;
};

GeneratorHooks Hooks(TSector& editor, StatusProgress& progress)
{
    GeneratorHooks hooks;
    // Both hooks capture by reference, so they may be called only while the caller's
    // StatusProgress and editor exist, which holds for the generator call they are passed to.
    hooks.Progress = [&progress](int placed) { progress.Set(placed); };
    hooks.StopAfterFailedTries = [&editor] {
        return Ask(&editor, GetLangText(QStringLiteral("ConfirmCalc")), GetLangText(QStringLiteral("Warning")),
                   AskButtons::YesNo, AskIcon::Warning) == AskAnswer::Yes;
    };
    return hooks;
}

void SectOptionsClick(TSector& editor, const QString& programFolder)
{
    MapModel& model = editor.Model();
    const SectorWorkspace& ws = editor.Workspace();
    TVisSect dialog(&editor, model, ws.Col, ws.Row, programFolder);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    ApplySectorLook(model, ws.Col, ws.Row, dialog.Shown(), dialog.Look());
    editor.UpdateCaption();
}

void AddFldClick(TSector& editor)
{
    SectorEditorState& s = editor.Workspace().State;
    // Field mode is refused while pan, delete or system-object mode is on, or when SayWhenFull
    // reports the asteroid slots full.
    if (s.PanMode || s.DeleteMode || s.SysObjMode || SayWhenFull(editor, ObjectKind::Asteroid))
        return;
    s.FieldMode = true;
    editor.PresentModes();
    // Entering the mode names it in the game's own words; "Mode4" returns after a pan.
    editor.ModeLabel()->setText(QString::fromUtf8(FieldModeEntryLabel));
    editor.Box()->setFocus();
}

void FieldBandReleased(TSector& editor, const ViewRect& band)
{
    SectorWorkspace& ws = editor.Workspace();
    MapModel& model = editor.Model();
    {
        // The dialog lives in its own scope, so it is gone before the mode is reset and the view
        // repainted. The free asteroid slots cap its count field.
        TAstField dialog(&editor, band, ws.State.Zoom, ws.State.FrontView, FillableSlots(ws, ObjectKind::Asteroid));
        if (RunDialog(dialog) == QDialog::Accepted) {
            const AstFieldParams p = dialog.Params();
            // The bar's maximum is the requested asteroid count. The view is refreshed before the
            // generator starts, so it is current while the bar is painted.
            StatusProgress progress(editor, p.Num);
            editor.RefreshView();
            GenerateAsteroidField(ws, model, p, ProgramRandom(), Hooks(editor, progress));
        }
    }
    // These steps run whether the dialog was accepted or not: the band always ends field mode, and
    // the map is marked unsaved.
    ws.State.FieldMode = false;
    editor.PresentModes();
    model.MapSaved = false;
    editor.RefreshView();
}

void WizSectClick(TSector& editor)
{
    SectorWorkspace& ws = editor.Workspace();
    MapModel& model = editor.Model();
    TWizard wizard(&editor, model);
    if (RunDialog(wizard) == QDialog::Accepted) {
        const std::vector<WizardPair> stations = wizard.Stations();
        // With no stations chosen, neither the bar nor the generator runs, but the view is still
        // refreshed.
        if (!stations.empty()) {
            StatusProgress progress(editor, static_cast<int>(stations.size()));
            PlaceWizardStations(ws, model, wizard.Params(), stations, ProgramRandom(), Hooks(editor, progress));
        }
        editor.RefreshView();
    }
    model.MapSaved = false;
}

} // namespace

void SetGeneratorDialogRunner(GeneratorDialogRunner run) { GeneratorRunner() = std::move(run); }

void AttachLookGeneratorCommands(TSector& editor, const QString& programFolder)
{
    TSector* e = &editor;
    // An empty folder means the program's own folder, with a trailing slash.
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() + u'/' : programFolder;
    editor.AttachCommand(QStringLiteral("SectOptions"), [e, folder] { SectOptionsClick(*e, folder); });
    editor.AttachCommand(QStringLiteral("AddFld"), [e] { AddFldClick(*e); });
    editor.FieldBand = [e](const ViewRect& band) { FieldBandReleased(*e, band); };
    // The wizard button is enabled and connected only if the window has one.
    if (QToolButton* wiz = editor.Button(QStringLiteral("WizSect"))) {
        wiz->setEnabled(true);
        QObject::connect(wiz, &QToolButton::clicked, &editor, [e] { WizSectClick(*e); });
    }
}

} // namespace zv
