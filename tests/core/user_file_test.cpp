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
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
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
        // Beyond the first plane with a low surrogate that looks like a stray byte's.
        {"U+1F480 and U+10080", "/\xf0\x9f\x92\x80/\xf0\x90\x82\x80.zvm", true},
        {"U+1F4FF last", "/x\xf0\x9f\x93\xbf", true},
        {"U+10080 alone", "\xf0\x90\x82\x80", true},
        // Characters at the bounds of each length, ending the name too.
        {"U+0080 and U+07FF", "/\xc2\x80\xdf\xbf", true},
        {"U+0800 and U+30FF", "/\xe0\xa0\x80\xe3\x83\xbf", true},
        {"U+FFFD and U+FFFF", "/\xef\xbf\xbd\xef\xbf\xbf", true},
        {"U+10000 and U+10FFFF", "/\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", true},
        {"U+D7FF and U+E000", "/\xed\x9f\xbf\xee\x80\x80", true},
        {"byte order mark first", "\xef\xbb\xbfname", false}, // valid, but Qt drops the mark
        {"Windows-1251", "/\xcf\xf0\xee\xe5\xea\xf2.zvm", false},
        {"Windows-1251 beside UTF-8", "/\xd0\x9f/\xcf\xf0.zvm", false},
        {"cut short at the end", "/map\xd0", false},
        {"cut short inside", "/\xe2\x82/x", false},
        {"overlong slash", "/a\xc0\xaf" "b", false},
        {"overlong three bytes, lowest", "/\xe0\x80\x80", false},
        {"overlong three bytes, highest", "/\xe0\x9f\xbf" "b", false},
        {"overlong four bytes, lowest", "/\xf0\x80\x80\x80", false},
        {"overlong four bytes, highest", "/\xf0\x8f\xbf\xbf" "b", false},
        {"encoded surrogate", "/\xed\xa0\x80", false},
        {"encoded surrogate, highest", "/\xed\xbf\xbf" "b", false},
        {"past U+10FFFF", "/\xf4\x90\x80\x80", false},
        {"past U+10FFFF, highest", "/\xf4\xbf\xbf\xbf" "b", false},
        {"lone continuation bytes", "\x80\xbf\xfe\xff", false},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = PathFromBytes(c.Bytes);
        EXPECT_EQ(PathToBytes(path), c.Bytes);
        EXPECT_EQ(PathFromBytes(PathToBytes(path)), path);
        if (c.Utf8) {
            EXPECT_EQ(path, QString::fromUtf8(c.Bytes));
        } else {
            EXPECT_NE(QFile::encodeName(QFile::decodeName(c.Bytes)), c.Bytes); // what Qt alone would lose
        }
    }
    // Each stray byte is one character, so a name keeps its length and its slashes.
    EXPECT_EQ(PathFromBytes("/\xcf\xf0.zvm"), QStringLiteral("/") + QChar(0xDCCF) + QChar(0xDCF0) + QStringLiteral(".zvm"));
    // A name Qt made stays the same name through its bytes, whatever its characters.
    for (const char32_t c : {U'\U0001F480', U'\U00010080', U'\U000100FF', U'\U0010FCFF', U'\u00FF', U'\uFFFD'}) {
        const QString name = QStringLiteral("/a") + QString::fromUcs4(&c, 1);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(PathToBytes(name), name.toUtf8());
        EXPECT_EQ(PathFromBytes(PathToBytes(name)), name);
    }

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

// Every short byte sequence decodes as a decoder built here from Qt's encoder would
// decode it: a character wherever the bytes are the encoding of one code point, and
// each other byte a character of its own; and every one turns back into its bytes.
// All sequences of one and two bytes; of three bytes every lead and second byte (the
// bytes that decide) with the third at the bounds of the ranges; of four bytes the same
// for the leads of four bytes and a few of fewer.
TEST(UserFile, PathsOfEveryShortSequenceDecodeAsUtf8Defines)
{
    // The encoding of each code point but the surrogates, as its length and bytes.
    const auto key = [](const unsigned char* p, int n) {
        uint64_t k = static_cast<uint64_t>(n) << 32;
        for (int i = 0; i < n; ++i)
            k |= static_cast<uint64_t>(p[i]) << (8 * (n - 1 - i));
        return k;
    };
    const auto text = [](char32_t cp) { // not fromUcs4: that drops U+FEFF
        if (!QChar::requiresSurrogates(cp))
            return QString(QChar(static_cast<char16_t>(cp)));
        const QChar pair[] = {QChar(QChar::highSurrogate(cp)), QChar(QChar::lowSurrogate(cp))};
        return QString(pair, 2);
    };
    std::vector<std::pair<uint64_t, char32_t>> encodings;
    encodings.reserve(0x110000);
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const QByteArray bytes = text(cp).toUtf8();
        encodings.emplace_back(key(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size())), cp);
    }
    std::sort(encodings.begin(), encodings.end());
    const auto codePoint = [&](const unsigned char* p, int n) -> std::optional<char32_t> {
        const uint64_t k = key(p, n);
        const auto it = std::lower_bound(encodings.begin(), encodings.end(), std::pair<uint64_t, char32_t>(k, 0));
        if (it == encodings.end() || it->first != k)
            return std::nullopt;
        return it->second;
    };
    const auto expected = [&](const QByteArray& bytes) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        QString out;
        for (qsizetype i = 0; i < bytes.size();) {
            std::optional<char32_t> cp;
            int n = 1;
            for (; n <= 4 && i + n <= bytes.size() && !cp; ++n)
                cp = codePoint(p + i, n);
            if (cp) {
                out += text(*cp);
                i += n - 1;
            } else {
                out += QChar(static_cast<char16_t>(p[i] < 0x80 ? p[i] : 0xDC00 | p[i]));
                ++i;
            }
        }
        return out;
    };

    int failures = 0;
    const auto check = [&](const QByteArray& bytes) {
        const QString path = PathFromBytes(bytes);
        const QString want = expected(bytes);
        if (path == want && PathToBytes(path) == bytes)
            return;
        QString units;
        for (const QChar c : path)
            units += QString::number(c.unicode(), 16) + QLatin1Char(' ');
        ADD_FAILURE() << "bytes " << bytes.toHex(' ').toStdString() << ": read as " << units.toStdString()
                      << "back as " << PathToBytes(path).toHex(' ').toStdString();
        ASSERT_LT(++failures, 20) << "and more";
    };
    const unsigned char bounds[] = {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xFF}; // of the range of a later byte
    char b[4];
    for (int first = 0; first < 256; ++first) {
        b[0] = static_cast<char>(first);
        ASSERT_NO_FATAL_FAILURE(check(QByteArray(b, 1)));
        for (int second = 0; second < 256; ++second) {
            b[1] = static_cast<char>(second);
            ASSERT_NO_FATAL_FAILURE(check(QByteArray(b, 2)));
            for (const unsigned char third : bounds) {
                b[2] = static_cast<char>(third);
                ASSERT_NO_FATAL_FAILURE(check(QByteArray(b, 3)));
                static const QByteArray shorterLeads("\x41\xc2\xdf\xe0\xe3\xed\xef");
                if (first < 0xF0 && !shorterLeads.contains(static_cast<char>(first)))
                    continue; // the lead of four bytes, or one of fewer and what follows it
                for (const unsigned char fourth : bounds) {
                    b[3] = static_cast<char>(fourth);
                    ASSERT_NO_FATAL_FAILURE(check(QByteArray(b, 4)));
                }
            }
        }
    }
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

// Every reason a file was refused reaches the user in the active language, with the
// path and the system's reason in their places: a key that missed its language text
// would fall back to the English one without a word.
TEST(UserFile, EveryRefusalIsToldInTheActiveLanguage)
{
    const QString path = QStringLiteral("/maps/x.zvm");
    const QString detail = QStringLiteral("the system's reason");
    struct Case {
        UserFileError error;
        const char* key;
        bool withDetail;
    };
    const Case cases[] = {
        {UserFileError::CannotOpen, "CannotOpen", true},
        {UserFileError::NotRegular, "NotRegularFile", false},
        {UserFileError::TooLarge, "FileTooLarge", false},
        {UserFileError::LinkLeadsNowhere, "LinkLeadsNowhere", false},
        {UserFileError::ReadFailed, "CannotRead", true},
    };
    const std::pair<int, const char*> languages[] = {{1033, "English.ini"}, {1049, "Russian.ini"}};
    for (const auto& [locale, file] : languages) {
        SCOPED_TRACE(file);
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), locale);
        IniFile ini;
        ASSERT_TRUE(ini.Load(QStringLiteral(ZV_SOURCE_DIR "/languages/") + QLatin1String(file)));
        EXPECT_EQ(UserFileErrorText(path, {UserFileError::None, detail}), QString());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            const QString format = ini.Text("Additional", c.key);
            ASSERT_FALSE(format.isEmpty());
            const QString expected = c.withDetail ? FormatText(format, {path, detail}) : FormatText(format, {path});
            EXPECT_EQ(UserFileErrorText(path, {c.error, detail}).toStdString(), expected.toStdString());
        }
    }
    Language::Active().LoadBuiltin();
}

// Every text of a file error, wherever the editor makes one: its key is in both
// language files, with the placeholders the English text has, and the English file's
// text is the one the code falls back to. A mistyped key fails here, whichever file
// holds the call.
TEST(UserFile, EveryFileErrorKeyIsInBothLanguageFiles)
{
    static const QRegularExpression call(QString::fromLatin1(R"re(\bFileErrorText\(\s*"(\w+)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+),)re"));
    static const QRegularExpression piece(QString::fromLatin1(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression placeholder(QStringLiteral("%(%|-?[0-9]*(\\.[0-9]+)?[sdxfu])"));
    const auto placeholders = [](const QString& text) {
        QStringList out;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            out << it.next().captured(0);
        return out.join(u' ').toStdString();
    };
    IniFile english;
    IniFile russian;
    ASSERT_TRUE(english.Load(QStringLiteral(ZV_SOURCE_DIR "/languages/English.ini")));
    ASSERT_TRUE(russian.Load(QStringLiteral(ZV_SOURCE_DIR "/languages/Russian.ini")));
    QStringList keys;
    QDirIterator it(QStringLiteral(ZV_SOURCE_DIR "/editor"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << source.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto calls = call.globalMatch(text); calls.hasNext();) {
            const QRegularExpressionMatch m = calls.next();
            const QString key = m.captured(1);
            SCOPED_TRACE(source.toStdString() + ": " + key.toStdString());
            QString fallback;
            for (auto pieces = piece.globalMatch(m.captured(2)); pieces.hasNext();)
                fallback += pieces.next().captured(1);
            keys << key;
            const QString en = english.Text("Additional", key.toStdString());
            const QString ru = russian.Text("Additional", key.toStdString());
            EXPECT_EQ(en.toStdString(), fallback.toStdString());
            EXPECT_FALSE(ru.isEmpty());
            EXPECT_EQ(placeholders(ru), placeholders(fallback));
        }
    }
    // The scan found the calls it is meant to check.
    for (const char* known : {"CannotOpen", "NotRegularFile", "FileTooLarge", "LinkLeadsNowhere", "CannotRead",
                              "CannotWrite", "CannotMakeFolder", "InfoFileTooLarge", "ImportTextsTooLarge"})
        EXPECT_TRUE(keys.contains(QLatin1String(known))) << known;
}

} // namespace
} // namespace zv
