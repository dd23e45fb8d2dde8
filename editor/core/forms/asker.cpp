#include "editor/core/forms/asker.h"

#include "editor/core/language.h"
#include "editor/core/one_line_text.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace zv {

namespace {

// The widest word a box shows whole: the width up to which a message box keeps its
// text on one line (half the screen, at most 500 pixels).
int LongestWordWidth(const QWidget& box)
{
    const QScreen* screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    return std::min(screenWidth / 2, 500);
}

class MessageBoxAsker : public Asker {
public:
    AskAnswer Ask(QWidget* parent, const QString& text, const QString& caption, AskButtons buttons,
                  AskIcon icon) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        // A word wider than the box's own line (a path of thousands of bytes) would
        // stretch the box past the screen, or wrap into a wall of letters: it is shown
        // cut in its middle, and the whole text is under the box's details, where it
        // wraps and can be copied.
        const QFontMetrics metrics(box.font());
        const QString shown = ShortenLongWords(text, LongestWordWidth(box),
                                               [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
        box.setTextFormat(Qt::PlainText); // messages are never markup, whatever a name in them holds
        box.setText(shown);
        if (shown != text)
            box.setDetailedText(text);
        switch (icon) {
        case AskIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case AskIcon::Information: box.setIcon(QMessageBox::Information); break;
        case AskIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case AskIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case AskIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons set;
        switch (buttons) {
        case AskButtons::Ok: set = QMessageBox::Ok; break;
        case AskButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case AskButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case AskButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        }
        box.setStandardButtons(set);
        switch (box.exec()) {
        case QMessageBox::Yes: return AskAnswer::Yes;
        case QMessageBox::No: return AskAnswer::No;
        case QMessageBox::Ok: return AskAnswer::Ok;
        default:
            // Closing the box by its title bar or Escape counts as the most careful answer.
            return buttons == AskButtons::YesNo ? AskAnswer::No
                 : buttons == AskButtons::Ok    ? AskAnswer::Ok
                                                : AskAnswer::Cancel;
        }
    }
};

Asker* g_asker = nullptr;

} // namespace

Asker& TheAsker()
{
    static MessageBoxAsker standard;
    return g_asker ? *g_asker : standard;
}

void SetAsker(Asker* asker) { g_asker = asker; }

AskAnswer Ask(QWidget* parent, const QString& text, const QString& caption, AskButtons buttons, AskIcon icon)
{
    // A box with no title of its own would be titled by the system with the name of
    // the executable; it carries the program's title, as the main window does.
    const QString title = caption.isEmpty() ? GetLangText(QStringLiteral("EditorTitle")) : caption;
    return TheAsker().Ask(parent, text, title, buttons, icon);
}

void ShowError(QWidget* parent, const QString& text)
{
    Ask(parent, text, GetLangText(QStringLiteral("Error")), AskButtons::Ok, AskIcon::Error);
}

void ShowInfo(QWidget* parent, const QString& text, const QString& caption)
{
    Ask(parent, text, caption, AskButtons::Ok, AskIcon::Information);
}

} // namespace zv
