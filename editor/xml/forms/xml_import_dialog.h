// The universe import (F2) and its small dialog for the two files, and the name
// import. The main window calls the Run functions; they talk to the user, clear the
// map as for a new map and fill it, keeping the window painted while they read.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace zv {

class MapModel;

class TParser : public QDialog {
    Q_OBJECT
public:
    TParser(QWidget* parent, const MapModel& model);

    QLabel* L1;
    QLabel* MapName;
    QPushButton* Btn1;
    QLabel* L2;
    QLabel* LocName;
    QPushButton* Btn2;
    QPushButton* Btn3;
    QPushButton* Btn4;
    // Why a chosen file cannot be imported (hidden while both can).
    QLabel* Why;

    void Btn1Click();
    void Btn2Click();

private:
    void Choose(QLabel* panel);
    void UpdateOk();

    QWidget* bevel_;
    QWidget* art_;
};

// What the import needs from the main window. progress gets the bar's position (0 to
// 300, as far as the file's bytes were read) before each cell and while a long sector
// is read, and -1 when the reading ends; without it a bar
// is put on the parent's status bar when the parent is a main window. status shows a
// text in the status bar (empty clears it); without it the panel "StatusPanel1" of the
// parent's status bar shows it (the bar's message when it has no such panel).
// askSaveFirst asks about unsaved changes and saves on "Yes"; false (Cancel, or a save
// that failed or was cancelled) stops the import before the map is touched.
struct ImportHooks {
    std::function<void(int)> progress;
    std::function<bool()> askSaveFirst;
    std::function<void(const QString&)> status;
};

// The universe import. True when the map was replaced: imported, or left empty as for
// a new map by a universe file that turned out malformed (the user was told). False
// when the user cancelled or the file was no universe XML; the map is unchanged then.
bool RunImportDialog(QWidget* parent, MapModel& model, const ImportHooks& hooks);
bool RunImportDialog(QWidget* parent, MapModel& model, std::function<void(int)> progress,
                     std::function<bool()> askSaveFirst);

// The name import: names and descriptions that are still empty, from a chosen text
// XML. True when anything changed (the map is then marked changed).
bool RunNameImport(QWidget* parent, MapModel& model);

} // namespace zv
