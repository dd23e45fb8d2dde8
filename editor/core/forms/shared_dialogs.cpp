/*
 * Runs the file, folder and colour dialogs through one replaceable DialogProvider. TheDialogs
 * answers with the provider set by SetDialogProvider, or with a Qt one made on first use. The
 * Execute functions turn a provider's answer into a result: an empty answer counts as a cancel,
 * and chosen file names get the request's default extension. ToQtFilter and WithDefaultExt are
 * plain string conversions that the dialogs use.
 */
#include "editor/core/forms/shared_dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace zv {

namespace {

// The Qt dialogs. One provider lives for the whole run and carries over what the
// previous request left: the folder of the last open request (a save request has no
// start folder of its own) and the custom colours.
class QtDialogProvider : public DialogProvider {
public:
    // All custom colour slots start white. The provider is a function-local static, so this runs
    // on the first TheDialogs call.
    QtDialogProvider()
    {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColor(Qt::white));
    }

    std::optional<QString> OpenFile(const TOpenSave& req) override
    {
        // A relative InitialDir is made absolute against the working directory; an empty one
        // reuses the last folder. The folder is stored before the dialog runs, so a cancelled
        // request still moves it.
        const QString start = req.InitialDir.isEmpty() ? lastDir_ : QDir(req.InitialDir).absolutePath();
        lastDir_ = start;
        return Run(req, start, QFileDialog::AcceptOpen);
    }

    std::optional<QString> SaveFile(const TOpenSave& req) override
    {
        // A save request ignores InitialDir and starts where the last open request left off.
        return Run(req, lastDir_, QFileDialog::AcceptSave);
    }

    std::optional<QString> Folder(QWidget* owner, const QString& title, const QString& start) override
    {
        // An empty result from getExistingDirectory is a cancel.
        const QString dir = QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
        if (dir.isEmpty())
            return std::nullopt;
        return dir;
    }

    std::optional<QColor> Color(QWidget* owner, const QColor& initial) override
    {
        QColorDialog dlg(initial, owner);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.selectedColor();
    }

private:
    std::optional<QString> Run(const TOpenSave& req, const QString& start, QFileDialog::AcceptMode mode)
    {
        const bool open = mode == QFileDialog::AcceptOpen;
        QFileDialog dlg(req.Owner, req.Title, start, ToQtFilter(req.Filter));
        dlg.setAcceptMode(mode);
        // An open request accepts only an existing file; a save request accepts any name.
        dlg.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dlg.setDefaultSuffix(req.DefaultExt);
        if (!req.FileName.isEmpty())
            dlg.selectFile(req.FileName);
        // Cancelling, or accepting with nothing selected, yields no path.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        if (open) // a save request starts where the last open one ended
            lastDir_ = dlg.directory().absolutePath();
        return dlg.selectedFiles().first();
    }

    QString lastDir_;
};

DialogProvider* g_provider = nullptr;

} // namespace

DialogProvider& TheDialogs()
{
    // Made on the first call and kept until exit; an installed provider takes precedence without
    // destroying it.
    static QtDialogProvider standard;
    return g_provider ? *g_provider : standard;
}

void SetDialogProvider(DialogProvider* p) { g_provider = p; }

bool ExecuteOpenDialog(TOpenSave& req)
{
    std::optional<QString> chosen = TheDialogs().OpenFile(req);
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    // A typed name without extension means the default one, unless a file of that
    // very name exists.
    if (!QFileInfo(path).isFile())
        path = WithDefaultExt(path, req.DefaultExt);
    req.FileName = path;
    return true;
}

bool ExecuteSaveDialog(TOpenSave& req)
{
    std::optional<QString> chosen = TheDialogs().SaveFile(req);
    if (!chosen || chosen->isEmpty())
        return false;
    // Unlike an open request, a save request always gets the default extension when the name has
    // no suffix, whether or not such a file exists.
    req.FileName = WithDefaultExt(*chosen, req.DefaultExt);
    return true;
}

QString ExecuteFolderDialog(QWidget* owner, const QString& title, const QString& start)
{
    std::optional<QString> chosen = TheDialogs().Folder(owner, title, start);
    return chosen ? *chosen : QString();
}

bool ExecuteFolderDialog(TOpenSave& req)
{
    // req.FileName serves as the start folder, and it is overwritten only on success.
    std::optional<QString> chosen = TheDialogs().Folder(req.Owner, req.Title, req.FileName);
    if (!chosen || chosen->isEmpty())
        return false;
    req.FileName = *chosen;
    return true;
}

std::optional<QColor> ExecuteColorDialog(QWidget* owner, const QColor& initial)
{
    return TheDialogs().Color(owner, initial);
}

QString ToQtFilter(const QString& filter)
{
    // Parts come in description and pattern pairs, and an unpaired last part is dropped. Example:
    // "Maps|*.map;*.mp2|All|*" becomes "Maps (*.map *.mp2);;All (*)".
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        // Patterns that were only spaces are empty after trimming and are dropped; a pair left
        // with no patterns is skipped.
        patterns.removeAll(QString());
        if (patterns.isEmpty())
            continue;
        // A description that already shows its patterns in brackets would show them
        // twice: Qt reads the patterns from the last bracket pair.
        if (text.endsWith(u')')) {
            // Example: "Maps (*.map)" becomes "Maps", and the brackets are rebuilt from the
            // patterns below.
            const qsizetype open = text.lastIndexOf(u'(');
            if (open >= 0)
                text = text.left(open).trimmed();
        }
        if (text.isEmpty())
            text = patterns.join(u' ');
        out << text + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QString WithDefaultExt(const QString& path, const QString& ext)
{
    // Leading dots are stripped, so ".map" and "map" act the same; an empty extension or path
    // returns the path unchanged.
    QString e = ext.trimmed();
    while (e.startsWith(u'.'))
        e.remove(0, 1);
    if (e.isEmpty() || path.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    // A path ending in a separator has no file name and is left alone.
    if (name.isEmpty())
        return path;
    // Example: "a/b." with "map" gives "a/b.map", "a/b" gives "a/b.map", and "a/b.txt" stays as it
    // is.
    if (name.endsWith(u'.'))
        return path + e;
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + e;
}

} // namespace zv
