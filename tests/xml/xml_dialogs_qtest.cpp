// The export and import dialogs driven through their widgets, with the file dialogs
// and message boxes answered by the test.
#include "editor/core/format_text.h"
#include "common/qtest_registry.h"
#include "editor/core/forms/asker.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/xml/forms/xml_export_dialog.h"
#include "editor/xml/forms/xml_import_dialog.h"
#include "core/special_files.h"
#include "editor/core/text_xml.h"
#include "editor/xml/universe_reader.h"
#include "xml/xml_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>

namespace zv {

// Stands in for the file pickers. Each OpenFile or SaveFile call takes the next queued answer in
// order, so a test queues one answer for each click that opens a picker. Folder and Color always
// report a cancel.
class FakeDialogs : public DialogProvider {
public:
    // An empty answer cancels the dialog.
    std::deque<QString> answers;
    // Pops the front answer. Both an exhausted queue and an empty string give nullopt, which the
    // dialogs see as a cancelled picker. With answers {"u.xml", ""}, the first call returns
    // "u.xml" and the second and third return nullopt.
    std::optional<QString> Next()
    {
        if (answers.empty())
            return std::nullopt;
        const QString a = answers.front();
        answers.pop_front();
        if (a.isEmpty())
            return std::nullopt;
        return a;
    }
    std::optional<QString> OpenFile(const TOpenSave&) override { return Next(); }
    std::optional<QString> SaveFile(const TOpenSave&) override { return Next(); }
    std::optional<QString> Folder(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QColor> Color(QWidget*, const QColor&) override { return std::nullopt; }
};

// Records the text and icon of every message box instead of showing it, and always answers Ok.
// Tests can then count the calls and compare the texts with the formatted language strings.
class FakeAsker : public Asker {
public:
    struct Call {
        QString text;
        AskIcon icon;
    };
    std::vector<Call> calls;
    // The title and the buttons are ignored; only the text and the icon reach calls.
    AskAnswer Ask(QWidget*, const QString& text, const QString&, AskButtons, AskIcon icon) override
    {
        calls.push_back({text, icon});
        return AskAnswer::Ok;
    }
};

// The fakes and the temporary folder live for the whole run. init and cleanup install and remove
// the fakes around each test slot, and the file pickers inside the dialogs are driven from the
// answers queue.
class XmlDialogsTest : public QObject {
    Q_OBJECT

private:
    FakeDialogs dialogs_;
    FakeAsker asker_;
    // There is one folder for all slots, so files written by one test stay for later ones. That is
    // why each test picks its own file names, such as only_u.xml or long_u.xml.
    QTemporaryDir dir_;

    // The result uses forward slashes. Wherever a test compares it with dialog or message text, it
    // applies QDir::toNativeSeparators, because those show the native form.
    QString Path(const char* name) const { return QDir(dir_.path()).filePath(name); }
    // A failed open makes QVERIFY return from this helper only and marks the test failed. The
    // calling test keeps running.
    void Write(const QString& path, const std::string& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Runs f on the modal dialog once it is shown.
    template <typename Dialog, typename F>
    void OnModal(F f)
    {
        // The zero-delay shot runs once the event loop next turns. The dialog's own exec() turns
        // it, so f finds the dialog as the active modal widget. OnModal must therefore be called
        // before the code that opens the dialog, and anything f captures by reference must outlive
        // that run.
        QTimer::singleShot(0, [f] {
            auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            f(d);
        });
    }

private slots:
    // Runs before every test slot. Clearing the queued answers and recorded calls keeps one test's
    // leftovers from feeding the next. The setters route the editor's pickers and message boxes to
    // the fakes.
    void init()
    {
        dialogs_.answers.clear();
        asker_.calls.clear();
        SetDialogProvider(&dialogs_);
        SetAsker(&asker_);
    }
    // Passes nullptr to both setters after every slot, so the fakes are installed only while a
    // test runs.
    void cleanup()
    {
        SetDialogProvider(nullptr);
        SetAsker(nullptr);
    }

    // Btn1 stays disabled until a universe path is chosen, and Check2 is forced on. The universe
    // path picked before Cancel is still stored in the model's settings, and no file is written.
    void exportOkNeedsAUniversePathAndCancelKeepsChosenPaths()
    {
        MapModel m;
        TXMLcnv dlg(nullptr, m);
        QVERIFY(!dlg.Btn1->isEnabled());
        QVERIFY(dlg.Check2->isChecked() && !dlg.Check2->isEnabled());
        // The first answer goes to the SetXML picker. The empty second answer cancels the SetLOC
        // picker.
        dialogs_.answers = {Path("u.xml"), QString()};
        QTest::mouseClick(dlg.SetXML, Qt::LeftButton);
        QVERIFY(dlg.Btn1->isEnabled());
        QTest::mouseClick(dlg.SetLOC, Qt::LeftButton); // cancelled: the path stays empty
        QCOMPARE(dlg.Edit2->text(), QString());
        QTest::mouseClick(dlg.Btn2, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The settings keep the path in native separators even though the dialog was rejected.
        QCOMPARE(QString::fromStdString(m.Settings.LastSavedXMLMapFile), QDir::toNativeSeparators(Path("u.xml")));
        QVERIFY(!QFile::exists(Path("u.xml")));

        // A second dialog on the same model shows the stored path, which shows the path lives in
        // the model and not in the dialog.
        TXMLcnv again(nullptr, m); // the next export starts from the kept path
        QCOMPARE(again.Edit1->text(), QDir::toNativeSeparators(Path("u.xml")));
    }

    // The fixture map with both paths preset needs only Btn1. The result is a single Information
    // message whose text is ExportDone, formatted with both native paths in that order.
    void exportWritesBothFilesAndReports()
    {
        auto m = test::MakeFixtureMap();
        m->Settings.LastSavedXMLMapFile = Path("out_u.xml").toStdString();
        m->Settings.LastSavedXMLLocalizationFile = Path("out_t.xml").toStdString();
        TXMLcnv dlg(nullptr, *m);
        // This is set before the click so the export sees it; the t="21" absence check further
        // down depends on it.
        dlg.Check1->setChecked(true);
        QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(asker_.calls.size(), size_t(1));
        QCOMPARE(asker_.calls[0].icon, AskIcon::Information);
        QCOMPARE(asker_.calls[0].text, FormatText(GetLangText("ExportDone"), {QDir::toNativeSeparators(Path("out_u.xml")),
                                                                             QDir::toNativeSeparators(Path("out_t.xml"))}));
        const std::string u = test::ReadFileBytes(Path("out_u.xml").toStdString());
        QVERIFY(u.find("<universe") != std::string::npos);
        QVERIFY(u.find(" t=\"21\"") == std::string::npos); // dust left out
        QVERIFY(QFile::exists(Path("out_t.xml")));
    }

    // The messages come from the language in force (Russian here) and name each file once.
    void exportSaysWhatWasWrittenAndWhyNot()
    {
        // Loads the language files from the source tree. The phrases checked below come from them,
        // and LoadBuiltin at the end puts the built-in texts back.
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1049);
        auto m = test::MakeFixtureMap();
        m->Settings.LastSavedXMLMapFile = Path("only_u.xml").toStdString();
        {
            TXMLcnv dlg(nullptr, *m);
            QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QCOMPARE(asker_.calls.size(), size_t(1));
        const QString universe = QDir::toNativeSeparators(Path("only_u.xml"));
        // With no text path set, the message is ExportDoneNoTexts formatted with the universe path
        // alone.
        QCOMPARE(asker_.calls[0].text, FormatText(GetLangText("ExportDoneNoTexts"), {universe}));
        QVERIFY(asker_.calls[0].text.contains(QString::fromUtf8("Вселенная записана")));
        QVERIFY(QFile::exists(Path("only_u.xml")));

        // A text file in a folder that does not exist: the dialog stays and says so.
        asker_.calls.clear();
        // This points into a subfolder that is never created, so writing the texts must fail. It
        // is stored in native form because the message is expected to carry that form.
        const QString missing = QDir::toNativeSeparators(Path("missing/t.xml"));
        m->Settings.LastSavedXMLLocalizationFile = missing.toStdString();
        TXMLcnv dlg(nullptr, *m);
        QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(asker_.calls.size(), size_t(1));
        const QString text = asker_.calls[0].text;
        QCOMPARE(asker_.calls[0].icon, AskIcon::Error);
        // The message is the localized prefix, then the path, then a colon. The path must appear
        // exactly once, and no English system wording such as "Cannot write" may slip in.
        QVERIFY2(text.startsWith(QString::fromUtf8("Не удалось записать файл ") + missing + u':'), qPrintable(text));
        QCOMPARE(text.count(missing), 1);
        QVERIFY2(!text.contains(QLatin1String("Cannot write")), qPrintable(text));
        Language::Active().LoadBuiltin();
    }

    // A file longer than the editor reads back (the limits lowered here) is refused
    // before either file is written, in the language in force, naming the file and
    // what to shorten; the dialog stays open for another try.
    void exportRefusesFilesLongerThanTheEditorReads()
    {
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1049);
        auto m = test::MakeFixtureMap();
        m->Settings.LastSavedXMLMapFile = Path("long_u.xml").toStdString();
        m->Settings.LastSavedXMLLocalizationFile = Path("long_t.xml").toStdString();
        // universe chooses which limit to lower. key is the message expected, and file is the file
        // that message must name.
        struct Case {
            bool universe;
            const char* key;
            const char* file;
        };
        // Each case builds a fresh dialog, so the limit lowered in one case does not carry into
        // the other.
        for (const Case& c : {Case{true, "XMLUniverseTooLarge", "long_u.xml"}, Case{false, "XMLTextsTooLarge", "long_t.xml"}}) {
            asker_.calls.clear();
            TXMLcnv dlg(nullptr, *m);
            (c.universe ? dlg.Limits.Universe : dlg.Limits.Text) = 100;
            QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
            QVERIFY(dlg.result() != QDialog::Accepted);
            QCOMPARE(asker_.calls.size(), size_t(1));
            QCOMPARE(asker_.calls[0].icon, AskIcon::Error);
            const QString text = asker_.calls[0].text;
            // The expected text is the case's key formatted with the native path and the lowered
            // limit 100.
            QCOMPARE(text, FormatText(GetLangText(QLatin1String(c.key)),
                                      {QDir::toNativeSeparators(Path(c.file)), 100}));
            QVERIFY2(text.startsWith(QString::fromUtf8("Ничего не записано")), qPrintable(text));
            // Neither file may exist in either case. Even when only the text limit is low, the
            // universe file is not written first.
            QVERIFY(!QFile::exists(Path("long_u.xml")));
            QVERIFY(!QFile::exists(Path("long_t.xml")));
        }
        Language::Active().LoadBuiltin();
    }

    // Left alone, the dialog writes files up to the most the readers take back.
    void exportLimitsByDefaultAreTheMostTheReadersTake()
    {
        auto m = test::MakeFixtureMap();
        TXMLcnv dlg(nullptr, *m);
        // The default limits are the readers' own constants, so whatever the dialog writes stays
        // within what the import takes back.
        QCOMPARE(dlg.Limits.Universe, UniverseFileLimit);
        QCOMPARE(dlg.Limits.Text, MaxTextXmlFileSize);
    }

    // One path for both files gets a single Error message, and nothing is written at that path.
    void exportRefusesOnePathForBothFiles()
    {
        auto m = test::MakeFixtureMap();
        m->Settings.LastSavedXMLMapFile = Path("same.xml").toStdString();
        m->Settings.LastSavedXMLLocalizationFile = Path("same.xml").toStdString();
        TXMLcnv dlg(nullptr, *m);
        QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
        QCOMPARE(asker_.calls.size(), size_t(1));
        QCOMPARE(asker_.calls[0].icon, AskIcon::Error);
        QVERIFY(dlg.isVisible() || dlg.result() != QDialog::Accepted);
        QVERIFY(!QFile::exists(Path("same.xml")));
    }

    // The texts path starts from Settings.XMLFile, so only the universe pick is needed here. A
    // picked path that does not exist leaves Btn3 disabled. A file holding just "x" enables it, so
    // the contents are not parsed at this stage.
    void importOkNeedsTwoExistingFiles()
    {
        MapModel m;
        Write(Path("texts.xml"), "<?xml version=\"1.0\"?>\n<language id=\"44\">\n</language>\n");
        m.Settings.XMLFile = Path("texts.xml").toStdString();
        TParser dlg(nullptr, m);
        QCOMPARE(dlg.LocName->text(), Path("texts.xml"));
        QVERIFY(!dlg.Btn3->isEnabled());
        dialogs_.answers = {Path("nowhere.xml")};
        QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
        QVERIFY(!dlg.Btn3->isEnabled());
        Write(Path("universe.xml"), "x");
        dialogs_.answers = {Path("universe.xml")};
        QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
        QVERIFY(dlg.Btn3->isEnabled());
    }

    // A universe or text file that the import could not read greys OK, and the dialog
    // says which and why, in the language in force; a good choice clears the reason.
    void importSaysWhyAFileCannotBeTaken()
    {
        // These contain only "x"; that passes the dialog's checks, since the file is not read as
        // XML before OK.
        Write(Path("good_u.xml"), "x");
        Write(Path("good_t.xml"), "x");
        // Every locale, special-file kind and side gets its own path, made of the kind's name, the
        // locale number, u or t, and ".xml". Files from earlier rounds therefore never clash.
        for (int locale : {1033, 1049}) {
            Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), locale);
            for (test::SpecialFile k : {test::SpecialFile::Folder, test::SpecialFile::Fifo, test::SpecialFile::TooLarge}) {
                for (bool universe : {true, false}) {
                    const QString path = Path(test::SpecialFileName(k)) + QString::number(locale) + (universe ? u'u' : u't') + QStringLiteral(".xml");
                    // Passes the limit of the side the file will be picked for, which is the limit
                    // the dialog checks that side against.
                    QVERIFY(test::MakeSpecialFile(k, path, universe ? UniverseFileLimit : MaxTextXmlFileSize));
                    MapModel m;
                    // encodeName stores the path as local 8-bit bytes, the form the settings
                    // string holds.
                    m.Settings.XMLFile = QFile::encodeName(Path("good_t.xml")).toStdString();
                    TParser dlg(nullptr, m);
                    QVERIFY(dlg.Why->isHidden());
                    // Good picks on both sides first enable Btn3, so the later disabling comes
                    // from the bad pick alone.
                    dialogs_.answers = {Path("good_u.xml")};
                    QTest::mouseClick(dlg.Btn1, Qt::LeftButton);
                    QVERIFY(dlg.Btn3->isEnabled());
                    dialogs_.answers = {path};
                    QTest::mouseClick(universe ? dlg.Btn1 : dlg.Btn2, Qt::LeftButton);
                    QVERIFY(!dlg.Btn3->isEnabled());
                    QVERIFY(!dlg.Why->isHidden());
                    // The reason shown is exactly UserFileErrorText for that path and that kind of
                    // failure.
                    QCOMPARE(dlg.Why->text(), UserFileErrorText(path, test::SpecialFileError(k)));
                    if (locale == 1049)
                        QVERIFY2(!dlg.Why->text().contains(QLatin1String(" is ")), qPrintable(dlg.Why->text()));
                    // The reason is read whole, above the buttons, inside the dialog.
                    QVERIFY(dlg.Why->geometry().bottom() < dlg.Btn3->geometry().top());
                    // The label is at least as tall as its wrapped text needs at its width, so
                    // nothing is cut off. Btn3 must also stay inside the dialog.
                    QVERIFY(dlg.Why->height() >= dlg.Why->heightForWidth(dlg.Why->width()));
                    QVERIFY(dlg.rect().contains(dlg.Btn3->geometry()));
                    dialogs_.answers = {Path(universe ? "good_u.xml" : "good_t.xml")};
                    QTest::mouseClick(universe ? dlg.Btn1 : dlg.Btn2, Qt::LeftButton);
                    QVERIFY(dlg.Btn3->isEnabled());
                    QVERIFY(dlg.Why->isHidden());
                    // Once the reason is hidden again, the dialog is back at height 158 in every
                    // locale and case.
                    QCOMPARE(dlg.height(), 158);
                }
            }
        }
        Language::Active().LoadBuiltin();
    }

    // A text file that cannot be read when the import comes to it: the universe is in,
    // and the user is told which file gave no texts and why.
    void importNamesATextFileItCouldNotRead()
    {
        // Copies the golden universe into the temporary folder, so the import reads a file the
        // test owns.
        Write(Path("fixture.xml"), test::ReadFileBytes(test::GoldenPath("fixture_universe.xml")));
        for (test::SpecialFile k : {test::SpecialFile::Folder, test::SpecialFile::Fifo, test::SpecialFile::TooLarge}) {
            asker_.calls.clear();
            // Setting the line edits directly and calling accept() skips the pick-time checks. The
            // bad text file is only met when the import reads it.
            const QString texts = Path(test::SpecialFileName(k)) + QStringLiteral("_late.xml");
            QVERIFY(test::MakeSpecialFile(k, texts, MaxTextXmlFileSize));
            auto m = std::make_unique<MapModel>();
            // Starting from true lets the check below show that the import changed the map.
            m->MapSaved = true;
            OnModal<TParser>([this, texts](TParser* d) {
                d->MapName->setText(Path("fixture.xml"));
                d->LocName->setText(texts);
                d->accept();
            });
            // The callback answers the question asked before the map is replaced; true lets the
            // import go on.
            QVERIFY(RunImportDialog(nullptr, *m, {}, [] { return true; }));
            // Race 14 in sector [3][2] comes from the golden universe file, so the universe was
            // taken even though the texts failed.
            QCOMPARE(m->SectorTable[3][2].Race, uint8_t(14));
            QVERIFY(!m->MapSaved);
            QCOMPARE(asker_.calls.size(), size_t(1));
            QCOMPARE(asker_.calls[0].icon, AskIcon::Error);
            QCOMPARE(asker_.calls[0].text, UserFileErrorText(texts, test::SpecialFileError(k)));
        }
    }

    // The texts path comes from the settings, and the universe is picked inside the dialog.
    void importReadsEverySectorWithProgress()
    {
        Write(Path("fixture.xml"), test::ReadFileBytes(test::GoldenPath("fixture_universe.xml")));
        Write(Path("fixture_t.xml"), test::ReadFileBytes(test::GoldenPath("fixture_text.xml")));
        MapModel m;
        m.Settings.XMLFile = Path("fixture_t.xml").toStdString();
        m.MapSaved = true;
        // This runs inside the modal dialog. It picks the universe with Btn1 and confirms that
        // Btn3 became enabled before pressing it.
        OnModal<TParser>([this](TParser* d) {
            dialogs_.answers = {Path("fixture.xml")};
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
            QVERIFY(d->Btn3->isEnabled());
            QTest::mouseClick(d->Btn3, Qt::LeftButton);
        });
        std::vector<int> positions;
        QStringList texts;
        ImportHooks hooks;
        hooks.progress = [&](int p) { positions.push_back(p); };
        hooks.askSaveFirst = [] { return true; };
        hooks.status = [&](const QString& t) { texts << t; };
        QVERIFY(RunImportDialog(nullptr, m, hooks));
        // The progress hook is called 301 times: positions 0 through 299, with positions[299]
        // equal to 299, and then a final -1.
        QCOMPARE(positions.size(), size_t(301));
        QCOMPARE(positions[299], 299);
        QCOMPARE(positions.back(), -1);
        QCOMPARE(m.SectorTable[3][2].Race, uint8_t(14));
        // The expected name keeps &lt; and &amp; as written while > stays plain. This pins exactly
        // the text the import stores from the golden texts.
        QCOMPARE(m.SectorTexts[0][0].Name, std::string("Alpha &lt;Prime> &amp; Co"));
        QVERIFY(!m.MapSaved);
        QVERIFY(m.MapIsNew);
        // The last status text is empty, so the status is cleared when the import ends.
        QCOMPARE(texts.back(), QString());
    }

    // With a real main window and no progress hook, a QProgressBar must show on the status bar
    // during the import and be gone afterwards.
    void importBarOnTheMainWindowsStatusBar()
    {
        Write(Path("fixture.xml"), test::ReadFileBytes(test::GoldenPath("fixture_universe.xml")));
        MapModel m;
        QMainWindow window;
        // statusBar() creates the bar if there is none, so it exists before the import looks for
        // it.
        window.statusBar();
        window.show();
        int highest = -1;
        OnModal<TParser>([this, &window, &highest](TParser* d) {
            // Watch the bar from inside the import: each step pumps the event loop.
            auto* timer = new QTimer(&window);
            QObject::connect(timer, &QTimer::timeout, [&window, &highest] {
                if (auto* bar = window.statusBar()->findChild<QProgressBar*>())
                    highest = std::max(highest, bar->value());
            });
            timer->start(0);
            d->MapName->setText(Path("fixture.xml"));
            d->LocName->setText(Path("fixture.xml"));
            d->accept();
        });
        QVERIFY(RunImportDialog(&window, m, ImportHooks{}));
        // A value above zero proves at least one sample saw the bar move, and findChild returning
        // nullptr proves the bar was removed.
        QVERIFY(highest > 0);
        QVERIFY(window.statusBar()->findChild<QProgressBar*>() == nullptr);
    }

    // The sector being read, then the two text pages, stand in the second panel of the
    // status bar (the one beside the progress bar), which is empty again afterwards.
    void importTextsStandInTheSecondStatusPanel()
    {
        Write(Path("fixture.xml"), test::ReadFileBytes(test::GoldenPath("fixture_universe.xml")));
        Write(Path("fixture_t.xml"), test::ReadFileBytes(test::GoldenPath("fixture_text.xml")));
        MapModel m;
        QMainWindow window;
        // The label gets the object name StatusPanel1; the checks below expect the import's texts
        // to appear in this label.
        auto* panel = new QLabel(window.statusBar());
        panel->setObjectName(QStringLiteral("StatusPanel1"));
        window.statusBar()->addWidget(panel);
        window.show();
        QStringList seen;
        OnModal<TParser>([this, &window, panel, &seen](TParser* d) {
            auto* timer = new QTimer(&window);
            // Records each change of the label's text once and drops consecutive repeats, so the
            // order of texts can be compared.
            QObject::connect(timer, &QTimer::timeout, [panel, &seen] {
                if (seen.isEmpty() || seen.back() != panel->text())
                    seen << panel->text();
            });
            timer->start(0);
            d->MapName->setText(Path("fixture.xml"));
            d->LocName->setText(Path("fixture_t.xml"));
            d->accept();
        });
        QVERIFY(RunImportDialog(&window, m, ImportHooks{}));
        const QString sector = GetLangText(QStringLiteral("ExtractSect"));
        bool sawSector = false;
        // Sampling may miss most sectors, so one ExtractSect text formatted with any (col, row) on
        // the 20-by-15 grid is enough.
        for (int row = 0; row < 15 && !sawSector; ++row)
            for (int col = 0; col < 20 && !sawSector; ++col)
                sawSector = seen.contains(FormatText(sector, {col, row}));
        QVERIFY2(sawSector, qPrintable(seen.join(u'|')));
        const QString names = GetLangText(QStringLiteral("ExtractNames"));
        const QString descs = GetLangText(QStringLiteral("ExtractDescs"));
        QVERIFY(!names.isEmpty() && !descs.isEmpty());
        // The names text must appear, and it must come before the descriptions text.
        QVERIFY2(seen.contains(names) && seen.indexOf(names) < seen.indexOf(descs), qPrintable(seen.join(u'|')));
        QCOMPARE(panel->text(), QString());
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    // Cancel, by the button or by Esc, leaves everything as it was: no question, no
    // message, not even the map's unsaved-changes flag.
    void cancelledDialogChangesNothing()
    {
        // Each round covers one way to cancel: the Btn4 click or the Escape key.
        for (bool byEsc : {false, true}) {
            auto m = test::MakeFixtureMap();
            m->MapSaved = true;
            // A snapshot made with MapModel's copy constructor, compared field by field after the
            // dialog.
            auto before = std::make_unique<MapModel>(*m);
            bool asked = false;
            OnModal<TParser>([byEsc](TParser* d) {
                if (byEsc)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    QTest::mouseClick(d->Btn4, Qt::LeftButton);
            });
            // The dialog returns false, the callback is never run and no message is shown.
            QVERIFY(!RunImportDialog(nullptr, *m, {}, [&] { return asked = true; }));
            QVERIFY(!asked);
            QVERIFY(asker_.calls.empty());
            QVERIFY(m->MapSaved);
            QVERIFY(m->SectorTable == before->SectorTable);
            QVERIFY(m->ObjectTable == before->ObjectTable);
            QVERIFY(m->CustomNames == before->CustomNames);
        }
    }

    // A false answer to the question stops the import, so the call returns false and the tables
    // match the snapshot.
    void cancelledSaveQuestionLeavesTheMap()
    {
        Write(Path("fixture.xml"), test::ReadFileBytes(test::GoldenPath("fixture_universe.xml")));
        auto m = test::MakeFixtureMap();
        auto before = std::make_unique<MapModel>(*m);
        OnModal<TParser>([this](TParser* d) {
            d->MapName->setText(Path("fixture.xml"));
            d->LocName->setText(Path("fixture.xml"));
            d->accept();
        });
        // Answering false is what must stop the import here.
        QVERIFY(!RunImportDialog(nullptr, *m, {}, [] { return false; }));
        QVERIFY(m->SectorTable == before->SectorTable);
        QVERIFY(m->ObjectTable == before->ObjectTable);
    }

    // A language file given as the universe draws one Error message before any question is asked,
    // and the sector table stays as it was.
    void notAUniverseFileIsReportedAndChangesNothing()
    {
        Write(Path("plain.xml"), "<?xml version=\"1.0\"?>\n<language id=\"1\">\n</language>\n");
        auto m = test::MakeFixtureMap();
        auto before = std::make_unique<MapModel>(*m);
        bool asked = false;
        OnModal<TParser>([this](TParser* d) {
            d->MapName->setText(Path("plain.xml"));
            d->LocName->setText(Path("plain.xml"));
            d->accept();
        });
        QVERIFY(!RunImportDialog(nullptr, *m, {}, [&] { return asked = true; }));
        QVERIFY(!asked);
        QCOMPARE(asker_.calls.size(), size_t(1));
        QCOMPARE(asker_.calls[0].icon, AskIcon::Error);
        QVERIFY(m->SectorTable == before->SectorTable);
    }

    // A single pick supplies the file. Its one entry ends up as the name of sector [1][0], which
    // has a race set and no name. An empty answer cancels the pick, and the call returns false.
    void nameImportFillsEmptyNames()
    {
        Write(Path("names.xml"), "<?xml version=\"1.0\"?>\n<language id=\"44\">\n<page id=\"7\">\n"
                                 "<t id=\"1020102\">Beta</t>\n</page>\n</language>\n");
        MapModel m;
        m.SectorTable[1][0].Race = 2;
        m.MapSaved = true;
        dialogs_.answers = {Path("names.xml")};
        QVERIFY(RunNameImport(nullptr, m));
        QCOMPARE(m.SectorTexts[1][0].Name, std::string("Beta"));
        QVERIFY(!m.MapSaved);
        dialogs_.answers = {QString()};
        QVERIFY(!RunNameImport(nullptr, m));
    }
};

} // namespace zv

// The test class is declared with Q_OBJECT in this .cpp, so its moc output is included right
// after, in this same unit.
ZV_QTEST_MAIN(zv::XmlDialogsTest)
#include "xml_dialogs_qtest.moc"
