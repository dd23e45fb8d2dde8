#include "editor/core/forms/asker.h"

#include "editor/core/language.h"

#include <QMessageBox>

namespace zv {

namespace {

class MessageBoxAsker : public Asker {
public:
    AskAnswer Ask(QWidget* parent, const QString& text, const QString& caption, AskButtons buttons,
                  AskIcon icon) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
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
