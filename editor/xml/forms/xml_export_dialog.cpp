/*
 * Builds the fixed-layout XML export dialog, fills its two path fields from the model's settings,
 * lets the save dialog change them, and on OK hands an ExportRequest to ExportMap and reports the
 * outcome. Paths are stored back into the settings both when chosen and when exporting, so they
 * are remembered even if the export is cancelled or fails. Only a Done outcome closes the dialog
 * as accepted; every other outcome keeps it open.
 */
#include "editor/xml/forms/xml_export_dialog.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/asker.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/ui/art_label.h"
#include "editor/xml/xml_export.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace zv {

namespace {

// Settings keep paths as 8-bit strings in the local file-name encoding; these two convert between
// that form and QString.
QString FromSetting(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string ToSetting(const QString& s) { return QFile::encodeName(s).toStdString(); }

QPushButton* DotsButton(QWidget* parent, const char* name, int x, int y)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 24, 21);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLineEdit* PathEdit(QWidget* parent, const char* name, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(10, y, 350, 21);
    // Read-only with an arrow cursor: the path changes only through the save dialog behind the
    // dots button.
    e->setReadOnly(true);
    e->setCursor(Qt::ArrowCursor);
    return e;
}

} // namespace

TXMLcnv::TXMLcnv(QWidget* parent, MapModel& model) : QDialog(parent), model_(model)
{
    setObjectName(QStringLiteral("XMLcnv"));
    // A fixed-size dialog with a title and close button only, so the hard-coded child geometry
    // always fits.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(412, 194);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    setFont(font);

    L1 = new QLabel(this);
    L1->setObjectName(QStringLiteral("L1"));
    L1->setGeometry(10, 9, 390, 15);
    Edit1 = PathEdit(this, "Edit1", 26);
    SetXML = DotsButton(this, "SetXML", 374, 26);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(10, 52, 390, 17);
    Btn1 = new QPushButton(this);
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(238, 156, 80, 28);
    Btn1->setDefault(true);
    Btn2 = new QPushButton(this);
    Btn2->setObjectName(QStringLiteral("Btn2"));
    Btn2->setGeometry(322, 156, 80, 28);
    L2 = new QLabel(this);
    L2->setObjectName(QStringLiteral("L2"));
    L2->setGeometry(10, 76, 390, 15);
    Edit2 = PathEdit(this, "Edit2", 93);
    SetLOC = DotsButton(this, "SetLOC", 374, 93);
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(10, 120, 390, 17);
    // Check2 is shown checked and cannot be toggled.
    Check2->setChecked(true);
    Check2->setEnabled(false);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(1, 145, 410, 2);
    TArtLabel* art = MakeTitleLabel(this);
    art->move(10, 152);

    setTabOrder(Edit1, SetXML);
    setTabOrder(SetXML, Check1);
    setTabOrder(Check1, Btn1);
    setTabOrder(Btn1, Btn2);
    setTabOrder(Btn2, Edit2);
    setTabOrder(Edit2, SetLOC);
    setTabOrder(SetLOC, Check2);

    LocalizeForm(this);
    Edit1->setText(FromSetting(model_.Settings.LastSavedXMLMapFile));
    Edit2->setText(FromSetting(model_.Settings.LastSavedXMLLocalizationFile));
    // Runs after the saved universe path is loaded, so an empty setting leaves OK disabled from
    // the start.
    UpdateOk();

    connect(SetXML, &QPushButton::clicked, this, &TXMLcnv::SetXMLClick);
    connect(SetLOC, &QPushButton::clicked, this, &TXMLcnv::SetLOCClick);
    connect(Btn1, &QPushButton::clicked, this, &TXMLcnv::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    // The standard help key opens the xml_export help topic.
    connect(help, &QShortcut::activated, this, [] { ShowHelpTopic(QStringLiteral("xml_export")); });
}

void TXMLcnv::ChoosePath(QLineEdit* edit, std::string& setting)
{
    TOpenSave req;
    req.Owner = this;
    req.Title = GetLangText(QStringLiteral("SaveXMLMap"));
    req.Filter = GetLangText(QStringLiteral("FilterXML"));
    req.DefaultExt = QStringLiteral("xml");
    // The save dialog opens on the current path; only an accepted choice replaces it, shown with
    // native separators.
    req.FileName = edit->text();
    if (ExecuteSaveDialog(req))
        edit->setText(QDir::toNativeSeparators(req.FileName));
    // Kept whatever the user answered, so a cancelled export remembers the path.
    setting = ToSetting(edit->text());
    UpdateOk();
}

// Each dots button edits its own field and the matching remembered setting.
void TXMLcnv::SetXMLClick() { ChoosePath(Edit1, model_.Settings.LastSavedXMLMapFile); }
void TXMLcnv::SetLOCClick() { ChoosePath(Edit2, model_.Settings.LastSavedXMLLocalizationFile); }

// Without a universe path there is nothing to write.
void TXMLcnv::UpdateOk() { Btn1->setEnabled(!Edit1->text().isEmpty()); }

void TXMLcnv::Btn1Click()
{
    // The universe path is always stored; an empty text path leaves the remembered text path as it
    // was.
    model_.Settings.LastSavedXMLMapFile = ToSetting(Edit1->text());
    if (!Edit2->text().isEmpty())
        model_.Settings.LastSavedXMLLocalizationFile = ToSetting(Edit2->text());

    ExportRequest req;
    req.UniversePath = Edit1->text();
    req.TextPath = Edit2->text();
    // A ticked Check1 means the dust is left out.
    req.WriteDust = !Check1->isChecked();
    req.AddShuttle = model_.Settings.AddShuttle;
    req.Limits = Limits;
    // The active language supplies the text file's language id and the unknown-sector name and
    // description, converted to UTF-8 by toStdString.
    const TLanguageRec& lang = Language::Active().Current();
    req.Text.LangId = lang.ZvLangID;
    req.Text.UnknownSectorUtf8 = lang.UnknownSector.toStdString();
    req.Text.UnknownSectorDescUtf8 = lang.UnknownSectorDesc.toStdString();

    // ExportMap does the checks and the writing; Status picks the message, and FailedPath, Error
    // and Limit carry its details.
    const ExportOutcome out = ExportMap(model_, req);
    switch (out.Status) {
    case ExportStatus::Done: {
        // Say which files were written: without a text path only the universe was.
        const QString universe = QDir::toNativeSeparators(req.UniversePath);
        const QString done = req.TextPath.isEmpty()
                                 ? FormatText(GetLangText(QStringLiteral("ExportDoneNoTexts")), {universe})
                                 : FormatText(GetLangText(QStringLiteral("ExportDone")),
                                              {universe, QDir::toNativeSeparators(req.TextPath)});
        // The confirmation is shown before accept closes the dialog.
        Ask(this, done, GetLangText(QStringLiteral("XMLExport")), AskButtons::Ok, AskIcon::Information);
        accept();
        return;
    }
    // OK is disabled while the universe path is empty, so this outcome ends the click without a
    // message.
    case ExportStatus::NoUniversePath:
        return;
    case ExportStatus::SamePath:
        ShowError(this, GetLangText(QStringLiteral("SameXMLPaths")));
        return;
    case ExportStatus::WriteFailed:
        // The dialog stays open so that another path can be chosen.
        ShowError(this, FormatText(GetLangText(QStringLiteral("XMLWriteFailed")),
                                   {QDir::toNativeSeparators(out.FailedPath), out.Error}));
        return;
    // Both size outcomes share one message shape: the failing path and out.Limit fill the template
    // chosen by Status.
    case ExportStatus::UniverseTooLarge:
    case ExportStatus::TextTooLarge:
        // Nothing was written; the dialog stays so the user can leave the texts out.
        ShowError(this, FormatText(GetLangText(out.Status == ExportStatus::UniverseTooLarge
                                                   ? QStringLiteral("XMLUniverseTooLarge")
                                                   : QStringLiteral("XMLTextsTooLarge")),
                                   {QDir::toNativeSeparators(out.FailedPath), out.Limit}));
        return;
    }
}

bool RunExportDialog(QWidget* parent, MapModel& model)
{
    TXMLcnv dialog(parent, model);
    // Modal; true only when an export finished, since only Done calls accept.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zv
