/*
 * TVisSect is a four-tab modal dialog for a sector's look: its name and description, its skybox
 * picture, its music track, and its background and fog settings. The constructor builds the
 * widgets, localizes them, fills them from the stored look of the cell and its music number, and
 * then keeps Look() in shown_ as the state the dialog opened with. Look reads every control back
 * into a SectorLook. A music player created for the dialog plays soundtrack files on double click;
 * the destructor stops it if it is playing and then closes it.
 */
#include "editor/sector/forms/sector_look_dialog.h"

#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/dialog_parts.h"
#include "editor/sector/forms/form_parts.h"
#include "editor/sector/forms/music_player.h"
#include "editor/ui/art_label.h"
#include "editor/ui/bi_buttons.h"
#include "editor/ui/trk_bar.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace zv {

namespace {

// The maximum number of characters in the name fields.
constexpr int NameLength = 64;
// The skybox slider runs from 0 to 114, which selects the pictures 000.jpg to 114.jpg.
constexpr int LastSkybox = 114;
// Both fog distances are limited to the range 0 to 500 km.
constexpr int MaxFogKm = 500;

} // namespace

TVisSect::TVisSect(QWidget* parent, const MapModel& model, int col, int row, const QString& programFolder)
    : QDialog(parent)
{
    SetUpDialog(this, "VisSect", 520, 420);

    QString folder = programFolder;
    // A trailing slash is added so that "skybox/" becomes a subfolder. An empty program folder
    // leaves a relative "skybox/".
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    skyboxFolder_ = folder + QStringLiteral("skybox/");
    soundtrackFolder_ = SoundtrackFolder(model.Settings.GameFolder);
    player_ = MakeMusicPlayer(this);

    BuildPages();
    Btn1 = Named<QPushButton>(this, "Btn1", 256, 382, 80, 28);
    Btn1->setDefault(true);
    Btn2 = Named<QPushButton>(this, "Btn2", 342, 382, 80, 28);
    Btn3 = Named<QPushButton>(this, "Btn3", 428, 382, 80, 28);
    TArtLabel* art = MakeTitleLabel(this);
    art->move(10, 380);

    LocalizeForm(this);
    // The list's tooltip is set after LocalizeForm, from the text keyed by the dialog's and the
    // list's object names.
    Files->setToolTip(LangText(objectName(), Files->objectName()));
    Fill(model, col, row);
    // Taken after Fill, so it holds the look exactly as the dialog first showed it.
    shown_ = Look();

    connect(Btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn3, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("sector_look")); });
}

TVisSect::~TVisSect()
{
    if (player_->Playing())
        player_->Stop();
    player_->Close();
}

void TVisSect::BuildPages()
{
    PC = Named<QTabWidget>(this, "PC", 6, 6, 508, 366);
    // Each page gets an object name and is added with an empty tab title.
    auto page = [&](const char* name) {
        auto* w = new QWidget(PC);
        w->setObjectName(QString::fromLatin1(name));
        PC->addTab(w, QString());
        return w;
    };
    TS1 = page("TS1");
    TS2 = page("TS2");
    TS3 = page("TS3");
    TS4 = page("TS4");

    L1 = Named<QLabel>(TS1, "L1", 10, 10, 480, 16);
    SectName = Named<QLineEdit>(TS1, "SectName", 10, 28, 480, 22);
    SectName->setMaxLength(NameLength);
    L2 = Named<QLabel>(TS1, "L2", 10, 58, 480, 16);
    Peop = Named<QLineEdit>(TS1, "Peop", 10, 76, 480, 22);
    Peop->setMaxLength(NameLength);
    // The second name field and its label are disabled here and are never enabled anywhere in this
    // file.
    L2->setEnabled(false);
    Peop->setEnabled(false);
    L3 = Named<QLabel>(TS1, "L3", 10, 106, 480, 16);
    SectDesc = Named<QPlainTextEdit>(TS1, "SectDesc", 10, 124, 480, 200);
    SectDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets eventFilter catch the Enter key in the description.
    SectDesc->installEventFilter(this);

    Skybox = Named<TTrkBar>(TS2, "Skybox", 10, 10, 30, 300);
    Skybox->setRange(0, LastSkybox);
    Skybox->setPageStep(5);
    SkyNum = Named<QLabel>(TS2, "SkyNum", 0, 312, 50, 16);
    SkyNum->setAlignment(Qt::AlignCenter);
    // Widgets with this property hold values rather than language texts.
    SkyNum->setProperty(NoLocalizeProperty, true);
    auto* bevel = Named<QFrame>(TS2, "B1", 58, 8, 388, 292);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    Img = Named<QLabel>(TS2, "Img", 60, 10, 384, 288);
    Img->setScaledContents(true);
    Img->setProperty(NoLocalizeProperty, true);

    Track = Named<QCheckBox>(TS3, "Track", 10, 10, 480, 18);
    // Checked means the default track is used, so the file list starts disabled to match.
    Track->setChecked(true);
    L4 = Named<QLabel>(TS3, "L4", 10, 36, 480, 16);
    Files = Named<QListWidget>(TS3, "Files", 10, 54, 480, 270);
    Files->setFlow(QListView::TopToBottom);
    Files->setWrapping(true);
    Files->setResizeMode(QListView::Adjust);
    // Items flow top to bottom and wrap into columns of 94×18 cells.
    Files->setGridSize(QSize(94, 18));
    L4->setEnabled(false);
    Files->setEnabled(false);

    L5 = Named<QLabel>(TS4, "L5", 10, 14, 200, 16);
    FonColor = Named<TBI_Button>(TS4, "FonColor", 220, 12, 40, 21);
    L6 = Named<QLabel>(TS4, "L6", 10, 44, 200, 16);
    FogColor = Named<TBI_Button>(TS4, "FogColor", 220, 42, 40, 21);
    for (TBI_Button* b : {FonColor, FogColor}) {
        b->SetStyle(BI_Buttonstyle::bisOpaque);
        b->setProperty(NoLocalizeProperty, true);
    }
    L7 = Named<QLabel>(TS4, "L7", 10, 80, 200, 16);
    FogNear = Named<QSpinBox>(TS4, "FogNear", 220, 77, 80, 22);
    L8 = Named<QLabel>(TS4, "L8", 306, 80, 60, 16);
    L9 = Named<QLabel>(TS4, "L9", 10, 110, 200, 16);
    FogFar = Named<QSpinBox>(TS4, "FogFar", 220, 107, 80, 22);
    L10 = Named<QLabel>(TS4, "L10", 306, 110, 60, 16);
    for (QSpinBox* s : {FogNear, FogFar})
        s->setRange(0, MaxFogKm);
    ClearAll = Named<QPushButton>(TS4, "ClearAll", 10, 150, 160, 28);
    PC->setCurrentWidget(TS1);
    // The tab bar's own scroll arrows are Qt's, not texts of ours.
    for (QToolButton* arrow : PC->findChildren<QToolButton*>())
        arrow->setProperty(NoLocalizeProperty, true);

    connect(Skybox, &QSlider::valueChanged, this, &TVisSect::SkyboxChange);
    connect(Track, &QCheckBox::clicked, this, &TVisSect::TrackClick);
    connect(Files, &QListWidget::itemDoubleClicked, this, &TVisSect::FilesDblClick);
    connect(FonColor, &QAbstractButton::clicked, this, [this] { FonColorClick(FonColor); });
    connect(FogColor, &QAbstractButton::clicked, this, [this] { FonColorClick(FogColor); });
    connect(ClearAll, &QPushButton::clicked, this, &TVisSect::ClearAllClick);
}

void TVisSect::Fill(const MapModel& model, int col, int row)
{
    const SectorLook stored = StoredLook(model, col, row);
    SectName->setText(stored.Name);
    SectDesc->setPlainText(stored.Desc);
    // Through 1 first, so that a stored 0 still loads its picture.
    Skybox->setValue(1);
    Skybox->setValue(stored.Skybox);

    const QStringList files = SoundtrackFiles(soundtrackFolder_);
    Files->clear();
    Files->addItems(files);
    const int32_t music =
        MapModel::InTable(col, row) ? model.SectorTable[size_t(col)][size_t(row)].Music : 0;
    if (music != 0) {
        // setChecked does not emit clicked, so TrackClick is called by hand to enable the list. If
        // MusicLine returns -1, no row is selected.
        Track->setChecked(false);
        TrackClick();
        const int line = MusicLine(files, music);
        if (line >= 0)
            Files->setCurrentRow(line);
    }
    FonColor->SetColor(ToQColor(stored.BackColor));
    FogColor->SetColor(ToQColor(stored.FogColor));
    FogNear->setValue(stored.FogNearKm);
    FogFar->setValue(stored.FogFarKm);
}

SectorLook TVisSect::Look() const
{
    SectorLook look;
    look.Name = SectName->text();
    look.Desc = SectDesc->toPlainText();
    look.Skybox = Skybox->value();
    look.DefaultTrack = Track->isChecked();
    // Only a current item that is also selected counts; otherwise MusicFile keeps its default.
    if (const QListWidgetItem* item = Files->currentItem(); item && item->isSelected())
        look.MusicFile = item->text();
    look.BackColor = FromQColor(FonColor->Color());
    look.FogColor = FromQColor(FogColor->Color());
    look.FogNearKm = FogNear->value();
    look.FogFarKm = FogFar->value();
    return look;
}

void TVisSect::SkyboxChange(int position)
{
    // The number is padded to three digits, so position 7 gives "007.jpg".
    const QString path = skyboxFolder_ + QStringLiteral("%1.jpg").arg(position, 3, 10, QLatin1Char('0'));
    // A missing picture leaves the frame empty; every other field is filled anyway.
    Img->setPixmap(QPixmap(path));
    SkyNum->setText(QString::number(position));
}

void TVisSect::TrackClick()
{
    // The file list is usable only while the default-track box is unchecked.
    const bool on = !Track->isChecked();
    L4->setEnabled(on);
    Files->setEnabled(on);
}

void TVisSect::FilesDblClick()
{
    const QListWidgetItem* item = Files->currentItem();
    // With no current item or no soundtrack folder, nothing is played.
    if (!item || soundtrackFolder_.isEmpty())
        return;
    player_->Play(soundtrackFolder_ + u'/' + item->text());
}

void TVisSect::FonColorClick(TBI_Button* swatch)
{
    // Cancelling the colour dialog leaves the swatch unchanged.
    if (const std::optional<QColor> c = ExecuteColorDialog(this, swatch->Color()))
        swatch->SetColor(*c);
}

void TVisSect::ClearAllClick()
{
    // Resets both colours to black and both fog distances to 0.
    FonColor->SetColor(QColor(Qt::black));
    FogColor->SetColor(QColor(Qt::black));
    FogNear->setValue(0);
    FogFar->setValue(0);
}

bool TVisSect::eventFilter(QObject* watched, QEvent* e)
{
    // Enter in the description presses the default button instead of breaking the line.
    if (watched == SectDesc && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true swallows the key, so no line break reaches the text.
            Btn1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace zv
