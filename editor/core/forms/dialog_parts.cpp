#include "editor/core/forms/dialog_parts.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/localizer.h"
#include "editor/ui/art_label.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace zv {

namespace {

class DecimalEdit : public QDoubleSpinBox {
public:
    explicit DecimalEdit(QWidget* parent) : QDoubleSpinBox(parent)
    {
        // The C locale's "." and no group separator, neither shown nor read: under a
        // locale whose decimal mark is "," the text would otherwise disagree with every
        // number the program prints, and a "." or "," read as a group mark multiplies
        // the value by 100 or 1000 without a word.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        setLocale(c);
    }

protected:
    // The line edit takes the text back as changed here: a typed "," shows as ".".
    QValidator::State validate(QString& text, int& pos) const override
    {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return QDoubleSpinBox::validate(text, pos);
    }
    QString textFromValue(double value) const override { return DecimalText(value, decimals()); }
    double valueFromText(const QString& text) const override
    {
        return QDoubleSpinBox::valueFromText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    }
};

} // namespace

QDoubleSpinBox* MakeDecimalEdit(QWidget* parent, const char* name, int decimals)
{
    auto* e = new DecimalEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimals(decimals);
    return e;
}

void SetUpFixedDialog(QDialog* dialog, const char* name, int width, int height)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(width, height);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    dialog->setFont(font);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

QPushButton* MakeDotsButton(QWidget* parent, const char* name, const QRect& geometry)
{
    QPushButton* b = MakeButton(parent, name, geometry);
    b->setText(QStringLiteral("..."));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

QLabel* MakeValuePanel(QWidget* parent, const char* name, const QRect& geometry)
{
    QLabel* l = MakeLabel(parent, name, geometry);
    l->setProperty(NoLocalizeProperty, true);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geometry);
    // The bold face goes to the caption only: the controls inside keep the dialog's font.
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return g;
}

DialogFooter MakeFooter(QDialog* dialog, int artY, int buttonsY)
{
    DialogFooter f;
    f.Art = MakeTitleLabel(dialog);
    f.Art->move(8, artY);
    const int right = dialog->width() - 6;
    f.Btn1 = MakeButton(dialog, "Btn1", QRect(right - 166, buttonsY, 80, 28));
    f.Btn1->setDefault(true);
    f.Btn2 = MakeButton(dialog, "Btn2", QRect(right - 80, buttonsY, 80, 28));
    return f;
}

void AddHelpKey(QDialog* dialog, const QString& topic)
{
    auto* help = new QShortcut(QKeySequence::HelpContents, dialog);
    QObject::connect(help, &QShortcut::activated, dialog, [topic] { ShowHelpTopic(topic); });
}

} // namespace zv
