/*
 * Edits the map's custom object names and their one-line descriptions, with adding, renaming and
 * deleting. The constructor reads the entries from model.CustomNames and collects the name ids
 * used in the sector. It also selects the entry whose id the selected object carries. Edits change
 * only entries_ and List1, whose rows match entries_ index for index. Deleted ids are kept in
 * deleted_ and, with the ids in use, are reserved when a new id is sought. The filling_ flag
 * silences Memo1Change while code itself sets the description text.
 */
#include "editor/sector/forms/obj_name.h"

#include "editor/core/forms/asker.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/core/text_codec.h"
#include "editor/sector/forms/dialog_parts.h"
#include "editor/ui/art_label.h"

#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zv {

namespace {

NameInputBox& InputBox()
{
    static NameInputBox box;
    return box;
}

// Without a replacement box, QInputDialog is used. Cancel gives nullopt; OK gives the text, even
// when it is empty.
std::optional<QString> AskName(QWidget* parent, const QString& caption, const QString& prompt, const QString& text)
{
    if (InputBox())
        return InputBox()(parent, caption, prompt, text);
    bool ok = false;
    const QString s = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &ok);
    return ok ? std::optional<QString>(s) : std::nullopt;
}

} // namespace

void SetNameInputBox(NameInputBox box) { InputBox() = std::move(box); }

TObjName::TObjName(QWidget* parent, const MapModel& model, const SectorWorkspace& ws) : QDialog(parent)
{
    SetUpDialog(this, "ObjName", 422, 397);
    L1 = MakeChild<QLabel>(this, "L1", 8, 8, 280, 16);
    List1 = MakeChild<QListWidget>(this, "List1", 8, 26, 280, 190);
    Btn1 = MakeChild<QPushButton>(this, "Btn1", 296, 26, 118, 26);
    Btn2 = MakeChild<QPushButton>(this, "Btn2", 296, 58, 118, 26);
    Btn2->setEnabled(false);
    L2 = MakeChild<QLabel>(this, "L2", 8, 224, 406, 16);
    Memo1 = MakeChild<QPlainTextEdit>(this, "Memo1", 8, 242, 406, 100);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter lets Enter in the description confirm the dialog; see eventFilter.
    Memo1->installEventFilter(this);
    auto* bevel = MakeChild<QFrame>(this, "B1", 1, 350, 420, 2);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    Btn3 = MakeChild<QPushButton>(this, "Btn3", 166, 360, 78, 28);
    Btn3->setDefault(true);
    Btn4 = MakeChild<QPushButton>(this, "Btn4", 252, 360, 78, 28);
    Btn5 = MakeChild<QPushButton>(this, "Btn5", 338, 360, 78, 28);
    MakeTitleLabel(this)->move(6, 357);
    LocalizeForm(this);

    connect(Btn1, &QPushButton::clicked, this, &TObjName::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &TObjName::Btn2Click);
    connect(Btn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn5, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("custom_names")); });
    connect(List1, &QListWidget::itemClicked, this, &TObjName::List1Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &TObjName::List1DblClick);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TObjName::Memo1Change);

    // The name of the object selected in the editor (0: it has none).
    const int32_t* nameId = SelectedNameId(ws);
    const int32_t selected = nameId ? *nameId : 0;
    inUse_ = NameIdsInUse(ws, model);
    entries_ = ReadCustomNames(model.CustomNames);
    for (const NameEntry& e : entries_) {
        List1->addItem(Cp1251ToQString(e.Name));
        // Only a positive id selects anything, and List1Click then loads that entry's description.
        // If several entries share the id, the last of them stays selected.
        if (selected > 0 && e.Id == selected) {
            List1->setCurrentRow(List1->count() - 1);
            List1Click();
        }
    }
    // Delete is enabled only when there is at least one entry.
    Btn2->setEnabled(!entries_.empty());
}

int TObjName::Chosen() const
{
    // Chosen gives a row only when it lies inside entries_ and its item is actually selected. A
    // current but unselected row counts as none (-1), which is the state Btn2Click leaves behind.
    const int row = List1->currentRow();
    return row >= 0 && row < static_cast<int>(entries_.size()) && List1->currentItem()
                && List1->currentItem()->isSelected()
            ? row
            : -1;
}

bool TObjName::eventFilter(QObject* watched, QEvent* e)
{
    // Enter in the description confirms the dialog instead of breaking the line.
    if (watched == Memo1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Btn3->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TObjName::Btn1Click()
{
    // Ids used in the sector and ids deleted in this session are both passed as reserved, so a new
    // name takes neither.
    std::set<int32_t> reserved = deleted_;
    reserved.insert(inUse_.begin(), inUse_.end());
    const int32_t id = FindFreeNameNumber(entries_, reserved);
    if (id < 0) {
        ShowInfo(this, GetLangText(QStringLiteral("NoFreeName")));
        return;
    }
    const auto text = AskName(this, GetLangText(QStringLiteral("NewName")), GetLangText(QStringLiteral("EnterName")), {});
    if (!text)
        return;
    // The new entry's name is flattened to one line, and its description starts empty. The memo is
    // cleared under filling_, so nothing is written back.
    entries_.push_back({id, OnOneLine(QStringToCp1251(*text)), {}});
    List1->addItem(Cp1251ToQString(entries_.back().Name));
    List1->setCurrentRow(List1->count() - 1);
    filling_ = true;
    Memo1->clear();
    filling_ = false;
    Memo1->setFocus();
    Btn2->setEnabled(true);
}

void TObjName::List1Click()
{
    const int i = Chosen();
    filling_ = true;
    // setPlainText emits textChanged, and filling_ keeps Memo1Change from storing the text again.
    Memo1->setPlainText(i >= 0 ? Cp1251ToQString(entries_[static_cast<size_t>(i)].Description) : QString());
    filling_ = false;
}

void TObjName::List1DblClick()
{
    const int i = Chosen();
    if (i < 0)
        return;
    NameEntry& e = entries_[static_cast<size_t>(i)];
    const auto text = AskName(this, GetLangText(QStringLiteral("ChangeName")), GetLangText(QStringLiteral("EnterName")),
                              Cp1251ToQString(e.Name));
    if (!text)
        return;
    // Cancel keeps the old name; an accepted text is flattened to one line.
    e.Name = OnOneLine(QStringToCp1251(*text));
    List1->item(i)->setText(Cp1251ToQString(e.Name));
}

void TObjName::Memo1Change()
{
    const int i = Chosen();
    if (filling_ || i < 0)
        return;
    // Every change stores the whole memo, flattened to one line, in the chosen entry.
    entries_[static_cast<size_t>(i)].Description = OnOneLine(QStringToCp1251(Memo1->toPlainText()));
}

void TObjName::Btn2Click()
{
    const int i = Chosen();
    if (i < 0)
        return;
    // Erasing at the same index in entries_ and List1 keeps their rows in step. The selection is
    // then cleared, so Chosen returns -1 until the user picks a row again.
    deleted_.insert(entries_[static_cast<size_t>(i)].Id);
    entries_.erase(entries_.begin() + i);
    delete List1->takeItem(i);
    List1->setCurrentRow(-1);
    List1->clearSelection();
    filling_ = true;
    Memo1->clear();
    filling_ = false;
    Btn2->setEnabled(!entries_.empty());
}

} // namespace zv
