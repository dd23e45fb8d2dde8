// The splash window: the built-in picture, the frames it shows from the screen copy to
// the whole picture, its single run, and start-up going on without a picture.
#include "editor/core/random.h"
#include "common/qtest_registry.h"
#include "editor/ui/effects.h"
#include "editor/ui/splash_window.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace splash_qtest {

using namespace zv;

namespace {

// Builds a fixed pattern of the requested size: red is x mod 128, green is y mod 128, and blue is
// 0x11. The area's position is ignored, so any frame can be recomputed exactly.
QImage ScreenCopy(const QRect& area)
{
    QImage img(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x & 0x7f, y & 0x7f, 0x11));
    return img;
}

// A splash that runs in no time over a known screen copy and records each frame.
struct QuickSplash {
    TSplash splash;
    // progress collects each FrameShown value, and frames collects what the label named "Img"
    // showed at that moment.
    QList<int> progress;
    QList<QImage> frames;
    QuickSplash()
    {
        // Zero frame and hold times let Play run straight through. The real defaults are 30 and
        // 1500, as checked in startUpPlaysTheBuiltInSplash.
        splash.FrameMs = 0;
        splash.HoldMs = 0;
        splash.GrabScreen = ScreenCopy;
        QObject::connect(&splash, &TSplash::FrameShown, [this](int p) {
            progress << p;
            frames << splash.findChild<QLabel*>(QStringLiteral("Img"))->pixmap().toImage().convertToFormat(
                QImage::Format_RGB32);
        });
    }
};

// Yields 1, 5, 9 … 97, which is 25 values, followed by 100. These are the 25 effect frames and
// then the whole picture.
QList<int> SplashSteps()
{
    QList<int> steps;
    for (int p = 1; p <= 97; p += 4)
        steps << p;
    return steps << 100;
}

} // namespace

class SplashTest : public QObject {
    Q_OBJECT
private slots:
    void builtInPictureIsTheSplashSize()
    {
        TSplash s;
        QVERIFY(s.LoadPicture(QString::fromLatin1(TSplash::DefaultPicture)));
        QCOMPARE(s.Picture().size(), QSize(520, 330));
        QCOMPARE(s.size(), QSize(520, 330));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(s.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void missingOrUnreadablePictureSkipsTheSplash()
    {
        // Three failing paths are tried: a missing file, a file whose bytes are not a readable
        // picture, and a directory.
        QTemporaryDir dir;
        const QString garbage = dir.filePath(QStringLiteral("splash.jpg"));
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xff\xd8 not really a picture");
        f.close();
        for (const QString& path : {dir.filePath(QStringLiteral("none.jpg")), garbage, dir.path()}) {
            QVERIFY2(!StartSplash(path), qPrintable(path));
            TSplash s;
            QVERIFY(!s.LoadPicture(path));
            QVERIFY(!s.Play());
            QVERIFY(!s.isVisible());
        }
        // After each failing attempt, nothing may leave a top-level widget behind.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Every effect: 25 frames from the screen copy, each drawn over the one before,
    // then the whole picture; the window is closed but not freed.
    void eachEffectEndsOnTheWholePicture()
    {
        for (int n = 0; n < EffectCount; ++n) {
            // Seeding with 7 both here and before the replay below makes any random draws inside
            // EffectFrame repeat identically.
            Random::Seed(7);
            QuickSplash q;
            QVERIFY(q.splash.LoadPicture(QString::fromLatin1(TSplash::DefaultPicture)));
            const QImage picture = q.splash.Picture();
            q.splash.EffectNumber = n;
            QVERIFY(q.splash.Play());
            QCOMPARE(q.splash.ChosenEffect(), n);
            QCOMPARE(q.progress, SplashSteps());
            QCOMPARE(q.frames.last(), picture);
            QCOMPARE(q.splash.Shown(), picture);
            QVERIFY(!q.splash.isVisible());
            // frames accumulate: each is the effect drawn over the frame before
            Random::Seed(7);
            // The replay starts from the pattern at the splash size of 520 x 330. It feeds each
            // expected frame into the next together with the recorded progress value.
            QImage expect = ScreenCopy(QRect(0, 0, 520, 330));
            for (int i = 0; i < TSplash::FrameCount; ++i) {
                expect = EffectFrame(n, expect, picture, q.progress[i]);
                QVERIFY2(q.frames[i] == expect, qPrintable(QStringLiteral("effect %1 frame %2").arg(n).arg(i)));
            }
        }
    }

    void runsOnlyOnce()
    {
        QuickSplash q;
        QVERIFY(q.splash.LoadPicture(QString::fromLatin1(TSplash::DefaultPicture)));
        q.splash.EffectNumber = 3;
        QVERIFY(q.splash.Play());
        const int frames = q.frames.size();
        // shown again, even with its picture back, it stays as it ended
        QVERIFY(q.splash.LoadPicture(QString::fromLatin1(TSplash::DefaultPicture)));
        q.splash.show();
        // A second Play returns false and emits no frames, even with a picture loaded and the
        // window visible.
        QVERIFY(!q.splash.Play());
        QCOMPARE(q.frames.size(), frames);
        q.splash.close();
    }

    void aNumberOutsideTheEffectsDrawsNoFrame()
    {
        QuickSplash q;
        QVERIFY(q.splash.LoadPicture(QString::fromLatin1(TSplash::DefaultPicture)));
        const QImage picture = q.splash.Picture();
        // With 20 outside the effects, each of the 25 frames stays the unchanged pattern, and only
        // the last one shows the picture.
        q.splash.EffectNumber = 20;
        QVERIFY(q.splash.Play());
        const QImage screen = ScreenCopy(QRect(0, 0, 520, 330));
        QCOMPARE(q.progress, SplashSteps());
        for (int i = 0; i < TSplash::FrameCount; ++i)
            QCOMPARE(q.frames[i], screen);
        QCOMPARE(q.frames.last(), picture);
    }

    void theEffectIsChosenAtRandom()
    {
        std::set<int> chosen;
        // EffectNumber is left unset, so the choice comes from Random. Twelve seeds must produce
        // more than three distinct effects.
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            Random::Seed(seed);
            QuickSplash q;
            QVERIFY(q.splash.LoadPicture(QString::fromLatin1(TSplash::DefaultPicture)));
            QVERIFY(q.splash.Play());
            QVERIFY(q.splash.ChosenEffect() >= 0 && q.splash.ChosenEffect() < EffectCount);
            chosen.insert(q.splash.ChosenEffect());
        }
        QVERIFY(chosen.size() > 3);
    }

    void anUnreadableScreenStartsBlack()
    {
        QuickSplash q;
        // An empty grab makes the effect start from black, as the bottom-right pixel of the first
        // frame shows.
        q.splash.GrabScreen = [](const QRect&) { return QImage(); };
        QVERIFY(q.splash.LoadPicture(QString::fromLatin1(TSplash::DefaultPicture)));
        q.splash.EffectNumber = 13; // blinds: at the first frame almost everything is the screen
        QVERIFY(q.splash.Play());
        QCOMPARE(q.frames[0].pixel(519, 329), qRgb(0, 0, 0));
    }

    void startUpPlaysTheBuiltInSplash()
    {
        TSplash defaults;
        QCOMPARE(defaults.FrameMs, 30);
        QCOMPARE(defaults.HoldMs, 1500);
        // StartSplash plays the splash to the end and hands back ownership. The window is hidden
        // by then, and Shown keeps the last 520 x 330 image.
        std::unique_ptr<TSplash> s = StartSplash(QString::fromLatin1(TSplash::DefaultPicture), 0, 0);
        QVERIFY(s);
        QVERIFY(s->ChosenEffect() >= 0 && s->ChosenEffect() < EffectCount);
        QVERIFY(!s->isVisible());
        QCOMPARE(s->Shown().size(), QSize(520, 330));
        QVERIFY(s->Picture().isNull()); // the picture is only held while playing
    }
};

} // namespace splash_qtest

ZV_QTEST_MAIN(splash_qtest::SplashTest)
#include "splash_qtest.moc"
