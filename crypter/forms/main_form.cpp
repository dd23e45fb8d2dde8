#include "crypter/forms/main_form.h"

#include "desktop/program_icons.h"
#include "desktop/qt_translations.h"

#include "crypter/archive_engine.h"
#include "crypter/forms/crypter_asker.h"
#include "crypter/pair_paths.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <utility>

namespace zv {

namespace {

const int kClientWidth = 412;
const int kClientHeight = 270;
const int kButtonHeight = 22;
const int kProgressHeight = 20;
const char kReady[] = "Готов...";

std::filesystem::path ToPath(const QString& s)
{
    return std::filesystem::path(QFile::encodeName(s).toStdString());
}

QString FromBytes(const std::string& s)
{
    return QFile::decodeName(QByteArray::fromStdString(s));
}

QFont WindowFont(bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(bold);
    return f;
}

QLabel* MakePanel(QWidget* parent, const char* name, int top)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setIndent(3);
    panel->setFont(WindowFont(false));
    panel->setGeometry(16, top, 346, 21);
    return panel;
}

QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(WindowFont(false));
    label->move(16, top);
    label->adjustSize();
    return label;
}

QPushButton* MakeBrowse(QWidget* parent, const char* name, int top)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(WindowFont(true));
    b->setGeometry(372, top, 21, 21);
    return b;
}

const QChar kCut(0x2026);

// Prefix and suffix ends that do not split a character of two UTF-16 units.
qsizetype WholeBefore(const QString& s, qsizetype i)
{
    return i > 0 && i < s.size() && s[i].isLowSurrogate() ? i - 1 : i;
}

qsizetype WholeAfter(const QString& s, qsizetype i)
{
    return i > 0 && i < s.size() && s[i].isLowSurrogate() ? i + 1 : i;
}

// The longest start of s, ending at most at limit, at most room wide.
qsizetype StartThatFits(const QString& s, qsizetype limit, int room, const QFontMetrics& metrics)
{
    qsizetype lo = 0;
    qsizetype hi = limit;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(s.left(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return WholeBefore(s, lo);
}

// Where the longest end of s, starting at limit or later, at most room wide, starts.
qsizetype EndThatFits(const QString& s, qsizetype limit, int room, const QFontMetrics& metrics)
{
    qsizetype lo = limit;
    qsizetype hi = s.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (metrics.horizontalAdvance(s.mid(mid)) <= room)
            hi = mid;
        else
            lo = mid + 1;
    }
    return WholeAfter(s, lo);
}

// s cut once to room: a piece of its start ending at most at headLimit, "…", a piece of
// its end starting at tailLimit or later. The end keeps s from keepFrom on whole while
// that takes at most keepShare of the room; otherwise the two pieces share the room.
QString CutOnce(const QString& s, qsizetype headLimit, qsizetype tailLimit, qsizetype keepFrom, double keepShare,
                const QFontMetrics& metrics, int room)
{
    const int left = room - metrics.horizontalAdvance(kCut);
    if (left <= 0)
        return QString(kCut);
    int tailRoom = left / 2;
    if (keepFrom >= tailLimit) {
        const int kept = metrics.horizontalAdvance(s.mid(keepFrom));
        if (kept <= left * keepShare)
            tailRoom = std::max(tailRoom, kept);
    }
    qsizetype tail = EndThatFits(s, tailLimit, tailRoom, metrics);
    qsizetype head =
        StartThatFits(s, std::min(headLimit, tail), left - metrics.horizontalAdvance(s.mid(tail)), metrics);
    // A start that stopped at its limit leaves room the end may take.
    tail = EndThatFits(s, std::max(tailLimit, head), left - metrics.horizontalAdvance(s.left(head)), metrics);
    // Widths of pieces need not add up exactly (kerning); the start gives way, then the end.
    while (true) {
        const QString shown = s.left(head) + kCut + s.mid(tail);
        if (metrics.horizontalAdvance(shown) <= room || (head == 0 && tail == s.size()))
            return shown;
        if (head > 0)
            head = WholeBefore(s, head - 1);
        else
            tail = WholeAfter(s, tail + 1);
    }
}

// Where the path a message names stands in it: the longest quoted name (a quote that
// opens a word up to one that ends it, so a ".." quoted after the name is passed over),
// else from a word that starts with "/" to the end. Empty when the message names none.
std::pair<qsizetype, qsizetype> PathIn(const QString& text)
{
    const auto opens = [&](qsizetype i) { return i == 0 || QStringLiteral(" (").contains(text[i - 1]); };
    const auto closes = [&](qsizetype i) { return i + 1 == text.size() || QStringLiteral(" :;,)").contains(text[i + 1]); };
    std::pair<qsizetype, qsizetype> best(0, 0);
    for (qsizetype i = text.indexOf(QLatin1Char('"')); i >= 0; i = text.indexOf(QLatin1Char('"'), i + 1)) {
        if (!opens(i))
            continue;
        qsizetype j = text.indexOf(QLatin1Char('"'), i + 1);
        while (j >= 0 && !closes(j))
            j = text.indexOf(QLatin1Char('"'), j + 1);
        if (j < 0)
            break;
        if (j - i - 1 > best.second - best.first)
            best = {i + 1, j};
        i = j;
    }
    if (best.second > best.first)
        return best;
    for (qsizetype i = text.indexOf(QLatin1Char('/')); i >= 0; i = text.indexOf(QLatin1Char('/'), i + 1))
        if (i == 0 || text[i - 1] == QLatin1Char(' '))
            return {i, text.size()};
    return {0, 0};
}

// A text too long for its line. Where a path stands amid words, the path is what the
// message is about, so the line keeps, in this order: the path's end (its last name
// whole where it fits), the words before it, the path's start (its first name, at most
// a quarter of the line), then the words after it as far as they go, cut at their end.
// With room to spare only the path's middle is cut. The path is cut once; a second "…"
// only ends the line, where the words after it were cut, and the tooltip has them all.
// A text that is all path, or names none, keeps its start and its end. A name the
// engine already shortened is cut only at its own "…".
QString ShortenStatus(const QString& text, qsizetype from, qsizetype to, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    if (from >= to) {
        from = 0;
        to = text.size();
    }
    const QString before = text.left(from);
    const QString path = text.mid(from, to - from);
    const QString after = text.mid(to);
    const bool amid = from > 0 || to < text.size();
    const qsizetype shortened = path.indexOf(kCut);
    const qsizetype headLimit = shortened >= 0 ? shortened : path.size();
    const qsizetype tailLimit = shortened >= 0 ? shortened + 1 : 0;
    // A slash that closes a folder's path belongs to its last name.
    const qsizetype slash = path.size() > 1 ? path.lastIndexOf(QLatin1Char('/'), path.size() - 2) : -1;
    const qsizetype lastName = std::max(slash, tailLimit);
    const int lastWidth = metrics.horizontalAdvance(path.mid(lastName));
    const qsizetype headEnd = std::min(headLimit, lastName);
    const qsizetype firstSlash = path.indexOf(QLatin1Char('/'), 1);
    const qsizetype firstName = firstSlash < 0 ? headEnd : std::min(firstSlash + 1, headEnd);
    const int headLeast = amid ? std::min(metrics.horizontalAdvance(path.left(firstName)), room / 4) : 0;
    const int mark = metrics.horizontalAdvance(kCut);

    // The words whole, the path cut in its middle. Widths measured apart need not add up
    // to the width of the whole (kerning, rounding): the path gives way until the whole fits.
    const int words = metrics.horizontalAdvance(before) + metrics.horizontalAdvance(after);
    const int least = mark + (amid ? lastWidth + headLeast : 0);
    for (int pathRoom = room - words; pathRoom >= least;) {
        const QString shown =
            before + CutOnce(path, headLimit, tailLimit, lastName, amid ? 1.0 : 2.0 / 3, metrics, pathRoom) + after;
        const int over = metrics.horizontalAdvance(shown) - room;
        if (over <= 0)
            return shown;
        pathRoom -= over;
    }
    if (!amid)
        return CutOnce(path, headLimit, tailLimit, lastName, 0.5, metrics, room);

    // The words do not fit whole. The path's end takes what the words before leave it,
    // and two thirds of the line at least: a last name wider than that keeps its end, and
    // the line still says what happened. Words before that do not fit keep their start,
    // which says what happened, and the path's one "…" joins them to its end.
    const int endMark = after.isEmpty() ? 0 : mark;
    for (int budget = room - mark - endMark; budget >= 0;) {
        const int endRoom = std::max(budget * 2 / 3, budget - metrics.horizontalAdvance(before));
        const qsizetype tail = lastWidth <= endRoom ? lastName : EndThatFits(path, tailLimit, endRoom, metrics);
        int left = budget - metrics.horizontalAdvance(path.mid(tail));
        const qsizetype kept = StartThatFits(before, before.size(), left, metrics);
        left -= metrics.horizontalAdvance(before.left(kept));
        const qsizetype head = kept < before.size()
                                   ? 0
                                   : StartThatFits(path, std::min(headLimit, tail), std::min(left, headLeast), metrics);
        left -= metrics.horizontalAdvance(path.left(head));
        const bool afterWhole = metrics.horizontalAdvance(after) <= left + endMark;
        const qsizetype said = afterWhole ? after.size() : StartThatFits(after, after.size(), left, metrics);
        const bool gap = kept < before.size() || head < tail;
        const QString shown = before.left(kept) + path.left(head) + (gap ? QString(kCut) : QString()) + path.mid(tail) +
                              after.left(said) + (afterWhole ? QString() : QString(kCut));
        const int over = metrics.horizontalAdvance(shown) - room;
        if (over <= 0)
            return shown;
        budget -= over;
    }
    return QString(kCut);
}

bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

TMainForm::TMainForm(CrypterAsker& asker, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , asker_(asker)
{
    setObjectName(QStringLiteral("Window"));
    setWindowTitle(QStringLiteral("Vaultcrypt for Farvane & Zv"));
    setFont(WindowFont(false));
    setFixedSize(kClientWidth, kClientHeight);

    statusText_ = QString::fromUtf8(kReady);
    LabelStatus = new QLabel(statusText_, this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setAlignment(Qt::AlignCenter);
    LabelStatus->setGeometry(10, 214, 392, 20);
    LabelStatus->installEventFilter(this);

    BtnDecrypt = new QPushButton(QStringLiteral("Дешифровать"), this);
    BtnDecrypt->setObjectName(QStringLiteral("BtnDecrypt"));
    BtnDecrypt->setGeometry(4, 182, 200, kButtonHeight);
    BtnDecrypt->setEnabled(false);

    GroupFiles = new QGroupBox(QStringLiteral("Файлы"), this);
    GroupFiles->setObjectName(QStringLiteral("GroupFiles"));
    GroupFiles->setFont(WindowFont(true));
    GroupFiles->setAlignment(Qt::AlignHCenter);
    GroupFiles->setGeometry(4, 3, 405, 172);

    LabelFolder = MakeCaption(GroupFiles, "LabelFolder", QStringLiteral("Укажите расположение папки"), 116);
    LabelDat = MakeCaption(GroupFiles, "LabelDat", QStringLiteral("Укажите расположение файла 01.dat"), 68);
    LabelCat = MakeCaption(GroupFiles, "LabelCat", QStringLiteral("Укажите расположение файла 01.cat"), 20);
    PanelCat = MakePanel(GroupFiles, "PanelCat", 37);
    PanelDat = MakePanel(GroupFiles, "PanelDat", 85);
    PanelFolder = MakePanel(GroupFiles, "PanelFolder", 133);
    BtnBrowseCat = MakeBrowse(GroupFiles, "BtnBrowseCat", 37);
    BtnBrowseDat = MakeBrowse(GroupFiles, "BtnBrowseDat", 85);
    BtnBrowseFolder = MakeBrowse(GroupFiles, "BtnBrowseFolder", 133);

    BtnEncrypt = new QPushButton(QStringLiteral("Шифровать"), this);
    BtnEncrypt->setObjectName(QStringLiteral("BtnEncrypt"));
    BtnEncrypt->setGeometry(209, 182, 200, kButtonHeight);
    BtnEncrypt->setEnabled(false);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(10, 238, 392, kProgressHeight);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    connect(BtnBrowseCat, &QPushButton::clicked, this, &TMainForm::BrowseCatClick);
    connect(BtnBrowseDat, &QPushButton::clicked, this, &TMainForm::BrowseDatClick);
    connect(BtnBrowseFolder, &QPushButton::clicked, this, &TMainForm::BrowseFolderClick);
    connect(BtnDecrypt, &QPushButton::clicked, this, &TMainForm::DecryptClick);
    connect(BtnEncrypt, &QPushButton::clicked, this, &TMainForm::EncryptClick);
}

QString TMainForm::CatPath() const
{
    return PanelCat->text();
}

QString TMainForm::DatPath() const
{
    return PanelDat->text();
}

QString TMainForm::FolderPath() const
{
    return PanelFolder->text();
}

void TMainForm::UpdateButtons(bool folderTest)
{
    const PairOperations ops = AllowedOperations(ToPath(CatPath()), ToPath(DatPath()), ToPath(FolderPath()), folderTest);
    BtnDecrypt->setEnabled(ops.Decrypt);
    BtnEncrypt->setEnabled(ops.Encrypt);
    if (!ops.Reason.empty())
        SetStatus(FromBytes(ops.Reason), StatusKind::Message);
    else if (reasonShown_)
        SetStatus(QString::fromUtf8(kReady), StatusKind::Message);
    reasonShown_ = !ops.Reason.empty();
}

void TMainForm::SetStatus(const QString& text, StatusKind kind)
{
    statusText_ = text;
    statusKind_ = kind;
    ShowStatus();
}

void TMainForm::ShowStatus()
{
    const int width = LabelStatus->contentsRect().width() - 2 * LabelStatus->margin();
    const QFontMetrics metrics = LabelStatus->fontMetrics();
    const auto [from, to] = statusKind_ == StatusKind::WorkingPath
                                ? std::pair<qsizetype, qsizetype>(0, statusText_.size())
                                : PathIn(statusText_);
    const QString shown = ShortenStatus(statusText_, from, to, metrics, width);
    LabelStatus->setText(shown);
    LabelStatus->setToolTip(shown == statusText_ ? QString() : statusText_);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The text was shortened for the line's old width or font.
    if (watched == LabelStatus && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        ShowStatus();
    return QWidget::eventFilter(watched, event);
}

void TMainForm::PathsChanged()
{
    SetStatus(QString::fromUtf8(kReady), StatusKind::Message);
    reasonShown_ = false;
}

void TMainForm::BrowseArchive(QLabel* own, QLabel* partner, const QString& filter, const QString& partnerExt)
{
    if (busy_)
        return;
    const std::optional<QString> chosen = asker_.ChooseFile(this, QStringLiteral("Выберите файл"), filter, own->text());
    if (chosen) {
        PathsChanged();
        own->setText(*chosen);
        own->setToolTip(*chosen);
        const QString other = FromBytes(PartnerPath(QFile::encodeName(*chosen).toStdString(), partnerExt.toStdString()));
        if (IsFile(other)) {
            partner->setText(other);
            partner->setToolTip(other);
        }
    }
    UpdateButtons(false);
}

void TMainForm::BrowseCatClick()
{
    BrowseArchive(PanelCat, PanelDat, QStringLiteral("CAT-файлы (*.cat)"), QStringLiteral(".dat"));
}

void TMainForm::BrowseDatClick()
{
    BrowseArchive(PanelDat, PanelCat, QStringLiteral("DAT-файлы (*.dat)"), QStringLiteral(".cat"));
}

void TMainForm::BrowseFolderClick()
{
    if (busy_)
        return;
    const std::optional<QString> chosen =
        asker_.ChooseFolder(this, QStringLiteral("Выберите папку"), PanelFolder->text());
    if (chosen) {
        PathsChanged();
        PanelFolder->setText(*chosen);
        PanelFolder->setToolTip(*chosen);
    }
    UpdateButtons(true);
}

void TMainForm::DecryptClick()
{
    Run(&DecryptArchive);
}

void TMainForm::EncryptClick()
{
    Run(&EncryptArchive);
}

void TMainForm::SetProgressRange(qint64 maximum)
{
    progressShift_ = 0;
    while ((maximum >> progressShift_) > INT_MAX)
        ++progressShift_;
    // A range of 0..0 would turn the bar into a busy indicator that never stops.
    ProgressBar->setRange(0, std::max(1, static_cast<int>(maximum >> progressShift_)));
}

void TMainForm::SetProgressPosition(qint64 position)
{
    ProgressBar->setValue(static_cast<int>(position >> progressShift_));
}

void TMainForm::Run(Operation operation)
{
    // The engine pumps events while it works; a timer or a queued click must not
    // start a second operation on the same catalogue list and buffer.
    if (busy_)
        return;
    busy_ = true;
    QPushButton* const buttons[] = {BtnBrowseCat, BtnBrowseDat, BtnBrowseFolder, BtnDecrypt, BtnEncrypt};
    bool wasEnabled[5];
    for (int i = 0; i < 5; ++i) {
        wasEnabled[i] = buttons[i]->isEnabled();
        buttons[i]->setEnabled(false);
    }

    ArchiveReport report;
    report.setRange = [this](int64_t m) { SetProgressRange(m); };
    report.setPosition = [this](int64_t p) { SetProgressPosition(p); };
    report.setStatus = [this](const std::string& s) { SetStatus(FromBytes(s), StatusKind::WorkingPath); };
    // All events, user input included: the buttons are disabled now, so a click
    // during the run is dropped. Holding input back instead would only queue it, and
    // it would land on the re-enabled buttons once the run is over.
    report.pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    report.stopRequested = [this] { return closeRequested_; };

    QString error;
    try {
        operation(ToPath(CatPath()), ToPath(DatPath()), ToPath(FolderPath()), report);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    ProgressBar->setValue(0);
    for (int i = 0; i < 5; ++i)
        buttons[i]->setEnabled(wasEnabled[i]);
    busy_ = false;

    if (!error.isEmpty()) {
        SetStatus(QStringLiteral("Ошибка: ") + error, StatusKind::Message);
        if (!closeRequested_)
            asker_.ShowError(this, QStringLiteral("Ошибка"), error);
    }
    if (closeRequested_)
        close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The operation still holds the controls; it stops at its next pump and the
    // window closes once it has let go of them.
    if (busy_) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

std::unique_ptr<TMainForm> CreateMainForm(CrypterAsker& asker)
{
    // The window speaks Russian, so Qt's own buttons and choosers do too.
    UseQtTranslations(1049);
    auto form = std::make_unique<TMainForm>(asker);
    form->setWindowIcon(ProgramWindowIcon(ProgramIcon::Catvault));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form->move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    return form;
}

} // namespace zv
