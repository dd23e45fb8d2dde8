// Language coverage: every (section, key) a window asks for while it is built stands
// in every language file of ours, the files hold the same sections and keys, and the
// format placeholders of each text agree between them. Each new window adds itself
// to Forms() below.
#include "editor/core/forms/config_dialog.h"
#include "common/qtest_registry.h"
#include "editor/core/forms/find_object_dialog.h"
#include "editor/core/forms/gate_check_dialog.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/preview.h"
#include "editor/core/forms/map_info_dialog.h"
#include "editor/core/forms/ship_tables_dialog.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/ini_file.h"
#include "editor/core/language.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/obj_name.h"
#include "editor/sector/forms/obj_prop.h"
#include "editor/sector/forms/generator_dialogs.h"
#include "editor/sector/forms/sector_look_dialog.h"
#include "editor/sector/forms/object_list_dialog.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/xml/forms/xml_export_dialog.h"
#include "editor/xml/forms/xml_import_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace language_coverage_qtest {

using namespace zv;

namespace {

// Builds each window listed in Forms() under each of two locale ids while the Language::Active()
// singleton records every lookup, then checks the recorded pairs against both language files. A
// second pass builds the same windows again and measures the texts of their labels, buttons, combo
// boxes and group boxes against the controls' sizes. Data rows carry an index into Forms(), which
// is rebuilt on every call, so its order must stay the same from call to call. The active language
// is shared by all tests, and each row sets it with StartUp before building. Files are read from
// the source tree through ZV_SOURCE_DIR.
const QString LanguageFolder = QStringLiteral(ZV_SOURCE_DIR "/languages");
const QStringList LanguageFiles = {QStringLiteral("English.ini"), QStringLiteral("Russian.ini")};

// One entry per window. The name becomes the first part of each data row's tag, such as
// "MapEdit/1033".
struct FormMaker {
    const char* name;
    // Builds the window with the language of `localeId` active; the window owns nothing
    // outside itself and is deleted by the test.
    std::function<QWidget*(int localeId)> make;
};

// A new vector on every call. The tests store only an entry's position, so new windows go at the
// end or anywhere else, as long as the list is the same on every call.
std::vector<FormMaker> Forms()
{
    return {
        {"MapEdit",
         [](int localeId) -> QWidget* {
             // The only maker that uses localeId: it hands the locale to the main window through
             // its options, while the other makers rely on the language the test has already
             // started.
             MapEditOptions o;
             o.ProgramFolder = QStringLiteral(ZV_SOURCE_DIR "/");
             o.SystemLocaleId = localeId;
             o.RegisterFileTypes = false;
             return new TMapEdit(o);
         }},
        {"XMLcnv",
         [](int) -> QWidget* {
             // Static, so the model lives past the lambda's return, as long as the window built on
             // it does. The same model serves every row and both tests that build this window.
             // Each lambda has its own static.
             static MapModel model;
             return new TXMLcnv(nullptr, model);
         }},
        {"Parser",
         [](int) -> QWidget* {
             static MapModel model;
             return new TParser(nullptr, model);
         }},
        {"Preview",
         [](int) -> QWidget* {
             static MapModel model;
             return new TPreview(nullptr, model, QString());
         }},
        {"CFG",
         [](int) -> QWidget* {
             // Two static TOpenSave objects, kept alive for the same reason as the models.
             static TOpenSave xml, folder;
             return new TCFG(nullptr, xml, folder);
         }},
        {"AboutMap", [](int) -> QWidget* { return new TAboutMap(nullptr); }},
        {"StatInfo",
         [](int) -> QWidget* {
             static MapModel model;
             auto* w = new TStatInfo(nullptr, model);
             w->show(); // the first showing names the race's ship classes
             return w;
         }},
        {"SetGates",
         [](int) -> QWidget* {
             static MapModel model;
             auto* w = new TSetGates(nullptr, model);
             w->Btn1Click(); // the check's messages and the closing caption
             return w;
         }},
        {"FindObj",
         [](int) -> QWidget* {
             static MapModel model;
             auto* w = new TFindObj(nullptr, model, CellRect{0, 0, 19, 14});
             // Each search combo is put on its first item before the three search handlers run, so
             // that the texts the handlers request are recorded along with the window's own.
             for (QComboBox* c : {w->Combo1, w->Combo2, w->Combo4})
                 c->setCurrentIndex(0);
             w->Find1Click();
             w->Find2Click();
             w->Find3Click();
             return w;
         }},
        {"Sector",
         [](int) -> QWidget* {
             static MapModel model;
             static SectorWorkspace ws;
             return new TSector(nullptr, model, ws);
         }},
        {"HelpWindow",
         [](int) -> QWidget* {
             auto* w = new HelpWindow(nullptr);
             w->Search(QStringLiteral("no such words anywhere")); // the texts of the list of pages
             return w;
         }},
        {"ObjAdd",
         [](int) -> QWidget* {
             static MapModel model;
             static SectorWorkspace ws;
             return new TObjAdd(nullptr, model, ws, 0, 1);
         }},
        {"AddSpec",
         [](int) -> QWidget* {
             static MapModel model;
             return new TAddSpec(nullptr, model);
         }},
        {"AddSysObj", [](int) -> QWidget* { return new TAddSysObj(nullptr, 0); }},
        {"ObjProp",
         [](int) -> QWidget* {
             static MapModel model;
             static SectorWorkspace ws;
             // A station with a product page asks for its page's texts too.
             ws.WorkStations[0].Used = 1;
             ws.WorkStations[0].Race = 1;
             ws.WorkStations[0].StationType = 3;
             ws.State.SelectedObject = 1000;
             return new TObjProp(nullptr, model, ws);
         }},
        {"ObjName",
         [](int) -> QWidget* {
             static MapModel model;
             static SectorWorkspace ws;
             return new TObjName(nullptr, model, ws);
         }},
        {"VisSect",
         [](int) -> QWidget* {
             static MapModel model;
             return new TVisSect(nullptr, model, 0, 0, QString());
         }},
        {"AstField", [](int) -> QWidget* { return new TAstField(nullptr, {0, 0, 100, 60}, 1, false, 255); }},
        {"Wizard",
         [](int) -> QWidget* {
             static MapModel model;
             return new TWizard(nullptr, model);
         }},
        {"Obj",
         [](int) -> QWidget* {
             static MapModel model;
             static SectorWorkspace ws;
             // Setting the index after construction fires the combo's change handling, which only
             // then requests its texts.
             auto* w = new TObj(nullptr, model, ws, {});
             w->Combo1->setCurrentIndex(0); // the headers and the count of a category
             return w;
         }},
    };
}

// A language file that cannot be read makes the later comparisons meaningless, so qFatal stops the
// whole test run instead of failing one row.
IniFile LoadLanguage(const QString& name)
{
    IniFile ini;
    if (!ini.Load(LanguageFolder + u'/' + name))
        qFatal("cannot read %s", qPrintable(name));
    return ini;
}

// IniFile takes std::string names, and toStdString gives the UTF-8 bytes.
std::string Utf8(const QString& s) { return s.toStdString(); }

// Returns the printf-style placeholders in their order of appearance. Each one is either "%%" or
// an optional '-', an optional width, an optional ".precision" and one of s d x f u. For example,
// "Found %d at %.3f%%" gives ["%d", "%.3f", "%%"]. Because order and width are kept, swapped
// arguments or a changed precision make two texts' lists differ.
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("%(%|-?[0-9]*(\\.[0-9]+)?[sdxfu])"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    return out;
}


// A text drawn by a control of a fixed size: its width in the control's font, without
// the access-key marks, must fit beside the control's own decoration.
QString Shown(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// Returns one message for each text that needs more room than its widget has; an empty list means
// everything fits. Sizes are those the window has right after construction.
QStringList ClippedTexts(QWidget* root)
{
    QStringList out;
    auto report = [&out](QWidget* w, const QString& text, int need, int have) {
        if (need > have)
            out << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(need).arg(have);
    };
    for (QLabel* l : root->findChildren<QLabel*>()) {
        // Skipped: empty labels, and labels that show rich text, whose width the plain font
        // metrics below cannot measure.
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
            continue;
        // The area the text may use is the contents rectangle shrunk by the margin on every side.
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // A word-wrapped label can always fit its width, so it is checked by height instead: the
        // height its text needs at the current width against the height it has.
        if (l->wordWrap())
            report(l, l->text(), l->heightForWidth(l->width()), l->height());
        else
            report(l, l->text(), l->fontMetrics().horizontalAdvance(Shown(l->text())) + qMax(0, l->indent()),
                   r.width());
    }
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        // Tool buttons are left out of the check.
        if (b->text().isEmpty() || b->inherits("QToolButton"))
            continue;
        // Check boxes and radio buttons are measured by sizeHint, which includes the indicator.
        // Push buttons get the text width plus 8 px, so a 60 px caption needs a 68 px button.
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            report(b, b->text(), b->sizeHint().width(), b->width());
        else if (qobject_cast<QPushButton*>(b))
            report(b, b->text(), b->fontMetrics().horizontalAdvance(Shown(b->text())) + 8, b->width());
    }
    for (QComboBox* c : root->findChildren<QComboBox*>()) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        // The room for an item is the width of the edit field that the style gives the combo, not
        // the wider popup list.
        const int text = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        // Every item is checked, not only the current one, since any of them may be selected
        // later. Items are measured without stripping '&'.
        for (int i = 0; i < c->count(); ++i)
            report(c, c->itemText(i), c->fontMetrics().horizontalAdvance(c->itemText(i)), text);
    }
    for (QGroupBox* g : root->findChildren<QGroupBox*>()) {
        if (g->title().isEmpty())
            continue;
        // The title is measured in bold, the wider of the two weights, plus 16 px beside it.
        QFont bold = g->font();
        bold.setBold(true);
        report(g, g->title(), QFontMetrics(bold).horizontalAdvance(Shown(g->title())) + 16, g->width());
    }
    return out;
}

} // namespace

// QtTest runs the private slots in declaration order, each _data slot feeding the slot of the same
// name.
class LanguageCoverage : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends QStandardPaths' writable locations to test folders, so the windows built
    // here do not read or write the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Two rows per form, one for 1033 and one for 1049, each holding the form's position in
    // Forms() and the locale.
    void everyRequestedKeyExists_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("localeId");
        const auto forms = Forms();
        for (size_t i = 0; i < forms.size(); ++i)
            for (int locale : {1033, 1049})
                QTest::addRow("%s/%d", forms[i].name, locale) << static_cast<int>(i) << locale;
    }

    void everyRequestedKeyExists()
    {
        QFETCH(int, form);
        QFETCH(int, localeId);
        Language& lang = Language::Active();
        // StartUp runs before recording starts, so its own lookups are not counted. The comparison
        // confirms that the file for this locale was chosen, not a fallback.
        lang.StartUp(LanguageFolder, localeId);
        QCOMPARE(lang.Current().LocaleID, localeId);
        // Recording covers construction only. The window is deleted by unique_ptr after recording
        // stops, so lookups made during destruction are not checked.
        lang.SetRecording(true);
        std::unique_ptr<QWidget> w(Forms()[static_cast<size_t>(form)].make(localeId));
        lang.SetRecording(false);
        const auto requested = lang.Requested();
        // An empty set would mean nothing was recorded, and the loop below would pass without
        // checking anything.
        QVERIFY(!requested.empty());
        // Both files are checked on every row, whichever one is active, so a key one window needs
        // must stand in every language file.
        for (const QString& file : LanguageFiles) {
            const IniFile ini = LoadLanguage(file);
            QStringList missing;
            for (const auto& [section, key] : requested)
                if (!ini.HasKey(Utf8(section), Utf8(key)))
                    missing << section + u'/' + key;
            QVERIFY2(missing.isEmpty(), qPrintable(file + QStringLiteral(" lacks: ") + missing.join(u", ")));
        }
    }

    // The Russian texts run longer: every fixed-size control shows its whole text in both.
    void textsFitTheirControls_data() { everyRequestedKeyExists_data(); }

    void textsFitTheirControls()
    {
        QFETCH(int, form);
        QFETCH(int, localeId);
        // No recording here. The locale is set again because the previous row may have left the
        // other language active.
        Language::Active().StartUp(LanguageFolder, localeId);
        std::unique_ptr<QWidget> w(Forms()[static_cast<size_t>(form)].make(localeId));
        const QStringList clipped = ClippedTexts(w.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    }

    // Only keys present in English get their placeholders compared. A key found only in the
    // Russian file is caught by the key-set comparison instead. If a Russian key is missing, its
    // text has no placeholders, so any English placeholder shows up as a difference.
    void filesHaveTheSameSectionsKeysAndPlaceholders()
    {
        const IniFile en = LoadLanguage(LanguageFiles[0]);
        const IniFile ru = LoadLanguage(LanguageFiles[1]);
        QVERIFY(en.IsUtf8());
        QVERIFY(ru.IsUtf8());
        // Lowercases every name and collects them in a set, so names that differ only in letter
        // case count as equal, and neither order nor duplicates matter.
        auto sorted = [](std::vector<std::string> v) {
            std::set<std::string> s;
            for (auto& x : v) {
                for (auto& c : x)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                s.insert(x);
            }
            return s;
        };
        QCOMPARE(sorted(en.Sections()), sorted(ru.Sections()));
        QStringList differences;
        for (const std::string& section : en.Sections()) {
            if (sorted(en.Keys(section)) != sorted(ru.Keys(section)))
                differences << QString::fromStdString(section) + QStringLiteral(": keys differ");
            for (const std::string& key : en.Keys(section)) {
                const QStringList a = Placeholders(en.Text(section, key));
                const QStringList b = Placeholders(ru.Text(section, key));
                if (a != b)
                    differences << QString::fromStdString(section + "/" + key) + QStringLiteral(": ") +
                                       a.join(u' ') + QStringLiteral(" vs ") + b.join(u' ');
            }
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }

    // Keys looked up while the program runs, not while a window is built, never show up in a
    // recording, so this test lists them by hand.
    void fixedKeysExist()
    {
        // Message keys, as the windows and commands use them, and the three read as they stand.
        const char* additional[] = {
            "AddObj1", "AddObj2", "AddObj3", "AddObj4", "AstSar", "AstOre", "AstSil", "Aster", "AsterFmt",
            "BrokenGate", "CaptionFmt", "ChangeName", "ClearMap", "Close", "ConfirmCalc", "ConfirmDelAssignShip",
            "ConfirmDelAster", "ConfirmDelFab", "ConfirmDelSar", "ConfirmDelOre", "ConfirmDelShip", "ConfirmDelSil",
            "ConfirmDelete1", "ConfirmDelete2", "ConfirmDelete3", "ConfirmDelete4", "ConfirmSectorDel", "DYHint",
            "Debris", "DelCategory", "DelObjects", "Done", "DustType", "EnterName", "EquipDock", "Error",
            "ExportDone", "ExtractDescs", "ExtractNames", "ExtractSect", "FScale", "FilterXML", "FmtCoord", "GateIn",
            "Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "MoveGateFmt", "NewName", "Next", "Noname", "NumFound1",
            "NumFound2", "NumFound3", "OpenZvMHint", "OpenXML", "PirateBase", "PlanetType", "PrintingHint",
            "ProjectNotSaved", "ResHint", "Research", "SYHint", "SaveZvMHint", "SaveXMLMap", "SearchObj",
            "SearchOptions", "SectorDel", "SectorFmt", "SelFolder", "ShellCmd", "ShellZvI", "ShellZvM", "ShellZvS",
            "Shipyard", "StarType", "TSHint", "TemplateObj", "TemplateObj2", "Trade", "Warning", "WizardFmt",
            "WrongData", "WrongEast", "WrongFmt", "WrongNorth", "WrongOldVersion", "WrongSouth", "WrongVersion",
            "WrongWest", "WrongXML", "ZvMExt", "XMLExport", "XMLFilter", "XMLHint", "XMLNotFound", "Untitled",
            "EditorTitle", "GateHint",
            // the start: the text XML question and the settings files that cannot be used
            "XMLChooseNow", "SettingsNotKept", "GameKeyNotRead",
            // the gate check's report when no gate is listed
            "NoGateListed",
            // the picture export and printing
            "SavePictHint", "NoPrinter", "PrintFailed",
            // why an add command finds no room in the sector
            "NoFreeGate", "NoFreeStation", "NoFreeShip", "NoFreeAsteroid", "NoFreeSun", "NoFreePlanet", "NoFreeDust",
            "ExportDoneNoTexts", "XMLWriteFailed", "LangFileGone",
            // files the editor could not read back are not written, nor sectors put on the clipboard
            "InfoFileTooLarge",
            "SectorTooLongToCopy", "ImportTextsTooLarge",
            "XMLUniverseTooLarge", "XMLTextsTooLarge",
            // the object list's column captions and row texts
            "Gate", "Type", "Station", "Ship", "Rase", "Asteroid", "Resource", "North", "South", "West", "East",
            "Broken", "Jump", "Res1", "Res2", "Res3", "NumObj"};
        // Format strings and the kinds of their arguments, as their users pass them.
        const std::pair<const char*, const char*> formats[] = {
            {"AsterFmt", "%s %d"}, {"CaptionFmt", "%s %d %d"}, {"ExportDone", "%s %s"},
            {"ExportDoneNoTexts", "%s"}, {"XMLWriteFailed", "%s %s"}, {"LangFileGone", "%s"}, {"ExtractSect", "%d %d"}, {"FScale", "%.2f"},
            {"InfoFileTooLarge", "%s %d %d"},
            {"SectorTooLongToCopy", "%d"}, {"ImportTextsTooLarge", "%s %d"},
            {"XMLUniverseTooLarge", "%s %d"}, {"XMLTextsTooLarge", "%s %d"},
            {"FmtCoord", "%.3f %.3f %.3f"}, {"GateIn", "%s %d %d"}, {"MoveGateFmt", "%s"},
            {"NumFound1", "%d"}, {"NumFound2", "%d"}, {"NumFound3", "%d"}, {"NumObj", "%d"},
            {"SectorFmt", "%d %d %s"}, {"TemplateObj", "%s %s %.3f %.3f %.3f"},
            {"TemplateObj2", "%d %.3f %.3f %.3f"}, {"WizardFmt", "%d %d"}};
        for (const QString& file : LanguageFiles) {
            const IniFile ini = LoadLanguage(file);
            // Identification keys are looked up in any section, since a file may put them
            // anywhere.
            for (const char* key : {"LocaleID", "HelpFile", "ZvLangID", "XMLFilename", "UnknownSector",
                                    "UnknownSectorDesc", "Interface"})
                QVERIFY2(!ini.FirstAnywhere(key).isEmpty(), qPrintable(file + u' ' + QLatin1String(key)));
            for (const char* key : additional)
                QVERIFY2(!ini.Text("Additional", key).isEmpty(), qPrintable(file + u' ' + QLatin1String(key)));
            // The placeholder list must equal the given kinds exactly. For example, FScale must
            // yield "%.2f", and "%.3f" or "%f" fails.
            for (const auto& [key, kinds] : formats)
                QCOMPARE(Placeholders(ini.Text("Additional", key)).join(u' '), QString::fromLatin1(kinds));
            // Obj65 through Obj101, inclusive: 37 keys.
            for (int code = 65; code <= 101; ++code)
                QVERIFY(!ini.Text("Special", "Obj" + std::to_string(code)).isEmpty());
            for (int i = 1; i <= 9; ++i)
                QVERIFY(!ini.Text("Toolbar.Hints", "Rase" + std::to_string(i)).isEmpty());
            QVERIFY(!ini.Text("Sector.Popup1", "Owner9").isEmpty());
            // Each combo list must hold exactly the given count of items. Item0 to Item(count-1)
            // must be non-empty and Item(count) must be absent. For example, Obj.Combo1 holds
            // Item0 to Item5 and no Item6.
            const std::pair<const char*, int> combos[] = {{"FindObj.Combo1", 34}, {"FindObj.Combo2", 11},
                                                          {"FindObj.Combo3", 10}, {"FindObj.Combo4", 13},
                                                          {"ObjProp.Combo1", 10}, {"Obj.Combo1", 6}};
            for (const auto& [section, count] : combos) {
                for (int i = 0; i < count; ++i)
                    QVERIFY2(!ini.Text(section, "Item" + std::to_string(i)).isEmpty(), section);
                QVERIFY2(!ini.HasKey(section, "Item" + std::to_string(count)), section);
            }
        }
    }
};

} // namespace language_coverage_qtest

ZV_QTEST_MAIN(language_coverage_qtest::LanguageCoverage)
#include "language_coverage_qtest.moc"
