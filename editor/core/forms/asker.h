// Message boxes and questions go through one Asker, so tests answer them without a
// modal loop. The default Asker shows a QMessageBox.
#pragma once

#include <QString>

class QWidget;

namespace zv {

enum class AskButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class AskIcon { None, Information, Warning, Error, Question };
enum class AskAnswer { Ok, Yes, No, Cancel };

class Asker {
public:
    virtual ~Asker() = default;
    virtual AskAnswer Ask(QWidget* parent, const QString& text, const QString& caption, AskButtons buttons,
                          AskIcon icon) = 0;
};

Asker& TheAsker();
// Replaces the program-wide Asker (tests); nullptr restores the message-box one.
void SetAsker(Asker* asker);

// Shorthands. A box without a caption gets the program's title ("EditorTitle").
AskAnswer Ask(QWidget* parent, const QString& text, const QString& caption, AskButtons buttons, AskIcon icon);
void ShowError(QWidget* parent, const QString& text); // caption: the language text "Error"
void ShowInfo(QWidget* parent, const QString& text, const QString& caption = {});

} // namespace zv
