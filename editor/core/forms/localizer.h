// The one localiser of the program's windows: texts come from the active language
// file with the window's objectName as section and each component's objectName as
// key. Every form calls LocalizeForm once it has built its widgets; the main window
// and the sector editor add their menus and tool-bar hints.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace zv {

// section = form->objectName(). Window caption := Text(section, section) only when not
// empty. Labels, buttons (a "..." button keeps its text), group boxes and tab pages take
// the text of their objectName (empty when missing). A combo box C whose section
// "<section>.<C>" exists gets the items Item0, Item1, ... of that section.
// A label used as a display panel (a path, a count) sets the property
// NoLocalizeProperty to true: its text is the program's, not the language file's.
void LocalizeForm(QWidget* form);
inline constexpr const char* NoLocalizeProperty = "zvNoLocalize";
// Every named, non-separator action of the window's menu bar and menus (submenus
// included): text := Text(section, objectName).
void LocalizeMenus(QWidget* window, const QString& section);
// Every named action and tool button in the containers: toolTip := Text(section, objectName).
void LocalizeHints(const QList<QWidget*>& containers, const QString& section);
// Qt's own texts (message-box buttons, the file, colour and print dialogs) follow the
// language of localeId, from the system's Qt translations; English where there are none.
void ApplyQtTranslations(int localeId);

} // namespace zv
