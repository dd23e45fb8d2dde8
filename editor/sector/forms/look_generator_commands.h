// The sector editor's look and generator commands, attached to a TSector window by
// item name: SectOptions (the look dialog and its write-back), AddFld (field mode,
// whose next band runs the asteroid field) and the WizSect button (the station
// wizard). The generators show their progress in a bar over the window's status bar
// and ask through the Asker whether to stop after every 10000 failed tries.
#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace zv {

class TSector;

// programFolder: where skybox/ lies ("" = the program's folder).
void AttachLookGeneratorCommands(TSector& editor, const QString& programFolder = {});

// How the commands run their dialogs: exec() unless a test replaced it to fill the
// dialog and answer it without a modal loop. The result is QDialog's. An empty
// runner restores exec().
using GeneratorDialogRunner = std::function<int(QDialog&)>;
void SetGeneratorDialogRunner(GeneratorDialogRunner run);

} // namespace zv
