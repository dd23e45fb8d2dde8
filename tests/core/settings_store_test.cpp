#include "editor/core/settings_store.h"

#include "common/child_process.h"
#include "core/special_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace zv {
namespace {

// Every test gets its own settings folder: the native store of the user scope is
// pointed at a temporary directory for the life of the fixture.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    }
    QSettings Raw() const
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, SettingsOrganisation, SettingsApplication);
    }
    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, FirstStartWritesEveryDefault)
{
    SettingsStore store;
    EXPECT_TRUE(store.WriteMissingDefaults(QStringLiteral("/data/t/0001-L044.xml"), QStringLiteral("/games/zv/"))
                    .isEmpty());
    EXPECT_TRUE(store.Location().startsWith(dir_.path()));

    QSettings raw = Raw();
    const struct { const char* Name; QString Value; } expected[] = {
        {"XMLFile", QStringLiteral("/data/t/0001-L044.xml")},
        {"ZvFilesFolder", QStringLiteral("/games/zv/")},
        {"LastSavedXMLMapFile", QString()},
        {"LastSavedXMLLocalizationFile", QString()},
        {"CorvanRaseColor", QString::number(0x9FE9FF)},
        {"TesharRaseColor", QString::number(0xFFA699)},
        {"VarnekRaseColor", QString::number(0xE5C6C6)},
        {"OlumbriRaseColor", QString::number(0x8AB7FF)},
        {"QuessaRaseColor", QString::number(0x7AF5B1)},
        {"MechraxRaseColor", QString::number(0x0000FF)},
        {"ZhirrRaseColor", QString::number(0xFF46FF)},
        {"PirateRaseColor", QString::number(0xDCB4FF)},
        {"UnknownRaseColor", QString::number(0xC0C0C0)},
        {"PlayerRaseColor", QString::number(0x93CAB1)},
        {"NoFillSectors", QStringLiteral("false")},
        {"PrintIcons", QStringLiteral("true")},
        {"PrintNames", QStringLiteral("true")},
        {"UseBoldFont", QStringLiteral("true")},
        {"SaveShipsTable", QStringLiteral("true")},
        {"PrintJumps", QStringLiteral("false")},
        {"AddShuttle", QStringLiteral("false")},
        {"DefaultGateDistance", QStringLiteral("45400")},
    };
    EXPECT_EQ(raw.allKeys().size(), static_cast<int>(std::size(expected)));
    for (const auto& e : expected) {
        EXPECT_TRUE(raw.contains(QLatin1String(e.Name))) << e.Name;
        EXPECT_EQ(raw.value(QLatin1String(e.Name)).toString(), e.Value) << e.Name;
    }

    // The next start reads back exactly the defaults.
    SettingsStore again;
    TSettings read;
    read.PrintIcons = false;
    read.DefaultGateDistance = 1;
    read.RaceColors.fill(0);
    again.ReadSettings(read);
    TSettings defaults;
    const std::array<TColor, RaceColorSlots> factory = {0, 0x9FE9FF, 0xFFA699, 0xE5C6C6, 0x8AB7FF, 0x7AF5B1,
                                                        0x0000FF, 0xFF46FF, 0xDCB4FF, 0xC0C0C0, 0x93CAB1};
    EXPECT_EQ(read.RaceColors, factory);
    EXPECT_EQ(read.PrintIcons, defaults.PrintIcons);
    EXPECT_EQ(read.DefaultGateDistance, 45400);
    EXPECT_EQ(again.ReadXMLFile(), QStringLiteral("/data/t/0001-L044.xml"));
    EXPECT_EQ(again.ReadGameFolderSetting(), QStringLiteral("/games/zv/"));
}

TEST_F(SettingsStoreTest, ExistingValuesAreNotOverwrittenByDefaults)
{
    {
        QSettings raw = Raw();
        raw.setValue(QStringLiteral("PrintIcons"), false);
        raw.setValue(QStringLiteral("XMLFile"), QStringLiteral("/mine.xml"));
    }
    SettingsStore store;
    store.WriteMissingDefaults(QStringLiteral("/default.xml"), QString());
    TSettings s;
    store.ReadSettings(s);
    EXPECT_FALSE(s.PrintIcons);
    EXPECT_EQ(store.ReadXMLFile(), QStringLiteral("/mine.xml"));
}

TEST_F(SettingsStoreTest, WrittenSettingsSurviveARestart)
{
    TSettings s;
    s.RaceColors[1] = 0x010203;
    s.RaceColors[10] = 0x00ABCD; // the player's colour, slot 10
    s.NoFillSectors = true;
    s.PrintIcons = false;
    s.PrintNames = false;
    s.UseBoldFont = false;
    s.PrintJumps = true;
    s.AddShuttle = true;
    s.SaveShipsTable = false;
    s.DefaultGateDistance = 30000;
    s.XMLFile = "/home/pilot/zv/t/0001-L007.xml";
    s.GameFolder = "/home/pilot/Zv Deep Reach/";
    s.LastSavedXMLMapFile = "/tmp/map.xml";
    s.LastSavedXMLLocalizationFile = "/tmp/texts.xml";
    {
        SettingsStore store;
        store.WriteMissingDefaults(QStringLiteral("/x.xml"), QString());
        EXPECT_TRUE(store.WriteAll(s).isEmpty());
    }
    SettingsStore store;
    TSettings read;
    store.ReadSettings(read);
    read.XMLFile = store.ReadXMLFile().toStdString();
    read.GameFolder = store.ReadGameFolderSetting().toStdString();
    EXPECT_EQ(read.RaceColors, s.RaceColors);
    EXPECT_EQ(read.NoFillSectors, s.NoFillSectors);
    EXPECT_EQ(read.PrintIcons, s.PrintIcons);
    EXPECT_EQ(read.PrintNames, s.PrintNames);
    EXPECT_EQ(read.UseBoldFont, s.UseBoldFont);
    EXPECT_EQ(read.PrintJumps, s.PrintJumps);
    EXPECT_EQ(read.AddShuttle, s.AddShuttle);
    EXPECT_EQ(read.SaveShipsTable, s.SaveShipsTable);
    EXPECT_EQ(read.DefaultGateDistance, s.DefaultGateDistance);
    EXPECT_EQ(read.XMLFile, s.XMLFile);
    EXPECT_EQ(read.GameFolder, s.GameFolder);
    EXPECT_EQ(read.LastSavedXMLMapFile, s.LastSavedXMLMapFile);
    EXPECT_EQ(read.LastSavedXMLLocalizationFile, s.LastSavedXMLLocalizationFile);
}

TEST_F(SettingsStoreTest, AMalformedValueAffectsOnlyItself)
{
    {
        QSettings raw = Raw();
        raw.setValue(QStringLiteral("PrintIcons"), QStringLiteral("maybe"));
        raw.setValue(QStringLiteral("PrintNames"), QStringLiteral("false"));
        raw.setValue(QStringLiteral("DefaultGateDistance"), QStringLiteral("12abc"));
        raw.setValue(QStringLiteral("CorvanRaseColor"), QStringLiteral("-5"));
        raw.setValue(QStringLiteral("TesharRaseColor"), QStringLiteral("16777216")); // wider than a colour
        raw.setValue(QStringLiteral("VarnekRaseColor"), QStringLiteral("255"));
        raw.setValue(QStringLiteral("AddShuttle"), QStringLiteral("99999999999999999999"));
    }
    SettingsStore store;
    TSettings s;
    store.ReadSettings(s);
    const TSettings d;
    EXPECT_EQ(s.PrintIcons, d.PrintIcons);
    EXPECT_FALSE(s.PrintNames);
    EXPECT_EQ(s.DefaultGateDistance, d.DefaultGateDistance);
    EXPECT_EQ(s.RaceColors[1], d.RaceColors[1]);
    EXPECT_EQ(s.RaceColors[2], d.RaceColors[2]);
    EXPECT_EQ(s.RaceColors[3], 255u);
    EXPECT_EQ(s.AddShuttle, d.AddShuttle);

    // A gate distance beyond 32 bits is not taken either.
    Raw().setValue(QStringLiteral("DefaultGateDistance"), QStringLiteral("4294967296"));
    SettingsStore store2;
    TSettings s2;
    store2.ReadSettings(s2);
    EXPECT_EQ(s2.DefaultGateDistance, d.DefaultGateDistance);
}

TEST_F(SettingsStoreTest, AGateDistanceOfZeroOrLessReadsAsTheDefault)
{
    // 0 would stack a sector's four gates at its centre, a negative distance swap its sides.
    for (const char* stored : {"0", "-1", "-45400"}) {
        Raw().setValue(QStringLiteral("DefaultGateDistance"), QLatin1String(stored));
        SettingsStore store;
        TSettings s;
        s.DefaultGateDistance = 777;
        store.ReadSettings(s);
        EXPECT_EQ(s.DefaultGateDistance, 45400) << stored;
    }
    Raw().setValue(QStringLiteral("DefaultGateDistance"), QStringLiteral("1"));
    SettingsStore store;
    TSettings s;
    store.ReadSettings(s);
    EXPECT_EQ(s.DefaultGateDistance, 1);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenReportsAndGoesOn)
{
    // A settings folder below a plain file cannot be created, even by root.
    QFile blocker(dir_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName());
    SettingsStore store;
    const QStringList failed = store.WriteMissingDefaults(QStringLiteral("/x.xml"), QString());
    EXPECT_TRUE(failed.contains(QStringLiteral("XMLFile")));
    EXPECT_TRUE(failed.contains(QStringLiteral("DefaultGateDistance")));
    // The run goes on with the defaults it could not store.
    TSettings s;
    s.DefaultGateDistance = 777;
    store.ReadSettings(s);
    EXPECT_EQ(s.DefaultGateDistance, 45400);
    s.PrintJumps = true;
    s.XMLFile = "/x.xml";
    EXPECT_EQ(store.WriteAll(s), QStringList{QStringLiteral("PrintJumps")}); // only what changed was tried
}

// The two files QSettings reads for the store, the application's and the
// organisation's, are the ones the store checks before it lets QSettings near them.
TEST_F(SettingsStoreTest, TheFilesCheckedAreTheFilesQSettingsReads)
{
    for (const QString& folder : {dir_.path(), dir_.filePath(QStringLiteral("elsewhere"))}) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        const QStringList files = SettingsFilesOf(SettingsOrganisation, SettingsApplication);
        EXPECT_EQ(files, (QStringList{folder + QStringLiteral("/Orvanta Software/Vo Zir Edovov.conf"),
                                      folder + QStringLiteral("/Orvanta Software.conf")}));
        EXPECT_EQ(files.value(0), SettingsStore().Location());
        EXPECT_EQ(files.value(1), QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(SettingsOrganisation)).fileName());
    }
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A FIFO, a folder, a socket, a device or a link to one in place of either settings
// file: QSettings never opens it (it would wait forever on a FIFO, and replace a device
// a link leads to), the store runs on the defaults, every write says it was not
// written, and the thing on the disk stays as it was. The same holds when the file is
// swapped for one while the program runs: what was read stays for the run.
TEST_F(SettingsStoreTest, ASettingsFileThatIsNotARegularFileIsNeitherReadNorWritten)
{
    const QStringList files = SettingsFilesOf(SettingsOrganisation, SettingsApplication);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(files[0]).path()));
    TSettings changed;
    changed.PrintJumps = true;
    changed.XMLFile = "/changed.xml";
    constexpr int CannotMake = 100;
    for (const test::SpecialCase& c : test::SpecialCases) {
        for (const QString& file : files) {
            for (const bool duringTheRun : {false, true}) {
                SCOPED_TRACE(std::string(c.Name) + " at " + file.toStdString() + (duringTheRun ? ", during the run" : ", at start"));
                const auto clear = [&] {
                    for (const QString& f : {file, file + QStringLiteral(".target")}) {
                        QDir(f).removeRecursively();
                        QFile::remove(f);
                    }
                };
                clear();
                QFile::remove(files[0]);
                if (duringTheRun) {
                    QSettings raw = Raw();
                    raw.setValue(QStringLiteral("XMLFile"), QStringLiteral("/mine.xml"));
                    raw.setValue(QStringLiteral("PrintIcons"), false);
                }
                const auto entries = [&] {
                    return QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                };
                // Run in a child, which a waiting QSettings cannot hold: bit by bit, what
                // went wrong; 0 when all was as expected.
                const auto run = [&] {
                    int wrong = 0;
                    std::string before;
                    QStringList entriesBefore;
                    const auto make = [&] {
                        if (!test::MakeSpecial(c.Kind, file))
                            return false;
                        before = test::DescribeEntry(file);
                        entriesBefore = entries();
                        return true;
                    };
                    if (!duringTheRun && !make())
                        return CannotMake;
                    {
                        SettingsStore store;
                        if (duringTheRun) {
                            TSettings read;
                            store.ReadSettings(read);
                            if (read.PrintIcons || !store.UnusableFile().isEmpty())
                                wrong |= 1;
                            QFile::remove(file);
                            if (!make())
                                return CannotMake;
                        }
                        const QStringList failed = store.WriteMissingDefaults(QStringLiteral("/default.xml"), QStringLiteral("/g/"));
                        if (!duringTheRun && !failed.contains(QStringLiteral("XMLFile")))
                            wrong |= 2;
                        if (store.UnusableFile() != file)
                            wrong |= 4;
                        TSettings read;
                        read.DefaultGateDistance = 777;
                        store.ReadSettings(read);
                        if (read.DefaultGateDistance != 45400 || read.PrintIcons != (duringTheRun ? false : TSettings().PrintIcons))
                            wrong |= 8;
                        if (store.ReadXMLFile() != (duringTheRun ? QStringLiteral("/mine.xml") : QStringLiteral("/default.xml")))
                            wrong |= 16;
                        const QStringList notWritten = store.WriteAll(changed);
                        if (!notWritten.contains(QStringLiteral("PrintJumps")) || !notWritten.contains(QStringLiteral("XMLFile")))
                            wrong |= 32;
                        if (OpenEditorSettings())
                            wrong |= 64;
                    }
                    if (test::DescribeEntry(file) != before)
                        wrong |= 128;
                    if (entries() != entriesBefore) // no lock file, no temporary
                        wrong |= 256;
                    return wrong;
                };
                const int code = test::RunInChild(run, test::ChildOptions{-1, 5000});
                if (code != CannotMake) { // a device node needs root
                    EXPECT_EQ(code, 0);
                }
                clear();
            }
        }
    }
}

// What a symbolic link holds, as the system has it; "" when path is no link.
std::string LinkTarget(const QString& path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

// A link in place of either settings file that leads nowhere (to a file that is not
// there, or round a loop of links) is refused as the special files are: QSettings
// would take it for a missing file, and at the end make a file where the link points
// or put a plain file in the link's place.
// The run goes on with the defaults, every write says it was not written, and the
// link still is, pointing where it did, with nothing written beside it.
TEST_F(SettingsStoreTest, ALinkThatLeadsNowhereIsNeitherReadNorWritten)
{
    const QStringList files = SettingsFilesOf(SettingsOrganisation, SettingsApplication);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(files[0]).path()));
    TSettings changed;
    changed.PrintJumps = !changed.PrintJumps;
    changed.XMLFile = "/changed.xml";
    struct Case {
        const char* what;
        bool loop;
    };
    for (const Case& c : {Case{"dangling link", false}, Case{"loop of two links", true}}) {
        for (const QString& file : files) {
            SCOPED_TRACE(std::string(c.what) + " at " + file.toStdString());
            for (const QString& f : files) {
                QFile::remove(f);
                QFile::remove(f + QStringLiteral(".target"));
            }
            const QString target = file + QStringLiteral(".target");
            ASSERT_TRUE(QFile::link(target, file));
            if (c.loop) {
                ASSERT_TRUE(QFile::link(file, target));
            }
            const std::string before = test::DescribeEntry(file);
            const std::string pointsTo = LinkTarget(file);
            ASSERT_EQ(pointsTo, target.toStdString());
            const auto entries = [&] {
                return QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            };
            const QStringList entriesBefore = entries();
            {
                SettingsStore store;
                EXPECT_EQ(store.UnusableFile(), file);
                EXPECT_EQ(store.UnusableReason(), UserFileError::LinkLeadsNowhere);
                EXPECT_EQ(OpenEditorSettings(), nullptr);
                EXPECT_TRUE(store.WriteMissingDefaults(QStringLiteral("/default.xml"), QStringLiteral("/g/"))
                                .contains(QStringLiteral("XMLFile")));
                TSettings read;
                read.DefaultGateDistance = 777;
                store.ReadSettings(read);
                EXPECT_EQ(read.DefaultGateDistance, 45400);
                EXPECT_EQ(store.ReadXMLFile(), QStringLiteral("/default.xml"));
                const QStringList notWritten = store.WriteAll(changed);
                EXPECT_TRUE(notWritten.contains(QStringLiteral("PrintJumps")));
                EXPECT_TRUE(notWritten.contains(QStringLiteral("XMLFile")));
            }
            EXPECT_EQ(test::DescribeEntry(file), before);
            EXPECT_EQ(LinkTarget(file), pointsTo);
            EXPECT_EQ(LinkTarget(target), c.loop ? file.toStdString() : std::string());
            EXPECT_EQ(entries(), entriesBefore);
        }
    }
}

// A settings file of random bytes is no settings file: QSettings takes what it can of
// it and reports a format error, which it then keeps for the life of the store. Each
// write is judged by its own outcome: one that replaced the file is not reported, and
// what it wrote reads back at the next start; one that failed (no file could be opened
// any more) is reported for every value, and the old bytes stay. A settings file that
// is a link to such a file is judged by the file it leads to: the write replaces that
// file and leaves the link. All run in a child, so the next start reads the disk, not
// what this process's QSettings keeps of it.
TEST_F(SettingsStoreTest, ASettingsFileOfRandomBytesIsReplacedAndOnlyAFailedWriteIsReported)
{
    std::string noise(4096, '\0');
    std::mt19937 generate(5);
    for (char& b : noise)
        b = static_cast<char>(generate());
    TSettings s;
    s.PrintJumps = !s.PrintJumps;
    s.RaceColors[4] = 0x123456;
    s.DefaultGateDistance = 31000;
    s.XMLFile = "/home/pilot/t/0001-L007.xml";
    s.GameFolder = "/home/pilot/zv/";
    s.LastSavedXMLMapFile = "/tmp/map.xml";
    // From here on this process can open no file, so a write fails before it begins.
    const auto openNoMoreFiles = [] {
        const int free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (free < 0)
            return false;
        ::close(free);
        const rlimit none{static_cast<rlim_t>(free), static_cast<rlim_t>(free)};
        return ::setrlimit(RLIMIT_NOFILE, &none) == 0;
    };
    struct Case {
        const char* what;
        bool writesFail;
        bool throughLink; // the settings file is a link to the file of random bytes
    };
    for (const Case& c : {Case{"the writes succeed", false, false}, Case{"the writes fail", true, false},
                          Case{"the writes succeed through a link", false, true}}) {
        SCOPED_TRACE(c.what);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath(QString::fromLatin1(c.what)));
        const QString file = SettingsFilesOf(SettingsOrganisation, SettingsApplication).value(0);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        const auto put = [&](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(noise.data(), static_cast<qint64>(noise.size())) == static_cast<qint64>(noise.size());
        };
        const QString real = c.throughLink ? dir_.filePath(QStringLiteral("real settings")) : file;
        ASSERT_TRUE(put(real));
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(real, file));
        }
        // The fault is there: these bytes read as a format error (a copy, read beside).
        const QString copy = dir_.filePath(QStringLiteral("copy of ") + QString::fromLatin1(c.what));
        ASSERT_TRUE(put(copy));
        QSettings reader(copy, QSettings::IniFormat);
        reader.allKeys();
        ASSERT_EQ(reader.status(), QSettings::FormatError);

        const int code = test::RunInChild([&] {
            SettingsStore store;
            TSettings read;
            store.ReadSettings(read);
            if (c.writesFail && !openNoMoreFiles())
                return 3;
            const QStringList defaults = store.WriteMissingDefaults(QStringLiteral("/d.xml"), QStringLiteral("/g/"));
            const QStringList all = store.WriteAll(s);
            if (!c.writesFail)
                return defaults.isEmpty() && all.isEmpty() ? 0 : 1;
            return defaults.contains(QStringLiteral("XMLFile")) && all.contains(QStringLiteral("PrintJumps")) ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        if (c.writesFail) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().toStdString() == noise);
            continue;
        }
        if (c.throughLink) {
            EXPECT_EQ(LinkTarget(file), real.toStdString());
            QSettings written(real, QSettings::IniFormat);
            EXPECT_EQ(written.value(QStringLiteral("DefaultGateDistance")).toString(), QStringLiteral("31000"));
        }
        SettingsStore next;
        EXPECT_EQ(next.UnusableFile(), QString());
        TSettings read;
        next.ReadSettings(read);
        EXPECT_EQ(read.PrintJumps, s.PrintJumps);
        EXPECT_EQ(read.RaceColors, s.RaceColors);
        EXPECT_EQ(read.DefaultGateDistance, s.DefaultGateDistance);
        EXPECT_EQ(read.LastSavedXMLMapFile, s.LastSavedXMLMapFile);
        EXPECT_EQ(next.ReadXMLFile().toStdString(), s.XMLFile);
        EXPECT_EQ(next.ReadGameFolderSetting().toStdString(), s.GameFolder);
    }
}

// What the editor writes it must read back: no value it keeps may make its settings
// file larger than the reader takes. Paths are its only values of any length. One at
// the system's longest (4095 bytes, of a character QSettings writes in four) is kept
// as it is; a longer one names no file, yet may come from outside as long as the
// largest file read (the game's folder, from the game's key): it is kept as no path.
// The writes run in a child, so the next start reads the disk.
TEST_F(SettingsStoreTest, NoValueTheEditorKeepsMakesItsFileTooLargeToRead)
{
    constexpr size_t longestPath = 4095;
    constexpr int64_t largestFile = 1024 * 1024;
    const auto pathOf = [](size_t bytes, char fill) {
        std::string p = "/";
        p.resize(bytes, fill);
        return p;
    };
    const std::string longest = pathOf(longestPath, '\x1f');
    const std::string tooLong = pathOf(longestPath + 1, 'p');
    const std::string huge = pathOf(300 * 1024, 'p');
    struct Case {
        const char* what;
        std::string path;     // each of the four paths
        bool gameKeyFolder;   // the game's folder from a game's key of the largest size
        std::string readBack; // each path at the next start
    };
    const Case cases[] = {
        {"the longest paths", longest, false, longest},
        {"paths one byte too long", tooLong, false, ""},
        {"paths far too long", huge, false, ""},
        {"the game's folder from the largest game's key", "/x.xml", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath(QString::fromLatin1(c.what)));
        if (c.gameKeyFolder) {
            const QString key = SettingsFilesOf(GameKeyOrganisation, GameKeyApplication).value(0);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(key).path()));
            QFile f(key);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const std::string text = "[General]\nPath=" + pathOf(largestFile - 16, 'g') + "\n";
            ASSERT_EQ(f.write(text.data(), static_cast<qint64>(text.size())), largestFile);
        }
        TSettings s;
        s.PrintJumps = !s.PrintJumps;
        s.XMLFile = s.GameFolder = s.LastSavedXMLMapFile = s.LastSavedXMLLocalizationFile = c.path;
        const int code = test::RunInChild([&] {
            SettingsStore store;
            if (c.gameKeyFolder) {
                const QString folder = ReadGameFolder();
                if (QFile::encodeName(folder).size() < largestFile - 20)
                    return 2; // the key was not read: the case would show nothing
                s.GameFolder = QFile::encodeName(folder).toStdString();
                store.WriteMissingDefaults(QStringLiteral("/d.xml"), folder);
            }
            return store.WriteAll(s).isEmpty() ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        SettingsStore next;
        EXPECT_EQ(next.UnusableFile(), QString());
        TSettings read;
        next.ReadSettings(read);
        EXPECT_EQ(read.PrintJumps, s.PrintJumps);
        const std::string readBack = c.gameKeyFolder ? c.path : c.readBack;
        EXPECT_TRUE(read.LastSavedXMLMapFile == readBack);
        EXPECT_TRUE(read.LastSavedXMLLocalizationFile == readBack);
        EXPECT_TRUE(next.ReadXMLFile().toStdString() == readBack);
        EXPECT_TRUE(next.ReadGameFolderSetting().toStdString() == c.readBack);
    }
}

// A settings file far larger than any of ours (a 3 GB file would hold the start for
// half a minute and take twice its size in memory) is refused before QSettings reads
// it, at either file of the editor and at the game's key, and is never written over; a
// file of exactly the largest size is still read. The files are sparse: no disk is used.
// The largest size, 1 MiB, is written out here rather than taken from the limit, so a
// limit changed by mistake fails here.
TEST_F(SettingsStoreTest, ASettingsFileTooLargeToBeOneIsNeitherReadNorWritten)
{
    constexpr int64_t largest = 1024 * 1024;
    const auto makeFile = [](const QString& file, const char* start, int64_t size) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(start) > 0 && f.resize(size);
    };
    const QStringList files = SettingsFilesOf(SettingsOrganisation, SettingsApplication);
    for (const QString& file : files) {
        for (const int64_t size : {largest, largest + 1}) {
            const bool tooLarge = size > largest;
            SCOPED_TRACE(file.toStdString() + ", " + std::to_string(size) + " bytes");
            for (const QString& f : files)
                QFile::remove(f);
            ASSERT_TRUE(makeFile(file, "[General]\nDefaultGateDistance=30000\n", size));
            const QDateTime modified = QFileInfo(file).lastModified();
            {
                SettingsStore store;
                EXPECT_EQ(store.UnusableFile(), tooLarge ? file : QString());
                EXPECT_EQ(store.UnusableReason(), tooLarge ? UserFileError::TooLarge : UserFileError::None);
                UserFileError why = UserFileError::None;
                EXPECT_EQ(UnusableSettingsFile(SettingsOrganisation, SettingsApplication, &why), store.UnusableFile());
                EXPECT_EQ(why, store.UnusableReason());
                EXPECT_EQ(OpenEditorSettings() == nullptr, tooLarge);
                TSettings read;
                store.ReadSettings(read);
                EXPECT_EQ(read.DefaultGateDistance, tooLarge ? TSettings().DefaultGateDistance : 30000);
                if (tooLarge) {
                    const QStringList failed = store.WriteMissingDefaults(QStringLiteral("/d.xml"), QStringLiteral("/g/"));
                    EXPECT_TRUE(failed.contains(QStringLiteral("XMLFile")));
                    TSettings changed;
                    changed.PrintJumps = !changed.PrintJumps;
                    EXPECT_TRUE(store.WriteAll(changed).contains(QStringLiteral("PrintJumps")));
                }
            }
            if (tooLarge) {
                EXPECT_EQ(test::DescribeEntry(file), "file " + std::to_string(size) + " bytes");
                EXPECT_EQ(QFileInfo(file).lastModified(), modified);
            }
        }
    }
    for (const QString& f : files)
        QFile::remove(f);

    // The game's key: the folder is not taken from a file too large to be one.
    const QString key = SettingsFilesOf(GameKeyOrganisation, GameKeyApplication).value(0);
    for (const int64_t size : {largest, largest + 1}) {
        SCOPED_TRACE(std::to_string(size) + " bytes of the game's key");
        ASSERT_TRUE(makeFile(key, "[General]\nPath=/games/zv\n", size));
        EXPECT_EQ(ReadGameFolder(), size > largest ? QString() : QStringLiteral("/games/zv/"));
        EXPECT_EQ(test::DescribeEntry(key), "file " + std::to_string(size) + " bytes");
    }
}

TEST_F(SettingsStoreTest, GameFolderComesFromTheGamesKey)
{
    EXPECT_EQ(ReadGameFolder(), QString()); // no key: nothing, and nothing is created
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("Lumaris Software/Zv.conf"))));
    {
        QSettings game(QSettings::NativeFormat, QSettings::UserScope, GameKeyOrganisation, GameKeyApplication);
        game.setValue(QStringLiteral("Path"), QStringLiteral("/opt/Zv Deep Reach"));
    }
    EXPECT_EQ(ReadGameFolder(), QStringLiteral("/opt/Zv Deep Reach/"));
    {
        QSettings game(QSettings::NativeFormat, QSettings::UserScope, GameKeyOrganisation, GameKeyApplication);
        game.setValue(QStringLiteral("Path"), QStringLiteral("/opt/zv/"));
    }
    EXPECT_EQ(ReadGameFolder(), QStringLiteral("/opt/zv/"));

    // A FIFO in place of the key would hold the start for ever: it is not read.
    const QString key = SettingsFilesOf(GameKeyOrganisation, GameKeyApplication).value(0);
    ASSERT_TRUE(QFile::remove(key));
    ASSERT_TRUE(test::MakeSpecial(test::Special::Fifo, key));
    EXPECT_EQ(test::RunInChild([] { return ReadGameFolder().isEmpty() ? 0 : 1; }, test::ChildOptions{-1, 5000}), 0);
    EXPECT_EQ(test::DescribeEntry(key), "fifo");
}

} // namespace
} // namespace zv
