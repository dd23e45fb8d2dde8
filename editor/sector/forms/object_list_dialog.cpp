/*
 * Lists the sector's objects of one chosen category in a five-column checkable list, from which
 * checked rows or a whole category can be deleted and an object's properties opened. Combo1's
 * index is the category: changing it rebuilds the rows from ListRows and updates the count label.
 * Row checks are read in row order by CheckedRows, matching the order ListRows produced; deletion
 * and properties act through the object_list functions and then rebuild the list so it follows the
 * workspace. The properties dialog comes from the hook passed in; without one the Properties item
 * stays disabled.
 */
#include "editor/sector/forms/object_list_dialog.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/asker.h"
#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/icons.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/forms/elided_name.h"
#include "editor/sector/object_list.h"
#include "editor/sector/sector_workspace.h"
#include "editor/ui/art_label.h"
#include "editor/ui/mxp_menu.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <algorithm>

namespace zv {

namespace {

const QString ObjectListTopic = QStringLiteral("object_list");
const int ColumnWidths[5] = {250, 69, 70, 70, 70};

// The pixels the first column gives its text beside the check box: the part the view
// lays out for a text wider than the column, less the focus margin it keeps at either
// end.
int NameColumnRoom(const QTreeWidget* list)
{
    // Builds an option like the one a row is painted with, giving it a text of one 'x' per pixel
    // of column width so the style lays it out as overflowing, and asks the style for the text
    // rectangle.
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.widget = list;
    opt.font = list->font();
    opt.fontMetrics = list->fontMetrics();
    opt.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator;
    opt.rect = QRect(0, 0, list->columnWidth(0), list->fontMetrics().height() + 4);
    opt.text = QString(opt.rect.width(), QLatin1Char('x'));
    const QStyle* style = list->style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, list);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // Clamped at zero for a column too narrow to hold the check box and both margins.
    return std::max(text.width() - 2 * margin, 0);
}

} // namespace

TObj::TObj(QWidget* parent, MapModel& model, SectorWorkspace& ws, PropertiesHook openProperties)
    : QDialog(parent), model_(model), ws_(ws), openProperties_(std::move(openProperties)),
      texts_(std::make_unique<ObjectListTexts>(LoadObjectListTexts(Language::Active())))
{
    SetUpFixedDialog(this, "Obj", 574, 392);
    L1 = MakeLabel(this, "L1", QRect(8, 8, 260, 16));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(8, 26, 260, 22);
    L2 = MakeLabel(this, "L2", QRect(280, 29, 286, 16));
    L2->setProperty(NoLocalizeProperty, true); // the count of the shown category

    ListObj = new QTreeWidget(this);
    ListObj->setObjectName(QStringLiteral("ListObj"));
    ListObj->setGeometry(8, 56, 558, 290);
    ListObj->setColumnCount(5);
    ListObj->setRootIsDecorated(false);
    ListObj->setUniformRowHeights(true);
    ListObj->setSelectionMode(QAbstractItemView::SingleSelection);
    ListObj->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListObj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListObj->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* header = ListObj->header();
    // Headers can be neither clicked nor moved, so row i of the tree stays row i of ListRows,
    // which CheckedRows and RowObjectCode index by.
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    for (int i = 0; i < 5; ++i) {
        header->setSectionResizeMode(i, QHeaderView::Fixed);
        ListObj->setColumnWidth(i, ColumnWidths[i]);
    }
    // The first two header texts depend on the category and are set in Combo1Change.
    ListObj->setHeaderLabels({QString(), QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    for (int i = 1; i < 5; ++i)
        ListObj->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);

    Popup1 = new QMenu(this);
    Popup1->setObjectName(QStringLiteral("Popup1"));
    // Actions start with no text; their object names are the keys their texts are looked up by
    // after LocalizeForm.
    auto item = [&](const char* name) {
        QAction* a = Popup1->addAction(QString());
        a->setObjectName(QLatin1String(name));
        return a;
    };
    SelectAll = item("SelectAll");
    UnselectAll = item("UnselectAll");
    InvertAll = item("InvertAll");
    Popup1->addSeparator()->setObjectName(QStringLiteral("N4"));
    DeleteSel = item("DeleteSel");
    DeleteAll = item("DeleteAll");
    DeleteAll->setIcon(CommandIcon(QStringLiteral("DelSector")));
    Popup1->addSeparator()->setObjectName(QStringLiteral("N7"));
    Prop = item("Prop");
    Prop->setIcon(CommandIcon(QStringLiteral("MapInfo")));
    // Without a hook the item stays disabled; Popup1Popup applies the same condition each time the
    // menu opens.
    Prop->setEnabled(static_cast<bool>(openProperties_));
    auto* xp = TMXPMenu::Attach(this);
    xp->setObjectName(QStringLiteral("XP3"));
    xp->UseEditorColors();

    const DialogFooter footer = MakeFooter(this, 356, 354);
    Art = footer.Art;
    Btn1 = footer.Btn1;
    Btn2 = footer.Btn2;
    Btn1->setIcon(CommandIcon(QStringLiteral("Ok")));

    LocalizeForm(this); // also fills Combo1 from its section
    // Menu texts come from the Obj.Popup1 section keyed by each action's object name; separators
    // have no text.
    for (QAction* a : Popup1->actions())
        if (!a->isSeparator())
            a->setText(Language::Active().Text(QStringLiteral("Obj.Popup1"), a->objectName()));
    // No category is chosen at first, so the list stays empty and the count shows 0 until the user
    // picks one.
    Combo1->setCurrentIndex(-1);
    L2->setText(FormatText(texts_->NumObj, {0}));

    // Connected after the index is reset to -1, so opening the dialog does not rebuild the list.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &TObj::Combo1Change);
    connect(ListObj, &QTreeWidget::itemDoubleClicked, this, &TObj::ListObjDblClick);
    connect(ListObj, &QWidget::customContextMenuRequested, this, [this](const QPoint& pt) {
        // The menu opens only over a non-empty list.
        if (ListObj->topLevelItemCount() > 0)
            Popup1->popup(ListObj->viewport()->mapToGlobal(pt));
    });
    // Enabled states are worked out again each time the menu is about to show, since category and
    // current row may have changed.
    connect(Popup1, &QMenu::aboutToShow, this, &TObj::Popup1Popup);
    connect(SelectAll, &QAction::triggered, this, &TObj::SelectAllClick);
    connect(UnselectAll, &QAction::triggered, this, &TObj::UnselectAllClick);
    connect(InvertAll, &QAction::triggered, this, &TObj::InvertAllClick);
    connect(DeleteSel, &QAction::triggered, this, &TObj::DeleteSelClick);
    connect(DeleteAll, &QAction::triggered, this, &TObj::DeleteAllClick);
    connect(Prop, &QAction::triggered, this, &TObj::ListObjDblClick);
    connect(Btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2, &QPushButton::clicked, this, &TObj::Btn2Click);
    AddHelpKey(this, ObjectListTopic);
    Combo1->setFocus();
}

TObj::~TObj() = default;

// -1 while no category is chosen.
int TObj::Category() const { return Combo1->currentIndex(); }

void TObj::Combo1Change()
{
    const int category = Category();
    // Repaints are held off while the rows are replaced, and the new items are added in one batch.
    ListObj->setUpdatesEnabled(false);
    ListObj->clear();
    // Header texts are indexed only for categories inside the tables; any other index leaves the
    // headers blank.
    const bool known = category >= 0 && category < ListCategoryCount;
    ListObj->headerItem()->setText(0, known ? texts_->Header0[category] : QString());
    ListObj->headerItem()->setText(1, known ? texts_->Header1[category] : QString());
    const std::vector<ObjectListRow> rows = ListRows(ws_, model_, *texts_, category);
    QList<QTreeWidgetItem*> items;
    const QFontMetrics fm = ListObj->fontMetrics();
    // Worked out once per rebuild, since column 0 has a fixed width.
    const int nameRoom = NameColumnRoom(ListObj);
    for (const ObjectListRow& row : rows) {
        auto* it = new QTreeWidgetItem;
        // Shortened here, where the name is known, rather than at the end by the view:
        // a gate's target cell stays in sight.
        it->setText(0, ElideName(row.Cells[0], row.NameFrom, row.NameLength, fm, nameRoom));
        for (int c = 1; c < 5; ++c) {
            it->setText(c, row.Cells[c]);
            it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Rows can be selected and ticked but not edited; every row starts unticked.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
        items << it;
    }
    ListObj->addTopLevelItems(items);
    ListObj->setUpdatesEnabled(true);
    L2->setText(FormatText(texts_->NumObj, {static_cast<int>(rows.size())}));
}

// One entry per row in row order, true where the row is ticked.
std::vector<bool> TObj::CheckedRows() const
{
    std::vector<bool> checked;
    for (int i = 0; i < ListObj->topLevelItemCount(); ++i)
        checked.push_back(ListObj->topLevelItem(i)->checkState(0) == Qt::Checked);
    return checked;
}

void TObj::SetRowChecked(int row, bool checked)
{
    // topLevelItem returns null for a row out of range, so such a call does nothing.
    if (QTreeWidgetItem* it = ListObj->topLevelItem(row))
        it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Mode 2 inverts each tick, mode 1 ticks all, and any other mode clears all; with mode 0, for
// example, on is false for every row.
void TObj::SetAllChecks(int mode)
{
    ListObj->setUpdatesEnabled(false);
    for (int i = 0; i < ListObj->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ListObj->topLevelItem(i);
        const bool on = mode == 2 ? it->checkState(0) != Qt::Checked : mode == 1;
        it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    ListObj->setUpdatesEnabled(true);
}

void TObj::SelectAllClick() { SetAllChecks(1); }
void TObj::UnselectAllClick() { SetAllChecks(0); }
void TObj::InvertAllClick() { SetAllChecks(2); }

void TObj::ListObjDblClick()
{
    QTreeWidgetItem* it = ListObj->currentItem();
    // currentItem can remain after the selection is cleared, so the row must also be selected.
    if (!openProperties_ || !it || !it->isSelected())
        return;
    const int code = RowObjectCode(ws_, Category(), ListObj->indexOfTopLevelItem(it));
    if (code == NoObject)
        return;
    // The properties dialog reads its object from SelectedObject, so it is set before the hook
    // runs; a true result from the hook rebuilds the list.
    ws_.State.SelectedObject = code;
    if (openProperties_(this, code))
        Combo1Change();
}

// Shared by both delete commands: asks Yes/No with a warning, treats any other answer as cancel,
// and rebuilds the list after acting so its rows match the workspace.
void TObj::DeleteFromList(const char* questionKey, const char* captionKey, const std::function<void()>& act)
{
    // Gates are deleted only in the view, where their partners go with them.
    if (Category() == static_cast<int>(ListCategory::Gates))
        return;
    if (Ask(this, GetLangText(QLatin1String(questionKey)), GetLangText(QLatin1String(captionKey)), AskButtons::YesNo,
            AskIcon::Warning)
        != AskAnswer::Yes)
        return;
    act();
    Combo1Change();
}

void TObj::DeleteSelClick()
{
    // The ticks are read when the action runs, after the user has confirmed.
    DeleteFromList("ConfirmDelete2", "DelObjects", [this] { DeleteCheckedRows(ws_, model_, Category(), CheckedRows()); });
}

void TObj::DeleteAllClick()
{
    // Removes every object of the shown category, not only the listed or ticked rows' selection.
    DeleteFromList("ConfirmDelete1", "DelCategory", [this] { DeleteListCategory(ws_, model_, Category()); });
}

void TObj::Popup1Popup()
{
    // Gates are deleted only in the view, and properties need a chosen row: items that
    // would do nothing are greyed rather than silently ignored.
    const bool deletable = Category() > static_cast<int>(ListCategory::Gates) && Category() < ListCategoryCount;
    DeleteSel->setEnabled(deletable);
    DeleteAll->setEnabled(deletable);
    const QTreeWidgetItem* it = ListObj->currentItem();
    // The same conditions ListObjDblClick tests, so a greyed item means the action would return
    // without doing anything.
    Prop->setEnabled(static_cast<bool>(openProperties_) && it != nullptr && it->isSelected());
}

// The second footer button opens the help page for this dialog.
void TObj::Btn2Click() { ShowHelpTopic(ObjectListTopic); }

} // namespace zv
