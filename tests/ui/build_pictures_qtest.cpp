// The pictures drawn at build time: every file the windows load is there at its size and
// format, and the drawing tool writes exactly the files its rule names or fails loudly.
#include "common/qtest_registry.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace build_pictures_qtest {

namespace {

const QString Tool = QStringLiteral(ZV_BIN_DIR "/../tools/make_pictures");

struct Run {
    int exitCode;
    QByteArray errors;
};

Run Draw(const QStringList& args)
{
    QProcess tool;
    tool.start(Tool, args);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return {-1, tool.readAllStandardError()};
    return {tool.exitCode(), tool.readAllStandardError()};
}

QStringList Numbered(const QString& folder, int count)
{
    QStringList files;
    for (int n = 0; n < count; ++n)
        files << QStringLiteral("%1/pic%2.jpg").arg(folder).arg(n);
    return files;
}

} // namespace

class BuildPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureTheWindowsLoadIsThere_data()
    {
        QTest::addColumn<QString>("pattern"); // %1 = the picture's number
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QSize>("size");
        QTest::newRow("splash") << QStringLiteral(":/JPEG/SPLASH") << 1 << 0 << QSize(520, 330);
        QTest::newRow("suns") << QStringLiteral(ZV_BIN_DIR "/suns/sun%1.jpg") << 23 << 0 << QSize(150, 150);
        QTest::newRow("planets") << QStringLiteral(ZV_BIN_DIR "/planets/planet%1.jpg") << 20 << 0 << QSize(150, 150);
        QTest::newRow("skybox") << QStringLiteral(ZV_BIN_DIR "/skybox/%1.jpg") << 115 << 3 << QSize(160, 120);
    }

    void everyPictureTheWindowsLoadIsThere()
    {
        QFETCH(QString, pattern);
        QFETCH(int, count);
        QFETCH(int, digits);
        QFETCH(QSize, size);
        for (int n = 0; n < count; ++n) {
            const QString path = pattern.contains(QLatin1String("%1")) ? pattern.arg(n, digits, 10, QLatin1Char('0'))
                                                                       : pattern;
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), size);
            QVERIFY2(!reader.read().isNull(), qPrintable(path));
        }
        // one past the last is not drawn: the dialogs count on the set ending there
        if (pattern.contains(QLatin1String("%1")))
            QVERIFY(!QFile::exists(pattern.arg(count, digits, 10, QLatin1Char('0'))));
    }

    // The tool draws the same pictures on every run, into folders it makes itself.
    void toolDrawsTheNamedFilesTheSameEveryTime()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList files = Numbered(dir.filePath(QStringLiteral("new/deeper")), 23);
        const Run run = Draw(QStringList{QStringLiteral("suns")} + files);
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        for (int n : {0, 11, 22}) {
            QFile drawn(files[n]), built(QStringLiteral(ZV_BIN_DIR "/suns/sun%1.jpg").arg(n));
            QVERIFY(drawn.open(QIODevice::ReadOnly) && built.open(QIODevice::ReadOnly));
            QVERIFY(drawn.readAll() == built.readAll());
        }
    }

    // A rule naming the wrong files must stop the build, not leave pictures missing or stale.
    void toolRefusesWhatItCannotDrawAndWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("unknown kind") << "moons" << 1 << 2;
        QTest::newRow("one file too few") << "planets" << 19 << 2;
        QTest::newRow("one file too many") << "planets" << 21 << 2;
        QTest::newRow("no files") << "splash" << 0 << 2;
    }

    void toolRefusesWhatItCannotDrawAndWritesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, files);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Run run = Draw(QStringList{kind} + Numbered(dir.path(), files));
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!run.errors.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Its folder cannot be made (a file stands in the way), or the name is a folder.
    void toolReportsAFileItCannotWrite_data()
    {
        QTest::addColumn<QString>("output");
        QTest::newRow("folder blocked by a file") << "file/splash.jpg";
        QTest::newRow("name taken by a folder") << "taken.jpg";
    }

    void toolReportsAFileItCannotWrite()
    {
        QFETCH(QString, output);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.jpg")));
        const Run run = Draw({QStringLiteral("splash"), dir.filePath(output)});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.errors.contains("cannot write"));
    }
};

} // namespace build_pictures_qtest

ZV_QTEST_MAIN(build_pictures_qtest::BuildPicturesTest)
#include "build_pictures_qtest.moc"
