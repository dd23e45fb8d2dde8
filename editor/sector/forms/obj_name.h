// TObjName, the names dialog: creates, renames, describes and deletes custom names
// and picks one for the station or ship selected in the sector editor. It works on a
// copy of the names; the SetName command (add_commands.h) stores them, the choice and
// the clearing of deleted names' references only after OK, so Cancel changes nothing.
#pragma once

#include "editor/sector/custom_names.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zv {

// The one-line input box the dialog asks for a name with; a test replaces it. An
// empty function restores the QInputDialog one.
using NameInputBox = std::function<std::optional<QString>(QWidget* parent, const QString& caption,
                                                           const QString& prompt, const QString& text)>;
void SetNameInputBox(NameInputBox box);

class TObjName : public QDialog {
    Q_OBJECT
public:
    TObjName(QWidget* parent, const MapModel& model, const SectorWorkspace& ws);

    void Btn1Click();     // new name
    void List1Click();    // a name chosen
    void List1DblClick(); // rename
    void Memo1Change();   // description typed
    void Btn2Click();     // delete

    const std::vector<NameEntry>& Entries() const { return entries_; }
    // The ids of the names deleted in this dialog.
    const std::set<int32_t>& Deleted() const { return deleted_; }
    // The chosen entry, -1 for none.
    int Chosen() const;

    QLabel *L1, *L2;
    QListWidget* List1;
    QPushButton *Btn1, *Btn2, *Btn3, *Btn4, *Btn5;
    QPlainTextEdit* Memo1;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<NameEntry> entries_;
    std::set<int32_t> deleted_;
    std::set<int32_t> inUse_;
    bool filling_ = false; // the memo is being set by the dialog, not typed
};

} // namespace zv
