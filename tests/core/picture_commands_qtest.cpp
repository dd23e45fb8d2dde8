// The picture commands driven through the main window's menu items on the offscreen
// platform: the GIF export through the save dialog, printing to a PDF file through a
// stand-in print dialog (rasterised with pdftoppm and probed), and the preview with its
// zoom steps and its exposed-area painting.
#include "editor/core/forms/picture_commands.h"
#include "common/qtest_registry.h"
#include "core/fake_answers.h"
#include "core/gif_decode.h"
#include "core/picture_fixture.h"

#include "editor/core/forms/main_window.h"
#include "editor/core/forms/map_picture.h"
#include "editor/core/forms/preview.h"
#include "editor/core/forms/print_dialog.h"
#include "editor/core/language.h"
#include "editor/core/map_routines.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace picture_commands_qtest {

using namespace zv;
using zv::test::FakeAsker;
using zv::test::FakeDialogs;

namespace {

// Answers the print dialog: confirmed prints go to `File` as PDF, A4 at 300 dpi, the
// whole sheet as the page.
class FakePrintDialog : public PrintDialogProvider {
public:
    // Printers false makes the window behave as if no printer were installed; Confirm false makes
    // Execute act as a cancelled dialog.
    bool HasPrinter() override { return Printers; }
    bool Execute(QPrinter& printer, QWidget*) override
    {
        // Every call records its printer and that printer's output file before anything is
        // changed, so a test can see what the window passes in on a later print.
        ++Calls;
        Seen.push_back(&printer);
        SeenFiles.push_back(printer.outputFileName());
        if (!Confirm)
            return false;
        // An empty File leaves the printer's output file as the window set it, which the second
        // print in printGoesToPdfAndKeepsThePrinter relies on.
        if (!File.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(File);
        }
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setFullPage(true);
        return true;
    }
    bool Printers = true, Confirm = true;
    QString File;
    int Calls = 0;
    std::vector<QPrinter*> Seen;
    QStringList SeenFiles;
};

std::string ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// True when each of red, green and blue differs by less than 12, which allows for small colour
// shifts from the PDF rasteriser.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 && std::abs(qBlue(a) - qBlue(b)) < 12;
}

} // namespace

class PictureCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    FakeAsker asker_;
    FakeDialogs dialogs_;
    FakePrintDialog print_;

    QString Path(const QString& name) const { return dir_->filePath(name); }

    // Two neighbouring sectors of races 1 and 2, an east gate pair between them and a jump gate
    // from (0, 0) aimed at (5, 5); questions asked while building are cleared, so tests see only
    // those asked by the command under test.
    std::unique_ptr<TMapEdit> MakeWithMap()
    {
        auto w = test::MakeTestWindow();
        test::ShowActive(*w);
        w->NewMapClick();
        MapModel& m = w->Model();
        test::PutSector(m, 0, 0, 1, "Home");
        test::PutSector(m, 1, 0, 2);
        test::PutGatePair(m, 0, 0, GateEast);
        test::PutGate(m, 0, 0, GateJump, 4, 5, 5);
        RebuildJumpLinks(m);
        asker_.Asked.clear();
        return w;
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
        // The member lives across test slots, so its flags, counts and recorded printers are reset
        // before being handed to the window.
        print_ = FakePrintDialog{};
        SetPrintDialogProvider(&print_);
        ResetNoPrinterHint(); // each test is a run of its own
    }
    void cleanup()
    {
        test::EndWindowTest();
        // Clears the provider, so nothing keeps the address of this object once the tests end.
        SetPrintDialogProvider(nullptr);
    }

    // The preview, print and export items stay disabled until a map is open, and NewMapClick turns
    // all five on.
    void commandsFollowTheOpenMap()
    {
        const auto window = test::MakeTestWindow();
        TMapEdit& w = *window;
        QVERIFY(w.findChild<PictureCommands*>());
        const char* items[] = {"PreviewMap", "PreviewMapBtn", "PrintMap", "PrintMapBtn", "MapToGIF"};
        for (const char* name : items)
            QVERIFY2(!w.Action(QLatin1String(name))->isEnabled(), name);
        w.NewMapClick();
        for (const char* name : items)
            QVERIFY2(w.Action(QLatin1String(name))->isEnabled(), name);
    }

    void exportWritesTheGifWithLinksAsTheButtonShows()
    {
        auto w = MakeWithMap();
        const MapModel& m = w->Model();
        // The name as typed gets the default extension.
        dialogs_.SaveAnswers = {Path(QStringLiteral("plain")), Path(QStringLiteral("links.gif"))};
        w->Action("MapToGIF")->trigger();
        QCOMPARE(dialogs_.LastFilter, QStringLiteral("CompuServe GIF|*.gif"));
        w->Action("Links")->trigger();
        // Triggering the Links menu item checks the tool button as well, so both actions share one
        // state that the second export picks up.
        QVERIFY(w->Action("LinksBtn")->isChecked());
        w->Action("MapToGIF")->trigger();
        QVERIFY(asker_.Asked.empty());

        const test::DecodedGif plain = test::DecodeGif(ReadAll(Path(QStringLiteral("plain.gif"))));
        const test::DecodedGif links = test::DecodeGif(ReadAll(Path(QStringLiteral("links.gif"))));
        QVERIFY(plain.Ok && links.Ok);
        // Each file must hold exactly the pixels DrawMap gives, without links for the first export
        // and with them for the second.
        QCOMPARE(plain.Pixels, DrawMap(m, false, w->MapFontFamily()).Pixels);
        QCOMPARE(links.Pixels, DrawMap(m, true, w->MapFontFamily()).Pixels);
        QVERIFY(plain.Pixels != links.Pixels);
        QCOMPARE(plain.Comments, std::vector<std::string>{MapPictureComment});
    }

    void cancelledOrFailedExport()
    {
        auto w = MakeWithMap();
        // A nullopt answer is a cancelled dialog: the dialog is shown once, no message appears and
        // no GIF is written.
        dialogs_.SaveAnswers = {std::nullopt};
        w->Action("MapToGIF")->trigger();
        QCOMPARE(dialogs_.Saves, 1);
        QVERIFY(asker_.Asked.empty());
        QCOMPARE(QDir(dir_->path()).entryList({QStringLiteral("*.gif")}).size(), 0);

        // The folder does not exist, so the write fails; exactly one message must appear and the
        // test must carry on running.
        dialogs_.SaveAnswers = {Path(QStringLiteral("missing/folder/map.gif"))};
        w->Action("MapToGIF")->trigger();
        QCOMPARE(asker_.Asked.size(), size_t(1)); // the error is shown, the program goes on
    }

    void printGoesToPdfAndKeepsThePrinter()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        auto w = MakeWithMap();
        // The padded author must come out as "Universe map Ann" in the PDF information, so the
        // export drops the blanks on both sides.
        w->Model().MapInfo.Author = "  Ann  ";
        // With sector filling on, the probed points inside sectors take their race colours and not
        // the background.
        w->Model().Settings.NoFillSectors = false;
        print_.File = Path(QStringLiteral("map.pdf"));
        w->Action("PrintMap")->trigger();
        QVERIFY(asker_.Asked.empty());
        QVERIFY(QFile::exists(print_.File));

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {print_.File});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Universe map Ann\n")));

        // At 30 dpi the A4 page is 248 x 351 and a cell of 120 becomes 12: sector (0, 0)
        // spans (4, 85) to (16, 97), sector (1, 0) the next 12 pixels.
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), print_.File, Path(QStringLiteral("page"))});
        QVERIFY(raster.waitForFinished(60000));
        QCOMPARE(raster.exitCode(), 0);
        const QImage page(Path(QStringLiteral("page.png")));
        QCOMPARE(page.size(), QSize(248, 351));
        // (6, 95) lies inside sector (0, 0) and (18, 95) inside sector (1, 0), 12 pixels to the
        // right; (40, 95) and (100, 20) fall on no sector and stay white.
        QVERIFY(Near(page.pixel(6, 95), ToQRgb(DefaultRaceColors[1])));
        QVERIFY(Near(page.pixel(18, 95), ToQRgb(DefaultRaceColors[2])));
        QVERIFY(Near(page.pixel(40, 95), qRgb(255, 255, 255)));
        QVERIFY(Near(page.pixel(100, 20), qRgb(255, 255, 255)));

        // The second print starts from the same printer and the file chosen before.
        print_.File.clear();
        w->Action("PrintMapBtn")->trigger();
        QCOMPARE(print_.Calls, 2);
        // The same QPrinter object reaches the dialog both times, so its settings carry over from
        // one print to the next.
        QCOMPARE(print_.Seen[0], print_.Seen[1]);
        QCOMPARE(print_.SeenFiles[1], Path(QStringLiteral("map.pdf")));
    }

    // Said once in a run, under the program's title; every print still goes to PDF.
    void noPrinterIsSaidOnceAndPdfStillPrints()
    {
        auto w = MakeWithMap();
        // With no printers the hint is shown, but the dialog still runs and the PDF is still
        // written.
        print_.Printers = false;
        print_.File = Path(QStringLiteral("np.pdf"));
        w->Action("PrintMap")->trigger();
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("NoPrinter")));
        QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Sectorforge - universe map editor"));
        QVERIFY(QFile::exists(print_.File));

        print_.File = Path(QStringLiteral("np2.pdf"));
        w->Action("PrintMap")->trigger();
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QVERIFY(QFile::exists(print_.File));
        // Nor again for a window made later in the same run.
        auto other = MakeWithMap();
        print_.File = Path(QStringLiteral("np3.pdf"));
        other->Action("PrintMap")->trigger();
        QVERIFY(asker_.Asked.empty());
        QVERIFY(QFile::exists(print_.File));
        // One dialog call per print, three in all, even though no printer exists.
        QCOMPARE(print_.Calls, 3);
    }

    void cancelledOrFailedPrint()
    {
        auto w = MakeWithMap();
        // A cancelled dialog writes no file and shows no message.
        print_.Confirm = false;
        print_.File = Path(QStringLiteral("c.pdf"));
        w->Action("PrintMap")->trigger();
        QVERIFY(asker_.Asked.empty());
        QVERIFY(!QFile::exists(print_.File));

        print_.Confirm = true;
        print_.File = Path(QStringLiteral("no/such/folder/f.pdf"));
        // A printer that cannot be opened is reported once, and nothing is painted on it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("not active")));
        w->Action("PrintMap")->trigger();
        // Exactly one message, carrying the PrintFailed text.
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("PrintFailed")));
    }

    void previewOpensAtOneToOneAndIsGoneAfterOk()
    {
        auto w = MakeWithMap();
        bool seen = false;
        // A zero timer fires once the preview's modal loop is running, because trigger does not
        // return until the dialog closes; the lambda therefore inspects the open dialog from
        // inside.
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<TPreview*>(QApplication::activeModalWidget());
            QVERIFY(p);
            // Set only after the dialog was found, so the check after trigger proves the lambda
            // ran while the preview was open.
            seen = true;
            QCOMPARE(p->ZoomStep(), 4);
            QCOMPARE(p->Image->size(), QSize(1384, 1039));
            // Btn1 zooms in one step; Btn3 closes the dialog.
            QTest::mouseClick(p->Btn1, Qt::LeftButton);
            QCOMPARE(p->ZoomStep(), 5);
            QTest::mouseClick(p->Btn3, Qt::LeftButton);
        });
        w->Action("PreviewMapBtn")->trigger();
        QVERIFY(seen);
        // No TPreview child is left, so the dialog is destroyed after closing rather than only
        // hidden.
        QVERIFY(w->findChildren<TPreview*>().isEmpty());

        // The next opening is at 1:1 again; Esc closes it.
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<TPreview*>(QApplication::activeModalWidget());
            QVERIFY(p);
            QCOMPARE(p->ZoomStep(), 4);
            QTest::keyClick(p, Qt::Key_Escape);
        });
        w->Action("PreviewMap")->trigger();
        QVERIFY(w->findChildren<TPreview*>().isEmpty());
    }

    void zoomStepsComputeEachSize_data()
    {
        QTest::addColumn<QString>("clicks"); // '+' zoom in, '-' zoom out
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("in");
        QTest::addColumn<bool>("out");
        // Step 4 is 1:1 at 1384 x 1039, and each step doubles or halves it: step 8 is 16 times,
        // 22144 x 16624; step 1 is one eighth, 1384 / 8 = 173 and 1039 / 8 = 129.875, truncated to
        // 129.
        QTest::newRow("opening") << "" << 4 << QSize(1384, 1039) << true << true;
        QTest::newRow("in four times") << "++++" << 8 << QSize(22144, 16624) << false << true;
        // Steps stop at 8 and 1; at either end that button is disabled and further clicks change
        // nothing.
        QTest::newRow("in five times stays") << "+++++" << 8 << QSize(22144, 16624) << false << true;
        QTest::newRow("out three times") << "---" << 1 << QSize(173, 129) << true << false;
        // Three steps in from 173 x 129 give 1384 x 1039 and not 129 x 8 = 1032, so each size
        // comes from the step and the full size, never from the previous size.
        QTest::newRow("out and in again: no drift") << "---+++" << 4 << QSize(1384, 1039) << true << true;
        QTest::newRow("out once") << "-" << 3 << QSize(692, 519) << true << true;
        QTest::newRow("in and out, both ends") << "+++++-------+" << 2 << QSize(346, 259) << true << true;
    }
    void zoomStepsComputeEachSize()
    {
        QFETCH(QString, clicks);
        QFETCH(int, step);
        QFETCH(QSize, size);
        QFETCH(bool, in);
        QFETCH(bool, out);
        MapModel m;
        // A preview without a parent over an empty map; the clicks go to the buttons directly,
        // with no window shown.
        TPreview p(nullptr, m, QString());
        for (QChar c : clicks)
            (c == u'+' ? p.Btn1 : p.Btn2)->click();
        QCOMPARE(p.ZoomStep(), step);
        QCOMPARE(p.Image->size(), size);
        QCOMPARE(p.Btn1->isEnabled(), in);
        QCOMPARE(p.Btn2->isEnabled(), out);
    }

    void previewPaintsOnlyTheExposedArea()
    {
        auto m = test::EmptyMap();
        test::PutSector(*m, 0, 0, 1);
        test::PutSector(*m, 1, 0, 2);
        TPreview p(nullptr, *m, QString());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Only this picture's palette is read below, to know the colours the preview must show.
        const MapPicture pic = DrawMap(*m, true, QString());
        // 16:1: a 16 x 16 block of the widget is one pixel of the picture.
        p.Btn1->click(), p.Btn1->click(), p.Btn1->click(), p.Btn1->click();
        // The viewport shows the picture's top-left corner. Pending updates of the
        // zoom are painted first, so each repaint below paints its rectangle alone.
        QTest::qWait(50);
        p.Image->repaint(QRect(16 * 10, 16 * 5, 16, 16));
        QCOMPARE(p.Image->LastSource(), QRect(10, 5, 1, 1));
        // The source rectangle covers every picture pixel the widget area touches: x 323 to 342
        // gives 323 / 16 = 20 up to 342 / 16 = 21, two pixels; y 99 to 100 stays in row 6, one
        // pixel.
        p.Image->repaint(QRect(16 * 20 + 3, 16 * 6 + 3, 20, 2));
        QCOMPARE(p.Image->LastSource(), QRect(20, 6, 2, 1));
        const QImage block = p.Image->grab(QRect(16 * 10, 16 * 5, 16, 16)).toImage();
        QCOMPARE(block.pixel(0, 0), pic.Palette[1]);
        QCOMPARE(block.pixel(15, 15), pic.Palette[1]);
        const QImage edge = p.Image->grab(QRect(16 * 3, 16 * 5, 32, 16)).toImage();
        // Picture pixel (3, 5) is the black sector frame and (4, 5) the first pixel inside sector
        // (0, 0), so the grab's columns 15 and 16 straddle the border.
        QCOMPARE(edge.pixel(15, 0), pic.Palette[ColorBlack]); // the frame, pixel (3, 5)
        QCOMPARE(edge.pixel(16, 0), pic.Palette[1]);          // inside, pixel (4, 5)
        // 1:8: one widget pixel stands for an 8 x 8 block.
        for (int i = 0; i < 7; ++i)
            p.Btn2->click();
        QCOMPARE(p.ZoomStep(), 1);
        QTest::qWait(50);
        p.Image->repaint(QRect(2, 3, 5, 4));
        // At step 1 each widget pixel is multiplied by 8: (2, 3, 5, 4) becomes (16, 24, 40, 32).
        QCOMPARE(p.Image->LastSource(), QRect(16, 24, 40, 32));
    }
};

} // namespace picture_commands_qtest

ZV_QTEST_MAIN(picture_commands_qtest::PictureCommandsTest)
#include "picture_commands_qtest.moc"
