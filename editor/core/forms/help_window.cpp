#include "editor/core/forms/help_window.h"

#include "editor/core/format_text.h"
#include "editor/core/help_topics.h"
#include "editor/core/language.h"
#include "editor/core/settings_store.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <functional>

namespace zv {

namespace {

QString& RootFolder()
{
    static QString root;
    return root;
}

QPointer<QWidget>& Owner()
{
    static QPointer<QWidget> w;
    return w;
}

QPointer<HelpWindow>& Instance()
{
    static QPointer<HelpWindow> w;
    return w;
}

// A window that is not a child of an open modal dialog takes no input until the dialog
// closes, so help asked for from a dialog is lent to that dialog, and handed on when
// the dialog goes (it would otherwise be deleted with it): to the modal dialog still
// open beneath it, else back to its owner.
class LentHelp : public QObject {
public:
    using QObject::QObject;

    static void LendTo(HelpWindow* w, QWidget* parent)
    {
        if (w->parentWidget() == parent)
            return;
        const bool shown = w->isVisible();
        const QRect place = w->geometry();
        w->setParent(parent, Qt::Window);
        w->setGeometry(place);
        if (shown)
            w->show();
        if (parent && parent != Owner())
            parent->installEventFilter(new LentHelp(parent));
    }

    // The modal dialog that help should belong to now, if any.
    static QWidget* OpenModal(const HelpWindow* w, const QObject* closing)
    {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal != w && modal != closing && !w->isAncestorOf(modal) ? modal : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent()) {
            if (HelpWindow* w = Instance(); w && w->parentWidget() == watched) {
                QWidget* modal = OpenModal(w, watched);
                LendTo(w, modal ? modal : Owner().data());
            }
            deleteLater();
        }
        return false;
    }
};

} // namespace

void SetHelpRoot(const QString& folder) { RootFolder() = folder; }
void SetHelpOwner(QWidget* owner) { Owner() = owner; }

QString HelpRoot()
{
    if (!RootFolder().isEmpty())
        return RootFolder();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helpfiles");
}

QString HelpTopicFile(const QString& topic)
{
    return FindHelpPage(HelpRoot(), Language::Active().Current().HelpFile, topic);
}

namespace {

// Where the window's size and place are kept, beside the editor's other settings.
constexpr const char* GeometryKey = "HelpWindowGeometry";

// A search's list of pages is a page of the browser's own, under a scheme of ours,
// so that Back and Forward step over it like over any page.
constexpr const char* SearchScheme = "helpsearch";

class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    std::function<QString(const QString&)> SearchPage;

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme() == QLatin1String(SearchScheme) && SearchPage)
            return SearchPage(QUrlQuery(name).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
        return QTextBrowser::loadResource(type, name);
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    auto button = [this](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        return b;
    };
    back_ = button("Back", QStyle::SP_ArrowBack);
    forward_ = button("Forward", QStyle::SP_ArrowForward);
    contents_ = button("Contents", QStyle::SP_DirHomeIcon);
    back_->setShortcut(QKeySequence(QKeySequence::Back));
    forward_->setShortcut(QKeySequence(QKeySequence::Forward));
    back_->setEnabled(false);
    forward_->setEnabled(false);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Search"));
    search_->setClearButtonEnabled(true);

    auto* browser = new HelpBrowser(this);
    browser->SearchPage = [this](const QString& words) { return SearchPage(words); };
    browser_ = browser;
    browser_->setOpenExternalLinks(true);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QToolButton::clicked, this, [this] { ShowTopic(QStringLiteral("index")); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
        // A link inside a page may come relative to the page it was followed from.
        const QUrl url = source.isRelative() ? QUrl::fromLocalFile(current_).resolved(source) : source;
        if (url.isLocalFile())
            current_ = QDir::cleanPath(url.toLocalFile());
        setWindowTitle(browser_->documentTitle());
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents_);
    bar->addStretch(1);
    bar->addWidget(search_);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addLayout(bar);
    lay->addWidget(browser_);

    resize(640, 520);
    QByteArray kept;
    if (const auto store = OpenEditorSettings())
        kept = store->value(QLatin1String(GeometryKey)).toByteArray();
    if (!kept.isEmpty())
        restoreGeometry(kept);
    Retext();
}

HelpWindow::~HelpWindow()
{
    if (isVisible())
        KeepGeometry();
}

void HelpWindow::hideEvent(QHideEvent* e)
{
    KeepGeometry();
    QWidget::hideEvent(e);
}

void HelpWindow::KeepGeometry() const
{
    if (const auto store = OpenEditorSettings())
        store->setValue(QLatin1String(GeometryKey), saveGeometry());
}

// The captions follow the language, which may change between two openings.
void HelpWindow::Retext()
{
    const QString section = QStringLiteral("HelpWindow");
    back_->setText(LangText(section, QStringLiteral("Back")));
    forward_->setText(LangText(section, QStringLiteral("Forward")));
    contents_->setText(LangText(section, QStringLiteral("Contents")));
    search_->setPlaceholderText(LangText(section, QStringLiteral("Search")));
}

bool HelpWindow::ShowTopic(const QString& topic)
{
    Retext();
    QString file = HelpTopicFile(topic);
    const bool found = !file.isEmpty();
    if (!found)
        file = HelpTopicFile(QStringLiteral("index"));
    if (file.isEmpty()) {
        browser_->setHtml(QStringLiteral("<p>Help pages not found in %1.</p>").arg(HelpRoot().toHtmlEscaped()));
        current_.clear();
        return false;
    }
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(file));
    current_ = file;
    setWindowTitle(browser_->documentTitle());
    return found;
}

void HelpWindow::LanguageChanged()
{
    Retext();
    const QUrl shown = browser_->source();
    if (shown.isEmpty())
        return; // no page yet, or only the note that there are none
    QList<QUrl> way;
    const int back = browser_->backwardHistoryCount();
    const int forward = browser_->forwardHistoryCount();
    for (int i = -back; i <= forward; ++i)
        way << (i == 0 ? shown : browser_->historyUrl(i));
    // A page of ours is its topic's page in the new language; a search list is made
    // anew when it is loaded, in the new language too.
    auto translated = [](const QUrl& url) {
        if (!url.scheme().isEmpty() && !url.isLocalFile())
            return url;
        const QString file = HelpTopicFile(QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).completeBaseName());
        if (file.isEmpty())
            return url;
        QUrl moved = QUrl::fromLocalFile(file);
        moved.setFragment(url.fragment());
        return moved;
    };
    // The first page is loaded before the history is cleared, which keeps only the
    // page shown; the others follow it, and the way forward is walked back.
    browser_->setSearchPaths({QFileInfo(HelpTopicFile(QStringLiteral("index"))).absolutePath()});
    browser_->setSource(translated(way.front()));
    browser_->clearHistory();
    for (qsizetype i = 1; i < way.size(); ++i)
        browser_->setSource(translated(way[i]));
    for (int i = 0; i < forward; ++i)
        browser_->backward();
}

bool HelpWindow::Search(const QString& words)
{
    const QString wanted = words.simplified();
    const bool any = !SearchHelpPages(HelpRoot(), Language::Active().Current().HelpFile, wanted).empty();
    QUrl url;
    url.setScheme(QLatin1String(SearchScheme));
    url.setPath(QStringLiteral("pages"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), QString(wanted).replace(u'%', QStringLiteral("%25")));
    url.setQuery(query);
    browser_->setSource(url, QTextDocument::HtmlResource);
    return any;
}

QString HelpWindow::SearchPage(const QString& words) const
{
    const std::vector<HelpHit> hits = SearchHelpPages(HelpRoot(), Language::Active().Current().HelpFile, words);
    const QString section = QStringLiteral("HelpWindow");
    const QString heading = FormatText(LangText(section, QStringLiteral("Found")), {words});
    QString html = QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>").arg(heading.toHtmlEscaped());
    if (hits.empty())
        html += QStringLiteral("<p>%1</p>").arg(LangText(section, QStringLiteral("NothingFound")).toHtmlEscaped());
    html += QStringLiteral("<ul>");
    for (const HelpHit& hit : hits)
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                    .arg(QUrl::fromLocalFile(hit.File).toString(QUrl::FullyEncoded).toHtmlEscaped(), hit.Title.toHtmlEscaped());
    return html + QStringLiteral("</ul></body></html>");
}

void ShowHelpTopic(const QString& topic)
{
    if (!Instance())
        Instance() = new HelpWindow(Owner());
    HelpWindow* w = Instance();
    if (QWidget* modal = LentHelp::OpenModal(w, nullptr))
        LentHelp::LendTo(w, modal);
    w->ShowTopic(topic);
    w->show();
    w->raise();
    w->activateWindow();
}

HelpWindow* TheHelpWindow() { return Instance(); }

void RetextHelpWindow()
{
    if (HelpWindow* w = Instance())
        w->LanguageChanged();
}

} // namespace zv
