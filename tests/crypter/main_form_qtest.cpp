#include "crypter/forms/crypter_asker.h"
#include "common/qtest_registry.h"
#include "crypter/forms/main_form.h"

#include "crypter/ciphers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>

#include <sys/stat.h>

namespace zv {
namespace {

// Answers the choosers from queues and keeps every error box instead of showing it.
class FakeAsker : public CrypterAsker {
public:
    // An empty answer, or none left, is a cancelled chooser.
    std::deque<QString> files;
    std::deque<QString> folders;
    QStringList fileCalls;   // title|filter|start
    QStringList folderCalls; // title|start
    QStringList errors;      // caption|text

    std::optional<QString> ChooseFile(QWidget*, const QString& title, const QString& filter,
                                      const QString& start) override
    {
        fileCalls << title + QLatin1Char('|') + filter + QLatin1Char('|') + start;
        return Next(files);
    }
    std::optional<QString> ChooseFolder(QWidget*, const QString& title, const QString& start) override
    {
        folderCalls << title + QLatin1Char('|') + start;
        return Next(folders);
    }
    void ShowError(QWidget*, const QString& caption, const QString& text) override
    {
        errors << caption + QLatin1Char('|') + text;
    }

private:
    static std::optional<QString> Next(std::deque<QString>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        const QString a = answers.front();
        answers.pop_front();
        if (a.isEmpty())
            return std::nullopt;
        return std::optional<QString>(std::in_place, a);
    }
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// p.cat and p.dat in tmp, ciphered from their plain text.
void WriteCipheredPair(const QTemporaryDir& tmp, QByteArray cat, QByteArray dat)
{
    CryptCatBuffer(reinterpret_cast<uint8_t*>(cat.data()), static_cast<size_t>(cat.size()));
    WriteFile(tmp.filePath(QStringLiteral("p.cat")), cat);
    CryptDatBuffer(reinterpret_cast<uint8_t*>(dat.data()), static_cast<size_t>(dat.size()));
    WriteFile(tmp.filePath(QStringLiteral("p.dat")), dat);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Where shown, a message's text cut for its line, breaks the rules of the cut: empty when
// shown is a start of the words before the path (the path's own start only after all of
// them), one "…", an end of the path that holds lastName whole, then the words after the
// path, whole or cut at their end with a second "…".
QString CutOutsideThePath(const QString& shown, const QString& before, const QString& path, const QString& after,
                          const QString& lastName)
{
    const QChar cut(0x2026);
    const qsizetype mark = shown.indexOf(cut);
    if (mark < 0)
        return QStringLiteral("no cut");
    const QString start = shown.left(mark);
    const bool startFits = start.size() <= before.size() ? before.startsWith(start)
                                                         : start.startsWith(before) &&
                                                               path.startsWith(start.mid(before.size()));
    if (!startFits)
        return QStringLiteral("the start is not the words before and the path's start");
    const qsizetype head = std::max<qsizetype>(0, start.size() - before.size());
    const QString rest = shown.mid(mark + 1);
    for (qsizetype end = rest.size(); end >= 0; --end) {
        const QString tail = rest.left(end);
        const QString words = rest.mid(end);
        if ((words == after || (words.endsWith(cut) && after.startsWith(words.chopped(1)))) && path.endsWith(tail) &&
            tail.endsWith(lastName) && head + 1 + tail.size() <= path.size())
            return QString();
    }
    return QStringLiteral("the path's end is not its last name whole, then the words after it");
}

// A character of two UTF-16 units split by a cut.
bool SplitsALetter(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && (i + 1 == s.size() || !s[i + 1].isLowSurrogate()))
            return true;
        if (s[i].isLowSurrogate() && (i == 0 || !s[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

    template <typename T>
    static T* Child(TMainForm& form, const char* name)
    {
        T* w = form.findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    static QPushButton* Button(TMainForm& form, const char* name) { return Child<QPushButton>(form, name); }
    static QString Panel(TMainForm& form, const char* name) { return Child<QLabel>(form, name)->text(); }
    static QString Status(TMainForm& form) { return Child<QLabel>(form, "LabelStatus")->text(); }

    void Choose(TMainForm& form, FakeAsker& asker, const char* button, const QString& path)
    {
        if (QByteArray(button) == "BtnBrowseFolder")
            asker.folders.push_back(path);
        else
            asker.files.push_back(path);
        Button(form, button)->click();
    }

private slots:
    void startsReadyWithBothActionsDisabled()
    {
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        QCOMPARE(form->windowTitle(), QStringLiteral("Vaultcrypt for Farvane & Zv"));
        QCOMPARE(form->size(), QSize(412, 270));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(Status(*form), QStringLiteral("Готов..."));
        QVERIFY(!Button(*form, "BtnDecrypt")->isEnabled());
        QVERIFY(!Button(*form, "BtnEncrypt")->isEnabled());
        QCOMPARE(Button(*form, "BtnDecrypt")->text(), QStringLiteral("Дешифровать"));
        QCOMPARE(Button(*form, "BtnEncrypt")->geometry(), QRect(209, 182, 200, 22));
        QCOMPARE(Child<QLabel>(*form, "PanelFolder")->geometry(), QRect(16, 133, 346, 21));
        QCOMPARE(Child<QProgressBar>(*form, "ProgressBar")->value(), 0);
        // The captions are sized to their text: none is cut.
        for (const char* name : {"LabelCat", "LabelDat", "LabelFolder"}) {
            QLabel* l = Child<QLabel>(*form, name);
            QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(l->text()));
            QVERIFY(!l->font().bold());
        }
        QVERIFY(Button(*form, "BtnBrowseCat")->font().bold());
        // Qt's own buttons and choosers speak Russian too, and the window has our icon.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));

        // Shown, the line gets its first resize: it still says ready, and draws it.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QLabel* status = Child<QLabel>(*form, "LabelStatus");
        QCOMPARE(Status(*form), QStringLiteral("Готов..."));
        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect line = status->geometry();
        const QRgb paper = shot.pixel(line.topLeft());
        int left = line.right();
        int right = line.left();
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.left(); x <= line.right(); ++x)
                if (shot.pixel(x, y) != paper) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Ink as wide as the text, in the middle of the line.
        const int textWidth = status->fontMetrics().horizontalAdvance(Status(*form));
        QVERIFY2(right - left + 1 >= textWidth * 3 / 4, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        QVERIFY(std::abs((left + right) / 2 - line.center().x()) <= 4);
    }

    void everyControlSitsWhereItBelongs()
    {
        struct Control {
            const char* name;
            const char* parent;
            QString text;
            QRect rect; // an empty size: sized to its text, only the place is fixed
            bool bold;
        };
        const QString dots = QStringLiteral("...");
        const Control controls[] = {
            {"LabelStatus", "Window", QStringLiteral("Готов..."), QRect(10, 214, 392, 20), false},
            {"BtnDecrypt", "Window", QStringLiteral("Дешифровать"), QRect(4, 182, 200, 22), false},
            {"GroupFiles", "Window", QStringLiteral("Файлы"), QRect(4, 3, 405, 172), true},
            {"LabelFolder", "GroupFiles", QStringLiteral("Укажите расположение папки"), QRect(16, 116, 0, 0), false},
            {"LabelDat", "GroupFiles", QStringLiteral("Укажите расположение файла 01.dat"), QRect(16, 68, 0, 0), false},
            {"LabelCat", "GroupFiles", QStringLiteral("Укажите расположение файла 01.cat"), QRect(16, 20, 0, 0), false},
            {"PanelCat", "GroupFiles", QString(), QRect(16, 37, 346, 21), false},
            {"PanelDat", "GroupFiles", QString(), QRect(16, 85, 346, 21), false},
            {"PanelFolder", "GroupFiles", QString(), QRect(16, 133, 346, 21), false},
            {"BtnBrowseCat", "GroupFiles", dots, QRect(372, 37, 21, 21), true},
            {"BtnBrowseDat", "GroupFiles", dots, QRect(372, 85, 21, 21), true},
            {"BtnBrowseFolder", "GroupFiles", dots, QRect(372, 133, 21, 21), true},
            {"BtnEncrypt", "Window", QStringLiteral("Шифровать"), QRect(209, 182, 200, 22), false},
            {"ProgressBar", "Window", QString(), QRect(10, 238, 392, 20), false},
        };
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        QCOMPARE(form->objectName(), QStringLiteral("Window"));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY((form->geometry().center() - screen.center()).manhattanLength() <= 2);
        QStringList madeOrder;
        for (const Control& c : controls) {
            QWidget* w = Child<QWidget>(*form, c.name);
            QCOMPARE(w->parentWidget()->objectName(), QLatin1String(c.parent));
            if (c.rect.size().isEmpty())
                QCOMPARE(w->pos(), c.rect.topLeft());
            else
                QCOMPARE(w->geometry(), c.rect);
            QCOMPARE(w->font().bold(), c.bold);
            QString text;
            if (auto* b = qobject_cast<QPushButton*>(w))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                text = g->title();
            QCOMPARE(text, c.text);
            if (w->focusPolicy() != Qt::NoFocus)
                madeOrder << QLatin1String(c.name);
        }
        // Tab moves through the controls in the order the window makes them.
        QStringList tabOrder;
        for (QWidget* w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus)
                tabOrder << w->objectName();
        QCOMPARE(tabOrder, madeOrder);
        QCOMPARE(Child<QLabel>(*form, "LabelStatus")->alignment(), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(Child<QGroupBox>(*form, "GroupFiles")->alignment(), int(Qt::AlignHCenter));
        for (const char* panel : {"PanelCat", "PanelDat", "PanelFolder"}) {
            QLabel* l = Child<QLabel>(*form, panel);
            QCOMPARE(l->frameShadow(), QFrame::Sunken);
            QVERIFY(l->alignment() & Qt::AlignVCenter);
        }
    }

    void updateButtons_data()
    {
        QTest::addColumn<QString>("cat");    // none | missing | file | dir
        QTest::addColumn<QString>("dat");
        QTest::addColumn<QString>("folder"); // none | missing | empty | file | hidden
        QTest::addColumn<bool>("lastIsFolderChooser");
        QTest::addColumn<bool>("decrypt");
        QTest::addColumn<bool>("encrypt");
        QTest::newRow("new pair, empty folder") << "missing" << "missing" << "empty" << true << false << false;
        QTest::newRow("new pair, folder with a file") << "missing" << "missing" << "file" << true << false << true;
        QTest::newRow("new pair, folder with a hidden file") << "missing" << "missing" << "hidden" << true << false
                                                             << true;
        QTest::newRow("new pair, missing folder") << "missing" << "missing" << "missing" << true << false << false;
        QTest::newRow("empty folder, then a file chooser") << "missing" << "missing" << "empty" << false << false
                                                           << true;
        QTest::newRow("missing folder, then a file chooser") << "missing" << "missing" << "missing" << false
                                                             << false << true;
        QTest::newRow("both files exist") << "file" << "file" << "empty" << true << true << false;
        QTest::newRow("both files exist, folder missing") << "file" << "file" << "missing" << true << true
                                                          << false;
        QTest::newRow("both files, no folder") << "file" << "file" << "none" << false << false << false;
        QTest::newRow("catalogue only exists") << "file" << "missing" << "file" << true << false << false;
        QTest::newRow("data only exists") << "missing" << "file" << "file" << true << false << false;
        QTest::newRow("catalogue is a folder") << "dir" << "file" << "file" << true << false << false;
        // Nothing can be packed into a folder: the engine would refuse, so the button is
        // greyed and the status line says why.
        QTest::newRow("both are folders") << "dir" << "dir" << "file" << true << false << false;
        QTest::newRow("no catalogue row") << "none" << "missing" << "file" << true << false << false;
    }

    void updateButtons()
    {
        QFETCH(QString, cat);
        QFETCH(QString, dat);
        QFETCH(QString, folder);
        QFETCH(bool, lastIsFolderChooser);
        QFETCH(bool, decrypt);
        QFETCH(bool, encrypt);

        QTemporaryDir tmp;
        const auto place = [&](const QString& kind, const QString& path) {
            if (kind == QLatin1String("file"))
                WriteFile(path, "x");
            else if (kind == QLatin1String("dir"))
                QDir().mkpath(path);
        };
        // Different base names and folders, so no row fills in its partner.
        const QString catPath = tmp.filePath(QStringLiteral("c/one.cat"));
        const QString datPath = tmp.filePath(QStringLiteral("d/two.dat"));
        const QString folderPath = tmp.filePath(QStringLiteral("f"));
        place(cat, catPath);
        place(dat, datPath);
        if (folder == QLatin1String("empty"))
            QDir().mkpath(folderPath);
        else if (folder == QLatin1String("file"))
            WriteFile(folderPath + QStringLiteral("/a"), "a");
        else if (folder == QLatin1String("hidden"))
            WriteFile(folderPath + QStringLiteral("/.a"), "a");

        FakeAsker asker;
        auto form = CreateMainForm(asker);
        if (cat != QLatin1String("none"))
            Choose(*form, asker, "BtnBrowseCat", catPath);
        if (dat != QLatin1String("none"))
            Choose(*form, asker, "BtnBrowseDat", datPath);
        if (folder != QLatin1String("none"))
            Choose(*form, asker, "BtnBrowseFolder", folderPath);
        if (!lastIsFolderChooser)
            Button(*form, "BtnBrowseDat")->click(); // cancelled: re-applies the rule without the folder test
        QCOMPARE(Button(*form, "BtnDecrypt")->isEnabled(), decrypt);
        QCOMPARE(Button(*form, "BtnEncrypt")->isEnabled(), encrypt);
    }

    void partnerFileFilledInWhenItExists()
    {
        QTemporaryDir tmp;
        WriteFile(tmp.filePath(QStringLiteral("game/01.cat")), "c");
        WriteFile(tmp.filePath(QStringLiteral("game/01.dat")), "d");
        WriteFile(tmp.filePath(QStringLiteral("lone/02.dat")), "d");
        WriteFile(tmp.filePath(QStringLiteral("v1.0/noext")), "c");
        WriteFile(tmp.filePath(QStringLiteral("v1.0/noext.dat")), "d");
        FakeAsker asker;
        auto form = CreateMainForm(asker);

        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("game/01.cat")));
        QCOMPARE(Panel(*form, "PanelDat"), tmp.filePath(QStringLiteral("game/01.dat")));
        QCOMPARE(asker.fileCalls.last(), QStringLiteral("Выберите файл|CAT-файлы (*.cat)|"));

        // No 02.cat beside it: the catalogue row keeps what it had.
        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("lone/02.dat")));
        QCOMPARE(Panel(*form, "PanelDat"), tmp.filePath(QStringLiteral("lone/02.dat")));
        QCOMPARE(Panel(*form, "PanelCat"), tmp.filePath(QStringLiteral("game/01.cat")));
        QCOMPARE(asker.fileCalls.last(), QStringLiteral("Выберите файл|DAT-файлы (*.dat)|") +
                                             tmp.filePath(QStringLiteral("game/01.dat")));

        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("game/01.dat")));
        QCOMPARE(Panel(*form, "PanelCat"), tmp.filePath(QStringLiteral("game/01.cat")));

        // A dot in a folder name is not an extension.
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("v1.0/noext")));
        QCOMPARE(Panel(*form, "PanelDat"), tmp.filePath(QStringLiteral("v1.0/noext.dat")));

        // A catalogue without its data file beside it: the data row keeps its text.
        WriteFile(tmp.filePath(QStringLiteral("lone/03.cat")), "c");
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("lone/03.cat")));
        QCOMPARE(Panel(*form, "PanelCat"), tmp.filePath(QStringLiteral("lone/03.cat")));
        QCOMPARE(Panel(*form, "PanelDat"), tmp.filePath(QStringLiteral("v1.0/noext.dat")));
    }

    void cancelKeepsPanelsAndReappliesTheRule()
    {
        QTemporaryDir tmp;
        WriteFile(tmp.filePath(QStringLiteral("src/a")), "a");
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("p.dat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("src")));
        QVERIFY(Button(*form, "BtnEncrypt")->isEnabled());

        WriteFile(tmp.filePath(QStringLiteral("p.cat")), "now it exists");
        Button(*form, "BtnBrowseFolder")->click(); // cancelled
        // The folder chooser starts where the row points.
        QCOMPARE(asker.folderCalls, (QStringList{QStringLiteral("Выберите папку|"),
                                                 QStringLiteral("Выберите папку|") + tmp.filePath(QStringLiteral("src"))}));
        QCOMPARE(Panel(*form, "PanelFolder"), tmp.filePath(QStringLiteral("src")));
        QCOMPARE(Panel(*form, "PanelCat"), tmp.filePath(QStringLiteral("p.cat")));
        QVERIFY(!Button(*form, "BtnEncrypt")->isEnabled());
    }

    void packThenUnpackReportsAndKeepsOneOperationAtATime()
    {
        QTemporaryDir tmp;
        WriteFile(tmp.filePath(QStringLiteral("src/a.txt")), "alpha");
        WriteFile(tmp.filePath(QStringLiteral("src/sub/b.bin")), QByteArray(70000, 'b'));
        QDir().mkpath(tmp.filePath(QStringLiteral("out")));
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        form->show();
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("out/p.cat")));
        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("out/p.dat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("src")));
        QVERIFY(Button(*form, "BtnEncrypt")->isEnabled());

        QProgressBar* bar = Child<QProgressBar>(*form, "ProgressBar");
        QSignalSpy progress(bar, &QProgressBar::valueChanged);
        QStringList seenStatus;
        bool busySeen = false;
        bool buttonsLocked = false;
        int chooserCalls = -1;
        // Fires inside the operation's first pump.
        QTimer::singleShot(0, form.get(), [&] {
            busySeen = form->Busy();
            buttonsLocked = !Button(*form, "BtnEncrypt")->isEnabled() && !Button(*form, "BtnBrowseCat")->isEnabled();
            seenStatus << Status(*form);
            const qsizetype before = asker.fileCalls.size();
            form->EncryptClick(); // ignored: one operation at a time
            form->BrowseCatClick();
            chooserCalls = static_cast<int>(asker.fileCalls.size() - before);
        });
        Button(*form, "BtnEncrypt")->click();

        QVERIFY(busySeen);
        QVERIFY(buttonsLocked);
        QCOMPARE(chooserCalls, 0);
        QCOMPARE(seenStatus, QStringList{QStringLiteral("sub/b.bin")});
        QCOMPARE(Status(*form), QStringLiteral("2 файлов зашифровано"));
        QCOMPARE(bar->value(), 0);
        QVERIFY(progress.size() >= 3);
        QCOMPARE(progress.at(progress.size() - 2).at(0).toInt(), 2); // both files counted before the reset
        QVERIFY(asker.errors.isEmpty());
        QByteArray dat = ReadFile(tmp.filePath(QStringLiteral("out/p.dat")));
        QCOMPARE(dat.size(), 70005);
        // The rule is not recomputed after an operation.
        QVERIFY(Button(*form, "BtnEncrypt")->isEnabled());
        QVERIFY(!Button(*form, "BtnDecrypt")->isEnabled());

        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("back")));
        QVERIFY(Button(*form, "BtnDecrypt")->isEnabled());
        progress.clear();
        Button(*form, "BtnDecrypt")->click();
        QCOMPARE(Status(*form), QStringLiteral("2 файлов дешифровано"));
        QCOMPARE(ReadFile(tmp.filePath(QStringLiteral("back/a.txt"))), QByteArray("alpha"));
        QCOMPARE(ReadFile(tmp.filePath(QStringLiteral("back/sub/b.bin"))), QByteArray(70000, 'b'));
        QVERIFY(progress.size() >= 3); // by blocks
        QCOMPARE(bar->value(), 0);
    }

    void errorIsShownAndTheWindowGoesOn()
    {
        QTemporaryDir tmp;
        WriteCipheredPair(tmp, "p.dat\r\nok 2\r\n../escape 1\r\n", "okx");
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("out/in")));
        QVERIFY(Button(*form, "BtnDecrypt")->isEnabled());
        Button(*form, "BtnDecrypt")->click();

        QCOMPARE(asker.errors.size(), 1);
        QVERIFY(asker.errors[0].startsWith(QStringLiteral("Ошибка|")));
        QVERIFY(asker.errors[0].contains(QStringLiteral("\"../escape\"")));
        QVERIFY(Status(*form).startsWith(QStringLiteral("Ошибка: ")));
        QCOMPARE(ReadFile(tmp.filePath(QStringLiteral("out/in/ok"))), QByteArray("ok"));
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("out/escape"))));
        QVERIFY(Button(*form, "BtnDecrypt")->isEnabled());
        QVERIFY(!form->Busy());
        QCOMPARE(Child<QProgressBar>(*form, "ProgressBar")->value(), 0);
    }

    void longNameShowsAShortText()
    {
        // A 4 MB name laid out in the status line, its tooltip and the error box would
        // keep the window busy for minutes: every text shows it shortened.
        QTemporaryDir tmp;
        const QByteArray name = "dir/" + QByteArray(4 << 20, 'n') + ".txt";
        WriteCipheredPair(tmp, "p.dat\r\n" + name + " 1\r\n", "x");
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("out")));
        Button(*form, "BtnDecrypt")->click();

        QCOMPARE(asker.errors.size(), 1); // the name is too long for the file system
        QVERIFY2(asker.errors[0].size() < 400, qPrintable(QString::number(asker.errors[0].size())));
        QVERIFY(asker.errors[0].contains(QStringLiteral("dir/nnn")));
        QVERIFY(asker.errors[0].contains(QStringLiteral("nnn.txt")));
        QVERIFY(Status(*form).size() < 400);
        QVERIFY(Child<QLabel>(*form, "LabelStatus")->toolTip().size() < 400);
        QVERIFY(!form->Busy());
    }

    void emptyFolderPackLeavesAStillBar()
    {
        QTemporaryDir tmp;
        QDir().mkpath(tmp.filePath(QStringLiteral("src/only")));
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("e.cat")));
        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("e.dat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("src")));
        QVERIFY(Button(*form, "BtnEncrypt")->isEnabled()); // an empty folder is an entry
        Button(*form, "BtnEncrypt")->click();
        QCOMPARE(Status(*form), QStringLiteral("0 файлов зашифровано"));
        QProgressBar* bar = Child<QProgressBar>(*form, "ProgressBar");
        QVERIFY(bar->maximum() > bar->minimum()); // 0..0 would be an endless busy animation
        QCOMPARE(bar->value(), 0);
        QVERIFY(asker.errors.isEmpty());
    }

    void closingDuringARunStopsItThenCloses()
    {
        QTemporaryDir tmp;
        for (int i = 0; i < 5; ++i)
            WriteFile(tmp.filePath(QStringLiteral("src/f%1").arg(i)), "x");
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("p.dat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("src")));
        bool stillOpen = false;
        QTimer::singleShot(0, form.get(), [&] {
            form->close();
            stillOpen = form->isVisible();
        });
        Button(*form, "BtnEncrypt")->click();
        QVERIFY(stillOpen);
        QVERIFY(!form->isVisible());
        QVERIFY(asker.errors.isEmpty());
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("p.cat"))));
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("p.dat"))));
    }

    void aFileOfThePairThatServesNeitherSaysWhy()
    {
        QTemporaryDir tmp;
        const QString fifo = tmp.filePath(QStringLiteral("pipe.cat"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        WriteFile(tmp.filePath(QStringLiteral("src/a")), "a");
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        Choose(*form, asker, "BtnBrowseCat", fifo);
        // What is wrong comes first: a long path may be cut, the reason is not.
        const QString reason = QStringLiteral("Файл каталога — не обычный файл, а канал: \"") + fifo + QLatin1Char('"');
        QVERIFY(Status(*form).startsWith(QStringLiteral("Файл каталога — не обычный файл, а канал: \"/")));
        QCOMPARE(Status(*form) == reason ? reason : Child<QLabel>(*form, "LabelStatus")->toolTip(), reason);
        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("p.dat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("src")));
        QVERIFY(Status(*form).startsWith(QStringLiteral("Файл каталога — не обычный файл, а канал")));
        QVERIFY(!Button(*form, "BtnDecrypt")->isEnabled());
        QVERIFY(!Button(*form, "BtnEncrypt")->isEnabled());

        // The pipe replaced by a file on disk: the next look (a cancelled chooser, no
        // path changed) takes the reason away again.
        QVERIFY(QFile::remove(fifo));
        WriteFile(fifo, "x");
        Button(*form, "BtnBrowseDat")->click(); // cancelled
        QCOMPARE(Status(*form), QStringLiteral("Готов..."));
        QVERIFY(Child<QLabel>(*form, "LabelStatus")->toolTip().isEmpty());

        // A fit catalogue clears the reason; a cancelled chooser would keep it.
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
        QCOMPARE(Status(*form), QStringLiteral("Готов..."));
        QVERIFY(Button(*form, "BtnEncrypt")->isEnabled());
    }

    void aLongMessageKeepsItsStartAndTheEndOfItsPath()
    {
        QTemporaryDir tmp;
        const QString deep = tmp.filePath(QString(80, QLatin1Char('d')));
        QVERIFY(QDir().mkpath(deep));
        const QString fifo = deep + QStringLiteral("/pipe.cat");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        form->show(); // a hidden widget gets its resize only when shown
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QLabel* status = Child<QLabel>(*form, "LabelStatus");
        Choose(*form, asker, "BtnBrowseCat", fifo);
        const QString reason = QStringLiteral("Файл каталога — не обычный файл, а канал: \"") + fifo + QLatin1Char('"');
        QCOMPARE(status->toolTip(), reason);

        // The line as the window has it, then narrower, then so narrow that the last name
        // takes more than two thirds of it (its end stays, what happened still leads),
        // then as wide as before in a larger font: shortened afresh each time.
        const QString lastName = QStringLiteral("/pipe.cat\"");
        const int lastNameWidth = status->fontMetrics().horizontalAdvance(lastName);
        const struct {
            int width;
            int pixelSize; // of the line's font; 0: the window's own
            QString start;
            QString end;
        } lines[] = {
            {392, 0, QStringLiteral("Файл каталога — не обычный файл, а канал: \"/"), lastName},
            {260, 0, QStringLiteral("Файл каталога — не"), lastName},
            {lastNameWidth * 4 / 3, 0, QStringLiteral("Ф"), QStringLiteral(".cat\"")},
            {392, 17, QStringLiteral("Файл каталога — не"), lastName},
        };
        for (const auto& line : lines) {
            status->resize(line.width, status->height());
            if (line.pixelSize) {
                QFont larger = status->font();
                larger.setPixelSize(line.pixelSize);
                status->setFont(larger);
            }
            const QString shown = Status(*form);
            const int room = status->contentsRect().width();
            QVERIFY2(shown.startsWith(line.start), qPrintable(shown));
            QVERIFY2(shown.endsWith(line.end), qPrintable(shown));
            const qsizetype cut = shown.indexOf(QChar(0x2026));
            QVERIFY2(cut > 0, qPrintable(shown));
            // The path's end never squeezes what happened out of the line.
            QVERIFY2(status->fontMetrics().horizontalAdvance(shown.left(cut)) >= room / 5, qPrintable(shown));
            QVERIFY2(status->fontMetrics().horizontalAdvance(shown) <= room, qPrintable(shown));
            QCOMPARE(status->toolTip(), reason);
        }
    }

    void statusLineShortensLongTextsAndClearsWhenThePathsChange()
    {
        QTemporaryDir tmp;
        const QByteArray longName = "../" + QByteArray(150, 'x');
        WriteCipheredPair(tmp, "p.dat\r\n" + longName + " 1\r\n", "x");
        const QString longFile = QStringLiteral("sub/") + QString(120, QLatin1Char('y')) + QStringLiteral("_end");
        WriteFile(tmp.filePath(QStringLiteral("src/") + longFile), "y");
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        QLabel* status = Child<QLabel>(*form, "LabelStatus");
        const int room = status->contentsRect().width();
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("out")));
        Button(*form, "BtnDecrypt")->click();

        // An error keeps the words before the name and the name's end; the whole text is
        // in the tooltip.
        QCOMPARE(asker.errors.size(), 1);
        const QString error = asker.errors[0].section(QLatin1Char('|'), 1);
        QVERIFY(Status(*form).startsWith(QStringLiteral("Ошибка: Имя \"")));
        QVERIFY(Status(*form).contains(QChar(0x2026) + QString(20, QLatin1Char('x'))));
        QVERIFY(status->fontMetrics().horizontalAdvance(Status(*form)) <= room);
        QCOMPARE(status->toolTip(), QStringLiteral("Ошибка: ") + error);

        // New paths: the error was about the old ones.
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("n.cat")));
        QCOMPARE(Status(*form), QStringLiteral("Готов..."));
        QCOMPARE(status->toolTip(), QString());

        // The file being worked on keeps its start and the end of its name in sight.
        Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("n.dat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("src")));
        QString during;
        QTimer::singleShot(0, form.get(), [&] { during = Status(*form); });
        Button(*form, "BtnEncrypt")->click();
        QVERIFY2(during.startsWith(QStringLiteral("sub/yyy")), qPrintable(during));
        QCOMPARE(during.count(QChar(0x2026)), 1);
        QVERIFY(during.endsWith(QStringLiteral("yyy_end")));
        QVERIFY(status->fontMetrics().horizontalAdvance(during) <= room);
        QCOMPARE(Status(*form), QStringLiteral("1 файлов зашифровано"));
    }

    // A message that names a path amid its words, too long for its line, keeps the path's
    // end (its last name whole), the words before the path and the path's start, cut once
    // in the path's middle; the words after it get what is left, cut at their end. A name
    // the engine already shortened is cut only where it was.
    void aPathAmidAMessageIsCutInsideIt()
    {
        const QString deep = QStringLiteral("models/textures/ships/hull");
        const QByteArray deepBytes = deep.toUtf8();
        const QByteArray tooLong(200, 'n');
        const QString wideName = QString(100, QLatin1Char('w')) + QStringLiteral(".png");
        // A link named name in the target folder leads out of it.
        const auto linkOut = [](const QTemporaryDir& tmp, const QString& name) {
            QDir().mkpath(tmp.filePath(QStringLiteral("elsewhere")));
            QDir().mkpath(tmp.filePath(QStringLiteral("out")));
            QFile::link(tmp.filePath(QStringLiteral("elsewhere")), tmp.filePath(QStringLiteral("out/") + name));
        };
        struct Row {
            const char* label;
            bool pack;          // else unpack
            const char* folder; // the folder row, below the temporary folder
            // Makes the files; hands back the path as the message names it.
            std::function<QString(const QTemporaryDir&)> prepare;
        };
        const Row rows[] = {
            {"a folder that cannot be made", false, "unpacked_game_files/archive_01/out",
             [](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\nfile.txt 1\r\n", "x");
                 WriteFile(tmp.filePath(QStringLiteral("unpacked_game_files")), "in the way");
                 return tmp.filePath(QStringLiteral("unpacked_game_files/archive_01/out"));
             }},
            {"a file of the target where the archive has a folder", false, "out",
             [&](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\n" + deepBytes + "/plate.png 1\r\n", "x");
                 WriteFile(tmp.filePath(QStringLiteral("out/") + deep), "mine");
                 return deep;
             }},
            {"a file and a folder of one name in the catalogue", false, "out",
             [&](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\n" + deepBytes + " 1\r\n" + deepBytes + "/plate.png 1\r\n", "xy");
                 return deep + QStringLiteral("/plate.png");
             }},
            {"a link out of the folder", false, "out",
             [&](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\n" + deepBytes + "/plate.png 1\r\n", "x");
                 linkOut(tmp, QStringLiteral("models"));
                 return deep + QStringLiteral("/plate.png");
             }},
            {"a refused name, a quoted \"..\" after it", false, "out",
             [&](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\n../" + deepBytes + "/plate.png 1\r\n", "x");
                 return QStringLiteral("../") + deep + QStringLiteral("/plate.png");
             }},
            {"a folder of the target where the archive has a file", false, "out",
             [&](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\n" + deepBytes + "/plate.png 1\r\n", "x");
                 QDir().mkpath(tmp.filePath(QStringLiteral("out/") + deep + QStringLiteral("/plate.png")));
                 return deep + QStringLiteral("/plate.png");
             }},
            // Letters of two UTF-16 units where the start is cut (its first name is wider
            // than a quarter of the line): none is split.
            {"a name with a blank, packed", true, "src",
             [&](const QTemporaryDir& tmp) {
                 const QString name = QStringLiteral("𝔪𝔬𝔡𝔢𝔩𝔰𝔞𝔫𝔡𝔱𝔢𝔵𝔱𝔲𝔯𝔢𝔰/textures/ships/hull/steel plate.png");
                 WriteFile(tmp.filePath(QStringLiteral("src/") + name), "x");
                 return name;
             }},
            {"a name the engine shortened", false, "out",
             [&](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\nsub/" + tooLong + "/deeper/file.txt 1\r\n", "x");
                 linkOut(tmp, QStringLiteral("sub"));
                 return QStringLiteral("sub/") + QString(76, QLatin1Char('n')) + QChar(0x2026) +
                        QString(37, QLatin1Char('n')) + QStringLiteral("/deeper/file.txt");
             }},
            {"a last name wider than the line", false, "out",
             [&](const QTemporaryDir& tmp) {
                 WriteCipheredPair(tmp, "p.dat\r\n" + deepBytes + "/" + wideName.toUtf8() + " 1\r\n", "x");
                 linkOut(tmp, QStringLiteral("models"));
                 return deep + QLatin1Char('/') + wideName;
             }},
        };
        const QChar cut(0x2026);
        for (const Row& row : rows) {
            const QByteArray label = row.label;
            QTemporaryDir tmp;
            const QString path = row.prepare(tmp);
            FakeAsker asker;
            auto form = CreateMainForm(asker);
            form->show(); // a hidden widget gets its resize only when shown
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QLabel* status = Child<QLabel>(*form, "LabelStatus");
            Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QLatin1String(row.pack ? "n.cat" : "p.cat")));
            if (row.pack)
                Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("n.dat")));
            Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QLatin1String(row.folder)));
            Button(*form, row.pack ? "BtnEncrypt" : "BtnDecrypt")->click();
            QVERIFY2(asker.errors.size() == 1, label);

            const QString full = status->toolTip();
            const qsizetype at = full.indexOf(QLatin1Char('"') + path + QLatin1Char('"'));
            QVERIFY2(at > 0, qPrintable(label + ": " + full));
            const QString before = full.left(at + 1);
            const QString after = full.mid(at + 1 + path.size());
            QCOMPARE(before.count(cut) + after.count(cut), 0);
            const QString lastName = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.indexOf(cut) + 1));
            const QFontMetrics metrics = status->fontMetrics();
            // The path as the line shows it, when the line is the words before as shown,
            // the path cut at most once inside, and the words after it whole or cut at
            // their end; the path's shown end must end with pathEnd. Empty when it is not so.
            const auto pathShown = [&](const QString& shown, const QString& shownBefore, const QString& pathEnd) {
                if (!shown.startsWith(shownBefore))
                    return QString();
                const QString rest = shown.mid(shownBefore.size());
                for (qsizetype end = rest.size(); end >= 0; --end) {
                    const QString middle = rest.left(end);
                    const QString words = rest.mid(end);
                    const qsizetype mark = middle.indexOf(cut);
                    if ((words == after || (words.endsWith(cut) && after.startsWith(words.chopped(1)))) &&
                        middle.endsWith(pathEnd) &&
                        (middle == path || (middle.count(cut) == 1 && path.startsWith(middle.left(mark)) &&
                                            path.endsWith(middle.mid(mark + 1)))))
                        return middle;
                }
                return QString();
            };

            // The line as the window builds it, halfway to the whole text, then wide: pixel
            // by pixel up to all but a pixel, where only the path's middle is cut.
            const int whole = metrics.horizontalAdvance(full);
            const int built = status->width();
            QVERIFY2(whole > status->contentsRect().width(), label);
            QList<int> widths{built, (built + whole) / 2};
            for (int width = whole - 40; width < whole; ++width)
                widths << width;
            for (const int width : widths) {
                status->resize(width, status->height());
                const int room = status->contentsRect().width();
                const QString shown = Status(*form);
                const QByteArray where = label + " at " + QByteArray::number(width) + ": " + shown.toUtf8();
                QVERIFY2(metrics.horizontalAdvance(shown) <= room, where);
                QVERIFY2(QString::fromUtf8(shown.toUtf8()) == shown, where);
                QCOMPARE(status->toolTip(), full);
                // The last name whole and the path's start beside it; a last name that
                // takes more than half the line keeps at least half the line of its end.
                QString pathEnd = lastName;
                if (metrics.horizontalAdvance(lastName) > room / 2) {
                    pathEnd.clear();
                    while (metrics.horizontalAdvance(pathEnd) < room / 2)
                        pathEnd.prepend(lastName[lastName.size() - pathEnd.size() - 1]);
                }
                const QString middle = pathShown(shown, before, pathEnd);
                QVERIFY2(!middle.isEmpty(), where);
                QVERIFY2(pathEnd != lastName || !middle.startsWith(cut), where);
                if (width >= whole - 40)
                    QVERIFY2(shown.endsWith(after) && shown.count(cut) == 1, where);
            }

            // Too narrow for the last name and all the words before it, the name taking at
            // most two thirds of the line: the words before keep their start, one "…" joins
            // them to the path's end, and the line may end with a second one where the words
            // after it were cut. (A last name wider than the line was squeezed as built.)
            if (metrics.horizontalAdvance(lastName) > built)
                continue;
            const int nameWidth = metrics.horizontalAdvance(lastName);
            const int room = std::max(nameWidth * 3 / 2, nameWidth + metrics.horizontalAdvance(before) / 2) +
                             2 * metrics.horizontalAdvance(cut);
            QVERIFY2(room < nameWidth + metrics.horizontalAdvance(before), label);
            status->resize(room, status->height());
            const QString shown = Status(*form);
            const QByteArray where = label + " squeezed: " + shown.toUtf8();
            QVERIFY2(metrics.horizontalAdvance(shown) <= status->contentsRect().width(), where);
            const QString start = shown.left(shown.indexOf(cut));
            QVERIFY2(before.startsWith(start) && metrics.horizontalAdvance(start) >= metrics.horizontalAdvance(before) / 3,
                     where);
            QVERIFY2(pathShown(shown, start, lastName).startsWith(cut), where);
        }
    }

    // A name the engine shortened before it reached the line (longer than a message
    // may quote) is cut there again only at its own "…": the line shows one, and the
    // name's start.
    void aShortenedWorkingNameIsCutOnce()
    {
        const QString name = QStringLiteral("sub/") + QString(200, QLatin1Char('y')) + QStringLiteral("_end");
        for (const bool pack : {true, false}) {
            QTemporaryDir tmp;
            if (pack)
                WriteFile(tmp.filePath(QStringLiteral("src/") + name), "y");
            else
                WriteCipheredPair(tmp, "p.dat\r\n" + name.toUtf8() + " 1\r\n", "y");
            FakeAsker asker;
            auto form = CreateMainForm(asker);
            form->show(); // a hidden widget gets its resize only when shown
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QLabel* status = Child<QLabel>(*form, "LabelStatus");
            Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QLatin1String(pack ? "n.cat" : "p.cat")));
            if (pack)
                Choose(*form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("n.dat")));
            Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QLatin1String(pack ? "src" : "out")));
            // The line as the window has it, then almost wide enough for the whole text.
            QStringList during;
            QString whole;
            QTimer::singleShot(0, form.get(), [&] {
                whole = status->toolTip();
                during << Status(*form);
                status->resize(status->fontMetrics().horizontalAdvance(whole) - 1, status->height());
                during << Status(*form);
            });
            Button(*form, pack ? "BtnEncrypt" : "BtnDecrypt")->click();
            QVERIFY(asker.errors.isEmpty());
            QCOMPARE(whole.count(QChar(0x2026)), 1); // shortened by the engine
            QCOMPARE(during.size(), 2);
            for (const QString& shown : during) {
                QVERIFY2(shown != whole && shown.count(QChar(0x2026)) == 1, qPrintable(shown));
                QVERIFY2(shown.startsWith(QStringLiteral("sub/yyy")), qPrintable(shown));
                QVERIFY2(shown.endsWith(QStringLiteral("yyy_end")), qPrintable(shown));
            }
            QVERIFY(status->fontMetrics().horizontalAdvance(during[0]) <= 392);
        }
    }

    // Messages that name a path amid their words, cut at every width from narrow to all
    // but a pixel: the cut falls inside the path and its last name stays whole; the
    // words before it keep their start; no letter of two UTF-16 units is split; where the
    // words cannot all stay, the path's start takes at most a quarter of the line.
    void aMessageIsCutInsideThePathItNames()
    {
        struct Row {
            const char* label;
            // Makes the files and brings the window to the message; hands back the path as
            // the message names it.
            std::function<QString(const QTemporaryDir&, TMainForm&, FakeAsker&)> show;
        };
        const Row rows[] = {
            // The name is quoted inside brackets; its first folder is wider than a quarter
            // of a squeezed line.
            {"unpacking onto the archive being read",
             [this](const QTemporaryDir& tmp, TMainForm& form, FakeAsker& asker) {
                 const QString name = QStringLiteral("оригинальные_модели_кораблей/textures/hull/p.dat");
                 const QString folder = QFileInfo(tmp.filePath(name)).path();
                 WriteCipheredPair(tmp, "p.dat\r\n" + name.toUtf8() + " 1\r\n", "x");
                 QDir().mkpath(folder);
                 QFile::rename(tmp.filePath(QStringLiteral("p.cat")), folder + QStringLiteral("/p.cat"));
                 QFile::rename(tmp.filePath(QStringLiteral("p.dat")), folder + QStringLiteral("/p.dat"));
                 Choose(form, asker, "BtnBrowseCat", folder + QStringLiteral("/p.cat"));
                 Choose(form, asker, "BtnBrowseFolder", tmp.path());
                 Button(form, "BtnDecrypt")->click();
                 return name;
             }},
            // Few words before the name, many after it: where they cannot all stay, the
            // name's first folder, wider than a quarter of the line, gives way.
            {"a folder where the archive has a file",
             [this](const QTemporaryDir& tmp, TMainForm& form, FakeAsker& asker) {
                 const QString name = QStringLiteral("оригинальные_модели_кораблей/textures/hull/plate.png");
                 WriteCipheredPair(tmp, "p.dat\r\n" + name.toUtf8() + " 1\r\n", "x");
                 QDir().mkpath(tmp.filePath(QStringLiteral("out/") + name));
                 Choose(form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
                 Choose(form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("out")));
                 Button(form, "BtnDecrypt")->click();
                 return name;
             }},
            // Unquoted: a relative catalogue name, a word with slashes inside it, comes
            // before the data file's path, which starts a word and runs to the end.
            {"a relative catalogue, then the data file that could not be renamed",
             [this](const QTemporaryDir& tmp, TMainForm& form, FakeAsker& asker) {
                 const QString cwd = QDir::currentPath();
                 QDir::setCurrent(tmp.path());
                 QDir().mkpath(QStringLiteral("archives/2024/spring"));
                 WriteFile(tmp.filePath(QStringLiteral("src/a.txt")), "a");
                 Choose(form, asker, "BtnBrowseCat", QStringLiteral("archives/2024/spring/p.cat"));
                 Choose(form, asker, "BtnBrowseDat", tmp.filePath(QStringLiteral("p.dat")));
                 Choose(form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("src")));
                 // A folder takes the data file's name while the archive is written.
                 QTimer::singleShot(0, &form, [&] { QDir().mkpath(tmp.filePath(QStringLiteral("p.dat/in"))); });
                 Button(form, "BtnEncrypt")->click();
                 QDir::setCurrent(cwd);
                 return tmp.filePath(QStringLiteral("p.dat")) + QLatin1Char(')');
             }},
            {"a folder chosen as the catalogue",
             [this](const QTemporaryDir& tmp, TMainForm& form, FakeAsker& asker) {
                 const QString folder = tmp.filePath(QStringLiteral("unpacked/game/archives/"));
                 QDir().mkpath(folder);
                 Choose(form, asker, "BtnBrowseCat", folder);
                 return folder;
             }},
            // Every name of letters of two UTF-16 units, each wider than half of one.
            {"a pipe named in wide letters outside the basic plane",
             [this](const QTemporaryDir& tmp, TMainForm& form, FakeAsker& asker) {
                 const QString folder = tmp.filePath(QStringLiteral("𝐖𝐌𝖂𝓦𝔚𝐖𝐌𝖂/𝓦𝔚𝐖𝐌"));
                 QDir().mkpath(folder);
                 const QString fifo = folder + QStringLiteral("/𝖂𝓦𝔚𝐖𝐌𝖂𝓦𝔚");
                 ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
                 Choose(form, asker, "BtnBrowseCat", fifo);
                 return fifo;
             }},
        };
        for (const Row& row : rows) {
            const QByteArray label = row.label;
            QTemporaryDir tmp;
            FakeAsker asker;
            auto form = CreateMainForm(asker);
            form->show(); // a hidden widget gets its resize only when shown
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QLabel* status = Child<QLabel>(*form, "LabelStatus");
            const QString path = row.show(tmp, *form, asker);
            const QString full = status->toolTip();
            const qsizetype at = full.lastIndexOf(path);
            QVERIFY2(at > 0 && full.count(path) == 1, qPrintable(label + ": " + full));
            const QString before = full.left(at);
            const QString after = full.mid(at + path.size());
            const QString lastName = path.mid(path.lastIndexOf(QLatin1Char('/'), path.size() - 2));
            const QFontMetrics metrics = status->fontMetrics();
            const int mark = metrics.horizontalAdvance(QChar(0x2026));
            const int whole = metrics.horizontalAdvance(full);
            const int words = metrics.horizontalAdvance(before) + metrics.horizontalAdvance(after);
            QVERIFY2(before.startsWith(QStringLiteral("Ошибка: ")) || before.startsWith(QStringLiteral("Файл")), label);
            QVERIFY2(words + metrics.horizontalAdvance(path) > 392, label);
            for (int width = 2 * metrics.horizontalAdvance(lastName) + 2 * mark; width < whole; ++width) {
                status->resize(width, status->height());
                const int room = status->contentsRect().width();
                const QString shown = Status(*form);
                const QByteArray where = label + " at " + QByteArray::number(width) + ": " + shown.toUtf8();
                QVERIFY2(metrics.horizontalAdvance(shown) <= room, where);
                QVERIFY2(!SplitsALetter(shown), where);
                const QString fault = CutOutsideThePath(shown, before, path, after, lastName);
                QVERIFY2(fault.isEmpty(), where + " (" + fault.toUtf8() + ")");
                const QString start = shown.left(shown.indexOf(QChar(0x2026)));
                // Room for the words, the last name and the path's first name: the words stay whole.
                const int firstName = metrics.horizontalAdvance(path.left(path.indexOf(QLatin1Char('/'), 1) + 1));
                if (words + mark + metrics.horizontalAdvance(lastName) + firstName < room)
                    QVERIFY2(start.startsWith(before) && shown.endsWith(after), where);
                if (words > room && start.size() > before.size())
                    QVERIFY2(metrics.horizontalAdvance(start.mid(before.size())) <= room / 4, where);
            }
        }
    }

    // The name of the file being worked on is all path: cut at every width from narrow to
    // all but a pixel, it splits no letter of two UTF-16 units, its start and its end each
    // take all the room the other leaves, and a name the engine shortened just after a
    // "/" keeps its end whole while that end takes at most two thirds of the line.
    void aWorkingNameIsCutAtEveryWidth()
    {
        const QByteArray engineCut = "aaaaaaaaaa/" + QByteArray(68, 'f') + "/" + QByteArray(120, 'n') + "_end.txt";
        const struct {
            const char* label;
            QByteArray name; // as the catalogue holds it
        } rows[] = {
            {"letters outside the basic plane", "𝐖𝐌𝖂𝓦𝔚𝐖𝐌𝖂/𝓦𝔚𝐖𝐌/𝖂𝓦𝔚𝐖𝐌𝖂𝓦𝔚𝐖𝐌𝖂𝓦𝔚"},
            {"one digit, over and over", QByteArray(80, '0')},
            {"shortened by the engine after a slash", engineCut},
        };
        // The engine keeps 80 bytes of a long name's start; this one's 80th is a "/".
        QCOMPARE(engineCut.indexOf('/', 11), 79);
        const QChar cut(0x2026);
        for (const auto& row : rows) {
            const QByteArray label = row.label;
            QTemporaryDir tmp;
            WriteCipheredPair(tmp, "p.dat\r\n" + row.name + " 1\r\n", "y");
            FakeAsker asker;
            auto form = CreateMainForm(asker);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QLabel* status = Child<QLabel>(*form, "LabelStatus");
            Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
            Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("out")));
            struct Line {
                int room;
                QString shown;
            };
            QList<Line> lines;
            QString path;
            QTimer::singleShot(0, form.get(), [&] {
                path = status->toolTip().isEmpty() ? Status(*form) : status->toolTip();
                const int whole = status->fontMetrics().horizontalAdvance(path);
                for (int width = 30; width < whole; ++width) {
                    status->resize(width, status->height());
                    lines.append({status->contentsRect().width(), Status(*form)});
                }
            });
            Button(*form, "BtnDecrypt")->click();
            QVERIFY2(asker.errors.isEmpty(), label);
            QVERIFY2(lines.size() > 100, label);
            const QFontMetrics metrics = status->fontMetrics();
            const int mark = metrics.horizontalAdvance(cut);
            const qsizetype shortened = path.indexOf(cut);
            QCOMPARE(shortened >= 0, row.name == engineCut);
            const QString engineEnd = shortened >= 0 ? path.mid(shortened + 1) : QString();
            const qsizetype headLimit = shortened >= 0 ? shortened : path.size();
            const qsizetype tailLimit = shortened >= 0 ? shortened + 1 : 0;
            int endKept = 0;
            int exactFits = 0;
            for (const Line& line : lines) {
                const QString& shown = line.shown;
                const QByteArray where = label + " in " + QByteArray::number(line.room) + ": " + shown.toUtf8();
                QVERIFY2(metrics.horizontalAdvance(shown) <= line.room, where);
                QVERIFY2(!SplitsALetter(shown), where);
                QVERIFY2(shown.count(cut) == 1, where);
                const qsizetype head = shown.indexOf(cut);
                const qsizetype tail = path.size() - (shown.size() - head - 1);
                QVERIFY2(path.startsWith(shown.left(head)) && path.endsWith(shown.mid(head + 1)) && head <= headLimit &&
                             tail >= tailLimit,
                         where);
                // A digit over and over, in a room that holds k of them on either side of
                // the "…" exactly (each piece measured on its own): the start and the end
                // share it, each as long as it fits.
                const int half = (line.room - mark) / 2;
                const qsizetype k = half / std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
                if (path.front().isDigit() && 2 * metrics.horizontalAdvance(path.left(k)) == line.room - mark) {
                    const QString exact = path.left(k) + cut + path.right(k);
                    QVERIFY2(metrics.horizontalAdvance(exact) <= line.room, where);
                    QCOMPARE(shown, exact);
                    ++exactFits;
                }
                // The engine's end, wider than half the room left beside the "…" and at
                // most two thirds of it, is shown whole.
                const int engineEndWidth = metrics.horizontalAdvance(engineEnd);
                const int left = line.room - mark;
                if (!engineEnd.isEmpty() && engineEndWidth > left / 2 && engineEndWidth * 3 <= left * 2) {
                    QVERIFY2(shown.endsWith(cut + engineEnd), where);
                    ++endKept;
                }
            }
            QVERIFY2(engineEnd.isEmpty() || endKept > 20, label);
            QVERIFY2(!path.front().isDigit() || exactFits > 20, label);
        }
    }

    void closingDuringALargeFileLeavesNoPartOfIt()
    {
        QTemporaryDir tmp;
        const QByteArray big = QByteArray(200000, 'n');
        WriteCipheredPair(tmp, "p.dat\r\na 3\r\nbig " + QByteArray::number(big.size()) + "\r\n", "abc" + big);
        WriteFile(tmp.filePath(QStringLiteral("out/big")), "old contents");
        FakeAsker asker;
        auto form = CreateMainForm(asker);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Choose(*form, asker, "BtnBrowseCat", tmp.filePath(QStringLiteral("p.cat")));
        Choose(*form, asker, "BtnBrowseFolder", tmp.filePath(QStringLiteral("out")));
        // The close arrives once the first block of "big" is written.
        QProgressBar* bar = Child<QProgressBar>(*form, "ProgressBar");
        connect(bar, &QProgressBar::valueChanged, form.get(), [&](int value) {
            if (value > 3 && form->isVisible())
                form->close();
        });
        Button(*form, "BtnDecrypt")->click();
        QVERIFY(!form->isVisible());
        QVERIFY(asker.errors.isEmpty());
        QCOMPARE(ReadFile(tmp.filePath(QStringLiteral("out/a"))), QByteArray("abc"));
        QCOMPARE(ReadFile(tmp.filePath(QStringLiteral("out/big"))), QByteArray("old contents"));
        QCOMPARE(QDir(tmp.filePath(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("a"), QStringLiteral("big")}));
    }
};

} // namespace zv

ZV_QTEST_MAIN(zv::MainFormTest)
#include "main_form_qtest.moc"
