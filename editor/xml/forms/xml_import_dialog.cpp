/*
 * Collects a universe XML path and a text XML path in a small fixed dialog, then runs the universe
 * import with status and progress shown, and separately imports names from a text XML. Every file
 * choice goes through Choose, which reruns UpdateOk: that enables OK and shows the reasons a file
 * cannot be read, moving the lower widgets down to make room. RunImportDialog copies both paths
 * out after the dialog closes, opens the universe reader, asks about saving, clears the map with
 * NewMap and then runs RunUniverseImport with callbacks that report each sector and keep the
 * window painted. Errors are shown only after the progress bar is removed and the status cleared.
 */
#include "editor/xml/forms/xml_import_dialog.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/asker.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/sector_commands.h"
#include "editor/core/text_xml.h"
#include "editor/ui/art_label.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStringList>

#include <algorithm>

namespace zv {

namespace {

// A sunken path row at x 8, 300 wide; DotsButton puts its chooser at x 314 on the same y, so both
// rows line up.
QLabel* Panel(QWidget* parent, const char* name, int y)
{
    auto* p = new QLabel(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(8, y, 300, 21);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    p->setTextFormat(Qt::PlainText);
    p->setProperty(NoLocalizeProperty, true); // shows a path, not a caption
    return p;
}

QPushButton* DotsButton(QWidget* parent, const char* name, int y)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(314, y, 24, 21);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

// Why the file of a panel cannot be read as the import will read it; "" when it can
// or when none is chosen yet.
QString FileProblem(const QLabel* panel, int64_t limit)
{
    const QString path = panel->text();
    // An empty path yields no reason, so a row with nothing chosen adds nothing to Why; UpdateOk
    // greys OK for it separately.
    return path.isEmpty() ? QString() : UserFileErrorText(path, CheckUserFile(path, limit));
}

// The dialog's height and the place of its bottom line without a reason shown.
constexpr int DialogHeight = 158;
constexpr int BevelY = 106;
// Why starts 12 px above the bevel; UpdateOk shifts the bevel, the art and the buttons down by one
// shared amount when the reason needs more room.
constexpr int WhyY = 94;
constexpr int ArtY = 117;
constexpr int ButtonsY = 120;

} // namespace

TParser::TParser(QWidget* parent, const MapModel& model) : QDialog(parent)
{
    setObjectName(QStringLiteral("Parser"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Only the height changes later: UpdateOk calls setFixedSize again with the added room.
    setFixedSize(360, DialogHeight);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    setFont(font);

    L1 = new QLabel(this);
    L1->setObjectName(QStringLiteral("L1"));
    L1->setGeometry(8, 8, 340, 15);
    MapName = Panel(this, "MapName", 24);
    Btn1 = DotsButton(this, "Btn1", 24);
    L2 = new QLabel(this);
    L2->setObjectName(QStringLiteral("L2"));
    L2->setGeometry(8, 52, 340, 15);
    LocName = Panel(this, "LocName", 68);
    Btn2 = DotsButton(this, "Btn2", 68);
    Why = new QLabel(this);
    Why->setObjectName(QStringLiteral("Why"));
    Why->setWordWrap(true);
    Why->setTextFormat(Qt::PlainText);
    Why->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Why->setProperty(NoLocalizeProperty, true); // a reason made for the chosen file
    Why->hide();
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("B1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, BevelY, 360, 2);
    bevel_ = bevel;
    TArtLabel* art = MakeTitleLabel(this);
    art->move(8, ArtY);
    art_ = art;
    Btn3 = new QPushButton(this);
    Btn3->setObjectName(QStringLiteral("Btn3"));
    Btn3->setGeometry(188, ButtonsY, 80, 28);
    Btn3->setDefault(true);
    // Stays disabled until UpdateOk sees two readable paths.
    Btn3->setEnabled(false);
    Btn4 = new QPushButton(this);
    Btn4->setObjectName(QStringLiteral("Btn4"));
    Btn4->setGeometry(272, ButtonsY, 80, 28);

    LocalizeForm(this);
    // Only the text row is prefilled from the settings; MapName starts empty, so OK starts greyed.
    LocName->setText(QFile::decodeName(QByteArray::fromStdString(model.Settings.XMLFile)));
    // Checks the prefilled text file at once, so a remembered path that is now unreadable shows
    // its reason on opening.
    UpdateOk();

    connect(Btn1, &QPushButton::clicked, this, &TParser::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &TParser::Btn2Click);
    connect(Btn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn4, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] { ShowHelpTopic(QStringLiteral("xml_import")); });
}

void TParser::Choose(QLabel* panel)
{
    TOpenSave req;
    req.Owner = this;
    req.Title = GetLangText(QStringLiteral("OpenXML"));
    req.Filter = GetLangText(QStringLiteral("FilterXML"));
    req.DefaultExt = QStringLiteral("xml");
    req.FileName = panel->text();
    // On cancel the panel keeps its old text, but the check still runs.
    if (ExecuteOpenDialog(req))
        panel->setText(QDir::toNativeSeparators(req.FileName));
    UpdateOk();
}

void TParser::Btn1Click() { Choose(MapName); }
void TParser::Btn2Click() { Choose(LocName); }
void TParser::UpdateOk()
{
    // A folder, a pipe, a file too large or one we may not read greys OK, and the
    // dialog says why rather than leaving the user to guess.
    QStringList why;
    // Each file is checked against its own size limit: the universe against UniverseFileLimit, the
    // texts against MaxTextXmlFileSize.
    for (const QString& problem : {FileProblem(MapName, UniverseFileLimit), FileProblem(LocName, MaxTextXmlFileSize)})
        if (!problem.isEmpty())
            why << problem;
    Btn3->setEnabled(why.isEmpty() && !MapName->text().isEmpty() && !LocName->text().isEmpty());

    Why->setText(why.join(QLatin1Char('\n')));
    Why->setVisible(!why.isEmpty());
    int grow = 0;
    if (!why.isEmpty()) {
        const int w = width() - 16;
        const int h = Why->heightForWidth(w);
        Why->setGeometry(8, WhyY, w, h);
        // For a reason 30 px high, 94 + 30 + 6 - 106 gives 24: bevel at 130, art at 141, buttons
        // at 144, dialog 182 high. A short reason gives a negative amount and max keeps it at 0.
        grow = std::max(0, WhyY + h + 6 - BevelY);
    }
    // With no reason the amount is 0, which puts every widget back at its first place.
    bevel_->move(0, BevelY + grow);
    art_->move(8, ArtY + grow);
    Btn3->move(Btn3->x(), ButtonsY + grow);
    Btn4->move(Btn4->x(), ButtonsY + grow);
    setFixedSize(width(), DialogHeight + grow);
}

bool RunImportDialog(QWidget* parent, MapModel& model, std::function<void(int)> progress,
                     std::function<bool()> askSaveFirst)
{
    ImportHooks hooks;
    hooks.progress = std::move(progress);
    hooks.askSaveFirst = std::move(askSaveFirst);
    return RunImportDialog(parent, model, hooks);
}

bool RunImportDialog(QWidget* parent, MapModel& model, const ImportHooks& hooks)
{
    // The dialog lives in its own scope, so it is gone before the long import starts.
    QString universePath, textPath;
    {
        TParser dialog(parent, model);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        universePath = dialog.MapName->text();
        textPath = dialog.LocName->text();
    }

    UniverseReader reader;
    // A file that fails to open leaves the map untouched; only an unreadable file adds the
    // reader's own error text.
    if (!reader.Open(universePath)) {
        QString text = GetLangText(QStringLiteral("WrongXML"));
        if (reader.LastProblem() == UniverseReader::Problem::Unreadable)
            text += QStringLiteral("\n\n") + QString::fromStdString(reader.ErrorText());
        ShowError(parent, text);
        return false;
    }
    // Asked only after the file opened, so nobody is asked to save for a file that is no universe
    // XML; cancelling closes the reader.
    if (hooks.askSaveFirst && !hooks.askSaveFirst()) {
        reader.Close();
        return false;
    }
    // From here the map is replaced, so the function returns true whatever the import yields.
    NewMap(model, Language::Active().Current().ZvLangID);

    // The status bar of the main window, when the hooks leave it to us. The texts go
    // to its second panel (the one that names the current sector), beside which the
    // progress bar stands; a bar without panels shows them as its message.
    auto* window = qobject_cast<QMainWindow*>(parent);
    // Guarded pointers, because the events pumped during the import may destroy the bar or the
    // panel that the lambdas use.
    QPointer<QStatusBar> bar = window ? window->statusBar() : nullptr;
    QPointer<QLabel> panel = bar ? bar->findChild<QLabel*>(QStringLiteral("StatusPanel1")) : nullptr;
    std::function<void(const QString&)> status = hooks.status;
    if (!status)
        status = [bar, panel](const QString& text) {
            if (panel)
                panel->setText(text);
            else if (bar)
                bar->showMessage(text);
        };
    std::function<void(int)> progress = hooks.progress;
    QPointer<QProgressBar> ownBar;
    if (!progress && bar) {
        ownBar = new QProgressBar(bar);
        // Placed beside the panel; the range 0 to 300 matches the scaling applied to each sector
        // below.
        ownBar->setGeometry(301, 3, 360, 16);
        ownBar->setRange(0, 300);
        ownBar->setValue(0);
        ownBar->setTextVisible(false);
        ownBar->show();
        progress = [ownBar](int position) {
            // The closing -1 is ignored here; the bar is deleted instead.
            if (ownBar && position >= 0)
                ownBar->setValue(position);
        };
    }

    const QString sectorText = GetLangText(QStringLiteral("ExtractSect"));
    // Paint, but take no input: no command may start while the map is half read.
    auto pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    UserFileResult textError;
    const UniverseImportResult result = RunUniverseImport(
        reader, model, textPath,
        [&](const SectorProgressInfo& at) {
            status(FormatText(sectorText, {at.Col, at.Row}));
            if (progress)
                progress(at.Total > 0 ? static_cast<int>(at.Done * 300 / at.Total) : 0);
            pump();
        },
        [&](int page) {
            // The page tells whether names or descriptions are being read.
            status(GetLangText(page == TextXmlSectorNamePage ? QStringLiteral("ExtractNames")
                                                             : QStringLiteral("ExtractDescs")));
            pump();
        },
        &textError);
    // Tells a hook supplied by the caller that the reading has ended.
    if (progress)
        progress(-1);
    // The pointer is null if the bar already went with its status bar, and deleting null does
    // nothing.
    delete ownBar.data();
    status(QString());

    // Only one message is shown: a malformed universe first, then a text file that failed, then
    // texts cut to fit.
    if (result == UniverseImportResult::BadUniverse) {
        QString text = GetLangText(QStringLiteral("WrongXML"));
        // The line and the reader's text are added only when the reader knows where the XML broke.
        if (reader.ErrorLine() > 0)
            text += QStringLiteral("\n\n%1: %2").arg(reader.ErrorLine()).arg(QString::fromStdString(reader.ErrorText()));
        ShowError(parent, text);
    } else if (!textError.Ok()) {
        // The universe is in; its texts are not, and the user learns which file failed.
        ShowError(parent, UserFileErrorText(textPath, textError));
    } else if (result == UniverseImportResult::TextsTooLong) {
        ShowError(parent, ImportedTextsTooLongText(textPath));
    }
    return true;
}

bool RunNameImport(QWidget* parent, MapModel& model)
{
    TOpenSave req;
    req.Owner = parent;
    req.Title = GetLangText(QStringLiteral("XMLHint"));
    req.Filter = GetLangText(QStringLiteral("FilterXML"));
    req.DefaultExt = QStringLiteral("xml");
    // Starts the chooser at the text file remembered in the settings.
    req.FileName = QFile::decodeName(QByteArray::fromStdString(model.Settings.XMLFile));
    if (!ExecuteOpenDialog(req))
        return false;
    TextXml texts;
    if (!texts.Open(req.FileName)) {
        // A folder, a pipe or a huge file is named as such; anything else is not a text XML.
        const UserFileResult& why = texts.ReadError();
        // Other failures get the generic message, since the file was read but is no text XML.
        const bool special = why.Error == UserFileError::NotRegular || why.Error == UserFileError::TooLarge;
        ShowError(parent, special ? UserFileErrorText(req.FileName, why) : GetLangText(QStringLiteral("WrongTextXML")));
        return false;
    }
    TextsFit fit = TextsFit::Fits;
    // fit reports whether imported texts had to be cut; it is checked after the file is closed.
    const bool changed = ImportNamesIntoMap(texts, model, &fit);
    texts.Close();
    if (fit == TextsFit::TooLong)
        ShowError(parent, ImportedTextsTooLongText(req.FileName));
    return changed;
}

} // namespace zv
