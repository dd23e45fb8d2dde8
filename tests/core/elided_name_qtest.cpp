// Shortened names: a label shows the longest start of a name that Qt really shows whole
// in it, whatever its frame, margin, indent and alignment; the text around a name
// gives way only when nothing else fits.
#include "editor/core/forms/elided_name.h"
#include "common/qtest_registry.h"
#include "core/text_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace elided_name_qtest {

using namespace zv;

namespace {

const QChar Ellipsis(0x2026);

// The narrowest width at which `label` shows `text` whole, by Qt's measure.
int NarrowestWholeWidth(QLabel* label, const QString& text)
{
    int lo = 1, hi = 2000;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        label->resize(mid, label->height());
        if (test::FitsLabel(label, text))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace

class ElidedNameTest : public QObject {
    Q_OBJECT

private slots:
    // A name cut to a label's room is the longest start that Qt shows whole there, for
    // every frame, margin, indent and alignment; a label exactly as wide as the name
    // needs shows it whole.
    void aLabelShowsTheLongestStartThatFits_data()
    {
        QTest::addColumn<bool>("framed");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("indent");
        QTest::addColumn<int>("align");
        const struct {
            const char* Name;
            int Flags;
        } aligns[] = {{"left", Qt::AlignLeft | Qt::AlignVCenter},
                      {"right", Qt::AlignRight | Qt::AlignVCenter},
                      {"centre", Qt::AlignHCenter | Qt::AlignVCenter}};
        for (bool framed : {false, true})
            for (int margin : {0, 3})
                for (int indent : {-1, 0, 6})
                    for (const auto& a : aligns)
                        QTest::addRow("%s, margin %d, indent %d, %s", framed ? "box" : "no frame", margin, indent,
                                      a.Name)
                            << framed << margin << indent << a.Flags;
    }
    void aLabelShowsTheLongestStartThatFits()
    {
        QFETCH(bool, framed);
        QFETCH(int, margin);
        QFETCH(int, indent);
        QFETCH(int, align);
        QLabel label;
        if (framed)
            label.setFrameStyle(QFrame::Box | QFrame::Plain);
        label.setMargin(margin);
        label.setIndent(indent);
        label.setAlignment(Qt::Alignment(align));
        label.resize(120, 24);
        const QString name = QStringLiteral("Andromeda Outer Reaches");

        // Cut: what is shown fits, and one letter more would not.
        const auto checkCut = [&] {
            const QString shown = label.text();
            QVERIFY2(shown.endsWith(Ellipsis) && shown.size() > 5, qPrintable(shown));
            QCOMPARE(shown.chopped(1), name.left(shown.size() - 1));
            QVERIFY2(test::FitsLabel(&label, shown), qPrintable(shown));
            QVERIFY2(!test::FitsLabel(&label, test::OneLetterMore(shown, name)), qPrintable(shown));
        };
        ShowNameIn(&label, name);
        checkCut();
        if (QTest::currentTestFailed())
            return;

        // Exactly as wide as the whole name needs: whole; a pixel less: cut.
        const int exact = NarrowestWholeWidth(&label, name);
        label.resize(exact, label.height());
        ShowNameIn(&label, name);
        QCOMPARE(label.text(), name);
        label.resize(exact - 1, label.height());
        ShowNameIn(&label, name);
        checkCut();
    }

    // A text exactly as wide as the room shows whole, wherever the name stands in it; a
    // pixel less cuts the name only. A room exactly as wide as a cut keeps that cut.
    void aTextThatFillsTheRoomExactlyIsWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");
        QTest::newRow("name alone") << QString() << QStringLiteral("Andromeda") << QString();
        QTest::newRow("name first") << QString() << QStringLiteral("Andromeda") << QStringLiteral("; Corvan; X=1.000");
        QTest::newRow("name inside") << QStringLiteral("Gate to ") << QStringLiteral("Andromeda")
                                     << QStringLiteral(" [12, 34]; X=1.000");
    }
    void aTextThatFillsTheRoomExactlyIsWhole()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, after);
        const QString text = before + name + after;
        const QFontMetrics fm(QApplication::font());
        const int room = test::LaidOutWidth(fm, text);
        QCOMPARE(ElideName(text, before.size(), name.size(), fm, room), text);
        const QString cut = ElideName(text, before.size(), name.size(), fm, room - 1);
        QVERIFY2(cut.startsWith(before) && cut.endsWith(Ellipsis + after), qPrintable(cut));
        QVERIFY2(test::LaidOutWidth(fm, cut) <= room - 1, qPrintable(cut));
        const QString fourLetters = before + name.left(4) + Ellipsis + after;
        QCOMPARE(ElideName(text, before.size(), name.size(), fm, test::LaidOutWidth(fm, fourLetters)), fourLetters);
    }

    // When even the text around the name is wider than the room, the whole is cut at
    // its end: it still fits, and its "..." says so.
    void theTextAroundAWideNameIsCutWhenNothingElseFits_data()
    {
        // The room: a share of the width of the text around the name, less some pixels.
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("less");
        QTest::newRow("a pixel short") << 100 << 1;
        QTest::newRow("half") << 50 << 0;
        QTest::newRow("a tenth") << 10 << 0;
    }
    void theTextAroundAWideNameIsCutWhenNothingElseFits()
    {
        QFETCH(int, percent);
        QFETCH(int, less);
        const QString before = QStringLiteral("Gate to ");
        const QString name = QStringLiteral("Andromeda Outer Reaches");
        const QString after = QStringLiteral(" [12, 34]; X=1.000");
        const QString text = before + name + after;
        const QFontMetrics fm(QApplication::font());
        const int room = test::LaidOutWidth(fm, before + Ellipsis + after) * percent / 100 - less;
        const QString shown = ElideName(text, before.size(), name.size(), fm, room);
        QVERIFY2(test::LaidOutWidth(fm, shown) <= room, qPrintable(shown));
        QVERIFY2(shown.endsWith(Ellipsis), qPrintable(shown));
        QVERIFY2((before + Ellipsis + after).startsWith(shown.chopped(1)), qPrintable(shown));
    }
};

} // namespace elided_name_qtest

ZV_QTEST_MAIN(elided_name_qtest::ElidedNameTest)
#include "elided_name_qtest.moc"
