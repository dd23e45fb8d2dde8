// Special files named by the user: a FIFO, a folder and a huge sparse file given to
// every reader of a user-chosen file. Each reader runs in a child with a timeout, so a
// reader that blocks fails the test instead of hanging it.
#include "common/child_process.h"
#include "editor/core/ini_file.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/project_file.h"
#include "editor/core/project_open.h"
#include "editor/core/save_file.h"
#include "editor/core/text_xml.h"
#include "editor/core/user_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {
namespace {

using test::ChildOptions;
using test::ChildTimedOut;
using test::RunInChild;

enum class Special { Fifo, Folder, Huge };

const char* Name(Special k)
{
    switch (k) {
    case Special::Fifo:
        return "FIFO";
    case Special::Folder:
        return "folder";
    case Special::Huge:
        return "sparse file of 3 GB";
    }
    return "";
}

void Make(Special kind, const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    switch (kind) {
    case Special::Fifo:
        ASSERT_EQ(::mkfifo(p.constData(), 0600), 0);
        break;
    case Special::Folder:
        ASSERT_TRUE(QDir().mkdir(path));
        break;
    case Special::Huge: {
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);
        ::close(fd);
        break;
    }
    }
}

void Put(const QString& path, const std::string& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

long PeakKb()
{
    rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Runs read in a child: 0 when it refused the file and its memory grew by less than
// 64 MB, 1 when it accepted the file, 2 when it used too much memory.
int RefusesInChild(const std::function<bool()>& refused)
{
    return RunInChild([&] {
        const long before = PeakKb();
        const bool ok = refused();
        if (PeakKb() - before > 64 * 1024)
            return 2;
        return ok ? 0 : 1;
    }, ChildOptions{-1, 5000});
}

std::string GoodProject()
{
    auto m = std::make_unique<MapModel>();
    m->MapWidth = 3;
    m->MapHeight = 2;
    m->SectorTable[1][1].Race = 2;
    return SaveProject(*m, 44);
}

TEST(UserFile, ReadsRegularFilesUpToTheLimitOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    Put(path, std::string(1000, 'x'));
    struct Case {
        int64_t limit;
        UserFileError error;
    };
    for (const Case& c : {Case{1000, UserFileError::None}, Case{5000, UserFileError::None}, Case{999, UserFileError::TooLarge},
                          Case{0, UserFileError::TooLarge}}) {
        SCOPED_TRACE(c.limit);
        std::string out = "stale";
        const UserFileResult r = ReadUserFile(path, c.limit, out);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(out, r.Ok() ? std::string(1000, 'x') : std::string());
    }
    std::string out;
    EXPECT_EQ(ReadUserFile(dir.filePath(QStringLiteral("missing")), 10, out).Error, UserFileError::CannotOpen);
    EXPECT_EQ(ReadUserFile(QStringLiteral("/dev/zero"), 10, out).Error, UserFileError::NotRegular);
    Put(dir.filePath(QStringLiteral("empty")), "");
    EXPECT_TRUE(ReadUserFile(dir.filePath(QStringLiteral("empty")), 10, out).Ok());
}

// A name keeps its bytes from the system to a QString and back, valid UTF-8 or not;
// valid UTF-8 reads as Qt reads it, and every byte that is not part of a valid
// sequence stands for itself. A file with such a name is read and written by it.
TEST(UserFile, PathsKeepEveryByteOfTheirNames)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        bool Utf8; // read by Qt alone without a loss
    };
    const Case cases[] = {
        {"ASCII", "/maps/my map.zvm", true},
        {"Cyrillic in UTF-8", "/\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb5\xd0\xba\xd1\x82.zvm", true},
        {"four-byte character", "/a\xf0\x9f\x9a\x80" "b", true},
        {"byte order mark first", "\xef\xbb\xbfname", false}, // valid, but Qt drops the mark
        {"Windows-1251", "/\xcf\xf0\xee\xe5\xea\xf2.zvm", false},
        {"Windows-1251 beside UTF-8", "/\xd0\x9f/\xcf\xf0.zvm", false},
        {"cut short at the end", "/map\xd0", false},
        {"cut short inside", "/\xe2\x82/x", false},
        {"overlong slash", "/a\xc0\xaf" "b", false},
        {"encoded surrogate", "/\xed\xa0\x80", false},
        {"past U+10FFFF", "/\xf4\x90\x80\x80", false},
        {"lone continuation bytes", "\x80\xbf\xfe\xff", false},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = PathFromBytes(c.Bytes);
        EXPECT_EQ(PathToBytes(path), c.Bytes);
        if (c.Utf8) {
            EXPECT_EQ(path, QString::fromUtf8(c.Bytes));
        } else {
            EXPECT_NE(QFile::encodeName(QFile::decodeName(c.Bytes)), c.Bytes); // what Qt alone would lose
        }
    }
    // Each stray byte is one character, so a name keeps its length and its slashes.
    EXPECT_EQ(PathFromBytes("/\xcf\xf0.zvm"), QStringLiteral("/") + QChar(0xDCCF) + QChar(0xDCF0) + QStringLiteral(".zvm"));

    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/\xcf\xf0\xee\xe5\xea\xf2.zvi";
    const QString path = PathFromBytes(name);
    EXPECT_TRUE(WriteFilesAtomically({{path, "[Common]\r\n"}}).isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0); // the very name, no look-alike
    std::string out;
    EXPECT_TRUE(ReadUserFile(path, 100, out).Ok());
    EXPECT_EQ(out, "[Common]\r\n");
}

// A file held open is read in pieces at any offset, as far as it reaches; one over
// the limit, or no regular file, is refused at the open.
TEST(UserFile, HeldOpenReadsPiecesWithinItsSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>('a' + i % 23);
    Put(path, bytes);
    UserFile f;
    ASSERT_TRUE(f.Open(path, 3000).Ok());
    EXPECT_EQ(f.Size(), 3000);
    struct Case {
        int64_t offset;
        size_t want, got;
    };
    for (const Case& c : {Case{0, 10, 10}, Case{1234, 700, 700}, Case{2990, 64, 10}, Case{3000, 5, 0}, Case{5000, 5, 0}}) {
        SCOPED_TRACE(c.offset);
        std::string piece(c.want, '#');
        size_t got = 99;
        ASSERT_TRUE(f.ReadAt(c.offset, piece.data(), c.want, got).Ok());
        EXPECT_EQ(got, c.got);
        EXPECT_EQ(piece.substr(0, got), bytes.substr(static_cast<size_t>(std::min<int64_t>(c.offset, 3000)), got));
    }
    EXPECT_EQ(f.Open(path, 2999).Error, UserFileError::TooLarge);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Open(QStringLiteral("/dev/zero"), 10).Error, UserFileError::NotRegular);
    EXPECT_EQ(f.Open(dir.filePath(QStringLiteral("missing")), 10).Error, UserFileError::CannotOpen);
}

TEST(UserFile, SpecialFilesAreNamedInTheMessage)
{
    struct Case {
        Special kind;
        const char* words;
    };
    for (const Case& c : {Case{Special::Fifo, "not a regular file"}, Case{Special::Folder, "not a regular file"},
                          Case{Special::Huge, "larger than any file"}}) {
        SCOPED_TRACE(Name(c.kind));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("odd"));
        Make(c.kind, path);
        EXPECT_EQ(RefusesInChild([&] {
                      std::string out;
                      const UserFileResult r = ReadUserFile(path, 1 << 20, out);
                      const QString text = UserFileErrorText(path, r);
                      return !r.Ok() && text.contains(path) && text.contains(QLatin1String(c.words));
                  }),
                  0);
    }
}

// Every reader of a file the user names, given a special file: refused with a clear
// error, at once, in bounded memory, and the open map untouched.
TEST(UserFile, EveryReaderRefusesSpecialFilesWithoutHanging)
{
    struct Reader {
        const char* name;
        // Returns true when the reader refused the file named path (dir holds it).
        std::function<bool(const QString& dir, const QString& path)> refuses;
        const char* fileName;
    };
    auto projectRefused = [](const ProjectError& e) { return e.Failed() && e.Key.empty() && !e.Text.isEmpty(); };
    const Reader readers[] = {
        {"project 2.5",
         [&](const QString&, const QString& path) {
             auto m = std::make_unique<MapModel>();
             return projectRefused(OpenProject(*m, path)) && m->ProjectFileName.empty();
         },
         "map.zvm"},
        {"project 2.3",
         [&](const QString&, const QString& path) {
             auto m = std::make_unique<MapModel>();
             return projectRefused(OpenProjectV23(*m, path));
         },
         "map.zvm"},
        {"project of either version (command line)",
         [&](const QString&, const QString& path) {
             auto m = std::make_unique<MapModel>();
             return projectRefused(OpenProjectEitherVersion(*m, path).Error);
         },
         "map.zvm"},
        {"information file beside a good project",
         [&](const QString& dir, const QString& path) {
             const QString project = QDir(dir).filePath(QStringLiteral("good.zvm"));
             Put(project, GoodProject());
             auto m = std::make_unique<MapModel>();
             const ProjectError e = OpenProject(*m, project);
             return projectRefused(e) && e.Text.contains(path) && m->SectorTable[1][1].Race == 0;
         },
         "good.zvi"},
        {"information or language file",
         [](const QString&, const QString& path) {
             IniFile ini;
             UserFileResult why;
             return !ini.Load(path, &why) && (why.Error == UserFileError::NotRegular || why.Error == UserFileError::TooLarge);
         },
         "lang.ini"},
        {"language folder listing",
         [](const QString& dir, const QString&) {
             Put(QDir(dir).filePath(QStringLiteral("Good.ini")), "[Language]\nInterface=Good\nLocaleID=1033\nZvLangID=44\n");
             const auto langs = Language::EnumerateLanguages(dir);
             return langs.size() == 1 && langs[0].Interface == QStringLiteral("Good");
         },
         "Bad.ini"},
        {"text XML",
         [](const QString&, const QString& path) {
             TextXml xml;
             return !xml.Open(path) && xml.CouldNotRead() &&
                    (xml.ReadError().Error == UserFileError::NotRegular || xml.ReadError().Error == UserFileError::TooLarge);
         },
         "t.xml"},
        {"object names from the text XML",
         [](const QString&, const QString& path) {
             auto m = std::make_unique<MapModel>();
             m->XMLFound = true;
             m->Settings.XMLFile = QFile::encodeName(path).toStdString();
             return !FillObjectNameLists(*m);
         },
         "t.xml"},
    };
    for (const Reader& r : readers) {
        for (Special kind : {Special::Fifo, Special::Folder, Special::Huge}) {
            SCOPED_TRACE(std::string(r.name) + ", " + Name(kind));
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(r.fileName));
            Make(kind, path);
            const int code = RefusesInChild([&] { return r.refuses(dir.path(), path); });
            EXPECT_NE(code, ChildTimedOut) << "the reader blocked";
            EXPECT_EQ(code, 0);
        }
    }
}

TEST(UserFile, ProjectFilesUpToTheLargestMapAreRead)
{
    // A full map with every count at its largest and the ship tables is the longest
    // 2.5 file; bytes after the tables are ignored, up to the longest file of either
    // version, and one byte more is refused unread.
    auto model = std::make_unique<MapModel>();
    MapModel& m = *model;
    m.MapWidth = MaxCols;
    m.MapHeight = MaxRows;
    m.Settings.SaveShipsTable = true;
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r)
            m.SectorTable[c][r] = TSectorRec{0, 1, 1, 0, 0, MaxGates, MaxSuns, MaxPlanets, MaxDust, 255, MaxStations, MaxShips, 0, 0, 0};
    const std::string full = SaveProject(m, 44);
    ASSERT_EQ(static_cast<int64_t>(full.size()), MaxProjectFileSizeV25);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.zvm"));
    struct Case {
        int64_t size;
        bool opens;
    };
    for (const Case& c : {Case{MaxProjectFileSizeV25, true}, Case{MaxProjectFileSize, true}, Case{MaxProjectFileSize + 1, false}}) {
        SCOPED_TRACE(c.size);
        Put(path, full + std::string(static_cast<size_t>(c.size) - full.size(), '\0'));
        auto loaded = std::make_unique<MapModel>();
        const ProjectError e = OpenProject(*loaded, path);
        EXPECT_EQ(!e.Failed(), c.opens) << e.Text.toStdString() << e.Key;
        if (c.opens)
            EXPECT_EQ(loaded->SectorTable[19][14].AsteroidCount, 255);
        else
            EXPECT_TRUE(e.Text.contains(QLatin1String("larger than any file")));
    }
}

} // namespace
} // namespace zv
