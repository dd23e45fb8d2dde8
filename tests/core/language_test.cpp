// Language files: the escapes of GetLangText, listing and choosing files over a
// temporary folder with an injected system locale, the built-in file; and the wording
// of our own files, which must name one thing one way.
#include "editor/core/language.h"
#include "editor/core/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

namespace zv {
namespace {

// GoogleTest cases for Language: how GetLangText turns escapes into characters while Text returns
// raw values, how files in a folder are listed, sorted and rejected, how HelpFile is cut down to
// its last element, which file is chosen for a system locale, how StartUp falls back to the
// English file and then to the built-in one, locale numbers, and recording of requests. Most cases
// write their own files into a QTemporaryDir, which is deleted at the end of its scope.
// WriteFile's ASSERT_TRUE returns only from the helper, so a failed open is reported while the
// calling test goes on. The last two cases read the program's own files from the source tree.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds the smallest file these tests use: identification keys in [Language] and one
// Additional/Error text. The locale is passed as text, so that malformed numbers can be written.
QByteArray LangFile(const char* locale, const char* iface, const char* error = "Error")
{
    return QByteArray("[Language]\nLocaleID=") + locale + "\nZvLangID=44\nInterface=" + iface +
           "\nHelpFile=en\n[Additional]\nError=" + error + "\n";
}

TEST(GetLangText, EscapesBecomeLineBreaksAndTabs)
{
    struct Case { const char* raw; const char* shown; };
    // In these C strings "\\n" is a backslash followed by n in the file. A backslash before any
    // other character, or at the very end, stays as it is.
    const Case cases[] = {
        {"Line one\\nLine two\\tend", "Line one\nLine two\tend"},
        {"\\n\\n", "\n\n"},
        {"no escapes", "no escapes"},
        {"back\\slash", "back\\slash"},
        {"trailing\\", "trailing\\"},
        {"\\tlead", "\tlead"},
    };
    for (const Case& c : cases) {
        // A new folder and a new Language for each case, so no case sees a file or text left over
        // from the one before.
        QTemporaryDir dir;
        WriteFile(dir.filePath("x.ini"), QByteArray("[Language]\nLocaleID=1033\nZvLangID=44\n[Additional]\nMsg=") + c.raw + "\n");
        Language lang;
        TLanguageRec rec;
        rec.IniFile = dir.filePath("x.ini");
        ASSERT_TRUE(lang.Load(rec));
        EXPECT_EQ(lang.GetLangText("Msg"), QString::fromUtf8(c.shown)) << c.raw;
        // Section texts are read as they stand.
        EXPECT_EQ(lang.Text("Additional", "Msg"), QString::fromUtf8(c.raw)) << c.raw;
    }
}

TEST(GetLangText, MissingKeyIsEmpty)
{
    Language lang;
    lang.LoadBuiltin();
    EXPECT_TRUE(lang.GetLangText("NoSuchKey").isEmpty());
    EXPECT_TRUE(lang.Text("NoSuchSection", "Error").isEmpty());
}

TEST(Languages, EnumerationSortsByNameAndReadsIdentification)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("Zulu.ini"), LangFile("1033", "Zulu"));
    // Holds only identification keys before any section, a help path that climbs out with "..",
    // and an XML path starting with "~". The upper-case extension must still be accepted.
    WriteFile(dir.filePath("Alpha.INI"),
              "; identification keys may stand anywhere, even before the first section\n"
              "LocaleID=1049\nZvLangID=7\nHelpFile=../../etc\nXMLFilename=~/t/0001.xml\n"
              "UnknownSector=Nowhere\nUnknownSectorDesc=Nothing\nInterface=Alpha\n");
    WriteFile(dir.filePath("notes.txt"), LangFile("1033", "Text file"));
    // Neither the .txt file nor the folder whose name ends in .ini may be listed, so exactly the
    // two real .ini files remain.
    QDir(dir.path()).mkdir("folder.ini");

    const auto langs = Language::EnumerateLanguages(dir.path());
    ASSERT_EQ(langs.size(), 2u);
    EXPECT_EQ(langs[0].Interface, QStringLiteral("Alpha"));
    EXPECT_EQ(langs[1].Interface, QStringLiteral("Zulu"));
    // The name is kept as it is on disk, so the file opens on a case-sensitive system.
    EXPECT_EQ(langs[0].IniFile, QDir(dir.path()).absoluteFilePath("Alpha.INI"));
    EXPECT_TRUE(QFile::exists(langs[0].IniFile));
    EXPECT_EQ(langs[0].LocaleID, 1049);
    EXPECT_EQ(langs[0].ZvLangID, 7);
    // Only the last element of the help path: no way out of helpfiles/.
    EXPECT_EQ(langs[0].HelpFile, QStringLiteral("etc"));
    // A leading "~" is replaced by the home folder.
    EXPECT_EQ(langs[0].XMLFilename, QDir::homePath() + "/t/0001.xml");
    EXPECT_EQ(langs[0].UnknownSector, QStringLiteral("Nowhere"));
    EXPECT_EQ(langs[0].UnknownSectorDesc, QStringLiteral("Nothing"));
}

TEST(Languages, FileWithBadNumbersIsSkipped)
{
    QTemporaryDir dir;
    // Rejected: a letter O in place of a zero, an empty LocaleID, and a ZvLangID that is not a
    // number. The value with spaces around it passes, so numbers are trimmed before they are read.
    WriteFile(dir.filePath("a.ini"), LangFile("1O33", "Letter O"));
    WriteFile(dir.filePath("b.ini"), LangFile("", "Empty"));
    WriteFile(dir.filePath("c.ini"), "[Language]\nLocaleID=1033\nZvLangID=x\n");
    WriteFile(dir.filePath("d.ini"), LangFile(" 1049 ", "Good"));
    const auto langs = Language::EnumerateLanguages(dir.path());
    ASSERT_EQ(langs.size(), 1u);
    EXPECT_EQ(langs[0].Interface, QStringLiteral("Good"));
    EXPECT_EQ(langs[0].LocaleID, 1049);
}

TEST(Languages, HelpFileTable)
{
    struct Case { const char* value; const char* kept; };
    // Either separator, '/' or '\', splits the path, and only the last element is kept. ".." and
    // "/" leave nothing, yet the record is still read.
    const Case cases[] = {{"en", "en"}, {"helpfiles/ru", "ru"}, {"C:\\Zv\\help\\en", "en"}, {"..", ""}, {"/", ""}};
    for (const Case& c : cases) {
        IniFile ini;
        ini.LoadFromBytes(std::string("LocaleID=1033\nZvLangID=44\nHelpFile=") + c.value + "\n");
        TLanguageRec rec;
        ASSERT_TRUE(Language::ReadLanguageRec(ini, rec));
        EXPECT_EQ(rec.HelpFile, QString::fromUtf8(c.kept)) << c.value;
    }
}

TEST(Languages, ChoosingByLocale)
{
    auto rec = [](int id) { TLanguageRec r; r.LocaleID = id; return r; };
    struct Case { const char* what; std::vector<int> files; int system; int chosen; };
    // The result is an index into the list. The system locale wins, then 1033, and otherwise -1.
    // When two files qualify, the later one is chosen. For example, with {1049, 1033} and system
    // 1031 there is no match, so the English file at index 1 is chosen.
    const Case cases[] = {
        {"system locale present", {1033, 1049}, 1049, 1},
        {"no match: the English file", {1049, 1033}, 1031, 1},
        {"two English files: the later one", {1033, 1049, 1033}, 1031, 2},
        {"two matches: the later one", {1049, 1033, 1049}, 1049, 2},
        {"neither match nor English", {1049, 1031}, 1036, -1},
        {"no files", {}, 1033, -1},
    };
    for (const Case& c : cases) {
        std::vector<TLanguageRec> langs;
        for (int id : c.files)
            langs.push_back(rec(id));
        EXPECT_EQ(Language::ChooseLanguage(langs, c.system), c.chosen) << c.what;
    }
}

TEST(Languages, StartUpActivatesAndFallsBack)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("English.ini"), LangFile("1033", "English", "Error"));
    WriteFile(dir.filePath("Russian.ini"), LangFile("1049", "Russian", "Ошибка"));

    Language lang;
    // The result is the chosen index. Listing puts English at 0 and Russian at 1, so 1049 gives 1.
    EXPECT_EQ(lang.StartUp(dir.path(), 1049), 1);
    EXPECT_TRUE(lang.MatchedSystemLocale());
    EXPECT_FALSE(lang.IsBuiltin());
    EXPECT_EQ(lang.GetLangText("Error"), QStringLiteral("Ошибка"));

    // No file for the system's locale: the English file, its menu item not checked.
    EXPECT_EQ(lang.StartUp(dir.path(), 1031), 0);
    EXPECT_FALSE(lang.MatchedSystemLocale());
    EXPECT_EQ(lang.Current().LocaleID, 1033);

    // The language menu switches files.
    EXPECT_TRUE(lang.LoadIndex(1));
    EXPECT_EQ(lang.LangIndex(), 1);
    EXPECT_EQ(lang.GetLangText("Error"), QStringLiteral("Ошибка"));
    // Indexes outside the list fail and leave the current language unchanged.
    EXPECT_FALSE(lang.LoadIndex(2));
    EXPECT_FALSE(lang.LoadIndex(-1));
    EXPECT_EQ(lang.LangIndex(), 1);
}

TEST(Languages, NoUsableFileMeansTheBuiltInEnglishFile)
{
    QTemporaryDir empty;
    QTemporaryDir onlyBad;
    // A LocaleID that is not a number gets the file skipped.
    WriteFile(onlyBad.filePath("Bad.ini"), LangFile("English", "Bad"));
    QTemporaryDir onlyGerman;
    WriteFile(onlyGerman.filePath("German.ini"), LangFile("1031", "Deutsch", "Fehler"));
    // Four cases: an empty folder, a folder whose only file is unusable, a folder with neither a
    // match nor English, and a folder that does not exist. Each one ends with the built-in English
    // texts and index -1.
    for (const QString& folder : {empty.path(), onlyBad.path(), onlyGerman.path(), empty.filePath("missing")}) {
        Language lang;
        EXPECT_EQ(lang.StartUp(folder, 1049), -1) << folder.toStdString();
        EXPECT_TRUE(lang.IsBuiltin());
        EXPECT_EQ(lang.Current().LocaleID, 1033);
        EXPECT_EQ(lang.GetLangText("Error"), QStringLiteral("Error"));
        EXPECT_FALSE(lang.Text("MapEdit.MainMenu", "FileMenu").isEmpty());
    }
}

TEST(Languages, ActiveLanguageHasTextsWithoutStartUp)
{
    EXPECT_FALSE(Language::Active().GetLangText("Error").isEmpty());
}

TEST(Languages, OurOwnFilesAreFound)
{
    // Listing of the shipped folder must give English first, then Russian. Their XML paths must
    // come out absolute under the home folder.
    const auto langs = Language::EnumerateLanguages(QStringLiteral(ZV_SOURCE_DIR "/languages"));
    ASSERT_EQ(langs.size(), 2u);
    EXPECT_EQ(langs[0].LocaleID, 1033);
    EXPECT_EQ(langs[0].HelpFile, QStringLiteral("en"));
    EXPECT_EQ(langs[1].LocaleID, 1049);
    EXPECT_EQ(langs[1].HelpFile, QStringLiteral("ru"));
    EXPECT_TRUE(langs[1].XMLFilename.startsWith(QDir::homePath()));
}

TEST(Languages, LocaleIds)
{
    EXPECT_EQ(Language::LocaleIdOf(QLocale(QLocale::Russian, QLocale::Russia)), 1049);
    EXPECT_EQ(Language::LocaleIdOf(QLocale(QLocale::English, QLocale::UnitedStates)), 1033);
    EXPECT_EQ(Language::LocaleIdOf(QLocale(QLocale::English, QLocale::UnitedKingdom)), 2057);
    EXPECT_EQ(Language::LocaleIdOf(QLocale(QLocale::German, QLocale::Germany)), 1031);
    // The C locale maps to 0.
    EXPECT_EQ(Language::LocaleIdOf(QLocale::c()), 0);
}

TEST(Languages, RecordingCollectsRequests)
{
    Language lang;
    lang.LoadBuiltin();
    // GetLangText lookups are recorded under the Additional section. Once recording stops, lookups
    // are no longer collected. Requested is a set, so a pair asked for twice appears once.
    lang.SetRecording(true);
    lang.GetLangText("Error");
    lang.Text("MapEdit.MainMenu", "Quit");
    lang.SetRecording(false);
    lang.Text("Not", "Recorded");
    const std::set<std::pair<QString, QString>> expected = {{"Additional", "Error"}, {"MapEdit.MainMenu", "Quit"}};
    EXPECT_EQ(lang.Requested(), expected);
}

// The Russian texts call a gate "ворота": the language file and every help page hold
// no form of the other word, "врата", so a user meets one name in menus, messages and
// help alike.
TEST(OurLanguageFiles, RussianTextsNameTheGateOneWay)
{
    // Exact word forms. Text is split into whole words and lowercased before the lookup, so only a
    // whole word equal to one of these counts.
    const std::set<QString> otherWord = {QStringLiteral(u"врата"), QStringLiteral(u"врат"),
                                         QStringLiteral(u"вратам"), QStringLiteral(u"вратами"),
                                         QStringLiteral(u"вратах")};
    QStringList files = {QStringLiteral(ZV_SOURCE_DIR "/languages/Russian.ini")};
    const QDir help(QStringLiteral(ZV_SOURCE_DIR "/helpfiles/ru"));
    for (const QString& page : help.entryList({QStringLiteral("*.html")}, QDir::Files))
        files << help.filePath(page);
    // More than ten files shows that the help folder was found, not just the language file.
    ASSERT_GT(files.size(), 10);
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    int chosen = 0;
    QStringList found;
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured().toLower();
            if (otherWord.count(w))
                found << QFileInfo(path).fileName() + QStringLiteral(": ") + w;
            // Counts the words beginning with "ворот", so that a file read as nothing, or a bad
            // encoding, cannot pass the test unnoticed.
            chosen += w.startsWith(QStringLiteral(u"ворот"));
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    EXPECT_GT(chosen, 50); // the words were read, and the gate is named
}

// Every list of owners in a language file names each owner as the others do: the add
// sector menu, the tool bar's hints, the sector popup, the object search, the colour
// options and the special-object dialog. A list without an owner has no key for it.
TEST(OurLanguageFiles, EveryOwnerListNamesTheOwnersAlike)
{
    constexpr int Owners = 11; // seven races, pirates, Velun, unknown, player
    // keys[owner] holds each list's key for one owner, in the order of the comment on Owners. A
    // nullptr marks a list without that owner.
    const struct {
        const char* section;
        const char* keys[Owners];
    } lists[] = {
        // The menu's unknown owner reads "Unknown owner" in both files: it names the
        // owner of the sector to be added, not a people, and stays out.
        {"MapEdit.MainMenu",
         {"AddCorvan", "AddTeshar", "AddVarnek", "AddOlumbri", "AddQuessa", "AddMechrax", "AddZhirr", "AddPirate",
          nullptr, nullptr, "AddPlayer"}},
        {"Toolbar.Hints",
         {"Rase1", "Rase2", "Rase3", "Rase4", "Rase5", "Rase6", "Rase7", "Rase8", nullptr, "Rase9", "Rase10"}},
        {"Sector.Popup1",
         {"Owner1", "Owner2", "Owner3", "Owner4", "Owner5", "Owner6", "Owner7", "Owner8", "Owner9", nullptr, nullptr}},
        {"FindObj.Combo3",
         {"Item1", "Item2", "Item3", "Item4", "Item5", "Item6", "Item7", "Item8", "Item9", nullptr, nullptr}},
        {"CFG", {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", nullptr, "L9", "L12"}},
        {"AddSpec.Box1",
         {"Item0", "Item1", "Item2", "Item3", "Item4", "Item5", "Item6", "Item7", "Item8", "Item9", nullptr}},
    };
    for (const char* file : {"English.ini", "Russian.ini"}) {
        IniFile ini;
        ASSERT_TRUE(ini.Load(QStringLiteral(ZV_SOURCE_DIR "/languages/") + QLatin1String(file))) << file;
        // Names are compared within one file only. The first list that has the owner sets the
        // reference name. For example, for owner 8 the first two lists have no key, so
        // Sector.Popup1/Owner9 becomes the reference.
        for (int owner = 0; owner < Owners; ++owner) {
            QString first;
            const char* firstSection = nullptr;
            for (const auto& list : lists) {
                if (!list.keys[owner])
                    continue;
                QString name = ini.Text(list.section, list.keys[owner]);
                if (name.endsWith(u':')) // the colour options' labels
                    name.chop(1);
                // An empty or missing name ends the whole test at once, since comparing against it
                // would mean nothing.
                ASSERT_FALSE(name.isEmpty()) << file << " " << list.section << "/" << list.keys[owner];
                if (!firstSection) {
                    first = name;
                    firstSection = list.section;
                }
                EXPECT_EQ(name.toStdString(), first.toStdString())
                    << file << ": " << list.section << "/" << list.keys[owner] << " against " << firstSection;
            }
        }
    }
}

} // namespace
} // namespace zv
