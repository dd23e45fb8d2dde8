// The help window as a help viewer: Back, Forward and Contents, a search of the pages,
// and its size and place kept from one opening to the next.
#include "editor/core/forms/help_window.h"
#include "common/qtest_registry.h"
#include "core/fake_answers.h"

#include "editor/core/help_topics.h"
#include "editor/core/language.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

namespace help_window_qtest {

using namespace zv;

// Drives a real HelpWindow over the source tree's help pages, finding its tool buttons and search
// box by object name.
class HelpWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;

    // Looks up a toolbar button by its object name; a missing name yields null.
    static QToolButton* Button(HelpWindow& w, const char* name) { return w.findChild<QToolButton*>(QLatin1String(name)); }
    // Keeps the file name only, so comparisons hold whichever language folder the page came from.
    static QString Page(HelpWindow& w) { return QFileInfo(w.CurrentFile()).fileName(); }

private slots:
    void initTestCase()
    {
        // The built-in language gives the English labels the checks expect, such as Back.
        Language::Active().LoadBuiltin();
        SetHelpRoot(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"));
    }
    void init()
    {
        // Each test gets a fresh temporary folder, handed with the fakes to StartWindowTest and
        // undone by EndWindowTest in cleanup.
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
    }
    void cleanup() { test::EndWindowTest(); }

    // History walk: index, gates, settings. Two Backs reach index, where Back turns off. Forward
    // returns to gates with settings still ahead. Contents then adds index as a new step after
    // gates, which drops settings from the forward side.
    void backForwardAndContents()
    {
        HelpWindow w;
        QCOMPARE(Button(w, "Back")->text(), QStringLiteral("Back"));
        QVERIFY(!Button(w, "Back")->isEnabled());
        w.ShowTopic(QStringLiteral("index"));
        w.ShowTopic(QStringLiteral("gates"));
        w.ShowTopic(QStringLiteral("settings"));
        QVERIFY(Button(w, "Back")->isEnabled());
        QVERIFY(!Button(w, "Forward")->isEnabled());
        Button(w, "Back")->click();
        QCOMPARE(Page(w), QStringLiteral("gates.html"));
        Button(w, "Back")->click();
        QCOMPARE(Page(w), QStringLiteral("index.html"));
        QVERIFY(!Button(w, "Back")->isEnabled());
        Button(w, "Forward")->click();
        QCOMPARE(Page(w), QStringLiteral("gates.html"));
        QVERIFY(Button(w, "Forward")->isEnabled());
        Button(w, "Contents")->click();
        QCOMPARE(Page(w), QStringLiteral("index.html"));
        QVERIFY(!Button(w, "Forward")->isEnabled()); // a new page cuts the way forward
        // A link followed in the page is a step like any other.
        w.Browser()->setSource(QUrl(QStringLiteral("xml_export.html")));
        QCOMPARE(Page(w), QStringLiteral("xml_export.html"));
        Button(w, "Back")->click();
        QCOMPARE(Page(w), QStringLiteral("index.html"));
    }

    void searchListsThePagesAndBackLeavesIt()
    {
        // Search ignores case and runs of spaces: this padded, capitalised query finds the one
        // page with those words.
        const auto hits = SearchHelpPages(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"), QStringLiteral("en"),
                                          QStringLiteral("  WRECK   named "));
        QCOMPARE(hits.size(), size_t(1));
        QVERIFY(hits[0].File.endsWith(QLatin1String("/en/xml_export.html")));
        QCOMPARE(hits[0].Title, QStringLiteral("Export to the game"));
        // A query of only spaces finds nothing rather than every page.
        QVERIFY(SearchHelpPages(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"), QStringLiteral("en"), QStringLiteral("   ")).empty());
        // The contents page names every page, so it is no hit of its own.
        const auto many = SearchHelpPages(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"), QStringLiteral("en"), QStringLiteral("export"));
        QVERIFY(many.size() >= 2);
        for (const HelpHit& hit : many)
            QVERIFY2(!hit.File.endsWith(QLatin1String("index.html")), qPrintable(hit.File));
        // Words only inside tags do not count.
        QVERIFY(SearchHelpPages(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"), QStringLiteral("en"), QStringLiteral("charset")).empty());

        // In the window, Return in the Search box shows the hit list in the browser as a history
        // step. Back leaves it for gates, and Forward brings it back.
        HelpWindow w;
        w.ShowTopic(QStringLiteral("gates"));
        auto* search = w.findChild<QLineEdit*>(QStringLiteral("Search"));
        search->setText(QStringLiteral("wreck named"));
        QTest::keyClick(search, Qt::Key_Return);
        const QString list = w.Browser()->toHtml();
        QVERIFY2(list.contains(QStringLiteral("xml_export.html")), qPrintable(list));
        QVERIFY(w.Browser()->toPlainText().contains(QStringLiteral("Export to the game")));
        QVERIFY(w.Browser()->toPlainText().contains(QStringLiteral("Pages with \"wreck named\"")));
        Button(w, "Back")->click();
        QCOMPARE(Page(w), QStringLiteral("gates.html"));
        QVERIFY(!w.Browser()->toPlainText().contains(QStringLiteral("Export to the game")));
        QVERIFY(Button(w, "Forward")->isEnabled());
        Button(w, "Forward")->click();
        QVERIFY(w.Browser()->toPlainText().contains(QStringLiteral("Export to the game")));

        // Search returns false when nothing matches, yet it still shows a page that quotes the
        // query, % and + included.
        QVERIFY(!w.Search(QStringLiteral("100% nowhere+found")));
        QVERIFY(w.Browser()->toPlainText().contains(QStringLiteral("No page holds")));
        QVERIFY(w.Browser()->toPlainText().contains(QStringLiteral("100% nowhere+found")));
    }

    // After a language switch every step back and forward, a search list included, is
    // in the new language; none leads back to a page of the old one.
    void languageSwitchCarriesTheWayIntoTheNewLanguage()
    {
        // History before the switch: index, search list, gates, and settings reached by a link.
        // Back leaves the window on gates with settings ahead.
        HelpWindow w;
        w.ShowTopic(QStringLiteral("index"));
        w.Search(QStringLiteral("gate"));
        w.ShowTopic(QStringLiteral("gates"));
        w.Browser()->setSource(QUrl(QStringLiteral("settings.html"))); // a link followed
        Button(w, "Back")->click();
        QCOMPARE(Page(w), QStringLiteral("gates.html"));

        // StartUp switches the active language from the languages folder. LanguageChanged then
        // relabels the buttons and shows the current page from the new language's folder.
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1049);
        w.LanguageChanged();
        QCOMPARE(Button(w, "Back")->text(), QString::fromUtf8("Назад"));
        QVERIFY2(w.CurrentFile().endsWith(QLatin1String("/ru/gates.html")), qPrintable(w.CurrentFile()));
        // Stepping back gives the search list rebuilt in the new language, then ru/index as the
        // first step.
        Button(w, "Back")->click();
        QVERIFY2(w.Browser()->toPlainText().contains(QString::fromUtf8("Страницы со словами «gate»")),
                 qPrintable(w.Browser()->toPlainText().left(200)));
        Button(w, "Back")->click();
        QVERIFY2(w.CurrentFile().endsWith(QLatin1String("/ru/index.html")), qPrintable(w.CurrentFile()));
        QVERIFY(!Button(w, "Back")->isEnabled());
        // Three Forwards pass the list and gates to reach settings, the last step.
        Button(w, "Forward")->click();
        Button(w, "Forward")->click();
        Button(w, "Forward")->click();
        QVERIFY2(w.CurrentFile().endsWith(QLatin1String("/ru/settings.html")), qPrintable(w.CurrentFile()));
        QVERIFY(!Button(w, "Forward")->isEnabled());

        // A search list shown at the switch is made anew, too.
        Language::Active().LoadBuiltin();
        // Searching while on settings adds a list step after it, so one Back returns there.
        w.Search(QStringLiteral("gate"));
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1049);
        w.LanguageChanged();
        QVERIFY(w.Browser()->toPlainText().contains(QString::fromUtf8("Страницы со словами «gate»")));
        Button(w, "Back")->click();
        QVERIFY2(w.CurrentFile().endsWith(QLatin1String("/ru/settings.html")), qPrintable(w.CurrentFile()));
        // Restores the built-in language so later tests see English again.
        Language::Active().LoadBuiltin();
    }

    void sizeAndPlaceAreKeptBetweenOpenings()
    {
        // Closing a shown window after moving it must save this rectangle, and the next window
        // starts with it.
        const QRect chosen(QPoint(40, 50), QSize(500, 420));
        {
            HelpWindow w;
            w.ShowTopic(QStringLiteral("index"));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.setGeometry(chosen);
            w.close();
        }
        HelpWindow again;
        QCOMPARE(again.geometry(), chosen);
        // A window still open when the program ends keeps its last place too.
        {
            auto w = std::make_unique<HelpWindow>();
            w->show();
            w->setGeometry(QRect(QPoint(60, 70), QSize(450, 400)));
        }
        HelpWindow third;
        QCOMPARE(third.geometry(), QRect(QPoint(60, 70), QSize(450, 400)));
    }
};

} // namespace help_window_qtest

// The moc output included below is needed because the Q_OBJECT class is declared in this .cpp.
ZV_QTEST_MAIN(help_window_qtest::HelpWindowTest)
#include "help_window_qtest.moc"
