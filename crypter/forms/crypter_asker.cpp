/*
 * Implements the asker with Qt's stock dialogs: a file chooser that also accepts names not yet on
 * disk, a folder-only chooser and a critical message box. Each chooser turns a cancel into
 * nullopt.
 */
#include "crypter/forms/crypter_asker.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zv {

std::optional<QString> DialogCrypterAsker::ChooseFile(QWidget* parent, const QString& title, const QString& filter,
                                                      const QString& start)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet is what packing needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // An empty start leaves the dialog at its default place.
    if (!start.isEmpty())
        dialog.selectFile(start);
    // An accepted dialog with no selection counts as cancelled too.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> DialogCrypterAsker::ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    const QString dir = QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
    // getExistingDirectory returns an empty string when cancelled.
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

void DialogCrypterAsker::ShowError(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::critical(parent, caption, text);
}

} // namespace zv
