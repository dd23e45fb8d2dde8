// The help window: our HTML pages in helpfiles/<language's HelpFile>/<topic>.html,
// shown in one QTextBrowser window that every form reuses. The main window opens the
// contents ("index"); dialogs open their own topics through ShowHelpTopic.
#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace zv {

// Back, Forward and Contents above the page, as in a help viewer, and a search of the
// pages of the active language. The window's size and place are kept in the settings
// store and come back at the next opening, also after a restart.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;
    // Shows a page; false when no page of that name exists (the contents are shown then).
    bool ShowTopic(const QString& topic);
    // Lists the pages holding every word of the text, each a link; false when none does.
    bool Search(const QString& words);
    // After a language switch: the captions, and every page of the way back and
    // forward, the one shown included, in the new language.
    void LanguageChanged();
    QTextBrowser* Browser() const { return browser_; }
    QString CurrentFile() const { return current_; }

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void Retext();
    void KeepGeometry() const;
    QString SearchPage(const QString& words) const;

    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* contents_;
    QLineEdit* search_;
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
// Tells the help window, when there is one, that the language changed.
void RetextHelpWindow();

} // namespace zv
