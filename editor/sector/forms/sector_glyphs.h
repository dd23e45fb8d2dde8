// Glyphs of the sector editor's tool buttons, drawn by code: the station wizard, the
// two zoom buttons (a normal and a greyed look each), pan, suns and planets, and the
// view switch. The delete button and the race buttons reuse the main window's images.
#pragma once

#include <QIcon>
#include <QString>

namespace zv {

// "WizSect", "ZoomIn", "ZoomOut", "PanMap", "SysObj", "View"; a null icon otherwise.
QIcon SectorToolIcon(const QString& name);

} // namespace zv
