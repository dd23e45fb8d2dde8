#include "editor/core/forms/map_info_dialog.h"

#include "editor/core/forms/dialog_parts.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_trim.h"
#include "editor/ui/art_label.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace zv {

TAboutMap::TAboutMap(QWidget* parent) : QDialog(parent)
{
    SetUpFixedDialog(this, "AboutMap", 356, 196);
    L1 = MakeLabel(this, "L1", QRect(8, 14, 80, 16));
    L1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Author = new QLineEdit(this);
    Author->setObjectName(QStringLiteral("Author"));
    Author->setGeometry(94, 11, 254, 22);
    Author->setMaxLength(MaxAuthorTyped);
    L2 = MakeLabel(this, "L2", QRect(8, 40, 340, 16));
    Comm = new QPlainTextEdit(this);
    Comm->setObjectName(QStringLiteral("Comm"));
    Comm->setGeometry(8, 58, 340, 84);
    Comm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Comm->installEventFilter(this);
    auto* b1 = new QFrame(this);
    b1->setObjectName(QStringLiteral("B1"));
    b1->setFrameShape(QFrame::HLine);
    b1->setFrameShadow(QFrame::Sunken);
    b1->setGeometry(2, 148, 352, 2);
    const DialogFooter footer = MakeFooter(this, 156, 160);
    Art = footer.Art;
    Btn1 = footer.Btn1;
    Btn2 = footer.Btn2;

    LocalizeForm(this);

    connect(Comm, &QPlainTextEdit::textChanged, this, &TAboutMap::CommChanged);
    connect(Btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn2, &QPushButton::clicked, this, &QDialog::reject);
    AddHelpKey(this, QStringLiteral("map_info"));
}

void TAboutMap::ShowInfo(const TMapInfo& info)
{
    shownAuthor_ = Cp1251ToQString(info.Author);
    shownComment_ = Cp1251ToQString(info.Comment);
    // The limits hold typing back; a longer text from a project or an information
    // file is shown whole and may only shrink.
    Author->setMaxLength(std::max<int>(MaxAuthorTyped, static_cast<int>(shownAuthor_.size())));
    Author->setText(shownAuthor_);
    {
        const QSignalBlocker quiet(Comm);
        Comm->setPlainText(shownComment_);
    }
    // The memo keeps line breaks as it likes them (CR LF becomes LF): "unchanged"
    // means as the memo first showed it.
    shownComment_ = Comm->toPlainText();
    commentLimit_ = std::max<int>(MaxCommentTyped, static_cast<int>(shownComment_.size()));
    lastComment_ = shownComment_;
}

void TAboutMap::StoreInfo(TMapInfo& info) const
{
    if (Author->text() != shownAuthor_)
        info.Author = OneLine(QStringToCp1251(Author->text()));
    const QString comment = Comm->toPlainText();
    if (comment != shownComment_)
        info.Comment = OneLine(QStringToCp1251(comment));
    else
        info.Comment = OneLine(info.Comment);
}

void TAboutMap::CommChanged()
{
    const QString text = Comm->toPlainText();
    if (text.size() <= commentLimit_) {
        lastComment_ = text;
        return;
    }
    // Typing or pasting past the limit: the text keeps what it held before, and the
    // cursor stays where the typing was.
    QTextCursor cursor = Comm->textCursor();
    const int at = std::min<int>(cursor.position(), static_cast<int>(lastComment_.size()));
    const QSignalBlocker quiet(Comm);
    Comm->setPlainText(lastComment_);
    cursor = Comm->textCursor();
    cursor.setPosition(at);
    Comm->setTextCursor(cursor);
}

bool TAboutMap::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the comment is the dialog's default button, not a line break.
    if (watched == Comm && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Btn1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zv
