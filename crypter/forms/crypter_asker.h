// Everything Catvault's window asks the user goes through a CrypterAsker: the two
// choosers and the error box. The program uses the Qt dialogs; tests answer in code,
// without a modal loop.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zv {

class CrypterAsker {
public:
    virtual ~CrypterAsker() = default;
    // An existing or new file name; nothing when cancelled.
    virtual std::optional<QString> ChooseFile(QWidget* parent, const QString& title, const QString& filter,
                                              const QString& start) = 0;
    // A folder; nothing when cancelled.
    virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
    virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// QFileDialog and QMessageBox.
class DialogCrypterAsker : public CrypterAsker {
public:
    std::optional<QString> ChooseFile(QWidget* parent, const QString& title, const QString& filter,
                                      const QString& start) override;
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& start) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
};

} // namespace zv
