/*
 * Builds the options dialog as four tabs of fixed-position widgets: ten colour swatches with a
 * reset button, printing check boxes, the default gate distance with the shuttle option, and the
 * game's XML file and folder. ShowSettings fills the widgets from a TSettings and StoreSettings
 * writes them back; between the two the dialog only edits its widgets. The file and folder buttons
 * borrow TOpenSave requests owned by the caller, setting their Owner only while the chooser is
 * open.
 */
#include "editor/core/forms/config_dialog.h"

#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_dialog_rules.h"
#include "editor/ui/art_label.h"
#include "editor/ui/bi_buttons.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace zv {

namespace {

// Settings keep paths as 8-bit file-name bytes; decodeName and encodeName convert them with the
// platform's file-name encoding.
QString FromSetting(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string ToSetting(const QString& s) { return QFile::encodeName(s).toStdString(); }

QWidget* MakePage(QTabWidget* tabs, const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    tabs->addTab(page, QString());
    return page;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, int y)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Every check box sits at x 14 and is 470 pixels wide; only y varies.
    c->setGeometry(14, y, 470, 20);
    return c;
}

} // namespace

// Both requests are held by reference and must outlive the dialog.
TCFG::TCFG(QWidget* parent, TOpenSave& xmlRequest, TOpenSave& folderRequest)
    : QDialog(parent), xmlRequest_(xmlRequest), folderRequest_(folderRequest)
{
    SetUpFixedDialog(this, "CFG", 522, 274);

    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    PageCtrl->setGeometry(4, 4, 514, 228);
    TS1 = MakePage(PageCtrl, "TS1");
    TS2 = MakePage(PageCtrl, "TS2");
    TS3 = MakePage(PageCtrl, "TS3");
    TS4 = MakePage(PageCtrl, "TS4");

    // Colours: three columns of swatches with their owner names to the left.
    Box1 = MakeGroup(TS1, "Box1", QRect(6, 4, 496, 190));
    auto* inf1 = MakeLabel(Box1, "INF1", QRect(12, 18, 472, 32));
    inf1->setWordWrap(true);
    // Index 0 is unused so swatch n sits at R[n]; slot 10 uses the label L12 because L10 and L11
    // name the gate-distance labels.
    const char* labels[11] = {nullptr, "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L12"};
    const char* swatches[11] = {nullptr, "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10"};
    for (int n = 1; n <= 10; ++n) {
        // Slots 1–4 fill column 0, 5–8 column 1, 9–10 column 2; slot 6 lands in column 1, row 1,
        // at x 172, y 86.
        const int column = n <= 4 ? 0 : n <= 8 ? 1 : 2;
        const int rowInColumn = column == 0 ? n - 1 : column == 1 ? n - 5 : n - 9;
        const int x = 12 + column * 160, y = 58 + rowInColumn * 28;
        auto* label = MakeLabel(Box1, labels[n], QRect(x, y + 2, 100, 16));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* swatch = new TBI_Button(Box1);
        swatch->setObjectName(QString::fromLatin1(swatches[n]));
        swatch->setProperty(NoLocalizeProperty, true);
        swatch->setGeometry(x + 106, y, 40, 20);
        // n is captured by value so each swatch opens the chooser for its own slot.
        connect(swatch, &QAbstractButton::clicked, this, [this, n] { R1Click(n); });
        R[static_cast<size_t>(n)] = swatch;
    }
    // Sits in the third column at row 3, below slots 9 and 10: y is 58 + 3 × 28 − 2 = 140.
    Def = MakeButton(Box1, "Def", QRect(12 + 2 * 160, 58 + 3 * 28 - 2, 146, 25));

    // Printing.
    Box2 = MakeGroup(TS2, "Box2", QRect(6, 4, 496, 190));
    SYHide = MakeCheck(Box2, "SYHide", 24);
    NoFill = MakeCheck(Box2, "NoFill", 50);
    NameHide = MakeCheck(Box2, "NameHide", 76);
    UseBold = MakeCheck(Box2, "UseBold", 102);
    JumpPrn = MakeCheck(Box2, "JumpPrn", 128);
    // These defaults stand until ShowSettings overwrites them.
    SYHide->setChecked(true);
    NameHide->setChecked(true);
    UseBold->setChecked(true);

    // The gate distance and the export.
    Box3 = MakeGroup(TS3, "Box3", QRect(6, 4, 496, 70));
    MakeLabel(Box3, "L10", QRect(12, 30, 290, 16))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GateDist = MakeDecimalEdit(Box3, "GateDist", GateDistanceDecimals);
    GateDist->setGeometry(308, 27, 90, 22);
    // Above 0 (0 stacks the four gates at the centre, a negative distance swaps the
    // sides), and no more than 32-bit game units hold.
    GateDist->setRange(0.001, MaxGateDistanceMetres / 1000.0);
    GateDist->setValue(45.4);
    MakeLabel(Box3, "L11", QRect(404, 30, 80, 16));
    Box4 = MakeGroup(TS3, "Box4", QRect(6, 80, 496, 56));
    AddShuttle = MakeCheck(Box4, "AddShuttle", 24);

    // The game's files.
    Box5 = MakeGroup(TS4, "Box5", QRect(6, 4, 496, 92));
    MakeLabel(Box5, "INF2", QRect(12, 18, 472, 32))->setWordWrap(true);
    XMLFile = MakeValuePanel(Box5, "XMLFile", QRect(12, 56, 422, 20));
    Path = MakeDotsButton(Box5, "Path", QRect(440, 56, 26, 20));
    Box6 = MakeGroup(TS4, "Box6", QRect(6, 100, 496, 92));
    MakeLabel(Box6, "INF3", QRect(12, 18, 472, 32))->setWordWrap(true);
    GamePath = MakeValuePanel(Box6, "GamePath", QRect(12, 56, 422, 20));
    Path2 = MakeDotsButton(Box6, "Path2", QRect(440, 56, 26, 20));

    const DialogFooter footer = MakeFooter(this, 236, 240);
    Art = footer.Art;
    Btn1 = footer.Btn1;
    Btn2 = footer.Btn2;

    // Runs after every child has been created and named.
    LocalizeForm(this);

    connect(Def, &QPushButton::clicked, this, &TCFG::DefClick);
    connect(Path, &QPushButton::clicked, this, &TCFG::PathClick);
    connect(Path2, &QPushButton::clicked, this, &TCFG::Path2Click);
    connect(Btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    AddHelpKey(this, QStringLiteral("options"));
}

void TCFG::ShowSettings(const TSettings& s)
{
    // Slot 0 of the colour arrays is never read or written.
    for (int n = 1; n <= 10; ++n)
        R[static_cast<size_t>(n)]->SetColor(ToQColor(s.RaceColors[static_cast<size_t>(n)]));
    XMLFile->setText(FromSetting(s.XMLFile));
    GamePath->setText(FromSetting(s.GameFolder));
    SYHide->setChecked(s.PrintIcons);
    NoFill->setChecked(s.NoFillSectors);
    NameHide->setChecked(s.PrintNames);
    UseBold->setChecked(s.UseBoldFont);
    JumpPrn->setChecked(s.PrintJumps);
    AddShuttle->setChecked(s.AddShuttle);
    // Metres to kilometres: 45400 shows as 45.4.
    GateDist->setValue(s.DefaultGateDistance / 1000.0);
}

void TCFG::StoreSettings(TSettings& s) const
{
    for (int n = 1; n <= 10; ++n)
        s.RaceColors[static_cast<size_t>(n)] = FromQColor(R[static_cast<size_t>(n)]->Color());
    s.PrintIcons = SYHide->isChecked();
    s.NoFillSectors = NoFill->isChecked();
    s.PrintNames = NameHide->isChecked();
    s.UseBoldFont = UseBold->isChecked();
    s.PrintJumps = JumpPrn->isChecked();
    s.AddShuttle = AddShuttle->isChecked();
    // When the kilometre value has no metre equivalent, the stored distance is left unchanged.
    if (const auto metres = GateKmToMetres(GateDist->value()))
        s.DefaultGateDistance = *metres;
    s.XMLFile = ToSetting(XMLFile->text());
    s.GameFolder = ToSetting(GamePath->text());
}

void TCFG::R1Click(int slot)
{
    TBI_Button* swatch = R[static_cast<size_t>(slot)];
    // A cancelled chooser returns nothing and the swatch keeps its colour.
    if (const auto c = ExecuteColorDialog(this, swatch->Color()))
        swatch->SetColor(*c);
}

void TCFG::DefClick()
{
    // Only the swatches change; the settings get the defaults when StoreSettings runs.
    for (int n = 1; n <= 10; ++n)
        R[static_cast<size_t>(n)]->SetColor(ToQColor(DefaultRaceColors[static_cast<size_t>(n)]));
}

void TCFG::PathClick()
{
    // Owner parents the chooser to this dialog, and the shown file name is offered as the starting
    // choice.
    xmlRequest_.Owner = this;
    xmlRequest_.Filter = GetLangText(QStringLiteral("XMLFilter"));
    xmlRequest_.FileName = XMLFile->text();
    const bool chosen = ExecuteOpenDialog(xmlRequest_);
    xmlRequest_.Owner = nullptr; // the request outlives this dialog
    // A cancelled chooser leaves the shown path as it was.
    if (chosen)
        XMLFile->setText(xmlRequest_.FileName);
}

void TCFG::Path2Click()
{
    // Same pattern as PathClick for the game folder, without a filter.
    folderRequest_.Owner = this;
    folderRequest_.FileName = GamePath->text();
    const bool chosen = ExecuteFolderDialog(folderRequest_);
    folderRequest_.Owner = nullptr;
    // The chosen folder is passed through FolderWithSlash before it is shown.
    if (chosen)
        GamePath->setText(FolderWithSlash(folderRequest_.FileName));
}

} // namespace zv
