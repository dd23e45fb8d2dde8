#include "editor/core/forms/help_window.h"

#include "editor/core/help_topics.h"
#include "editor/core/language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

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

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(browser_);
    resize(640, 520);
}

bool HelpWindow::ShowTopic(const QString& topic)
{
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

} // namespace zv
