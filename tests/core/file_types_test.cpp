/*
 * GoogleTest checks of the desktop file-type registration. RegisterFileTypes is run with a fresh
 * QTemporaryDir as the data home, and each test reads back what it wrote: the MIME package, the
 * desktop entry and the icon pictures, at the paths given in FileTypeResult. A second call with
 * the same program path, texts and pictures must report Changed as false, and a change to any of
 * them must report it as true. A plain file placed where a folder belongs makes that part fail and
 * sets Error, while the other parts are still written. BuildDesktopEntry is checked on its own for
 * how it quotes the program path, and UserDataHome for how it reads XDG_DATA_HOME.
 */
#include "editor/core/file_types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace zv {
namespace {

// A missing or unreadable file yields an empty string, so a later contains or startsWith check
// fails instead of the test stopping here.
QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The texts hold <, & and a double quote, so the XML parse below fails unless the package escapes
// them.
const FileTypeTexts Texts{QStringLiteral("Map <project> & more"), QStringLiteral("Sector \"piece\""),
                          QStringLiteral("Map information"), QStringLiteral("Open with Sectorforge")};

TEST(FileTypes, WritesTheMimePackageAndTheDesktopEntry)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const FileTypeResult r = RegisterFileTypes(QStringLiteral("/opt/sector forge/bin/sectorforge"), Texts, home.path());
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_TRUE(r.Changed);
    EXPECT_EQ(r.MimePackage, home.path() + QStringLiteral("/mime/packages/sectorforge.xml"));
    EXPECT_EQ(r.DesktopEntry, home.path() + QStringLiteral("/applications/sectorforge.desktop"));

    // The package is well-formed XML with the three types, the texts escaped.
    std::map<QString, std::pair<QString, QString>> types; // type -> (comment, glob)
    QXmlStreamReader xml(ReadAll(r.MimePackage));
    QString current;
    // Each comment and glob element is filed under the type of the last mime-type element read. A
    // comment met before any mime-type would land under the empty key and make the size check of 3
    // fail.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            current = xml.attributes().value(QLatin1String("type")).toString();
        else if (xml.name() == QLatin1String("comment"))
            types[current].first = xml.readElementText();
        else if (xml.name() == QLatin1String("glob"))
            types[current].second = xml.attributes().value(QLatin1String("pattern")).toString();
    }
    // atEnd also turns true when the reader meets an error, so the loop ending alone does not
    // prove the XML was well formed.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[QLatin1String(ProjectMimeType)], std::make_pair(Texts.ProjectDesc, QStringLiteral("*.zvm")));
    EXPECT_EQ(types[QLatin1String(SectorMimeType)], std::make_pair(Texts.SectorDesc, QStringLiteral("*.zvs")));
    EXPECT_EQ(types[QLatin1String(InfoMimeType)], std::make_pair(Texts.InfoDesc, QStringLiteral("*.zvi")));

    const QString desktop = ReadAll(r.DesktopEntry);
    EXPECT_TRUE(desktop.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The program path is quoted because it holds a space, and %f is the desktop-entry field code
    // for one file.
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=\"/opt/sector forge/bin/sectorforge\" %f\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nMimeType=application/x-sectorforge-project;\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nComment=Open with Sectorforge\n")));

    // The desktop's cache is brought up to date when the tool is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // This check runs only where update-mime-database is found, so the test still passes on a
        // system without it.
        EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/mime/globs2")));
        EXPECT_TRUE(ReadAll(home.path() + QStringLiteral("/mime/globs2")).contains(QStringLiteral("*.zvm")));
    }
}

TEST(FileTypes, EveryStartRegistersAgainWithoutRewriting)
{
    QTemporaryDir home;
    const QString program = QStringLiteral("/usr/games/sectorforge");
    ASSERT_TRUE(RegisterFileTypes(program, Texts, home.path()).Changed);
    // This is the modification time after the first write. An unchanged second call must leave it
    // equal, which shows the file was not rewritten.
    const QDateTime stamp = QFileInfo(home.path() + QStringLiteral("/mime/packages/sectorforge.xml")).lastModified();
    const FileTypeResult again = RegisterFileTypes(program, Texts, home.path());
    EXPECT_TRUE(again.Error.isEmpty());
    EXPECT_FALSE(again.Changed);
    EXPECT_EQ(QFileInfo(again.MimePackage).lastModified(), stamp);

    // A moved program or another language rewrites the entry.
    EXPECT_TRUE(RegisterFileTypes(QStringLiteral("/opt/sf/sectorforge"), Texts, home.path()).Changed);
    // This copy of Texts differs only in the project description, so the Changed result comes from
    // that text alone.
    FileTypeTexts russian = Texts;
    russian.ProjectDesc = QString::fromUtf8("Карта Sectorforge");
    EXPECT_TRUE(RegisterFileTypes(QStringLiteral("/opt/sf/sectorforge"), russian, home.path()).Changed);
    // again.MimePackage is the same path as the first package, so this reads the file as rewritten
    // by the Russian call.
    EXPECT_TRUE(ReadAll(again.MimePackage).contains(russian.ProjectDesc));
}

TEST(FileTypes, IconPicturesAreInstalledAndRewrittenOnlyWhenChanged)
{
    QTemporaryDir home;
    // The pictures are arbitrary bytes rather than real PNG data, because the test only compares
    // the bytes written.
    const std::vector<IconPicture> icons = {{16, QByteArray("sixteen")}, {48, QByteArray("forty-eight")}};
    FileTypeResult r = RegisterFileTypes(QStringLiteral("/bin/x"), Texts, home.path(), icons);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_EQ(IconPicturePath(home.path(), 48), home.path() + QStringLiteral("/icons/hicolor/48x48/apps/sectorforge.png"));
    for (const IconPicture& icon : icons) {
        QFile f(IconPicturePath(home.path(), icon.Size));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), icon.Png);
    }
    EXPECT_TRUE(ReadAll(r.DesktopEntry).contains(QStringLiteral("\nIcon=sectorforge\n")));
    EXPECT_FALSE(RegisterFileTypes(QStringLiteral("/bin/x"), Texts, home.path(), icons).Changed);
    // A different picture set, with one size and new bytes, counts as a change.
    r = RegisterFileTypes(QStringLiteral("/bin/x"), Texts, home.path(), {{16, QByteArray("redrawn")}});
    EXPECT_TRUE(r.Changed);
    // A picture that cannot be written is reported; the entry and the types still are.
    QTemporaryDir blocked;
    // A plain file named icons keeps the icon folder from being made in this second data home.
    QFile block(blocked.path() + QStringLiteral("/icons"));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    r = RegisterFileTypes(QStringLiteral("/bin/x"), Texts, blocked.path(), icons);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_TRUE(QFile::exists(r.DesktopEntry));
}

TEST(FileTypes, ProgramPathsAreQuotedForTheExecLine)
{
    const struct { const char* Path; const char* Exec; } cases[] = {
        {"/a/b", "Exec=\"/a/b\" %f"},
        {"/a b/c", "Exec=\"/a b/c\" %f"},
        {"/a$b/c", "Exec=\"/a\\\\$b/c\" %f"},      // \$ inside the quotes, the backslash escaped again
        {"/a\"b/c", "Exec=\"/a\\\\\"b/c\" %f"},
        {"/100%/c", "Exec=\"/100%%/c\" %f"},      // a field code is never formed
        {"/a\\b", "Exec=\"/a\\\\\\\\b\" %f"},
        {"/a`b", "Exec=\"/a\\\\`b\" %f"},
    };
    for (const auto& c : cases) {
        const QString entry = BuildDesktopEntry(QString::fromUtf8(c.Path), Texts);
        EXPECT_TRUE(entry.contains(QLatin1Char('\n') + QString::fromUtf8(c.Exec) + QLatin1Char('\n')))
            << c.Path << "\n" << entry.toStdString();
    }
    // A comment cannot break out of its line.
    FileTypeTexts t = Texts;
    // The open verb holds a newline, and the check passes only if no line of the entry starts with
    // Exec=rm.
    t.OpenVerb = QStringLiteral("Open\nExec=rm -rf /");
    EXPECT_FALSE(BuildDesktopEntry(QStringLiteral("/a"), t).contains(QStringLiteral("\nExec=rm")));
}

TEST(FileTypes, AFolderThatCannotBeMadeIsReported)
{
    QTemporaryDir home;
    // A plain file named mime stands where the MIME folder must be made.
    QFile blocker(home.filePath(QStringLiteral("mime")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const FileTypeResult r = RegisterFileTypes(QStringLiteral("/a"), Texts, home.path());
    EXPECT_FALSE(r.Error.isEmpty());
    // The desktop entry is still written: one failure does not stop the other.
    EXPECT_TRUE(QFileInfo::exists(r.DesktopEntry));
}

TEST(FileTypes, DataHomeFollowsTheEnvironment)
{
    // The variable is set for the whole test process and unset at the end, so tests that run later
    // see the default.
    qputenv("XDG_DATA_HOME", "/tmp/xdg-test-home");
    EXPECT_EQ(UserDataHome(), QStringLiteral("/tmp/xdg-test-home"));
    qputenv("XDG_DATA_HOME", "relative/path"); // not absolute: ignored
    EXPECT_EQ(UserDataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
}

} // namespace
} // namespace zv
