// The help window: our HTML pages in helpfiles/<language's HelpFile>/<topic>.html,
// shown in one QTextBrowser window that every form reuses. The main window opens the
// contents ("index"); dialogs open their own topics through ShowHelpTopic.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zv {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows a page; false when no page of that name exists (the contents are shown then).
    bool ShowTopic(const QString& topic);
    QTextBrowser* Browser() const { return browser_; }
    QString CurrentFile() const { return current_; }

private:
    QTextBrowser* browser_;
    QString current_;
};

// Folder that holds the help languages ("<program folder>/helpfiles" by default).
void SetHelpRoot(const QString& folder);
QString HelpRoot();

// File of a topic in the active language (falling back to "en"); "" when there is
// none. Topic names are plain words: anything else names no page.
QString HelpTopicFile(const QString& topic);

// The window that owns the help window (the main window), so it goes with it.
void SetHelpOwner(QWidget* owner);
// Opens (or raises) the help window at a topic; "index" is the contents.
void ShowHelpTopic(const QString& topic);
// The help window when one was opened (tests look at it).
HelpWindow* TheHelpWindow();

} // namespace zv
