/*
 * Writes the desktop integration files under a data folder: one icon picture per size, a
 * shared-mime-info package for the three extensions, and a desktop entry that starts the program.
 * RegisterFileTypes builds each text and passes it to WriteIfChanged, which leaves an identical
 * file alone. A cache tool then runs only for a kind of file that changed. The escaping helpers
 * keep descriptions and the program path from breaking the XML or desktop-entry syntax.
 */
#include "editor/core/file_types.h"

#include "editor/core/save_file.h"
#include "editor/core/user_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zv {

namespace {

QString XmlEscape(const QString& s)
{
    return s.toHtmlEscaped(); // &, <, > and the double quote
}

// A desktop entry's string values take \s \n \t \r \\ escapes and nothing may span lines.
QString DesktopValue(const QString& s)
{
    // A line break becomes the two characters \n, so a translated text can never start a new key.
    QString out;
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// The program's path as one argument of Exec: inside double quotes the characters
// " ` $ \ take a backslash, "%" is doubled, and then the value's own escaping applies.
QString ExecArgument(const QString& path)
{
    // Example: /opt/x$y becomes "/opt/x\$y" here, and DesktopValue then doubles the backslash,
    // giving "/opt/x\\$y"; 50% becomes 50%% so it is not read as a field code.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return DesktopValue(quoted);
}

QString MimeType(const char* type, const QString& desc, const char* glob)
{
    // The icon takes %4 and the glob %3, so the arguments are passed in number order, not in the
    // order they appear in the text.
    return QStringLiteral("  <mime-type type=\"%1\">\n    <comment>%2</comment>\n    <icon name=\"%4\"/>\n"
                          "    <glob pattern=\"%3\"/>\n  </mime-type>\n")
        .arg(QLatin1String(type), XmlEscape(desc), QLatin1String(glob), QLatin1String(ProgramIconName));
}

// Writes bytes to path unless the file already holds exactly them.
QString WriteIfChanged(const QString& path, const QByteArray& bytes, bool& changed)
{
    // Read without blocking and no further than the new text: a pipe or a huge file
    // planted in its place is simply replaced.
    std::string existing;
    // An identical file returns no error and leaves changed as it was; a failed read counts as
    // different and leads to a write.
    if (ReadUserFile(path, bytes.size(), existing).Ok() && existing == std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
        return {};
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return FileErrorText("CannotMakeFolder", "Cannot create the folder of %s", {path});
    const QString err = WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    // changed is only ever set, never cleared, so one flag can gather several writes, as the icon
    // loop does.
    if (err.isEmpty())
        changed = true;
    return err;
}

void RunIfPresent(const QString& tool, const QStringList& args)
{
    // A missing tool is skipped silently; exit status and output are never checked.
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(exe, args);
    p.waitForFinished(30000);
}

} // namespace

QString UserDataHome()
{
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString BuildMimePackage(const FileTypeTexts& t)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n")
        + MimeType(ProjectMimeType, t.ProjectDesc, "*.zvm") + MimeType(SectorMimeType, t.SectorDesc, "*.zvs")
        + MimeType(InfoMimeType, t.InfoDesc, "*.zvi") + QStringLiteral("</mime-info>\n");
}

QString BuildDesktopEntry(const QString& programPath, const FileTypeTexts& t)
{
    QString s = QStringLiteral("[Desktop Entry]\nType=Application\nName=Sectorforge\n");
    // The Comment key is left out entirely when there is no text for it.
    if (!t.OpenVerb.isEmpty())
        s += QStringLiteral("Comment=") + DesktopValue(t.OpenVerb) + QLatin1Char('\n');
    // %f hands the opened file's path to the program as one argument.
    s += QStringLiteral("Exec=") + ExecArgument(programPath) + QStringLiteral(" %f\n");
    s += QStringLiteral("Icon=%1\n").arg(QLatin1String(ProgramIconName));
    s += QStringLiteral("MimeType=%1;\n").arg(QLatin1String(ProjectMimeType));
    s += QStringLiteral("Terminal=false\nCategories=Game;\n");
    return s;
}

QString IconPicturePath(const QString& dataHome, int size)
{
    // For dataHome /d and size 48: /d/icons/hicolor/48x48/apps/sectorforge.png.
    return QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(dataHome).arg(size).arg(QLatin1String(ProgramIconName));
}

FileTypeResult RegisterFileTypes(const QString& programPath, const FileTypeTexts& texts, const QString& dataHome,
                                 const std::vector<IconPicture>& icons)
{
    FileTypeResult r;
    const QString home = dataHome.isEmpty() ? UserDataHome() : dataHome;
    r.MimePackage = home + QStringLiteral("/mime/packages/sectorforge.xml");
    r.DesktopEntry = home + QStringLiteral("/applications/sectorforge.desktop");

    bool mimeChanged = false;
    bool desktopChanged = false;
    // The icons first, so that the entry and the types never name a missing picture.
    bool iconsChanged = false;
    // Every picture is attempted even after one fails; only the first error is kept.
    for (const IconPicture& icon : icons) {
        const QString err = WriteIfChanged(IconPicturePath(home, icon.Size), icon.Png, iconsChanged);
        if (r.Error.isEmpty())
            r.Error = err;
    }
    const QString err1 = WriteIfChanged(r.MimePackage, BuildMimePackage(texts).toUtf8(), mimeChanged);
    const QString err2 = WriteIfChanged(r.DesktopEntry, BuildDesktopEntry(programPath, texts).toUtf8(), desktopChanged);
    // Error priority: an icon error, then the mime package's, then the desktop entry's.
    if (r.Error.isEmpty())
        r.Error = err1.isEmpty() ? err2 : err1;
    r.Changed = mimeChanged || desktopChanged || iconsChanged;

    // Each cache tool runs only when its own file was rewritten, not for icon changes.
    if (mimeChanged)
        RunIfPresent(QStringLiteral("update-mime-database"), {home + QStringLiteral("/mime")});
    if (desktopChanged)
        RunIfPresent(QStringLiteral("update-desktop-database"), {home + QStringLiteral("/applications")});
    return r;
}

} // namespace zv
