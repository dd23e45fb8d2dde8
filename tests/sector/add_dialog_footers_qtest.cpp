// The add dialogs of the sector editor end where their content does: the buttons
// follow the last field at no more than a bevel between two margins, the dialog ends
// a margin below them, and the title label beside them is not cut off. Checked in
// both our languages, as the dialogs are built.
#include "common/qtest_registry.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/sector_workspace.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace add_dialog_footers_qtest {

using namespace zv;

namespace {

constexpr int Margin = 12;
constexpr int MaxGap = 2 * Margin + 2; // a 2-pixel bevel with a margin on either side

// Footer widgets by name: the buttons, the title label and the bevel above them.
bool InFooter(const QWidget* w)
{
    const QString name = w->objectName();
    return name.startsWith(QLatin1String("Btn")) || name == QLatin1String("Art") || name == QLatin1String("B1");
}

// The faults of a dialog's footer, one line each.
QStringList FooterFaults(QDialog& d)
{
    QStringList faults;
    int contentBottom = 0;
    for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !InFooter(w))
            contentBottom = std::max(contentBottom, w->geometry().bottom() + 1);
    const QList<QPushButton*> buttons = d.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    if (buttons.size() != 3)
        return {QStringLiteral("%1 buttons").arg(buttons.size())};
    for (QPushButton* b : buttons) {
        const int gap = b->y() - contentBottom;
        if (gap > MaxGap)
            faults << QStringLiteral("%1 starts %2 px below the content").arg(b->objectName()).arg(gap);
        if (gap < 0)
            faults << QStringLiteral("%1 overlaps the content").arg(b->objectName());
        const int below = d.height() - (b->geometry().bottom() + 1);
        if (below < 0 || below > Margin)
            faults << QStringLiteral("%1 ends %2 px above the dialog's bottom").arg(b->objectName()).arg(below);
    }
    const QWidget* art = d.findChild<QWidget*>(QStringLiteral("Art"), Qt::FindDirectChildrenOnly);
    if (!art || art->geometry().bottom() >= d.height())
        faults << QStringLiteral("the title label is cut off");
    return faults;
}

} // namespace

class AddDialogFooters : public QObject {
    Q_OBJECT
    MapModel model_;
    SectorWorkspace ws_;

private slots:
    void cleanupTestCase() { Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033); }

    void buttonsFollowTheContent_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("localeId");
        for (const char* dialog : {"AddSpec", "ObjAdd", "AddSysObj"})
            for (int locale : {1033, 1049})
                QTest::addRow("%s/%d", dialog, locale) << QString::fromLatin1(dialog) << locale;
    }

    void buttonsFollowTheContent()
    {
        QFETCH(QString, dialog);
        QFETCH(int, localeId);
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), localeId);
        QCOMPARE(Language::Active().Current().LocaleID, localeId);
        const std::map<QString, std::function<QDialog*()>> makers = {
            {QStringLiteral("AddSpec"), [&] { return new TAddSpec(nullptr, model_); }},
            {QStringLiteral("ObjAdd"), [&] { return new TObjAdd(nullptr, model_, ws_, 0, 1); }},
            {QStringLiteral("AddSysObj"), [&] { return new TAddSysObj(nullptr, 0); }},
        };
        const std::unique_ptr<QDialog> d(makers.at(dialog)());
        const QStringList faults = FooterFaults(*d);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The special-object dialog ends in a bevel between two equal margins: lists, margin,
    // bevel, margin, buttons, margin. The general bound above lets a bevel or the buttons
    // drift by a pixel or two; here each gap is exact, in both languages.
    void specialObjectFooterKeepsExactMargins_data()
    {
        QTest::addColumn<int>("localeId");
        QTest::newRow("English") << 1033;
        QTest::newRow("Russian") << 1049;
    }

    void specialObjectFooterKeepsExactMargins()
    {
        QFETCH(int, localeId);
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), localeId);
        QCOMPARE(Language::Active().Current().LocaleID, localeId);
        TAddSpec d(nullptr, model_);
        constexpr int SpecMargin = 10;
        const QWidget* bevel = d.findChild<QWidget*>(QStringLiteral("B1"), Qt::FindDirectChildrenOnly);
        QVERIFY(bevel);
        QCOMPARE(bevel->height(), 2);
        const int listsBottom = std::max(d.Box1->geometry().bottom(), d.Box2->geometry().bottom()) + 1;
        QCOMPARE(bevel->y(), listsBottom + SpecMargin);
        const QList<QPushButton*> buttons = d.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(buttons.size(), 3);
        for (const QPushButton* b : buttons) {
            const QByteArray name = b->objectName().toLatin1();
            QVERIFY2(b->y() == bevel->geometry().bottom() + 1 + SpecMargin, name + " at " + QByteArray::number(b->y()));
            QVERIFY2(d.height() == b->geometry().bottom() + 1 + SpecMargin,
                     name + " ends at " + QByteArray::number(b->geometry().bottom() + 1) + " of " +
                         QByteArray::number(d.height()));
        }
    }
};

} // namespace add_dialog_footers_qtest

ZV_QTEST_MAIN(add_dialog_footers_qtest::AddDialogFooters)
#include "add_dialog_footers_qtest.moc"
