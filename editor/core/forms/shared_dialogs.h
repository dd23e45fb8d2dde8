// The shared file, folder and colour dialogs. A TOpenSave request describes a file
// dialog; the dialogs run through one DialogProvider so tests answer them without a
// modal loop. The default provider uses QFileDialog and QColorDialog.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace zv {

struct TOpenSave {
    QWidget* Owner = nullptr;
    QString Title;
    QString FileName;      // in: proposed name; out: the chosen path
    QString InitialDir;
    QString Filter;        // "Text|*.ext|Text|*.a;*.b"
    QString DefaultExt;    // without the dot; added to a typed name without one
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual std::optional<QString> OpenFile(const TOpenSave& req) = 0;
    virtual std::optional<QString> SaveFile(const TOpenSave& req) = 0;
    virtual std::optional<QString> Folder(QWidget* owner, const QString& title, const QString& start) = 0;
    virtual std::optional<QColor> Color(QWidget* owner, const QColor& initial) = 0;
};

DialogProvider& TheDialogs();
void SetDialogProvider(DialogProvider* p); // tests; nullptr restores the Qt one

// Return true and fill req.FileName when the user chose a file.
bool ExecuteOpenDialog(TOpenSave& req);
bool ExecuteSaveDialog(TOpenSave& req);
// The chosen folder, or an empty string.
QString ExecuteFolderDialog(QWidget* owner, const QString& title, const QString& start = {});
// The same for a request: starts at req.FileName; true and the folder in req.FileName
// when one was chosen, false and req.FileName unchanged otherwise.
bool ExecuteFolderDialog(TOpenSave& req);
// The chosen colour, or nothing.
std::optional<QColor> ExecuteColorDialog(QWidget* owner, const QColor& initial);

// "Text|*.ext|..." to a Qt filter list "Text (*.ext);;...".
QString ToQtFilter(const QString& filter);
// Adds ".ext" to a file name that has no suffix.
QString WithDefaultExt(const QString& path, const QString& ext);

} // namespace zv
