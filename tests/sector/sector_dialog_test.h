// The set-up the tests of the sector editor's dialogs share: the English texts, and
// a map whose sector being edited is unpacked into a workspace, as the editor opens it.
#pragma once

#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/sector_handover.h"
#include "editor/sector/sector_workspace.h"

#include <QObject>
#include <QString>

#include <memory>

namespace zv::test {

class SectorDialogTest : public QObject {
protected:
    std::unique_ptr<MapModel> model_;
    std::unique_ptr<SectorWorkspace> ws_;

    static void StartEnglish() { Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033); }

    void OpenSector(std::unique_ptr<MapModel> model, int col, int row)
    {
        model_ = std::move(model);
        ws_ = std::make_unique<SectorWorkspace>();
        UnpackSector(*model_, col, row, *ws_);
    }
};

} // namespace zv::test
