// The generic localiser over a small form, a menu bar and a tool bar, with a
// language file of the test's own made active.
#include "editor/core/forms/localizer.h"
#include "common/qtest_registry.h"
#include "editor/core/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace localizer_qtest {

using namespace zv;

namespace {

// The test's language file has one section per form, named after the form's object name, with keys
// named after the children's object names. [Demo.Combo1] lists the combo's items as Item0, Item1
// and so on. Item3 is missing, so Item4 is never reached and the combo ends with three items.
// [Quiet] has no Quiet key, which is the case where a form keeps its designer title. [Menu] and
// [Hints] are looked up under the section names the calls below pass in.
const char* LanguageText = R"([Language]
LocaleID=1033
ZvLangID=44
[Demo]
Demo=Demo caption
L1=Label text
Btn1=Press
Btn2=Never shown
Box1=Group title
TS1=First page
TS2=Second page
[Demo.Combo1]
Item0=zero
Item1=one
Item2=two
Item4=after a gap
[Quiet]
L1=Quiet label
[Menu]
FileMenu=&File
NewMap=&New map
AddSector=Add sector
AddCorvan=Corvan
[Hints]
NewMapBtn=Make a new map
NorthGate=Gate to the north
)";

// Creates a widget carrying the object name the localiser looks up as a key. A null parent is
// allowed, as for the tab pages, which addTab reparents.
template <typename T>
T* Named(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

class Localizer : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        // The file lives in dir_, a member, so it outlasts every slot of the test case.
        QFile f(dir_.filePath("Test.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(LanguageText);
        f.close();
        TLanguageRec rec;
        rec.IniFile = f.fileName();
        // Makes the file the active language for all the slots below; cleanupTestCase puts the
        // built-in language back afterwards.
        QVERIFY(Language::Active().Load(rec));
    }
    void cleanupTestCase() { Language::Active().LoadBuiltin(); }

    void formComponents()
    {
        QDialog form;
        form.setObjectName("Demo");
        form.setWindowTitle("Designer title");
        auto* l1 = Named<QLabel>(&form, "L1");
        auto* btn1 = Named<QPushButton>(&form, "Btn1");
        auto* btn2 = Named<QPushButton>(&form, "Btn2");
        btn2->setText("...");
        auto* check = Named<QCheckBox>(&form, "Check1");
        check->setText("Designer text");
        auto* box = Named<QGroupBox>(&form, "Box1");
        auto* combo1 = Named<QComboBox>(&form, "Combo1");
        // Four designer items with the second one current. After localising, Item0 to Item2
        // replace them and the missing Item3 ends the list, so the count drops to 3 while index 1
        // stays current.
        combo1->addItems({"a", "b", "c", "d"});
        combo1->setCurrentIndex(1);
        auto* combo2 = Named<QComboBox>(&form, "Combo2");
        combo2->addItems({"kept"});
        auto* tabs = Named<QTabWidget>(&form, "Tabs");
        // Tab captions are keyed by each page's object name, TS1 and TS2, not by the tab widget's
        // name.
        tabs->addTab(Named<QWidget>(nullptr, "TS1"), "p1");
        tabs->addTab(Named<QWidget>(nullptr, "TS2"), "p2");
        auto* spin = Named<QSpinBox>(&form, "Spin1");
        spin->setValue(7);
        // A child with no object name has no key to look up, so it keeps its text.
        auto* unnamed = new QLabel("unnamed", &form);

        LocalizeForm(&form);

        QCOMPARE(form.windowTitle(), QStringLiteral("Demo caption"));
        QCOMPARE(l1->text(), QStringLiteral("Label text"));
        QCOMPARE(btn1->text(), QStringLiteral("Press"));
        QCOMPARE(btn2->text(), QStringLiteral("...")); // a "..." button keeps its caption
        QCOMPARE(check->text(), QString());            // listed kinds take their key, empty when missing
        QCOMPARE(box->title(), QStringLiteral("Group title"));
        // Items up to the first missing key; the current item stays.
        QCOMPARE(combo1->count(), 3);
        QCOMPARE(combo1->itemText(2), QStringLiteral("two"));
        QCOMPARE(combo1->currentIndex(), 1);
        QCOMPARE(combo2->count(), 1); // no section: left as built
        QCOMPARE(combo2->itemText(0), QStringLiteral("kept"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("First page"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Second page"));
        QCOMPARE(spin->value(), 7); // Qt's inner widgets are not components
        QCOMPARE(unnamed->text(), QStringLiteral("unnamed"));
    }

    void emptyCaptionKeepsTheTitle()
    {
        QDialog form;
        form.setObjectName("Quiet");
        form.setWindowTitle("Designer title");
        // [Quiet] has an L1 key but no Quiet key, so the label changes while the title stays.
        auto* l1 = Named<QLabel>(&form, "L1");
        LocalizeForm(&form);
        QCOMPARE(form.windowTitle(), QStringLiteral("Designer title"));
        QCOMPARE(l1->text(), QStringLiteral("Quiet label"));
    }

    void menus()
    {
        QMainWindow w;
        QMenu* file = w.menuBar()->addMenu("x");
        file->setObjectName("FileMenu");
        QAction* newMap = file->addAction("x");
        newMap->setObjectName("NewMap");
        // The separator has a name but no key; the checks below show it stays a separator with
        // empty text.
        QAction* sep = file->addSeparator();
        sep->setObjectName("Sep1");
        QMenu* add = file->addMenu("x");
        add->setObjectName("AddSector");
        QAction* corvan = add->addAction("x");
        corvan->setObjectName("AddCorvan");
        QAction* langItem = file->addAction("English"); // made at run time, no name
        // A named action with no key in [Menu] ends with empty text, like a form control of a
        // listed kind whose key is missing.
        QAction* missing = file->addAction("x");
        missing->setObjectName("NotInFile");

        // Menus and actions are matched by object name in the section passed here, not in one
        // named after the window.
        LocalizeMenus(&w, "Menu");

        QCOMPARE(file->title(), QStringLiteral("&File"));
        QCOMPARE(newMap->text(), QStringLiteral("&New map"));
        QVERIFY(sep->isSeparator());
        QCOMPARE(sep->text(), QString());
        QCOMPARE(add->title(), QStringLiteral("Add sector"));
        QCOMPARE(corvan->text(), QStringLiteral("Corvan"));
        QCOMPARE(langItem->text(), QStringLiteral("English"));
        QCOMPARE(missing->text(), QString());
    }

    void hints()
    {
        QMainWindow w;
        QToolBar* bar = w.addToolBar("tb");
        QAction* newMap = bar->addAction("N");
        newMap->setObjectName("NewMapBtn");
        QWidget panel;
        auto* north = Named<QToolButton>(&panel, "NorthGate");
        // Two buttons share the name NorthGate. Only the one under a root passed to LocalizeHints
        // gets a hint, because the other is a child of the window, which is not in the list.
        QToolButton* outside = Named<QToolButton>(&w, "NorthGate");
        outside->setToolTip("untouched");

        // Hints come from [Hints] under each object's name, searched among the children of the two
        // roots. Only tool tips are set; texts stay as they were.
        LocalizeHints({bar, &panel}, "Hints");

        QCOMPARE(newMap->toolTip(), QStringLiteral("Make a new map"));
        QCOMPARE(north->toolTip(), QStringLiteral("Gate to the north"));
        QCOMPARE(outside->toolTip(), QStringLiteral("untouched"));
        QCOMPARE(newMap->text(), QStringLiteral("N"));
    }
};

} // namespace localizer_qtest

ZV_QTEST_MAIN(localizer_qtest::Localizer)
#include "localizer_qtest.moc"
