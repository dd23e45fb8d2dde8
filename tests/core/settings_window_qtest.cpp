// The editor's settings as the main window keeps them: a choice a dialog confirmed is
// on the disk at once (a program killed later does not lose it), and a settings file
// that is not a regular file, or far too large, is said once, left as it is, and the
// run goes on with the defaults. The settings file's bytes on the disk are what is checked.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "core/special_files.h"

#include "editor/core/forms/config_dialog.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/settings_store.h"
#include "editor/core/user_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings_window_qtest {

using namespace zv;
using zv::test::FakeAsker;
using zv::test::FakeDialogs;

namespace {

// The value of name as the settings file on the disk holds it ("" when it holds none),
// read past QSettings, whose cache would show a value not yet written.
QString OnDisk(const QString& name)
{
    QFile f(SettingsFilesOf(SettingsOrganisation, SettingsApplication).value(0));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = name.toUtf8() + '=';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return {};
}

void WriteTextXml(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"44\">\n</language>\n");
}

// Counts the readers that open the FIFO at path (none when it is no FIFO) and lets each
// of them go at once with an end of file, so that a faulty reader cannot hang the test.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path) : name_(QFile::encodeName(path))
    {
        struct stat st {};
        if (::stat(name_.constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            thread_ = std::thread([this] { Run(); });
    }
    ~FifoWatch()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int Readers() const { return readers_; }

private:
    void Run()
    {
        while (!stop_) {
            // Opening for writing without blocking succeeds only while a reader waits.
            const int fd = ::open(name_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++readers_;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    QByteArray name_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> readers_{0};
};

// A settings file that starts as a real one and goes on, sparse, one byte past the
// largest the program reads: no disk is used and no reader needs it whole.
bool MakeTooLargeSettingsFile(const QString& path, const char* start)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(start) > 0 && f.resize(MaxSettingsFileSize + 1);
}

// Kinds of unusable settings file beside the special files (test::Special).
constexpr int TooLarge = -1;
constexpr int DanglingLink = -2;
constexpr int LinkLoop = -3;

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    FakeAsker asker_;
    FakeDialogs dialogs_;

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
    }
    void cleanup() { test::EndWindowTest(); }

    // The text file chosen at the first-run question, and the one chosen in the settings
    // dialog, are in the settings file while the window is still open.
    void aConfirmedTextFileChoiceIsOnTheDiskAtOnce()
    {
        const QString first = dir_->filePath(QStringLiteral("first.xml"));
        const QString second = dir_->filePath(QStringLiteral("second.xml"));
        WriteTextXml(first);
        WriteTextXml(second);
        auto w = test::MakeTestWindow();
        QVERIFY(OnDisk(QStringLiteral("XMLFile")) != first);
        asker_.Answers = {AskAnswer::Yes};
        dialogs_.OpenAnswers = {first};
        w->show();
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QVERIFY(w->Model().XMLFound);
        QCOMPARE(OnDisk(QStringLiteral("XMLFile")), first);

        dialogs_.OpenAnswers = {second};
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TCFG*>(QApplication::activeModalWidget());
            if (!d) {
                qWarning("no settings dialog");
                return;
            }
            QTest::mouseClick(d->Path, Qt::LeftButton);
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
        });
        w->Action("EditorCFG")->trigger();
        QCOMPARE(QString::fromStdString(w->Model().Settings.XMLFile), second);
        QCOMPARE(OnDisk(QStringLiteral("XMLFile")), second);
    }

    // A FIFO would hold the start for ever, a link to a device would have the device
    // replaced at the end, a link that leads nowhere would be replaced by a file, and a
    // huge file would be read whole: the window says once what is wrong and what
    // follows, runs on the defaults and leaves the thing as it was, through the start, a
    // confirmed choice and the end.
    void anUnusableSettingsFileIsSaidOnceAndLeftAlone_data()
    {
        QTest::addColumn<int>("kind"); // a Special, or one of the three below
        for (const test::SpecialCase& c : test::SpecialCases)
            QTest::newRow(c.Name) << static_cast<int>(c.Kind);
        QTest::newRow("file too large") << TooLarge;
        QTest::newRow("dangling link") << DanglingLink;
        QTest::newRow("loop of links") << LinkLoop;
    }
    void anUnusableSettingsFileIsSaidOnceAndLeftAlone()
    {
        QFETCH(int, kind);
        const QString file = SettingsFilesOf(SettingsOrganisation, SettingsApplication).value(0);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        UserFileError why = UserFileError::NotRegular;
        if (kind == TooLarge) {
            QVERIFY(MakeTooLargeSettingsFile(file, "[General]\nDefaultGateDistance=30000\n"));
            why = UserFileError::TooLarge;
        } else if (kind == DanglingLink || kind == LinkLoop) {
            const QString target = file + QStringLiteral(".target");
            QVERIFY(QFile::link(target, file));
            QVERIFY(kind == DanglingLink || QFile::link(file, target));
            why = UserFileError::LinkLeadsNowhere;
        } else if (!test::MakeSpecial(static_cast<test::Special>(kind), file)) {
            QSKIP("a device node needs root");
        }
        const std::string before = test::DescribeEntry(file);
        const QString xml = dir_->filePath(QStringLiteral("texts.xml"));
        WriteTextXml(xml);
        const QString expected =
            UserFileErrorText(file, {why, {}}) + QStringLiteral("\n\n") + GetLangText(QStringLiteral("SettingsNotKept"));

        // A reader of the FIFO would wait for ever: the watch lets it go, and counts it.
        FifoWatch watch(file);
        {
            auto w = test::MakeTestWindow();
            asker_.Answers = {AskAnswer::Ok, AskAnswer::Yes};
            dialogs_.OpenAnswers = {xml};
            w->show();
            QCOMPARE(asker_.Asked.size(), size_t(2));
            QCOMPARE(asker_.Asked[0].Text, expected);
            QVERIFY(asker_.Asked[0].Text.startsWith(file));
            QVERIFY(asker_.Asked[0].Text.endsWith(QStringLiteral("nothing chosen in this run will be kept.")));
            QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Error"));
            QCOMPARE(w->Model().Settings.DefaultGateDistance, TSettings().DefaultGateDistance);
            QVERIFY(w->Model().Settings.RaceColors == TSettings().RaceColors);
            QVERIFY(w->Model().XMLFound); // the choice holds for the run
            w->Model().Settings.PrintJumps = !w->Model().Settings.PrintJumps;
            QVERIFY(w->close());
        }
        QCOMPARE(asker_.Asked.size(), size_t(2)); // said once, not again at the end
        QCOMPARE(watch.Readers(), 0);
        QCOMPARE(test::DescribeEntry(file), before);
    }

    // The game's key is only read: one that cannot be used is said once with what
    // follows, and the game's folder comes from the editor's own settings.
    void anUnusableGameKeyIsSaidOnceAndNotRead_data()
    {
        QTest::addColumn<int>("kind"); // a Special, or -1 for a file too large
        QTest::newRow("FIFO") << static_cast<int>(test::Special::Fifo);
        QTest::newRow("file too large") << -1;
    }
    void anUnusableGameKeyIsSaidOnceAndNotRead()
    {
        QFETCH(int, kind);
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(SettingsOrganisation),
                  QLatin1String(SettingsApplication))
            .setValue(QStringLiteral("ZvFilesFolder"), QStringLiteral("/own/zv/"));
        const QString key = SettingsFilesOf(GameKeyOrganisation, GameKeyApplication).value(0);
        QVERIFY(QDir().mkpath(QFileInfo(key).path()));
        if (kind < 0)
            QVERIFY(MakeTooLargeSettingsFile(key, "[General]\nPath=/game/zv\n"));
        else
            QVERIFY(test::MakeSpecial(static_cast<test::Special>(kind), key));
        const std::string before = test::DescribeEntry(key);
        FifoWatch watch(key);
        {
            auto w = test::MakeTestWindow();
            w->show();
            QCOMPARE(asker_.Asked.size(), size_t(2)); // then the text XML question
            QCOMPARE(asker_.Asked[0].Text,
                     UserFileErrorText(key, {kind < 0 ? UserFileError::TooLarge : UserFileError::NotRegular, {}})
                         + QStringLiteral("\n\n") + GetLangText(QStringLiteral("GameKeyNotRead")));
            QCOMPARE(QString::fromStdString(w->Model().Settings.GameFolder), QStringLiteral("/own/zv/"));
            QVERIFY(w->close());
        }
        QCOMPARE(asker_.Asked.size(), size_t(2));
        QCOMPARE(watch.Readers(), 0);
        QCOMPARE(test::DescribeEntry(key), before);
    }
};

} // namespace settings_window_qtest

ZV_QTEST_MAIN(settings_window_qtest::SettingsWindowTest)
#include "settings_window_qtest.moc"
