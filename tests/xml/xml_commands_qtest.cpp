// The XML commands reached through the main window (F2 import, F3 export, the name
// import of the File menu), with the dialogs and questions answered by the test.
#include "editor/core/forms/main_window.h"
#include "common/qtest_registry.h"
#include "core/fake_answers.h"

#include "editor/core/forms/sector_grid.h"
#include "editor/core/language.h"
#include "editor/core/text_xml.h"
#include "editor/core/user_file.h"
#include "editor/xml/forms/xml_export_dialog.h"
#include "editor/xml/forms/xml_import_dialog.h"
#include "editor/xml/universe_import.h"
#include "xml/xml_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

namespace xml_commands_qtest {

using namespace zv;

class XmlCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;

    QString Path(const char* name) const { return dir_->filePath(QLatin1String(name)); }
    static void Write(const QString& path, const std::string& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // A shown, active window with a new map holding one unsaved sector at (0, 0).
    std::unique_ptr<TMapEdit> MakeWithMap()
    {
        auto w = test::MakeTestWindow();
        asker_.Answers = {AskAnswer::No}; // the text XML question at the first showing
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        w->NewMapClick();
        w->RaseCorvanClick(1);
        asker_.Asked.clear();
        return w;
    }
    // Presses the key on the main window (active again after an earlier dialog) and
    // runs f on the modal dialog of type D that it opens.
    template <typename D, typename F>
    static void Press(TMapEdit& w, Qt::Key key, F f)
    {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        bool seen = false;
        QTimer::singleShot(0, [f, &seen] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d)
                return;
            seen = true;
            f(d);
        });
        QTest::keyClick(&w, key);
        QVERIFY2(seen, "the key opened no dialog");
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
    }
    void cleanup() { test::EndWindowTest(); }

    // F2 asks about the unsaved map first: Cancel keeps it, No imports over it.
    void f2ImportsAUniverseAfterTheQuestion()
    {
        Write(Path("u.xml"), test::ReadFileBytes(test::GoldenPath("fixture_universe.xml")));
        Write(Path("t.xml"), test::ReadFileBytes(test::GoldenPath("fixture_text.xml")));
        auto w = MakeWithMap();
        QVERIFY(!w->Model().MapSaved);
        auto chooseFiles = [this](TParser* d) {
            d->MapName->setText(Path("u.xml"));
            d->LocName->setText(Path("t.xml"));
            d->accept();
        };
        asker_.Answers = {AskAnswer::Cancel};
        Press<TParser>(*w, Qt::Key_F2, chooseFiles);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(w->Model().SectorTable[0][0].Race, uint8_t(1));
        QCOMPARE(w->Model().SectorTable[3][2].Race, uint8_t(0));

        asker_.Asked.clear();
        asker_.Answers = {AskAnswer::No};
        w->Grid()->SetCurrentCell(4, 4);
        Press<TParser>(*w, Qt::Key_F2, chooseFiles);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(w->Model().SectorTable[3][2].Race, uint8_t(14));
        QCOMPARE(w->Model().SectorTexts[0][0].Name, std::string("Alpha &lt;Prime> &amp; Co"));
        QVERIFY(w->MapOpen());
        QVERIFY(w->Grid()->isVisible());
        // The imported map is shown as a new one, from its first cell.
        QVERIFY(w->windowTitle().contains(GetLangText(QStringLiteral("Noname"))));
        QCOMPARE(w->Grid()->CurrentCol(), 0);
        QCOMPARE(w->Grid()->CurrentRow(), 0);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text(), QStringLiteral("Alpha &lt;Prime> &amp; Co"));
        QVERIFY(!w->Model().MapSaved);
    }

    void f3ExportsTheOpenMap()
    {
        auto w = MakeWithMap();
        w->Model().SectorTexts[0][0].Name = "First";
        w->Model().Settings.LastSavedXMLMapFile = Path("out_u.xml").toStdString();
        w->Model().Settings.LastSavedXMLLocalizationFile = Path("out_t.xml").toStdString();
        Press<TXMLcnv>(*w, Qt::Key_F3, [](TXMLcnv* d) { QTest::mouseClick(d->Btn1, Qt::LeftButton); });
        QVERIFY(test::ReadFileBytes(Path("out_u.xml").toStdString()).find("<universe") != std::string::npos);
        QVERIFY(test::ReadFileBytes(Path("out_t.xml").toStdString()).find(">First</t>") != std::string::npos);
        QCOMPARE(asker_.Asked.size(), size_t(1)); // the message that it is done
    }

    void nameImportFillsTheNamesAndTheStatusShowsThem()
    {
        auto w = MakeWithMap();
        w->MapSelectCell(0, 0);
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<language id=\"44\">\n<page id=\"7\">\n<t id=\""
                                + std::to_string(SectorNameTextId(0, 0)) + "\">Imported</t>\n</page>\n</language>\n";
        Write(Path("names.xml"), xml);
        dialogs_.OpenAnswers = {Path("names.xml")};
        w->Action(QStringLiteral("UploadXML"))->trigger();
        QCOMPARE(dialogs_.Opens, 1);
        QCOMPARE(w->Model().SectorTexts[0][0].Name, std::string("Imported"));
        QVERIFY(!w->Model().MapSaved);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text(), QStringLiteral("Imported"));

        // A file that is not a text XML changes nothing and says so.
        Write(Path("junk.xml"), "not xml at all");
        dialogs_.OpenAnswers = {Path("junk.xml")};
        w->Model().SectorTexts[0][0].Name.clear();
        w->Action(QStringLiteral("UploadXML"))->trigger();
        QCOMPARE(w->Model().SectorTexts[0][0].Name, std::string());
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("WrongTextXML")));
    }

    // A folder, a pipe or a file beyond the text XML limit is named for what it is
    // (a pipe is never waited on); the names stay as they were.
    void nameImportNamesAFileItCannotTake()
    {
        auto w = MakeWithMap();
        w->Model().SectorTexts[0][0].Name = "Kept";
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.xml")));
        QVERIFY(::mkfifo(QFile::encodeName(Path("pipe.xml")).constData(), 0600) == 0);
        {
            QFile huge(Path("huge.xml"));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(MaxTextXmlFileSize + 1)); // sparse: no disk space taken
        }
        for (const char* name : {"folder.xml", "pipe.xml", "huge.xml"}) {
            asker_.Asked.clear();
            dialogs_.OpenAnswers = {Path(name)};
            w->Action(QStringLiteral("UploadXML"))->trigger();
            QCOMPARE(w->Model().SectorTexts[0][0].Name, std::string("Kept"));
            QCOMPARE(asker_.Asked.size(), size_t(1));
            std::string read;
            const UserFileResult why = ReadUserFile(Path(name), MaxTextXmlFileSize, read);
            QVERIFY2(!why.Ok(), name);
            QCOMPARE(asker_.Asked[0].Text, UserFileErrorText(Path(name), why));
        }
    }

    // A small file that would give all 600 sector texts of a full map the same long
    // text is refused with the message, the map's texts as they were.
    void nameImportRefusesTextsTheMapCouldNotSave()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        for (int col = 0; col < MaxCols; ++col)
            for (int row = 0; row < MaxRows; ++row)
                m.SectorTable[col][row].Race = 1;
        m.SectorTexts[0][0].Name = "Kept";
        std::string names = "<t", descs = "<t";
        for (int row = 0; row < MaxRows; ++row)
            for (int col = 0; col < MaxCols; ++col) {
                names += " id=\"" + std::to_string(SectorNameTextId(col, row)) + "\"";
                descs += " id=\"" + std::to_string(SectorDescTextId(col, row)) + "\"";
            }
        const std::string tail = ">" + std::string(450'000, 'x') + "</t>\n"; // 600 of them pass the limit
        Write(Path("long.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<language id=\"44\">\n<page id=\"7\">\n"
                                    + names + tail + "</page>\n<page id=\"19\">\n" + descs + tail
                                    + "</page>\n</language>\n");
        const auto before = std::make_unique<MapModel>(m);
        dialogs_.OpenAnswers = {Path("long.xml")};
        w->Action(QStringLiteral("UploadXML"))->trigger();
        QVERIFY(m.SectorTexts == before->SectorTexts);
        QCOMPARE(m.MapSaved, before->MapSaved);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Text, ImportedTextsTooLongText(Path("long.xml")));
    }
};

} // namespace xml_commands_qtest

ZV_QTEST_MAIN(xml_commands_qtest::XmlCommandsTest)
#include "xml_commands_qtest.moc"
