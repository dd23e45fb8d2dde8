// The main window as a user first meets it: where it opens, its tool bar, its icon,
// the grid's page keys, Qt's own texts in the interface's language, a language whose
// file went away, and status panels that show a name as it is.
#include "editor/core/forms/main_window.h"
#include "common/qtest_registry.h"
#include "core/fake_answers.h"

#include "desktop/program_icons.h"
#include "editor/core/file_types.h"
#include "editor/core/forms/sector_grid.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>

namespace main_window_look_qtest {

using namespace zv;
using zv::test::FakeAsker;
using zv::test::FakeDialogs;

// Each slot starts from a new temporary folder and the fakes that init hands to the shared setup.
// It builds its own window through Make and ends with cleanup.
class MainWindowLookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // asker_ records each question the window asks in Asked; dialogs_ stands in for the file
    // dialogs.
    FakeAsker asker_;
    FakeDialogs dialogs_;

    // Builds the window for a system locale id; these tests use 1033 for English and 1049 for
    // Russian. File types are registered only when asked. The program folder, where the language
    // files are looked for, defaults to the build's binary folder, and the vanished-language test
    // passes a folder of its own.
    static std::unique_ptr<TMapEdit> Make(int locale = 1033, bool registerTypes = false,
                                          const QString& folder = QStringLiteral(ZV_BIN_DIR))
    {
        return test::MakeTestWindow(locale, registerTypes, folder);
    }
    // Finds a language menu item by its caption, which is the language's own name, and returns
    // null when no item has that caption.
    static QAction* LanguageItem(TMapEdit& w, const QString& caption)
    {
        for (QAction* a : w.findChild<QMenu*>(QStringLiteral("LangMenu"))->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    // Collects every checked item of the language menu, so a test can tell one tick from none or
    // from several.
    static QList<QAction*> Ticked(TMapEdit& w)
    {
        QList<QAction*> out;
        for (QAction* a : w.findChild<QMenu*>(QStringLiteral("LangMenu"))->actions())
            if (a->isChecked())
                out << a;
        return out;
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
    }
    void cleanup() { test::EndWindowTest(); }

    void opensCentredOnTheScreen()
    {
        auto w = Make();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint centre = w->frameGeometry().center();
        // A tolerance of 2 pixels in Manhattan distance absorbs rounding when the frame and the
        // screen differ in size by an odd number of pixels.
        QVERIFY2((centre - screen.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // Sep1 parts the map's file commands from search and clipboard, Sep2 those from
    // the settings and help; both 8 px wide.
    void firstToolBarHasItsTwoSeparators()
    {
        auto w = Make();
        // The window is shown so the tool bar lays out its buttons and the geometries compared
        // below are real.
        w->show();
        QToolBar* tb1 = w->findChild<QToolBar*>(QStringLiteral("TB1"));
        QVERIFY(tb1);
        // Returns the centre x of a named child of the bar, or -1 when it is missing, which the
        // check below treats as a failure.
        auto x = [&](const char* name) {
            QWidget* b = tb1->findChild<QWidget*>(QLatin1String(name));
            return b ? b->geometry().center().x() : -1;
        };
        const char* order[] = {"NewMapBtn", "OpenMapBtn", "CloseMapBtn", "SaveMapBtn", "MapInfoBtn",
                               "PreviewMapBtn", "PrintMapBtn", "Sep1", "FindObjectBtn", "CopySectorBtn",
                               "CutSectorBtn", "PasteSectorBtn", "Sep2", "EditorCFGBtn", "HelpBtn"};
        // Each name must stand to the right of the one before it. A missing or misplaced button
        // fails, reporting the later name.
        for (size_t i = 1; i < std::size(order); ++i)
            QVERIFY2(x(order[i - 1]) >= 0 && x(order[i - 1]) < x(order[i]), order[i]);
        // The separators are 8-pixel frame widgets named Sep1 and Sep2, not separator actions,
        // which is why the action count below must be zero.
        for (const char* sep : {"Sep1", "Sep2"})
            QCOMPARE(tb1->findChild<QFrame*>(QLatin1String(sep))->width(), 8);
        // No other separator stands in the bar.
        int separators = 0;
        for (QAction* a : tb1->actions())
            separators += a->isSeparator() ? 1 : 0;
        QCOMPARE(separators, 0);
    }

    void gridAnswersThePageKeys()
    {
        auto w = Make();
        w->show();
        w->NewMapClick();
        SectorGrid* g = w->Grid();
        g->setFocus();
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int col, row;
        } steps[] = {
            {Qt::Key_PageDown, Qt::NoModifier, 5, MaxRows - 1},
            {Qt::Key_PageUp, Qt::NoModifier, 5, 0},
            {Qt::Key_End, Qt::ControlModifier, MaxCols - 1, MaxRows - 1},
            {Qt::Key_Home, Qt::ControlModifier, 0, 0},
            {Qt::Key_End, Qt::NoModifier, MaxCols - 1, 0}, // without Ctrl the row stays
        };
        // Starting from (5, 7), PageDown and PageUp move only the row, to its ends. Ctrl+End and
        // Ctrl+Home jump to the corners. End alone takes the last column on the row reached so
        // far, row 0.
        g->SetCurrentCell(5, 7);
        for (const auto& s : steps) {
            QTest::keyClick(g, s.key, s.mods);
            QCOMPARE(g->CurrentCol(), s.col);
            QCOMPARE(g->CurrentRow(), s.row);
        }
        // With Shift the far corner moves and the selection grows from the current cell.
        g->SetCurrentCell(3, 4);
        // From (3, 4), the current row stays 4 while the selection's bottom goes to the last row
        // and its top stays at the current row.
        QTest::keyClick(g, Qt::Key_PageDown, Qt::ShiftModifier);
        QCOMPARE(g->CurrentRow(), 4);
        QCOMPARE(g->Selection().Bottom, MaxRows - 1);
        QCOMPARE(g->Selection().Top, 4);
    }

    // Qt's standard buttons and choosers speak the interface's language and follow
    // the language menu.
    void qtTextsFollowTheLanguage()
    {
        // Locale 1049 makes Qt's own translation Russian from the start; each language item then
        // swaps it, and the slot ends on English.
        auto w = Make(1049);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
        QAction* english = LanguageItem(*w, QStringLiteral("English"));
        QVERIFY(english);
        english->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        LanguageItem(*w, QString::fromUtf8("Русский"))->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
        english->trigger();
    }

    void vanishedLanguageFileKeepsTheLanguageInForce_data()
    {
        QTest::addColumn<int>("locale");
        QTest::addColumn<bool>("tickedBefore");
        // 1033 starts with English ticked. 1031 has no language file of its own, so the English
        // fallback is active but no item is ticked.
        QTest::newRow("English ticked") << 1033 << true;
        QTest::newRow("nothing ticked") << 1031 << false;
    }
    void vanishedLanguageFileKeepsTheLanguageInForce()
    {
        QFETCH(int, locale);
        QFETCH(bool, tickedBefore);
        // A private program folder holds copies of the two language files, so one can be deleted
        // without touching the files beside the build.
        const QString folder = dir_->filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/languages")));
        for (const char* file : {"English.ini", "Russian.ini"})
            QVERIFY(QFile::copy(QStringLiteral(ZV_SOURCE_DIR "/languages/") + QLatin1String(file),
                                folder + QStringLiteral("/languages/") + QLatin1String(file)));
        auto w = Make(locale, false, folder);
        QAction* english = LanguageItem(*w, QStringLiteral("English"));
        QAction* russian = LanguageItem(*w, QString::fromUtf8("Русский"));
        QVERIFY(english && russian);
        QCOMPARE(english->isChecked(), tickedBefore);
        // NewMap's caption before the switch, kept to show that the failed switch changes no text.
        const QString newMap = w->Action("NewMap")->text();

        const QString gone = folder + QStringLiteral("/languages/Russian.ini");
        QVERIFY(QFile::remove(gone));
        // Clearing here means only the message about the missing file is counted.
        asker_.Asked.clear();
        // Russian's file is gone, so the item stays unticked and the ticks stay as before. One
        // message names the deleted file by its native path and says the present language stays in
        // force.
        russian->trigger();
        QVERIFY(!russian->isChecked());
        QCOMPARE(Ticked(*w), tickedBefore ? QList<QAction*>{english} : QList<QAction*>{});
        QCOMPARE(w->Action("NewMap")->text(), newMap);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QVERIFY2(asker_.Asked[0].Text.contains(QDir::toNativeSeparators(gone)), qPrintable(asker_.Asked[0].Text));
        QVERIFY(asker_.Asked[0].Text.contains(QStringLiteral("present language")));

        // A language whose file is there still switches, and takes the tick.
        english->trigger();
        QCOMPARE(Ticked(*w), QList<QAction*>{english});
    }

    // A sector name is never markup: the status panels show what it holds, angle
    // brackets and all, short or cut.
    void statusPanelsShowANameWithMarkupLiterally()
    {
        auto w = test::MakeTestWindowWithMap(asker_);
        // All three panels must be plain-text labels, the format in which Qt shows tags as
        // characters.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w->StatusPanel(i)->textFormat(), Qt::PlainText);
        const struct {
            std::string Name;
            QString Start;
        } cases[] = {
            {"<b>x</b>", QStringLiteral("<b>x</b>")},
            {"<i>Alpha</i> " + std::string(200, 'W'), QStringLiteral("<i>Alpha</i>")},
        };
        // The second name has 200 trailing W's, so the panel shows only its start, tags included.
        for (const auto& c : cases) {
            w->Model().SectorTexts[4][6].Name = c.Name;
            // Stepping to (0, 0) first makes each move to (4, 6) a change of cell, so the panel is
            // set from the new name.
            w->Grid()->SetCurrentCell(0, 0);
            w->Grid()->SetCurrentCell(4, 6);
            QVERIFY2(w->StatusPanel(1)->text().startsWith(c.Start), qPrintable(w->StatusPanel(1)->text()));
        }
    }

    void programIconOnTheWindowAndBesideTheDesktopEntry()
    {
        // Passing true registers the file types, which writes the icon pictures, the desktop entry
        // and the MIME package under the data folder of the temporary directory.
        auto w = Make(1033, true);
        QVERIFY(!w->windowIcon().isNull());
        QVERIFY(w->windowIcon().availableSizes().contains(QSize(32, 32)));
        const QString data = dir_->filePath(QStringLiteral("data"));
        // Each size from ProgramIconSizes must have a square picture equal to the icon drawn
        // afresh at that size. The drawing is converted to the file's format, so pixels are
        // compared rather than formats.
        for (int size : ProgramIconSizes()) {
            const QImage img(IconPicturePath(data, size));
            QCOMPARE(img.size(), QSize(size, size));
            QCOMPARE(img, DrawProgramIcon(ProgramIcon::Sectorforge, size).convertToFormat(img.format()));
        }
        QFile desktop(data + QStringLiteral("/applications/sectorforge.desktop"));
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        // The desktop entry names the icon on a line of its own, and the MIME package names it
        // exactly three times.
        QVERIFY(desktop.readAll().contains("\nIcon=sectorforge\n"));
        QFile mime(data + QStringLiteral("/mime/packages/sectorforge.xml"));
        QVERIFY(mime.open(QIODevice::ReadOnly));
        QCOMPARE(mime.readAll().count("<icon name=\"sectorforge\"/>"), 3);
    }
};

} // namespace main_window_look_qtest

ZV_QTEST_MAIN(main_window_look_qtest::MainWindowLookTest)
#include "main_window_look_qtest.moc"
