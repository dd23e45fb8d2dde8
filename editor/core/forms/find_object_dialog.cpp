/*
 * Builds the object search dialog's three tab pages from shared parts and fills their category
 * lists through localisation. A press of a page's Find turns that page's lists into a search
 * request over the area fixed at construction, and the report replaces that page's memo. Each Find
 * button is enabled only while its category list has a current item, and Search checks the same
 * again before it runs. Copy puts the memo's whole text on the clipboard, Btn1 accepts and Btn2
 * opens the help topic.
 */
#include "editor/core/forms/find_object_dialog.h"

#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/icons.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/ui/art_label.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zv {

namespace {

const QString ObjectSearchTopic = QStringLiteral("object_search");

// The widgets of one search page, kept so the constructor can set the tab walk and copy them into
// its public members.
struct PageParts {
    QWidget* Page;
    QPlainTextEdit* Memo;
    QPushButton* Find;
    QPushButton* Copy;
};

// The caller passes each list's category count as rows, so the open list is sized to show that
// many items.
QComboBox* MakeCategoryList(QWidget* parent, const char* name, const QRect& geometry, int rows)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(geometry);
    c->setMaxVisibleItems(rows);
    return c;
}

// The names are object names for the language file; the labels and captions are filled when the
// form is localised.
PageParts MakeSearchPage(QTabWidget* tabs, const char* page, const char* label, const char* memo, const char* find,
                         const char* copy)
{
    PageParts p;
    p.Page = new QWidget;
    p.Page->setObjectName(QString::fromLatin1(page));
    tabs->addTab(p.Page, QString());
    MakeLabel(p.Page, label, QRect(8, 8, 540, 16));
    p.Memo = new QPlainTextEdit(p.Page);
    p.Memo->setObjectName(QString::fromLatin1(memo));
    p.Memo->setGeometry(8, 56, 554, 180);
    p.Memo->setReadOnly(true);
    // No wrapping keeps each report line on one line of the memo, and the scroll bar is always
    // there.
    p.Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p.Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    p.Find = MakeButton(p.Page, find, QRect(8, 242, 140, 26));
    p.Find->setIcon(CommandIcon(QStringLiteral("FindObject")));
    // Find starts disabled because the lists start with no category; only a list's change signal
    // enables it.
    p.Find->setEnabled(false);
    p.Copy = MakeButton(p.Page, copy, QRect(154, 242, 140, 26));
    p.Copy->setIcon(CommandIcon(QStringLiteral("CopySector")));
    return p;
}

// Tab walks a page as it reads: its lists, the report, then the two buttons (the lists
// are made after the page, so the creation order alone would put them last).
void OrderPage(const PageParts& p, std::initializer_list<QWidget*> lists)
{
    QWidget* previous = nullptr;
    for (QWidget* w : lists) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // Here previous is the page's last list; every call passes at least one list, so it is never
    // null at this point.
    QWidget::setTabOrder(previous, p.Memo);
    QWidget::setTabOrder(p.Memo, p.Find);
    QWidget::setTabOrder(p.Find, p.Copy);
}

} // namespace

TFindObj::TFindObj(QWidget* parent, const MapModel& model, const CellRect& area)
    : QDialog(parent), model_(model), area_(area)
{
    SetUpFixedDialog(this, "FindObj", 582, 343);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setGeometry(4, 4, 574, 298);

    const PageParts p1 = MakeSearchPage(Pages, "TS1", "L1", "Memo1", "Find1", "Copy1");
    Combo1 = MakeCategoryList(p1.Page, "Combo1", QRect(8, 26, 360, 22), StationCategoryCount);
    const PageParts p2 = MakeSearchPage(Pages, "TS2", "L2", "Memo2", "Find2", "Copy2");
    Combo2 = MakeCategoryList(p2.Page, "Combo2", QRect(8, 26, 270, 22), ShipCategoryCount);
    Combo3 = MakeCategoryList(p2.Page, "Combo3", QRect(284, 26, 270, 22), 9);
    const PageParts p3 = MakeSearchPage(Pages, "TS3", "L3", "Memo3", "Find3", "Copy3");
    Combo4 = MakeCategoryList(p3.Page, "Combo4", QRect(8, 26, 360, 22), AsteroidCategoryCount);
    OrderPage(p1, {Combo1});
    OrderPage(p2, {Combo2, Combo3});
    OrderPage(p3, {Combo4});
    TS1 = p1.Page;
    TS2 = p2.Page;
    TS3 = p3.Page;
    Memo1 = p1.Memo;
    Memo2 = p2.Memo;
    Memo3 = p3.Memo;
    Find1 = p1.Find;
    Find2 = p2.Find;
    Find3 = p3.Find;
    Copy1 = p1.Copy;
    Copy2 = p2.Copy;
    Copy3 = p3.Copy;

    const DialogFooter footer = MakeFooter(this, 306, 310);
    Art = footer.Art;
    Btn1 = footer.Btn1;
    Btn2 = footer.Btn2;

    LocalizeForm(this); // also fills the four lists from their sections
    templateObj_ = GetLangText(QStringLiteral("TemplateObj"));
    templateObj2_ = GetLangText(QStringLiteral("TemplateObj2"));
    // No category is chosen at first, so no search can run; the owner list starts at
    // "any owner".
    for (QComboBox* c : {Combo1, Combo2, Combo4})
        c->setCurrentIndex(-1);
    // Item 0 of the owner list is "any owner", and Find2Click passes this index as RaceItem.
    Combo3->setCurrentIndex(0);

    // Combo3 has no Find of its own: it only narrows the ship search, so a page's Find follows its
    // category list alone.
    const std::pair<QComboBox*, QPushButton*> lists[] = {{Combo1, Find1}, {Combo2, Find2}, {Combo4, Find3}};
    for (const auto& [list, find] : lists)
        connect(list, &QComboBox::currentIndexChanged, find, [find = find](int index) { find->setEnabled(index >= 0); });
    connect(Find1, &QPushButton::clicked, this, &TFindObj::Find1Click);
    connect(Find2, &QPushButton::clicked, this, &TFindObj::Find2Click);
    connect(Find3, &QPushButton::clicked, this, &TFindObj::Find3Click);
    connect(Copy1, &QPushButton::clicked, this, [this] { CopyClick(Memo1); });
    connect(Copy2, &QPushButton::clicked, this, [this] { CopyClick(Memo2); });
    connect(Copy3, &QPushButton::clicked, this, [this] { CopyClick(Memo3); });
    connect(Btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2, &QPushButton::clicked, this, &TFindObj::Btn2Click);
    AddHelpKey(this, ObjectSearchTopic);
}

void TFindObj::Search(SearchKind kind, QComboBox* categories, int raceItem, const char* numFoundKey,
                      QPlainTextEdit* memo)
{
    // Nothing runs without a category, even if a Find press arrives while its list is empty.
    if (categories->currentIndex() < 0)
        return;
    SearchRequest request;
    request.Kind = kind;
    request.Category = categories->currentIndex();
    request.RaceItem = raceItem;
    request.Area = area_;
    // Each page has its own found-count text (NumFound1, NumFound2 or NumFound3), looked up at
    // search time.
    const SearchTexts texts{templateObj_, templateObj2_, GetLangText(QLatin1String(numFoundKey))};
    // The result lines, joined by newlines, replace the memo's earlier report.
    memo->setPlainText(RunSearch(model_, request, texts).join(u'\n'));
}

void TFindObj::Find1Click() { Search(SearchKind::Stations, Combo1, 0, "NumFound1", Memo1); }
// An owner list with no current item (-1) searches as item 0, "any owner".
void TFindObj::Find2Click() { Search(SearchKind::Ships, Combo2, std::max(Combo3->currentIndex(), 0), "NumFound2", Memo2); }
void TFindObj::Find3Click() { Search(SearchKind::Asteroids, Combo4, 0, "NumFound3", Memo3); }

// The whole report is copied, not a selection of it.
void TFindObj::CopyClick(QPlainTextEdit* memo) { QGuiApplication::clipboard()->setText(memo->toPlainText()); }

void TFindObj::Btn2Click() { ShowHelpTopic(ObjectSearchTopic); }

} // namespace zv
