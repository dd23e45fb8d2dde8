// The shared dialogs and the message boxes: filter and extension rules, the request
// handling through a scripted provider, and the real Qt dialogs driven by a timer
// (they run modally, as in the program).
#include "editor/core/forms/asker.h"
#include "common/qtest_registry.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace shared_dialogs_qtest {

using namespace zv;

namespace {

// Answers every dialog with what the test put in; remembers the last requests.
class ScriptedDialogs : public DialogProvider {
public:
    // Answers for the provider's calls: file serves both OpenFile and SaveFile, and an empty
    // optional stands for a cancelled dialog.
    std::optional<QString> file;
    std::optional<QString> folder;
    std::optional<QColor> color;
    // Set only by OpenFile and SaveFile, so it holds the last file request even after Folder or
    // Color calls.
    TOpenSave lastRequest;
    // Counts requests across all four dialog kinds, so a test can prove that each Execute call
    // reached the provider.
    int calls = 0;
    std::optional<QString> OpenFile(const TOpenSave& req) override { lastRequest = req; ++calls; return file; }
    std::optional<QString> SaveFile(const TOpenSave& req) override { lastRequest = req; ++calls; return file; }
    // Record what the last Folder call was asked, so a test can check the title and the starting
    // folder.
    QString folderTitle, folderStart;
    std::optional<QString> Folder(QWidget*, const QString& title, const QString& start) override
    {
        folderTitle = title;
        folderStart = start;
        ++calls;
        return folder;
    }
    // The starting colour is ignored; only the scripted answer matters.
    std::optional<QColor> Color(QWidget*, const QColor&) override { ++calls; return color; }
};

// Keeps the arguments of the last Ask call and always answers Ok. Tests use it to see which
// caption, icon and buttons the shorthands pick.
class RecordingAsker : public Asker {
public:
    QString text, caption;
    AskButtons buttons = AskButtons::Ok;
    AskIcon icon = AskIcon::None;
    AskAnswer Ask(QWidget*, const QString& t, const QString& c, AskButtons b, AskIcon i) override
    {
        text = t;
        caption = c;
        buttons = b;
        icon = i;
        return AskAnswer::Ok;
    }
};

// Runs `probe` on the modal widget once it is up.
void WhenModal(std::function<void(QWidget*)> probe)
{
    // Polls every 20 ms rather than firing once, because the Execute or Ask call that opens the
    // dialog blocks in its own modal event loop. The timer keeps firing inside that loop until a
    // modal widget is up. The timer has no parent, so deleteLater is what frees it. Callers
    // capture their locals by reference, which works because the probe always runs before the
    // blocking call returns.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, probe] {
        QWidget* w = QApplication::activeModalWidget();
        // No modal widget yet, so the timer stays armed and tries again on the next tick.
        if (!w)
            return;
        // Stopped before the probe runs because a probe may call accept(), which can open a nested
        // modal box with its own event loop. A timer still running there would probe the same
        // dialog a second time.
        timer->stop();
        timer->deleteLater();
        probe(w);
    });
    timer->start();
}

// Creates an empty file. A failing QVERIFY here only returns from this helper, not from the
// calling test.
void Touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class SharedDialogs : public QObject {
    Q_OBJECT
private slots:
    // Resets the global provider and asker after each test. Without this, a test that set a local
    // ScriptedDialogs or RecordingAsker would leave a dangling pointer, and later tests would not
    // reach the real Qt dialogs.
    void cleanup()
    {
        SetDialogProvider(nullptr);
        SetAsker(nullptr);
    }

    // Filters come as "description|patterns" pairs and become Qt's "description (patterns)"
    // entries joined by ";;". Semicolons between patterns become spaces, for example
    // "Pictures|*.gif;*.bmp" gives "Pictures (*.gif *.bmp)". A description that already shows its
    // patterns is not given them twice, a trailing part with no pair is dropped, and an empty
    // description takes the patterns as its text.
    void qtFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one pair") << "Maps|*.zvm" << "Maps (*.zvm)";
        QTest::newRow("two pairs") << "Maps|*.zvm|All files|*" << "Maps (*.zvm);;All files (*)";
        QTest::newRow("several patterns") << "Pictures|*.gif;*.bmp" << "Pictures (*.gif *.bmp)";
        QTest::newRow("patterns already shown") << "Maps (*.zvm)|*.zvm" << "Maps (*.zvm)";
        QTest::newRow("odd part ignored") << "Maps|*.zvm|Dangling" << "Maps (*.zvm)";
        QTest::newRow("empty description") << "|*.xml" << "*.xml (*.xml)";
        QTest::newRow("empty") << "" << "";
    }
    void qtFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(ToQtFilter(filter), qt);
    }

    // The extension is added only when the file-name part has none. A dot inside a folder name
    // does not count, and a trailing dot counts as no extension: "/a/map." gives "/a/map.zvm", not
    // "map..zvm". A leading dot in the default is not doubled, and an empty path or an empty
    // default leaves the path unchanged.
    void defaultExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("result");
        QTest::newRow("added") << "/a/map" << "zvm" << "/a/map.zvm";
        QTest::newRow("kept") << "/a/map.zvm" << "zvm" << "/a/map.zvm";
        QTest::newRow("other extension kept") << "/a/map.bak" << "zvm" << "/a/map.bak";
        QTest::newRow("dot in folder only") << "/a.b/map" << "zvm" << "/a.b/map.zvm";
        QTest::newRow("trailing dot") << "/a/map." << "zvm" << "/a/map.zvm";
        QTest::newRow("extension given with dot") << "/a/map" << ".xml" << "/a/map.xml";
        QTest::newRow("no default") << "/a/map" << "" << "/a/map";
        QTest::newRow("no name") << "" << "zvm" << "";
    }
    void defaultExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, ext);
        QFETCH(QString, result);
        QCOMPARE(WithDefaultExt(path, ext), result);
    }

    // With every scripted answer empty, each Execute call fails and leaves FileName as it was. The
    // folder call returns an empty string instead of an optional. A count of 4 shows that each
    // call went through the provider.
    void cancelLeavesTheRequestAlone()
    {
        ScriptedDialogs d;
        SetDialogProvider(&d);
        // Fields as used across these tests: parent, title, file name, starting folder, filter,
        // default extension. The filter reaches the provider in its raw "a|b" form, as the Filter
        // check below shows.
        TOpenSave req{nullptr, "Title", "before.zvm", ".", "Maps|*.zvm", "zvm"};
        QVERIFY(!ExecuteOpenDialog(req));
        QVERIFY(!ExecuteSaveDialog(req));
        QCOMPARE(req.FileName, QStringLiteral("before.zvm"));
        QCOMPARE(ExecuteFolderDialog(nullptr, "Folder", "/tmp"), QString());
        QCOMPARE(ExecuteColorDialog(nullptr, QColor(1, 2, 3)), std::nullopt);
        QCOMPARE(d.calls, 4);
        QCOMPARE(d.lastRequest.Title, QStringLiteral("Title"));
        QCOMPARE(d.lastRequest.Filter, QStringLiteral("Maps|*.zvm"));
    }

    // A chosen name without an extension gets the default one for both save and open: "typed"
    // becomes "typed.zvm". On open, a bare name that exists as a file, such as README, is kept as
    // it is.
    void chosenNamesGetTheDefaultExtension()
    {
        QTemporaryDir dir;
        Touch(dir.filePath("README"));
        ScriptedDialogs d;
        SetDialogProvider(&d);
        TOpenSave req{nullptr, "t", {}, {}, "Maps|*.zvm", "zvm"};

        d.file = dir.filePath("typed");
        QVERIFY(ExecuteSaveDialog(req));
        QCOMPARE(req.FileName, dir.filePath("typed.zvm"));
        QVERIFY(ExecuteOpenDialog(req));
        QCOMPARE(req.FileName, dir.filePath("typed.zvm"));
        // An existing file without extension is opened as it is.
        d.file = dir.filePath("README");
        QVERIFY(ExecuteOpenDialog(req));
        QCOMPARE(req.FileName, dir.filePath("README"));

        // The plain folder and colour calls return the provider's answer directly when one is
        // scripted.
        d.folder = dir.path();
        QCOMPARE(ExecuteFolderDialog(nullptr, "f"), dir.path());
        d.color = QColor(Qt::red);
        QCOMPARE(ExecuteColorDialog(nullptr, QColor(Qt::blue)), std::optional<QColor>(QColor(Qt::red)));
    }

    // The request form of the folder dialog starts at FileName and writes the choice back.
    void folderRequest()
    {
        // The request form passes FileName as the start folder. Both an empty optional and an
        // empty string count as a cancel and leave FileName unchanged; only a non-empty answer is
        // written back.
        ScriptedDialogs d;
        SetDialogProvider(&d);
        TOpenSave req{nullptr, "Game folder", "/start/here", {}, {}, {}};
        QVERIFY(!ExecuteFolderDialog(req));
        QCOMPARE(req.FileName, QStringLiteral("/start/here"));
        QCOMPARE(d.folderStart, QStringLiteral("/start/here"));
        QCOMPARE(d.folderTitle, QStringLiteral("Game folder"));
        d.folder = QString();
        QVERIFY(!ExecuteFolderDialog(req));
        QCOMPARE(req.FileName, QStringLiteral("/start/here"));
        d.folder = QStringLiteral("/chosen");
        QVERIFY(ExecuteFolderDialog(req));
        QCOMPARE(req.FileName, QStringLiteral("/chosen"));
    }

    // Uses the real Qt dialog, since no provider is set after cleanup. Canonical paths are
    // compared so that a temporary folder reached through a symbolic link still matches.
    void qtFolderDialogStartsAtTheRequestFolder()
    {
        QTemporaryDir dir;
        TOpenSave req{nullptr, "Game folder", dir.path(), {}, {}, {}};
        bool directoriesOnly = false;
        QString startDir;
        WhenModal([&](QWidget* w) {
            if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
                directoriesOnly = dlg->fileMode() == QFileDialog::Directory;
                startDir = dlg->directory().canonicalPath();
            }
            // Rejected in every case so that ExecuteFolderDialog returns and the test cannot hang.
            qobject_cast<QDialog*>(w)->reject();
        });
        QVERIFY(!ExecuteFolderDialog(req));
        QVERIFY(directoriesOnly);
        QCOMPARE(startDir, QDir(dir.path()).canonicalPath());
        QCOMPARE(req.FileName, dir.path());
    }

    // Saving over an existing file asks first; "No" keeps the dialog open and nothing is chosen.
    void qtSaveDialogAsksBeforeOverwriting()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath("old.zvm");
        Touch(existing);
        // The first pass refuses the overwrite, the second accepts it.
        for (const bool replace : {false, true}) {
            TOpenSave req{nullptr, "Save", existing, {}, "Maps|*.zvm", "zvm"};
            bool asked = false;
            bool stayedOpen = false;
            WhenModal([&](QWidget* w) {
                auto* dlg = qobject_cast<QFileDialog*>(w);
                if (!dlg) {
                    qobject_cast<QDialog*>(w)->reject();
                    return;
                }
                // Armed before accept() because accepting an existing file name opens the
                // overwrite question modally inside accept(). The inner timer answers that
                // question while the outer probe is still blocked.
                WhenModal([&](QWidget* m) {
                    auto* box = qobject_cast<QMessageBox*>(m);
                    asked = box != nullptr;
                    if (box && replace)
                        box->button(QMessageBox::Yes)->click();
                    else if (box)
                        box->button(QMessageBox::No)->click();
                    else
                        qobject_cast<QDialog*>(m)->reject();
                });
                // QFileDialog's accept() is protected. Calling it through QDialog still dispatches
                // virtually to QFileDialog's override, so the file dialog's own checks run.
                static_cast<QDialog*>(dlg)->accept();
                // After a "No" the file dialog is still visible. Rejecting it then makes
                // ExecuteSaveDialog return false.
                stayedOpen = dlg->isVisible();
                if (stayedOpen)
                    dlg->reject();
            });
            const bool saved = ExecuteSaveDialog(req);
            QVERIFY(asked);
            QCOMPARE(saved, replace);
            QCOMPARE(stayedOpen, !replace);
            // In both passes FileName names the existing file: it is left as given after a
            // refusal, and it is the chosen file after a replace.
            QCOMPARE(QFileInfo(req.FileName).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
        }
    }

    // The four-part filter becomes two name filters. The dialog opens in the request's folder with
    // the missing name filled in.
    void qtOpenDialogOffersTheFilterAndRefusesMissingFiles()
    {
        QTemporaryDir dir;
        Touch(dir.filePath("one.zvm"));
        TOpenSave req{nullptr, "Open a map", "missing.zvm", dir.path(), "Maps|*.zvm|All files|*", "zvm"};
        bool probed = false;
        WhenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            QVERIFY(dlg);
            probed = true;
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Open a map"));
            QCOMPARE(dlg->nameFilters().size(), 2);
            QCOMPARE(QDir(dlg->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            // "missing.zvm" does not exist: the dialog says so and stays open.
            bool warned = false;
            // Accepting a name that does not exist raises a warning box inside accept(). This
            // inner probe records it and closes it, and the file dialog stays open.
            WhenModal([&warned](QWidget* m) {
                warned = qobject_cast<QMessageBox*>(m) != nullptr;
                qobject_cast<QDialog*>(m)->reject();
            });
            static_cast<QDialog*>(dlg)->accept();
            QVERIFY(warned);
            QVERIFY(dlg->isVisible());
            dlg->reject();
        });
        // The dialog was rejected, so the request keeps its original file name.
        QVERIFY(!ExecuteOpenDialog(req));
        QVERIFY(probed);
        QCOMPARE(req.FileName, QStringLiteral("missing.zvm"));

        // A relative name that exists is accepted as it is, and FileName comes back as the file's
        // full path inside the temporary folder.
        req.FileName = QStringLiteral("one.zvm");
        WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
        QVERIFY(ExecuteOpenDialog(req));
        QCOMPARE(QFileInfo(req.FileName).canonicalFilePath(), QFileInfo(dir.filePath("one.zvm")).canonicalFilePath());
    }

    // The save dialog ignores its own "/" folder and opens in the folder the previous open dialog
    // used.
    void qtSaveDialogStartsWhereTheLastOpenDialogWas()
    {
        QTemporaryDir dir;
        TOpenSave open{nullptr, "o", {}, dir.path(), "Maps|*.zvm", "zvm"};
        WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QVERIFY(!ExecuteOpenDialog(open));

        TOpenSave save{nullptr, "s", {}, QStringLiteral("/"), "Maps|*.zvm", "zvm"};
        // Observed inside, checked outside: a failed check must not leave the dialog open.
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QString startDir;
        // The probe only records values. A failed QCOMPARE inside it would return from the lambda
        // alone and leave the dialog open, with ExecuteSaveDialog blocked.
        WhenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            if (!dlg) {
                qobject_cast<QDialog*>(w)->reject();
                return;
            }
            mode = dlg->acceptMode();
            startDir = dlg->directory().canonicalPath();
            // Typed as a user would type it.
            if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(QStringLiteral("newmap"));
            static_cast<QDialog*>(dlg)->accept();
            // Closes a dialog that refused the accept, so the call returns and the check below
            // fails instead of the test hanging.
            if (dlg->isVisible())
                dlg->reject();
        });
        const bool saved = ExecuteSaveDialog(save);
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QCOMPARE(startDir, QDir(dir.path()).canonicalPath());
        QVERIFY(saved);
        QCOMPARE(QFileInfo(save.FileName).fileName(), QStringLiteral("newmap.zvm"));
    }

    // The dialog starts at the given colour with custom slot 0 white. A reject yields an empty
    // optional; an accept yields the colour current at that moment.
    void qtColorDialog()
    {
        WhenModal([](QWidget* w) {
            auto* dlg = qobject_cast<QColorDialog*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->currentColor(), QColor(10, 20, 30));
            QCOMPARE(QColorDialog::customColor(0), QColor(Qt::white));
            dlg->reject();
        });
        QCOMPARE(ExecuteColorDialog(nullptr, QColor(10, 20, 30)), std::nullopt);

        WhenModal([](QWidget* w) {
            auto* dlg = qobject_cast<QColorDialog*>(w);
            dlg->setCurrentColor(QColor(200, 100, 50));
            dlg->accept();
        });
        QCOMPARE(ExecuteColorDialog(nullptr, QColor(10, 20, 30)), std::optional<QColor>(QColor(200, 100, 50)));
    }

    // ShowError takes its caption from the language text "Error", with the Error icon and an Ok
    // button, while ShowInfo uses the caption it is given. After SetAsker(nullptr), TheAsker is a
    // default asker again, not the recorder.
    void errorsUseTheLanguageCaption()
    {
        RecordingAsker a;
        SetAsker(&a);
        ShowError(nullptr, "Broken");
        QCOMPARE(a.text, QStringLiteral("Broken"));
        QCOMPARE(a.caption, GetLangText("Error"));
        QVERIFY(!a.caption.isEmpty());
        QCOMPARE(a.icon, AskIcon::Error);
        QCOMPARE(a.buttons, AskButtons::Ok);
        ShowInfo(nullptr, "Done", "Export");
        QCOMPARE(a.caption, QStringLiteral("Export"));
        QCOMPARE(a.icon, AskIcon::Information);
        SetAsker(nullptr);
        QVERIFY(&TheAsker() != &a);
    }

    // A box without a caption of its own is titled with the program's title, not left
    // for the system to fill with the executable's name; every shorthand and the
    // message box itself.
    void aBoxWithoutCaptionCarriesTheProgramsTitle()
    {
        // The captionless ShowInfo and every button set of Ask get the language's "EditorTitle" in
        // place of an empty caption.
        const QString title = GetLangText("EditorTitle");
        QVERIFY(!title.isEmpty());
        RecordingAsker a;
        SetAsker(&a);
        ShowInfo(nullptr, "Full");
        QCOMPARE(a.caption, title);
        QCOMPARE(a.text, QStringLiteral("Full"));
        QCOMPARE(a.icon, AskIcon::Information);
        for (AskButtons b : {AskButtons::Ok, AskButtons::YesNo, AskButtons::YesNoCancel, AskButtons::OkCancel}) {
            a.caption.clear();
            Ask(nullptr, "Sure?", QString(), b, AskIcon::Question);
            QCOMPARE(a.caption, title);
        }
        // A caption of its own is kept.
        Ask(nullptr, "Sure?", "Delete objects", AskButtons::YesNo, AskIcon::Warning);
        QCOMPARE(a.caption, QStringLiteral("Delete objects"));
        // With no asker set, a real box is shown, and its window title is checked.
        SetAsker(nullptr);
        QString shown;
        WhenModal([&shown](QWidget* w) {
            shown = w->windowTitle();
            static_cast<QDialog*>(w)->accept();
        });
        ShowInfo(nullptr, "Full");
        QCOMPARE(shown, title);
    }

    // A path of thousands of bytes in a message: the box stays within the screen and
    // shows the path cut in its middle, with its start, its file name and the words
    // around it; the whole text is in the box's details. A message of ordinary words is
    // shown as it is.
    void aVeryLongPathIsCutInTheBoxAndWholeInItsDetails()
    {
        // 190-character segments are added until the path reaches 4000: 4 + 20×191 = 3824 is
        // short, so 21 segments give 4015 characters before the file name.
        QString path = QStringLiteral("/tmp");
        while (path.size() < 4000)
            path += u'/' + QString(190, u'd');
        path += QStringLiteral("/lost_map.zvm");
        const QString longText = QStringLiteral("Cannot open ") + path + QStringLiteral(": No such file or directory");
        const QString shortText = QStringLiteral("Cannot open /home/pilot/maps/lost_map.zvm: No such file or directory");
        // The long text must come back cut in its middle with an ellipsis (U+2026), keeping its
        // start and its file-name tail, and with the whole text in the details. The short text
        // must come back unchanged with no details.
        for (const QString& text : {longText, shortText}) {
            QString shown, details;
            int width = 0, screenWidth = 0;
            WhenModal([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                shown = box->text();
                details = box->detailedText();
                width = box->frameGeometry().width();
                screenWidth = box->screen()->availableGeometry().width();
                box->accept();
            });
            ShowError(nullptr, text);
            // The width check applies to both texts: even the uncut message must fit on the
            // available screen.
            QVERIFY2(width > 0 && width <= screenWidth, qPrintable(QStringLiteral("%1 > %2").arg(width).arg(screenWidth)));
            if (text == shortText) {
                QCOMPARE(shown, text);
                QCOMPARE(details, QString());
                continue;
            }
            QVERIFY2(shown.startsWith(QStringLiteral("Cannot open /tmp/ddd")), qPrintable(shown));
            QVERIFY2(shown.endsWith(QChar(0x2026) + QStringLiteral("/lost_map.zvm: No such file or directory")),
                     qPrintable(shown));
            QVERIFY(shown.size() < 200);
            QCOMPARE(details, text);
        }
    }

    // The widest word a box shows whole is half the screen's width, and never more
    // than 500 pixels: a word wider than the smaller of the two is cut, one as wide as
    // it is not.
    void aWordIsCutPastHalfTheScreenOrFiveHundredPixels()
    {
        // On a 1920-pixel screen, half is 960, so bound is 500 and other is 960. The middle case
        // then uses a word of at most 730 pixels, which must be cut.
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        const int bound = std::min(screenWidth / 2, 500);
        const int other = std::max(screenWidth / 2, 500);
        if (other - bound < 20)
            QSKIP("the screen is about 1000 pixels wide: both bounds are the same");
        // Never shown; it only supplies the font that a message box measures its text with.
        const QMessageBox unshown; // the font a box measures its text with
        const QFontMetrics metrics(unshown.font());
        // Builds the longest run of 'a' whose width stays within the given number of pixels.
        auto wordUpTo = [&metrics](int width) {
            QString word;
            while (metrics.horizontalAdvance(word + u'a') <= width)
                word += u'a';
            return word;
        };
        const struct {
            const char* What;
            QString Word;
            bool Cut;
        } cases[] = {
            {"as wide as the bound", wordUpTo(bound), false},
            {"between the bounds", wordUpTo((bound + other) / 2), true},
        };
        // Guards the test itself: the middle word must really be wider than the bound, or its case
        // would prove nothing.
        QVERIFY(metrics.horizontalAdvance(cases[1].Word) > bound);
        for (const auto& c : cases) {
            const QString text = QStringLiteral("Cannot open ") + c.Word + QStringLiteral(" now");
            QString shown, details;
            int boxScreenWidth = 0;
            WhenModal([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                shown = box->text();
                details = box->detailedText();
                boxScreenWidth = box->screen()->availableGeometry().width();
                box->accept();
            });
            ShowError(nullptr, text);
            // The box must be on the primary screen, since the bound was computed from that
            // screen.
            QCOMPARE(boxScreenWidth, screenWidth);
            QVERIFY2(shown.contains(QChar(0x2026)) == c.Cut, qPrintable(QLatin1String(c.What) + u' ' + shown));
            QCOMPARE(shown == text, !c.Cut);
            QCOMPARE(details, c.Cut ? text : QString());
        }
    }

    // A message shows a name or path as it is, whatever markup it holds: the box, and
    // the label that draws its text, take it as plain text, cut or not.
    void markupInAMessageIsShownLiterally()
    {
        // Both the short text and the long, cut text must reach the box and its label unchanged,
        // with the tags as literal characters. That is why the shown text still starts with "<b>"
        // and the text format is plain.
        const QString shortText = QStringLiteral("Cannot open /maps/<b>x</b>.zvm: <i>no</i> such file");
        const QString longText = QStringLiteral("Cannot open /maps/<b>") + QString(3000, u'd') + QStringLiteral("</b>/x.zvm");
        for (const QString& text : {shortText, longText}) {
            QString shown, label;
            Qt::TextFormat boxFormat = Qt::AutoText, labelFormat = Qt::AutoText;
            WhenModal([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                shown = box->text();
                boxFormat = box->textFormat();
                // The label is looked up by the object name QMessageBox gives it. If it is not
                // found, label stays empty and the comparison below fails.
                if (const auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                    label = l->text();
                    labelFormat = l->textFormat();
                }
                box->accept();
            });
            ShowError(nullptr, text);
            QVERIFY2(shown.startsWith(QStringLiteral("Cannot open /maps/<b>")), qPrintable(shown));
            QCOMPARE(label, shown);
            QCOMPARE(boxFormat, Qt::PlainText);
            QCOMPARE(labelFormat, Qt::PlainText);
        }
    }

    void messageBoxAnswers()
    {
        // Closing a box without a button maps to the negative answer of its set: No for YesNo,
        // Cancel for OkCancel.
        struct Case { AskButtons buttons; QMessageBox::StandardButton press; AskAnswer answer; };
        const Case cases[] = {
            {AskButtons::YesNoCancel, QMessageBox::Yes, AskAnswer::Yes},
            {AskButtons::YesNoCancel, QMessageBox::No, AskAnswer::No},
            {AskButtons::YesNoCancel, QMessageBox::Cancel, AskAnswer::Cancel},
            {AskButtons::YesNo, QMessageBox::NoButton, AskAnswer::No}, // closed without a button
            {AskButtons::OkCancel, QMessageBox::NoButton, AskAnswer::Cancel},
            {AskButtons::Ok, QMessageBox::Ok, AskAnswer::Ok},
        };
        for (const Case& c : cases) {
            WhenModal([c](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                QCOMPARE(box->windowTitle(), QStringLiteral("Caption"));
                if (c.press == QMessageBox::NoButton)
                    box->reject();
                else
                    box->button(c.press)->click();
            });
            // The caption passed to Ask must become the box's window title, which the probe checks
            // for each case.
            QCOMPARE(Ask(nullptr, "Question?", "Caption", c.buttons, AskIcon::Question), c.answer);
        }
    }
};

} // namespace shared_dialogs_qtest

ZV_QTEST_MAIN(shared_dialogs_qtest::SharedDialogs)
#include "shared_dialogs_qtest.moc"
