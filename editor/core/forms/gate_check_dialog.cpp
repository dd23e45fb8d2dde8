/*
 * Builds the gate check dialog, whose memo first shows an explanation with the model's default
 * gate distance. The first Btn1 press runs RunGateCheck over the model, which the dialog holds by
 * non-const reference, and shows its report. After that Btn1 is captioned Close and accepts. Btn2
 * rejects in either state, so Checked tells the caller whether the check ran.
 */
#include "editor/core/forms/gate_check_dialog.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/ui/art_label.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtMath>

namespace zv {

TSetGates::TSetGates(QWidget* parent, MapModel& model) : QDialog(parent), model_(model)
{
    SetUpFixedDialog(this, "SetGates", 412, 326);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(4, 4, 405, 275);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    Memo1->setPalette(pal);
    const DialogFooter footer = MakeFooter(this, 286, 290);
    Art = footer.Art;
    Btn1 = footer.Btn1;
    Btn2 = footer.Btn2;

    LocalizeForm(this);
    // The texts are read once, after LocalizeForm, in the language that is active when the dialog
    // is created.
    texts_.WrongNorth = GetLangText(QStringLiteral("WrongNorth"));
    texts_.WrongSouth = GetLangText(QStringLiteral("WrongSouth"));
    texts_.WrongWest = GetLangText(QStringLiteral("WrongWest"));
    texts_.WrongEast = GetLangText(QStringLiteral("WrongEast"));
    texts_.SectorFmt = GetLangText(QStringLiteral("SectorFmt"));
    nothingListed_ = GetLangText(QStringLiteral("NoGateListed"));
    Memo1->setPlainText(FormatText(GetLangText(QStringLiteral("MoveGateFmt")),
                                   {GateDistanceText(model_.Settings.DefaultGateDistance)}));

    connect(Btn1, &QPushButton::clicked, this, &TSetGates::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    AddHelpKey(this, QStringLiteral("map_info"));
}

void TSetGates::Btn1Click()
{
    // The second press only closes the dialog; the check never runs twice.
    if (checked_) {
        accept();
        return;
    }
    // Both buttons stay off while the check runs, and the explanation is cleared.
    Btn1->setEnabled(false);
    Btn2->setEnabled(false);
    Memo1->clear();
    // A sector's heading keeps to one line of the memo however long its name: the name
    // is cut, its coordinates stay.
    const QFontMetrics metrics = Memo1->fontMetrics();
    // The room per line is the viewport's width less the document margin on both sides, rounded
    // up; for example, a viewport of 380 pixels with a margin of 4 gives 372.
    const int lineWidth = Memo1->viewport()->width() - 2 * qCeil(Memo1->document()->documentMargin());
    const QStringList report = RunGateCheck(
        model_, texts_, [metrics](const QString& text) { return metrics.horizontalAdvance(text); }, lineWidth);
    // An empty report shows the NoGateListed text instead of a blank memo.
    Memo1->setPlainText(report.isEmpty() ? nothingListed_ : report.join(u'\n'));
    checked_ = true;
    Btn1->setText(GetLangText(QStringLiteral("Close")));
    Btn1->setEnabled(true);
    Btn2->setEnabled(true);
}

} // namespace zv
