// The access keys of every menu of the editor, in each of our languages, read from the
// real windows: the main window, the sector editor and the object list. No two entries
// of one menu share a key, every menu-bar title has one, and no title's Alt+key is also
// a shortcut of its window: Qt runs neither of two owners of one key, so the menu would
// not open, and a user who meant to open it would not get the command either.
#include "common/qtest_registry.h"
#include "core/fake_answers.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/object_list_dialog.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_workspace.h"

#include <QAction>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace access_keys_qtest {

using namespace zv;

namespace {

const QString LanguageFolder = QStringLiteral(ZV_SOURCE_DIR "/languages");

// The standard Russian layout over the US one, key by key. On X11 Qt offers a key
// press of a Cyrillic layout to the shortcuts under the Latin letter of the same key
// too, so a Cyrillic title letter also collides with that letter's Alt shortcut.
const QString RussianKeys = QStringLiteral(u"йцукенгшщзхъфывапролджэячсмитьбю");
const QString LatinKeys = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.");

QString KeyText(const QKeySequence& k) { return k.toString(QKeySequence::PortableText); }

// Alt and the access key of a title, and Alt with the Latin letter of its key where
// the access key is Cyrillic; nothing for a title without one.
QList<QKeySequence> TitleKeys(const QString& title)
{
    const QKeySequence alt = QKeySequence::mnemonic(title);
    if (alt.isEmpty())
        return {};
    QList<QKeySequence> keys{alt};
    const qsizetype at = RussianKeys.indexOf(QChar(char16_t(alt[0].key())).toLower());
    if (at >= 0)
        keys << QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(LatinKeys.at(at).toUpper().unicode())));
    return keys;
}

struct WindowCase {
    const char* name;
    std::function<QWidget*()> make;
    // The object names of the window's menu bar and of each of its menus, submenus
    // and popups.
    QStringList menus;
};

std::vector<WindowCase> Windows()
{
    return {
        {"main window",
         [] {
             const int locale = Language::Active().Current().LocaleID;
             return test::MakeTestWindow(locale, false, QStringLiteral(ZV_SOURCE_DIR "/")).release();
         },
         {"MainMenu", "FileMenu", "EditMenu", "LangMenu", "CmdMenu", "AddSector", "InetMenu", "EMail", "HelpMenu"}},
        {"sector editor",
         [] {
             static MapModel model;
             static SectorWorkspace ws;
             return new TSector(nullptr, model, ws);
         },
         {"MainMenu", "SectorMenu", "EditMenu", "DelCat", "DelAstCat", "HelpMenu", "Popup1", "DelCat2", "DelAstCat2",
          "ResType", "SetOwner", "Popup2", "Popup3", "DelAstCat3"}},
        {"object list",
         [] {
             static MapModel model;
             static SectorWorkspace ws;
             return new TObj(nullptr, model, ws, {});
         },
         {"Popup1"}},
    };
}

// Every fault of a window's access keys, one line each.
QStringList AccessKeyFaults(QWidget* window, const QList<QWidget*>& menus)
{
    QStringList faults;
    for (QWidget* menu : menus) {
        QMap<QKeySequence, QString> owners;
        for (QAction* a : menu->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (a->isSeparator() || key.isEmpty())
                continue;
            if (owners.contains(key))
                faults << QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                              .arg(menu->objectName(), owners.value(key), a->text(), KeyText(key));
            owners.insert(key, a->text());
        }
    }
    QMap<QKeySequence, QString> shortcuts;
    for (QAction* a : window->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts())
            shortcuts.insert(k, a->objectName());
    for (QShortcut* s : window->findChildren<QShortcut*>())
        for (const QKeySequence& k : s->keys())
            shortcuts.insert(k, s->objectName());
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* title : bar->actions()) {
            const QList<QKeySequence> keys = TitleKeys(title->text());
            if (keys.isEmpty())
                faults << QStringLiteral("title \"%1\" has no access key").arg(title->text());
            for (const QKeySequence& k : keys)
                if (shortcuts.contains(k))
                    faults << QStringLiteral("title \"%1\": %2 is the shortcut of %3")
                                  .arg(title->text(), KeyText(k), shortcuts.value(k));
        }
    }
    return faults;
}

} // namespace

class AccessKeys : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;

private slots:
    void initTestCase() { test::StartWindowTest(dir_, asker_, dialogs_); }
    void cleanupTestCase()
    {
        test::EndWindowTest();
        Language::Active().StartUp(LanguageFolder, 1033);
    }

    void noKeyOfAMenuIsTakenTwice_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("localeId");
        const auto windows = Windows();
        for (size_t i = 0; i < windows.size(); ++i)
            for (int locale : {1033, 1049})
                QTest::addRow("%s/%d", windows[i].name, locale) << static_cast<int>(i) << locale;
    }

    void noKeyOfAMenuIsTakenTwice()
    {
        QFETCH(int, window);
        QFETCH(int, localeId);
        Language::Active().StartUp(LanguageFolder, localeId);
        QCOMPARE(Language::Active().Current().LocaleID, localeId);
        const WindowCase c = Windows()[static_cast<size_t>(window)];
        const std::unique_ptr<QWidget> w(c.make());
        QList<QWidget*> menus;
        QStringList names;
        for (QMenuBar* bar : w->findChildren<QMenuBar*>())
            menus << bar;
        // Each menu of ours is named; the one unnamed menu is Qt's own overflow of the
        // menu bar, which repeats the titles that do not fit.
        for (QMenu* m : w->findChildren<QMenu*>())
            if (!m->objectName().isEmpty())
                menus << m;
        for (QWidget* m : menus)
            names << m->objectName();
        names.sort();
        QStringList expected = c.menus;
        expected.sort();
        QCOMPARE(names, expected);
        const QStringList faults = AccessKeyFaults(w.get(), menus);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The checks themselves, on a small window whose every fault is known: each kind
    // of clash is found, Cyrillic letters of either case included.
    void theChecksFindEachKindOfClash()
    {
        QMainWindow w;
        QMenu* map = w.menuBar()->addMenu(QStringLiteral("&Map"));
        map->setObjectName(QStringLiteral("Map"));
        QMenu* lang = w.menuBar()->addMenu(QStringLiteral(u"&Язык"));
        lang->setObjectName(QStringLiteral("Lang"));
        QMenu* tools = w.menuBar()->addMenu(QStringLiteral("Tools && more"));
        tools->setObjectName(QStringLiteral("Tools"));
        auto add = [&](QMenu* m, const QString& text, const QKeySequence& key = {}) {
            QAction* a = m->addAction(text);
            a->setObjectName(text);
            a->setShortcut(key);
        };
        add(map, QStringLiteral("Add &Mechrax"), QKeySequence(Qt::ALT | Qt::Key_M));
        add(map, QStringLiteral("Add &Zhirr"), QKeySequence(Qt::ALT | Qt::Key_Z));
        add(map, QStringLiteral("&Check"));
        add(map, QStringLiteral("Remove &cores"));
        add(lang, QStringLiteral(u"&Проверить"));
        add(lang, QStringLiteral(u"Показать &прыжки"));
        QList<QWidget*> menus{w.menuBar(), map, lang, tools};
        const QStringList faults = AccessKeyFaults(&w, menus);
        const QStringList expected = {
            QStringLiteral("Map: \"&Check\" and \"Remove &cores\" share Alt+C"),
            QStringLiteral(u"Lang: \"&Проверить\" and \"Показать &прыжки\" share Alt+П"),
            QStringLiteral("title \"&Map\": Alt+M is the shortcut of Add &Mechrax"),
            QStringLiteral(u"title \"&Язык\": Alt+Z is the shortcut of Add &Zhirr"),
            QStringLiteral("title \"Tools && more\" has no access key"),
        };
        QCOMPARE(faults, expected);
    }
};

} // namespace access_keys_qtest

ZV_QTEST_MAIN(access_keys_qtest::AccessKeys)
#include "access_keys_qtest.moc"
