// Saving on a disk that fails: the file-size limit of a child process makes every
// write past it fail, as a full disk does. The files on disk are what is checked.
#include "common/child_process.h"
#include "core/special_files.h"
#include "desktop/hidden_temporary.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/project_file.h"
#include "editor/core/save_file.h"
#include "editor/core/user_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {
namespace {

using test::ChildOptions;
using test::RunInChild;

std::string Pattern(size_t n, char seed)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(seed + static_cast<char>(i % 61));
    return s;
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { SetSaveStepObserver({}); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Put(const QString& name, const std::string& bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }
    std::string Get(const QString& name) const
    {
        QFile f(Path(name));
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;
};

// 0: reported success, 1: reported failure.
int WriteInChild(const QString& path, const std::string& bytes, int64_t limit)
{
    return RunInChild([&] { return WriteFileAtomically(path, bytes).isEmpty() ? 0 : 1; }, ChildOptions{limit});
}

TEST_F(SaveFileTest, FailedWritesKeepTheOldFileAndLeaveNoTemporary)
{
    // Below and above any write buffer, a limit at zero, and a file that did not exist.
    struct Case {
        const char* what;
        size_t oldSize; // 0: no old file
        size_t newSize;
        int64_t limit;
    };
    const Case cases[] = {
        {"small payload, limit inside it", 2185, 3000, 1000},
        {"small payload, limit zero", 12000, 4096, 0},
        {"large payload, limit inside it", 5000, 200000, 100000},
        {"large payload, limit one byte short", 300, 70000, 69999},
        {"no old file", 0, 20000, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("target.zvm");
        QFile::remove(Path(name));
        const std::string old = Pattern(c.oldSize, 'a');
        if (c.oldSize > 0)
            Put(name, old);
        EXPECT_EQ(WriteInChild(Path(name), Pattern(c.newSize, 'A'), c.limit), 1);
        EXPECT_EQ(Get(name), c.oldSize > 0 ? old : std::string("<missing>"));
        EXPECT_EQ(Entries(), c.oldSize > 0 ? QStringList{name} : QStringList{});
    }
}

TEST_F(SaveFileTest, WriteWithinTheLimitReplacesTheFileAndKeepsItsPermissions)
{
    const QString name = QStringLiteral("t.zvi");
    Put(name, Pattern(9000, 'a'));
    ASSERT_TRUE(QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner));
    const std::string next = Pattern(70000, 'B');
    EXPECT_EQ(WriteInChild(Path(name), next, 70000), 0);
    EXPECT_EQ(Get(name), next);
    EXPECT_EQ(Entries(), QStringList{name});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Path(name)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SaveFileTest, SaveThroughALinkUpdatesTheFileItNames)
{
    Put(QStringLiteral("real.zvm"), "old");
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("real.zvm")), Path(QStringLiteral("link.zvm"))));
    EXPECT_TRUE(WriteFileAtomically(Path(QStringLiteral("link.zvm")), "new").isEmpty());
    EXPECT_EQ(Get(QStringLiteral("real.zvm")), "new");
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("link.zvm"))).isSymLink());
}

TEST_F(SaveFileTest, ASetIsRenamedOnlyWhenEveryFileWasWritten)
{
    Put(QStringLiteral("a.zvm"), "old A");
    Put(QStringLiteral("a.zvi"), "old B");
    const std::string small = Pattern(100, 'x');
    const std::string large = Pattern(50000, 'y');
    struct Case {
        const char* what;
        std::string first, second;
    };
    const Case cases[] = {{"second file fails", small, large}, {"first file fails", large, small}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int code = RunInChild(
            [&] {
                return WriteFilesAtomically({{Path(QStringLiteral("a.zvm")), c.first}, {Path(QStringLiteral("a.zvi")), c.second}})
                           .isEmpty() ? 0 : 1;
            },
            ChildOptions{1000});
        EXPECT_EQ(code, 1);
        EXPECT_EQ(Get(QStringLiteral("a.zvm")), "old A");
        EXPECT_EQ(Get(QStringLiteral("a.zvi")), "old B");
        EXPECT_EQ(Entries(), (QStringList{QStringLiteral("a.zvi"), QStringLiteral("a.zvm")}));
    }
    // A folder standing where the second file goes is found before anything is renamed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b.zvi")));
    EXPECT_FALSE(WriteFilesAtomically({{Path(QStringLiteral("a.zvm")), "new"}, {Path(QStringLiteral("b.zvi")), "new"}}).isEmpty());
    EXPECT_EQ(Get(QStringLiteral("a.zvm")), "old A");

    EXPECT_TRUE(WriteFilesAtomically({{Path(QStringLiteral("a.zvm")), small}, {Path(QStringLiteral("a.zvi")), large}}).isEmpty());
    EXPECT_EQ(Get(QStringLiteral("a.zvm")), small);
    EXPECT_EQ(Get(QStringLiteral("a.zvi")), large);
}

// What a save does to make a set durable, step by step, with the set's files as they
// stand on the disk at each step: all temporaries synced while the old files are still
// in place, then the renames with nothing between them, then each folder synced once.
TEST_F(SaveFileTest, ASetIsSyncedThenRenamedBackToBackThenItsFolderSyncedOnce)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    struct Case {
        const char* what;
        QStringList names;
    };
    const Case cases[] = {
        {"one file", {QStringLiteral("one.zvm")}},
        {"a project and its information file", {QStringLiteral("m.zvm"), QStringLiteral("m.zvi")}},
        {"files in two folders", {QStringLiteral("a.xml"), QStringLiteral("sub/b.xml"), QStringLiteral("c.xml")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> next;
        std::vector<FileToWrite> files;
        for (int i = 0; i < c.names.size(); ++i) {
            Put(c.names[i], "old " + std::to_string(i));
            next.push_back(Pattern(1000 + 100 * static_cast<size_t>(i), static_cast<char>('A' + i)));
        }
        for (int i = 0; i < c.names.size(); ++i)
            files.push_back({Path(c.names[i]), next[static_cast<size_t>(i)]});
        // Per step: its kind, its path, and which files were already new on the disk.
        struct Step {
            SaveStep step;
            std::string path;
            std::string newOnDisk;
        };
        std::vector<Step> steps;
        SetSaveStepObserver([&](SaveStep step, const std::string& path) {
            std::string state;
            for (int i = 0; i < c.names.size(); ++i)
                state += Get(c.names[i]) == next[static_cast<size_t>(i)] ? 'N' : 'o';
            steps.push_back({step, path, state});
        });
        ASSERT_EQ(WriteFilesAtomically(files), QString());
        SetSaveStepObserver({});

        const size_t n = static_cast<size_t>(c.names.size());
        std::vector<std::string> folders;
        for (const QString& name : c.names) {
            const std::string folder = QFileInfo(Path(name)).path().toStdString();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        }
        ASSERT_EQ(steps.size(), 2 * n + folders.size());
        const std::string allOld(n, 'o'), allNew(n, 'N');
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const QFileInfo target(Path(c.names[static_cast<int>(i)]));
            const Step& sync = steps[i];
            EXPECT_EQ(sync.step, SaveStep::SyncFile);
            EXPECT_EQ(sync.path.rfind((target.path() + QStringLiteral("/.") + target.fileName() + u'.').toStdString(), 0), 0u)
                << sync.path;
            EXPECT_EQ(sync.newOnDisk, allOld);
            const Step& rename = steps[n + i];
            EXPECT_EQ(rename.step, SaveStep::Rename);
            EXPECT_EQ(rename.path, target.filePath().toStdString());
            EXPECT_EQ(rename.newOnDisk, std::string(i, 'N') + std::string(n - i, 'o'));
        }
        for (size_t i = 0; i < folders.size(); ++i) {
            const Step& sync = steps[2 * n + i];
            EXPECT_EQ(sync.step, SaveStep::SyncFolder);
            EXPECT_EQ(sync.path, folders[i]);
            EXPECT_EQ(sync.newOnDisk, allNew);
        }
        // One flush per file and one per folder, nothing more.
        const auto syncs = std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.step != SaveStep::Rename; });
        EXPECT_EQ(static_cast<size_t>(syncs), n + folders.size());
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(Get(c.names[i]), next[static_cast<size_t>(i)]);
        EXPECT_EQ(QDir(dir.path() + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                  c.names.contains(QStringLiteral("sub/b.xml")) ? 1 : 0);
        for (const QString& name : c.names)
            QFile::remove(Path(name));
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("sub")}); // no temporary left
    }
}

// A folder, a FIFO, a socket or a device where a file of a set goes (or a link to one)
// is refused before anything is written: the special file stays what it was, the other
// files of the set keep their old bytes, and the error says what is in the way.
TEST_F(SaveFileTest, ATargetThatIsNotARegularFileIsRefusedAndLeftAsItWas)
{
    for (const test::SpecialCase& c : test::SpecialCases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir here;
        ASSERT_TRUE(here.isValid());
        const QString special = here.filePath(QStringLiteral("map.zvi"));
        const QString neighbour = here.filePath(QStringLiteral("map.zvm"));
        if (!test::MakeSpecial(c.Kind, special)) {
            std::printf("skipped: cannot make a %s here\n", c.Name);
            continue;
        }
        {
            QFile f(neighbour);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old project");
        }
        const std::string before = test::DescribeEntry(special);
        const auto entries = [&] {
            return QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        };
        const QStringList entriesBefore = entries();
        const QString refused = UserFileErrorText(special, {UserFileError::NotRegular, {}});

        struct Write {
            const char* what;
            std::function<QString()> run;
        };
        const Write writes[] = {
            {"alone", [&] { return WriteFileAtomically(special, "new bytes"); }},
            {"second of a set", [&] { return WriteFilesAtomically({{neighbour, "new project"}, {special, "new info"}}); }},
            {"first of a set", [&] { return WriteFilesAtomically({{special, "new info"}, {neighbour, "new project"}}); }},
        };
        for (const Write& w : writes) {
            SCOPED_TRACE(w.what);
            // A faulty writer could block on the FIFO: the child is stopped after a while.
            const int code = RunInChild([&] { return w.run() == refused ? 0 : 1; }, ChildOptions{-1, 5000});
            EXPECT_EQ(code, 0);
            EXPECT_EQ(test::DescribeEntry(special), before);
            QFile f(neighbour);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("old project"));
            EXPECT_EQ(entries(), entriesBefore);
        }
    }
}

std::unique_ptr<MapModel> OneSectorMap()
{
    auto m = std::make_unique<MapModel>();
    m->MapWidth = 4;
    m->MapHeight = 3;
    m->SectorTable[1][1] = TSectorRec{0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    m->SectorTexts[1][1] = {"Alpha", "First"};
    m->MapInfo = {9, "Ann", "A map"};
    m->MapSaved = false;
    m->MapIsNew = true;
    return m;
}

TEST_F(SaveFileTest, ProjectSaveOnAFullDiskKeepsBothOldFilesAndTheMapUnsaved)
{
    // Each file of the pair in turn is the one too large for the limit.
    struct Case {
        const char* what;
        bool bigProject;
    };
    for (const Case& c : {Case{"information file fails", false}, Case{"project file fails", true}}) {
        SCOPED_TRACE(c.what);
        Put(QStringLiteral("m.zvm"), "old project");
        Put(QStringLiteral("m.zvi"), "old info");
        auto m = OneSectorMap();
        if (c.bigProject) {
            m->Settings.SaveShipsTable = true;
            m->SectorTable[1][1].AsteroidCount = MaxUsedEntries;
        } else {
            m->MapInfo.Comment = Pattern(40000, 'c');
        }
        const size_t project = SaveProject(*m, 9).size();
        const size_t info = BuildInfoFile(*m).size();
        const size_t limit = (project + info) / 2;
        ASSERT_TRUE(std::min(project, info) < limit && limit < std::max(project, info));
        const int code = RunInChild(
            [&] {
                const bool failed = !SaveProjectFile(*m, Path(QStringLiteral("m.zvm")), 1033).isEmpty();
                return failed && !m->MapSaved && m->MapIsNew && m->ProjectFileName.empty() ? 1 : 0;
            },
            ChildOptions{static_cast<int64_t>(limit)});
        EXPECT_EQ(code, 1);
        EXPECT_EQ(Get(QStringLiteral("m.zvm")), "old project");
        EXPECT_EQ(Get(QStringLiteral("m.zvi")), "old info");
        EXPECT_EQ(Entries(), (QStringList{QStringLiteral("m.zvi"), QStringLiteral("m.zvm")}));
    }
}

// The tails of the hidden temporaries count up while this lives: 0 gives "aaaaaa", 1
// "baaaaa", 2 "caaaaa" (step 0: always "aaaaaa"). So a test knows the names the first
// tries take and can have them taken already.
class CountingTails {
public:
    explicit CountingTails(uint32_t step = 1)
    {
        next = 0;
        by = step;
        HiddenTemporaryTails() = [] { return std::exchange(next, next + by); };
    }
    CountingTails(const CountingTails&) = delete;
    CountingTails& operator=(const CountingTails&) = delete;
    ~CountingTails() { HiddenTemporaryTails() = nullptr; }

private:
    static inline uint32_t next = 0;
    static inline uint32_t by = 1;
};

// The process's file mode mask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string LinkTargetOf(const QString& path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? std::string("<no link>") : std::string(buffer, static_cast<size_t>(n));
}

// A temporary never takes a name that is there, whatever stands there (nothing is
// opened through it, nothing made where a link points), nor one of the names the set
// is about to take; it takes the next free one.
TEST_F(SaveFileTest, AHiddenTemporaryPassesOverTakenAndAvoidedNames)
{
    const QString first = QStringLiteral(".t.zvm.aaaaaa");  // the first try's name
    const QString second = QStringLiteral(".t.zvm.baaaaa"); // the second's
    enum class Stands { File, LinkToFile, DanglingLink, Folder, Avoided };
    struct Case {
        const char* what;
        std::vector<Stands> tries; // what meets each try before the free one
        const char* expected;
    };
    const Case cases[] = {
        {"a file", {Stands::File}, ".t.zvm.baaaaa"},
        {"a link to a file", {Stands::LinkToFile}, ".t.zvm.baaaaa"},
        {"a link that leads nowhere", {Stands::DanglingLink}, ".t.zvm.baaaaa"},
        {"a folder", {Stands::Folder}, ".t.zvm.baaaaa"},
        {"a name of the set", {Stands::Avoided}, ".t.zvm.baaaaa"},
        {"a file, then a name of the set", {Stands::File, Stands::Avoided}, ".t.zvm.caaaaa"},
        {"a name of the set, then a link", {Stands::Avoided, Stands::LinkToFile}, ".t.zvm.caaaaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const auto at = [&](const QString& name) { return folder.filePath(name); };
        const auto read = [&](const QString& name) {
            QFile f(at(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
        };
        const auto write = [&](const QString& name, const char* bytes) {
            QFile f(at(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), static_cast<qint64>(std::strlen(bytes)));
        };
        write(QStringLiteral("victim"), "victim's bytes");
        std::vector<std::string> avoid{"t.zvm", "t.zvi"};
        for (size_t i = 0; i < c.tries.size(); ++i) {
            const QString name = i == 0 ? first : second;
            switch (c.tries[i]) {
            case Stands::File: write(name, "mine"); break;
            case Stands::LinkToFile: ASSERT_TRUE(QFile::link(at(QStringLiteral("victim")), at(name))); break;
            case Stands::DanglingLink: ASSERT_TRUE(QFile::link(at(QStringLiteral("none")), at(name))); break;
            case Stands::Folder: ASSERT_TRUE(QDir(folder.path()).mkdir(name)); break;
            case Stands::Avoided: avoid.push_back(name.toStdString()); break;
            }
        }
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);

        const int dir = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(dir, 0);
        std::string temp;
        int fd = -1;
        {
            CountingTails tails;
            fd = CreateHiddenTemporary(dir, "t.zvm", 0600, temp, avoid);
        }
        ::close(dir);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        EXPECT_EQ(temp, c.expected);
        EXPECT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);

        EXPECT_EQ(read(QString::fromStdString(temp)), "new");
        EXPECT_EQ(read(QStringLiteral("victim")), "victim's bytes");
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("none"))));
        for (size_t i = 0; i < c.tries.size(); ++i) {
            const QString name = i == 0 ? first : second;
            SCOPED_TRACE(name.toStdString());
            switch (c.tries[i]) {
            case Stands::File: EXPECT_EQ(read(name), "mine"); break;
            case Stands::LinkToFile: EXPECT_EQ(LinkTargetOf(at(name)), at(QStringLiteral("victim")).toStdString()); break;
            case Stands::DanglingLink: EXPECT_EQ(LinkTargetOf(at(name)), at(QStringLiteral("none")).toStdString()); break;
            case Stands::Folder: EXPECT_TRUE(QFileInfo(at(name)).isDir()); break;
            case Stands::Avoided: EXPECT_FALSE(QFileInfo(at(name)).exists() || QFileInfo(at(name)).isSymLink()); break;
            }
        }
        QStringList after = before;
        after << QString::fromStdString(temp);
        after.sort();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name).join(u'|').toStdString(),
                  after.join(u'|').toStdString());
    }
}

// When no temporary can be made, the caller gets -1, the reason in errno and no name
// that could be taken for one it may remove: a folder handle that is no folder (a file,
// even root cannot make one below it), no handle, every try meeting a taken name, and
// for a user other than root a folder without write permission.
TEST_F(SaveFileTest, AHiddenTemporaryThatCannotBeMadeLeavesNoName)
{
    Put(QStringLiteral("plain"), "plain");
    Put(QStringLiteral(".t.zvm.aaaaaa"), "mine");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("read only")));
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("read only")), QFile::ReadOwner | QFile::ExeOwner));
    enum class Folder { File, None, EveryNameTaken, ReadOnly };
    struct Case {
        const char* what;
        Folder folder;
        int err;
    };
    const Case cases[] = {
        {"a file for a folder", Folder::File, ENOTDIR},
        {"no folder handle", Folder::None, EBADF},
        {"every try meets a taken name", Folder::EveryNameTaken, EEXIST},
        {"a folder without write permission", Folder::ReadOnly, EACCES},
    };
    const QStringList before = Entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folder == Folder::ReadOnly && ::geteuid() == 0)
            continue; // root writes anyway
        int at = -1;
        if (c.folder == Folder::File)
            at = ::open(QFile::encodeName(Path(QStringLiteral("plain"))).constData(), O_RDONLY | O_CLOEXEC);
        else if (c.folder == Folder::EveryNameTaken)
            at = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        else if (c.folder == Folder::ReadOnly)
            at = ::open(QFile::encodeName(Path(QStringLiteral("read only"))).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (c.folder != Folder::None) {
            ASSERT_GE(at, 0);
        }
        std::string temp = "left from before";
        errno = 0;
        int fd = 0;
        {
            CountingTails tails(0);
            fd = CreateHiddenTemporary(at, "t.zvm", 0600, temp);
        }
        const int err = errno;
        if (at >= 0)
            ::close(at);
        if (fd >= 0)
            ::close(fd);
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(temp, "");
        EXPECT_EQ(err, c.err) << std::strerror(err);
        EXPECT_EQ(Get(QStringLiteral(".t.zvm.aaaaaa")), "mine");
        EXPECT_EQ(Entries().join(u'|').toStdString(), before.join(u'|').toStdString());
        EXPECT_TRUE(QDir(Path(QStringLiteral("read only"))).isEmpty());
    }
}

// A file of a set may be named as another's temporary would be. It still gets its own
// bytes, and the other file its own: neither temporary takes a name of the set, which
// the other's rename would write over. Either order of the set.
TEST_F(SaveFileTest, AFileOfASetNamedLikeAnothersTemporaryKeepsBoth)
{
    struct Case {
        const char* what;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        // "a.zvm" tries ".a.zvm.baaaaa" second, after the first file's temporary took tail 0.
        {"the temporary's name first", {".a.zvm.baaaaa", "a.zvm"}},
        {"the temporary's name second", {"a.zvm", ".a.zvm.aaaaaa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& e : Entries())
            QFile::remove(Path(e));
        std::vector<std::string> bytes;
        std::vector<FileToWrite> files;
        for (const char* name : c.names)
            bytes.push_back(Pattern(5000, name[0] == '.' ? 'A' : 'a'));
        QStringList expected;
        for (size_t i = 0; i < c.names.size(); ++i) {
            files.push_back({Path(QString::fromLatin1(c.names[i])), bytes[i]});
            expected << QString::fromLatin1(c.names[i]);
        }
        expected.sort();
        QString error;
        {
            CountingTails tails;
            error = WriteFilesAtomically(files);
        }
        EXPECT_EQ(error.toStdString(), "");
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(Get(QString::fromLatin1(c.names[i])), bytes[i]) << c.names[i];
        EXPECT_EQ(Entries().join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
}

// A saved file keeps the permissions of the one it replaces (through a link, those of
// the file the link names); a new one gets the usual ones, the mask's bits taken away.
TEST_F(SaveFileTest, ASavedFileKeepsTheOldModeAndANewOneFollowsTheMask)
{
    struct Case {
        const char* what;
        mode_t old; // 0: no old file
        bool throughLink;
        mode_t mask;
        mode_t expected;
    };
    const Case cases[] = {
        {"over a 0640 file", 0640, false, 022, 0640},
        {"over a 0604 file, a narrow mask", 0604, false, 077, 0604},
        {"over a 0664 file, no mask", 0664, false, 0, 0664},
        {"through a link to a 0640 file", 0640, true, 022, 0640},
        {"new, mask 022", 0, false, 022, 0644},
        {"new, mask 027", 0, false, 027, 0640},
        {"new, no mask", 0, false, 0, 0666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& e : Entries())
            QFile::remove(Path(e));
        const QString real = Path(QStringLiteral("map.zvm"));
        QString saved = real;
        if (c.old != 0) {
            Put(QStringLiteral("map.zvm"), "old");
            ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), c.old), 0);
        }
        if (c.throughLink) {
            saved = Path(QStringLiteral("link.zvm"));
            ASSERT_TRUE(QFile::link(real, saved));
        }
        QString error;
        {
            Umask mask(c.mask);
            error = WriteFileAtomically(saved, "new bytes");
        }
        EXPECT_EQ(error.toStdString(), "");
        EXPECT_EQ(Get(QStringLiteral("map.zvm")), "new bytes");
        EXPECT_EQ(ModeOf(real), c.expected) << std::oct << ModeOf(real);
        if (c.throughLink) {
            EXPECT_EQ(LinkTargetOf(saved), real.toStdString());
        }
    }
}

// A name that takes every byte a folder allows (255), or a path at the system's limit
// (4095 bytes before the end mark), opens, so it must save too: the hidden temporaries
// beside the two files of a project pair (names of one length, told apart only by their
// extension) still fit, differ from each other and from both names, and are gone after.
TEST_F(SaveFileTest, ANameOrAPathAtTheSystemsLimitSaves)
{
    constexpr qsizetype LongestName = 255;
    constexpr qsizetype LongestPath = 4095;
    if (::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX) < LongestName)
        GTEST_SKIP() << "the temporary folder's file system has shorter names";
    struct Case {
        const char* what;
        qsizetype nameBytes; // with ".zvm"
        qsizetype pathBytes; // 0: the name in the test's folder
        bool oldFiles;
    };
    const Case cases[] = {
        {"longest name, new files", LongestName, 0, false},
        {"longest name over old files", LongestName, 0, true},
        {"longest path", 40, LongestPath, true},
        {"longest path and longest name", LongestName, LongestPath, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two-byte letters, so bytes and characters differ, and one ASCII letter for an odd count.
        QByteArray name;
        while (name.size() + 2 <= c.nameBytes - 4)
            name += "\xd1\x8f";
        if (name.size() < c.nameBytes - 4)
            name += 'x';
        const QByteArray project = name + ".zvm";
        const QByteArray info = name + ".zvi";
        ASSERT_EQ(project.size(), c.nameBytes);

        QByteArray folder = QFile::encodeName(dir.path()) + "/" + QByteArray::number(&c - cases);
        const qsizetype folderBytes = c.pathBytes > 0 ? c.pathBytes - 1 - c.nameBytes : folder.size();
        while (folder.size() < folderBytes) {
            const qsizetype left = folderBytes - folder.size() - 1; // after the slash
            folder += '/' + QByteArray(left <= 200 ? left : std::min<qsizetype>(200, left - 2), 'd');
        }
        ASSERT_EQ(folder.size(), folderBytes);
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(folder)));
        const QString projectPath = QFile::decodeName(folder + "/" + project);
        const QString infoPath = QFile::decodeName(folder + "/" + info);
        if (c.pathBytes > 0) {
            ASSERT_EQ(QFile::encodeName(projectPath).size(), c.pathBytes);
        }
        const auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
        };
        const auto write = [](const QString& path, const char* bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) > 0;
        };
        if (c.oldFiles) {
            ASSERT_TRUE(write(projectPath, "old project"));
            ASSERT_TRUE(write(infoPath, "old info"));
        }

        auto m = OneSectorMap();
        const std::string projectBytes = SaveProject(*m, 9);
        const std::string infoBytes = BuildInfoFile(*m);
        std::vector<std::string> temporaries;
        SetSaveStepObserver([&](SaveStep step, const std::string& path) {
            if (step == SaveStep::SyncFile)
                temporaries.push_back(path);
        });
        EXPECT_EQ(SaveProjectFile(*m, projectPath, 1033).toStdString(), "");
        SetSaveStepObserver({});
        EXPECT_TRUE(m->MapSaved);
        EXPECT_EQ(read(projectPath), projectBytes);
        EXPECT_EQ(read(infoPath), infoBytes);
        const QStringList entries = QDir(QFile::decodeName(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        EXPECT_EQ(entries.join(u'|').toStdString(), (info + "|" + project).toStdString());

        EXPECT_EQ(temporaries.size(), 2u);
        if (temporaries.size() != 2)
            continue;
        EXPECT_NE(temporaries[0], temporaries[1]);
        for (const std::string& temporary : temporaries) {
            SCOPED_TRACE(temporary);
            const size_t slash = temporary.rfind('/');
            ASSERT_NE(slash, std::string::npos);
            EXPECT_EQ(temporary.substr(0, slash), folder.toStdString());
            const std::string base = temporary.substr(slash + 1);
            EXPECT_EQ(base.front(), '.');
            EXPECT_LE(base.size(), static_cast<size_t>(LongestName));
            EXPECT_NE(base, project.toStdString());
            EXPECT_NE(base, info.toStdString());
        }
    }
}

// The reason a write failed reaches the user in the interface's language, naming the
// file once, with the system's own reason after it.
TEST_F(SaveFileTest, AFailedWriteSaysSoInTheActiveLanguage)
{
    const QString missing = Path(QStringLiteral("no such folder/map.zvm"));
    struct Case {
        int locale;
        const char* starts;
    };
    const Case cases[] = {{1033, "Cannot write "}, {1049, "Не удалось записать "}};
    for (const Case& c : cases) {
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), c.locale);
        const QString error = WriteFileAtomically(missing, "bytes");
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.starts) + missing + u':')) << error.toStdString();
        EXPECT_EQ(error.count(missing), 1) << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)))) << error.toStdString();
    }
    Language::Active().LoadBuiltin();
}

} // namespace
} // namespace zv
