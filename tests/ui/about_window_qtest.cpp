// The about window: its layout, the credits it scrolls, Ok and Escape closing it with
// everything stopped, the logo and slogan leading to the community site, and the main
// window's about command running it modally.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/language.h"
#include "editor/ui/about_window.h"
#include "editor/ui/scrolling_credits.h"
#include "editor/ui/splash_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace about_window_qtest {

using namespace zv;

// Each slot builds its own TAbout, so no window state carries from one test to the next; the
// constructor's second argument is the callback the window runs to open the site, counted through
// a local or left empty. The checks follow a window's life: construction fixes geometry, timers
// and colours, showing paints it, Ok or Escape stops its animations, and the main window's command
// opens and frees it. noLanguageTexts switches the shared active Language and keeps recording on
// only while the windows exist. The modal case depends on a zero-delay timer queued before the
// dialog's own event loop starts.
class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAndStart()
    {
        int opened = 0;
        TAbout a(nullptr, [&] { ++opened; });
        QCOMPARE(a.size(), QSize(584, 236));
        QVERIFY(a.windowFlags() & Qt::FramelessWindowHint);
        // Children are looked up by object name, so renaming a widget breaks the lookup here, and
        // QVERIFY2 reports which name was missing.
        const std::pair<const char*, QRect> places[] = {{"Flash1", QRect(1, 1, 220, 194)},
                                                        {"Tips", QRect(223, 3, 358, 190)},
                                                        {"Logo", QRect(10, 200, 32, 32)},
                                                        {"Label1", QRect(50, 202, 230, 25)},
                                                        {"Ok", QRect(500, 203, 80, 25)}};
        for (const auto& [name, place] : places) {
            auto* w = a.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w, name);
            QCOMPARE(w->geometry(), place);
        }
        QCOMPARE(a.Ok->text(), QStringLiteral("Ok"));
        QVERIFY(a.Flash1->Playing());
        QVERIFY(a.Tips->Animate());
        QVERIFY(a.Tips->TimerRunning());
        QCOMPARE(a.Tips->Interval(), 55u);
        QCOMPARE(a.Tips->CreditsColor(), QColor(255, 255, 0));
        QCOMPARE(a.Tips->BorderColor(), QColor(0, 0, 0));
        // The credits start one line height past the 190-pixel height of the Tips panel.
        QCOMPARE(a.Tips->ScrollPos(), a.Tips->LineHeight() + 190);
        // Building the window must not run the open callback.
        QCOMPARE(opened, 0);
        // the slogan fits its label
        QVERIFY(QFontMetrics(a.Label1->font()).horizontalAdvance(a.Label1->text()) <= 230);
        a.show();
        // Converting to RGB32 lets pixel() be compared with plain qRgb values; the corner and a
        // point on the bottom strip must both be black.
        const QImage shown = a.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(300, 230), qRgb(0, 0, 0));
    }

    void creditsAreOursAndFit()
    {
        const QStringList credits = AboutCredits();
        // Of the 38 credit lines, 7 are blank, as counted by matching the empty QString.
        QCOMPARE(credits.size(), 38);
        QCOMPARE(credits.count(QString()), 7);
        QVERIFY(credits.join(u' ').contains(QStringLiteral("2.5")));
        for (const char* link : {WebLinks::SupportMail, WebLinks::ProgramPage, WebLinks::CommunitySite})
            QVERIFY2(credits.join(u' ').contains(QLatin1String(link)), link);
        TAbout a(nullptr, {});
        QCOMPARE(a.Tips->Credits(), credits);
        const QFontMetrics fm(a.Tips->CreditsFont());
        // Every line must be strictly narrower than the panel width minus 2 in the credits font.
        for (const QString& line : credits)
            QVERIFY2(fm.horizontalAdvance(line) < a.Tips->width() - 2, qPrintable(line));
    }

    // The splash and about windows keep their own texts, in every language.
    void noLanguageTexts()
    {
        Language& lang = Language::Active();
        for (int locale : {1033, 1049}) {
            lang.StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), locale);
            // Recording covers only the inner scope where both windows are built and destroyed, so
            // Requested() holds any text either window looked up; an empty list means neither
            // asked the language.
            lang.SetRecording(true);
            {
                TAbout a(nullptr, {});
                TSplash s;
                QCOMPARE(a.Ok->text(), QStringLiteral("Ok"));
                QCOMPARE(a.Label1->text(), AboutSlogan());
            }
            lang.SetRecording(false);
            QVERIFY(lang.Requested().empty());
        }
    }

    void okAndEscapeCloseWithEverythingStopped_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Ok") << false;
        QTest::newRow("Escape") << true;
    }
    void okAndEscapeCloseWithEverythingStopped()
    {
        QFETCH(bool, escape);
        TAbout a(nullptr, {});
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        if (escape)
            QTest::keyClick(a.Ok, Qt::Key_Escape); // the focused button passes it on
        else
            QTest::mouseClick(a.Ok, Qt::LeftButton);
        QVERIFY(!a.isVisible());
        // Both rows, Ok and Escape, must leave the dialog accepted.
        QCOMPARE(a.result(), int(QDialog::Accepted));
        QVERIFY(!a.Flash1->Playing());
        QVERIFY(!a.Tips->Animate());
        QVERIFY(!a.Tips->TimerRunning());
    }

    void logoAndSloganOpenTheSiteAndStay()
    {
        int opened = 0;
        TAbout a(nullptr, [&] { ++opened; });
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QTest::mouseClick(a.Logo, Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(opened, 1);
        QTest::mouseClick(a.Label1, Qt::LeftButton, {}, QPoint(20, 12));
        QCOMPARE(opened, 2);
        // A right click on the slogan leaves the count at 2.
        QTest::mouseClick(a.Label1, Qt::RightButton, {}, QPoint(20, 12));
        QCOMPARE(opened, 2);
        QVERIFY(a.isVisible());
        QVERIFY(a.Flash1->Playing());
        QCOMPARE(a.Logo->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(a.Label1->cursor().shape(), Qt::PointingHandCursor);
    }

    void logoMovieMovesAndSitsBottomRight()
    {
        TLogoMovie m;
        m.resize(220, 194);
        // At the 220x194 size of Flash1, the movie sits at offset (20, 14).
        QCOMPARE(m.MovieRect(), QRect(QPoint(20, 14), TLogoMovie::MovieSize));
        QVERIFY(TLogoMovie::RenderFrame(0) != TLogoMovie::RenderFrame(TLogoMovie::FramesPerTurn / 4));
        // Frames repeat every FramesPerTurn, while frame 0 and the quarter-turn frame differ, so
        // the logo visibly moves.
        QCOMPARE(TLogoMovie::RenderFrame(3), TLogoMovie::RenderFrame(3 + TLogoMovie::FramesPerTurn));
        m.Play();
        QTRY_VERIFY(m.FrameIndex() > 1);
        m.Stop();
        const int at = m.FrameIndex();
        // Waiting three frame periods after Stop with the index unchanged shows the frame timer no
        // longer advances.
        QTest::qWait(3 * TLogoMovie::FrameMs);
        QCOMPARE(m.FrameIndex(), at);
        const QImage shown = m.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The painted area holds exactly the frame at the stopped index.
        QCOMPARE(shown.copy(m.MovieRect()), TLogoMovie::RenderFrame(at));
        QCOMPARE(shown.pixel(5, 5), qRgb(0, 0, 0));
    }

    // The main window's about command runs the window modally; its logo goes to the
    // community site through the main window, and Escape ends it.
    void mainWindowAboutCommand()
    {
        QTemporaryDir dir;
        test::FakeAsker asker;
        test::FakeDialogs dialogs;
        // The TMapEdit lives in the inner scope, so it is destroyed before EndWindowTest runs.
        test::StartWindowTest(dir, asker, dialogs);
        {
            MapEditOptions o;
            o.ProgramFolder = QStringLiteral(ZV_BIN_DIR);
            o.SystemLocaleId = 1033;
            o.RegisterFileTypes = false;
            TMapEdit w(o);
            QList<QUrl> opened;
            // Replacing OpenUrl collects the link in a list instead of opening it.
            w.OpenUrl = [&](const QUrl& u) { opened << u; };
            bool sawAbout = false;
            // The timer is queued before trigger(); the modal about window's event loop fires it,
            // which clicks the logo and sends Escape, and that ends the loop so trigger() returns.
            QTimer::singleShot(0, [&] {
                auto* about = qobject_cast<TAbout*>(QApplication::activeModalWidget());
                // With no modal widget, sawAbout stays false and the check after trigger() fails.
                if (!about)
                    return;
                sawAbout = about->parentWidget() == &w;
                QTest::mouseClick(about->Logo, Qt::LeftButton, {}, QPoint(5, 5));
                QTest::keyClick(about, Qt::Key_Escape);
            });
            w.Action(QStringLiteral("AboutMe"))->trigger();
            QVERIFY(sawAbout);
            QCOMPARE(opened, QList<QUrl>{QUrl(QLatin1String(WebLinks::CommunitySite))});
            QVERIFY(!QApplication::activeModalWidget());
            // No TAbout child remains under the main window after the command returns.
            QVERIFY(w.findChildren<TAbout*>().isEmpty()); // freed after it closed
        }
        test::EndWindowTest();
    }
};

} // namespace about_window_qtest

ZV_QTEST_MAIN(about_window_qtest::AboutWindowTest)
#include "about_window_qtest.moc"
