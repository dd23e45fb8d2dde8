// The flat menu style: pixel probes on drawn items, and hooking a window's menus.
#include "editor/ui/mxp_menu.h"
#include "common/qtest_registry.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QtTest>

namespace mxp_menu_qtest {

using namespace zv;

namespace {

// Distinct colours, so every probe names exactly one property.
const QColor kBack(250, 250, 240);
const QColor kIconBack(210, 200, 180);
const QColor kSelBack(120, 160, 230);
const QColor kFont(10, 10, 10);
const QColor kSelFont(255, 255, 255);
const QColor kDisabled(230, 40, 40);
const QColor kSeparator(40, 120, 40);
const QColor kChecked(90, 0, 90);
const QColor kCheckedSign(240, 160, 0);
const QColor kFrame(0, 0, 140);

// Sets all ten colour properties that the pixel probes below compare against. Tests that call
// UseEditorColors instead skip this and read their colours back from the drawn image.
void UseTestColours(TMXPMenu& s)
{
    s.SetBackColor(kBack);
    s.SetIconBackColor(kIconBack);
    s.SetSelectedBackColor(kSelBack);
    s.SetFontColor(kFont);
    s.SetSelectedFontColor(kSelFont);
    s.SetDisabledFontColor(kDisabled);
    s.SetSeparatorColor(kSeparator);
    s.SetCheckedColor(kChecked);
    s.SetCheckedSignColor(kCheckedSign);
    s.SetFrameColor(kFrame);
}

// Builds a 160 x 20, left-to-right option for a normal, non-checkable item. The flags map to
// State_Enabled and State_Selected. Callers then change the rect, type, check state, direction or
// icon as each case needs.
QStyleOptionMenuItem Item(const QString& text, bool enabled = true, bool selected = false)
{
    QStyleOptionMenuItem o;
    o.rect = QRect(0, 0, 160, 20);
    o.text = text;
    o.menuItemType = QStyleOptionMenuItem::Normal;
    o.checkType = QStyleOptionMenuItem::NotCheckable;
    o.state = QStyle::State_None;
    if (enabled)
        o.state |= QStyle::State_Enabled;
    if (selected)
        o.state |= QStyle::State_Selected;
    o.direction = Qt::LeftToRight;
    return o;
}

// The image is filled black before the style paints, so a pixel the style leaves untouched reads
// black rather than any test colour. The widget argument is null, so the style has only the option
// to draw from.
QImage Draw(const TMXPMenu& s, const QStyleOptionMenuItem& o, QStyle::ControlElement e = QStyle::CE_MenuItem)
{
    QImage img(o.rect.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    s.drawControl(e, &o, &p, nullptr);
    return img;
}

// Sums the absolute per-channel differences, from 0 to 765, and ignores alpha. For example, kFont
// (10, 10, 10) against kSelFont (255, 255, 255) gives 245 * 3 = 735.
int Dist(QRgb a, const QColor& b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// The text pixel that stands out most from the background: the core of a stroke.
QColor InkOf(const QImage& img, const QRect& area, const QColor& background)
{
    // Starting from the background with a distance of 0 means an area with no differing pixel
    // returns the background itself, which then fails the callers' "< 40 from the ink colour"
    // checks. Only a strictly greater distance replaces the pick, so the first such pixel in row
    // order wins ties.
    QRgb best = background.rgb();
    int far = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const int d = Dist(img.pixel(x, y), background); d > far) {
                far = d;
                best = img.pixel(x, y);
            }
    return QColor(best);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class MxpMenuTest : public QObject {
    Q_OBJECT
private slots:
    void halfRoundsToEven_data();
    void halfRoundsToEven();
    void plainItemHasIconColumnAndTextArea();
    void selectedItemIsFramed();
    void selectedItemShowsItsFrameInTheEditorColours();
    void checkMarkWithoutImage();
    void checkMarkWithImage();
    void separatorLine_data();
    void separatorLine();
    void disabledTextKeepsItsColour();
    void menuBarItemUsesTheIconBackground();
    void mirroredItemHasTheColumnOnTheRight();
    void inactiveStyleDrawsLikeTheBase();
    void hooksEveryMenuOfTheWindow();
    void hookedMenuPaintsFlat();
    void menusThatListEachOtherAreHookedOnce();
    void editorColours();
};

void MxpMenuTest::halfRoundsToEven_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("half");
    QTest::newRow("20") << 20 << 10;
    QTest::newRow("9: 4.5 to 4") << 9 << 4;
    QTest::newRow("7: 3.5 to 4") << 7 << 4;
    QTest::newRow("1: 0.5 to 0") << 1 << 0;
    QTest::newRow("3: 1.5 to 2") << 3 << 2;
    QTest::newRow("0") << 0 << 0;
}

void MxpMenuTest::halfRoundsToEven()
{
    QFETCH(int, n);
    QFETCH(int, half);
    // The rows cover exact halves, where 9 -> 4.5 -> 4 and 7 -> 3.5 -> 4, so ties go to the even
    // neighbour. Whole results such as 20 -> 10 and 0 -> 0 pass through unchanged.
    QCOMPARE(HalfRoundedToEven(n), half);
}

void MxpMenuTest::plainItemHasIconColumnAndTextArea()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    // The tab splits the caption from the shortcut text, and the ampersand marks a mnemonic. The
    // checks below expect ink both left of x 80 and right of x 100.
    const QImage img = Draw(s, Item(QStringLiteral("&Open\tCtrl+O")));
    // Rows 0, 10 and 19 are the top, middle and bottom of the 20-pixel item. Columns 0 and 19 are
    // the ends of the 20-pixel icon column, and 20 and 159 are the ends of the text area.
    for (int y : {0, 10, 19}) {
        QCOMPARE(QColor(img.pixel(0, y)), kIconBack);
        QCOMPARE(QColor(img.pixel(19, y)), kIconBack);
        QCOMPARE(QColor(img.pixel(20, y)), kBack);
        QCOMPARE(QColor(img.pixel(159, y)), kBack);
    }
    // Caption left, shortcut right, both in the font colour.
    const QColor left = InkOf(img, QRect(20, 0, 60, 20), kBack);
    const QColor right = InkOf(img, QRect(100, 0, 60, 20), kBack);
    // A tolerance of 40 allows for anti-aliasing, since InkOf picks the pixel farthest from the
    // background rather than an exact glyph colour.
    QVERIFY(Dist(left.rgb(), kFont) < 40);
    QVERIFY(Dist(right.rgb(), kFont) < 40);
}

void MxpMenuTest::selectedItemIsFramed()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    const QImage img = Draw(s, Item(QStringLiteral("Open"), true, true));
    // The frame runs round the whole item, the column included.
    for (const QPoint& p : {QPoint(0, 0), QPoint(0, 10), QPoint(159, 10), QPoint(80, 0), QPoint(80, 19),
                            QPoint(159, 19), QPoint(10, 19)})
        QCOMPARE(QColor(img.pixel(p)), kFrame);
    // The pixels at (1, 1) and (158, 18) sit one pixel inside the frame pixels at (0, 0) and (159,
    // 19), so the frame is one pixel wide at those corners.
    QCOMPARE(QColor(img.pixel(1, 1)), kSelBack);
    QCOMPARE(QColor(img.pixel(10, 10)), kSelBack); // the icon column is highlighted too
    QCOMPARE(QColor(img.pixel(158, 18)), kSelBack);
    // The text area is probed from (21, 1) so that neither the frame nor the column boundary is
    // mistaken for ink.
    QVERIFY(Dist(InkOf(img, QRect(21, 1, 60, 18), kSelBack).rgb(), kSelFont) < 40);
}

// With the desktop colours the editor uses, the frame round a selected item stands
// apart from its fill, whatever the selection colour of the theme.
void MxpMenuTest::selectedItemShowsItsFrameInTheEditorColours()
{
    TMXPMenu s(nullptr);
    s.UseEditorColors();
    // The list includes the current palette's highlight and the extremes black and white. For each
    // one the frame must equal the highlight while the fill stays at least 60 away from it.
    for (const QColor& highlight : {QApplication::palette().color(QPalette::Highlight), QColor(10, 36, 106),
                                    QColor(51, 153, 255), QColor(0, 0, 0), QColor(255, 255, 255)}) {
        QStyleOptionMenuItem o = Item(QStringLiteral("Open"), true, true);
        o.palette.setColor(QPalette::Highlight, highlight);
        o.palette.setColor(QPalette::HighlightedText, Qt::white);
        const QImage img = Draw(s, o);
        // The frame is sampled on the left edge and the fill just inside the top-left corner. The
        // last two comparisons check that the opposite corner matches both.
        const QColor frame(img.pixel(0, 10)), fill(img.pixel(1, 1));
        QCOMPARE(frame, highlight);
        QVERIFY2(Dist(frame.rgb(), fill) >= 60, qPrintable(highlight.name() + u' ' + fill.name()));
        QCOMPARE(QColor(img.pixel(159, 19)), frame);
        QCOMPARE(QColor(img.pixel(158, 18)), fill);
    }
}

void MxpMenuTest::checkMarkWithoutImage()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    QStyleOptionMenuItem o = Item(QStringLiteral("Grid"));
    o.checkType = QStyleOptionMenuItem::NonExclusive;
    o.checked = true;
    const QImage img = Draw(s, o);
    // A 6 x 6 sign 7 pixels in from every side of the 20 x 20 column...
    QRect sign;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (QColor(img.pixel(x, y)) == kCheckedSign)
                sign |= QRect(x, y, 1, 1);
    QCOMPARE(sign, QRect(7, 7, 6, 6));
    // ...inside an outline 5 pixels in, with the column's colour between them.
    for (const QPoint& p : {QPoint(5, 10), QPoint(14, 10), QPoint(10, 5), QPoint(10, 14)})
        QCOMPARE(QColor(img.pixel(p)), kChecked);
    for (const QPoint& p : {QPoint(6, 10), QPoint(13, 10), QPoint(4, 10), QPoint(15, 10)})
        QCOMPARE(QColor(img.pixel(p)), kIconBack);

    // Unchecked: no mark.
    o.checked = false;
    // The same option drawn unchecked must leave both the sign's and the outline's positions in
    // the column colour.
    const QImage plain = Draw(s, o);
    QCOMPARE(QColor(plain.pixel(10, 10)), kIconBack);
    QCOMPARE(QColor(plain.pixel(5, 10)), kIconBack);
}

void MxpMenuTest::checkMarkWithImage()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    // A 16 x 16 transparent pixmap with an opaque 8 x 8 square at offset 4, so only offsets 4 to
    // 11 carry the icon colour.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.fillRect(4, 4, 8, 8, QColor(0, 200, 200));
    }
    QStyleOptionMenuItem o = Item(QStringLiteral("Grid"));
    o.icon = QIcon(pm);
    o.checkType = QStyleOptionMenuItem::NonExclusive;
    o.checked = true;
    const QImage img = Draw(s, o);
    // With an icon, the outline sits on the column's own edges at x 0 and x 19 instead of 5 pixels
    // in.
    QCOMPARE(QColor(img.pixel(0, 10)), kChecked); // outline over the whole column
    QCOMPARE(QColor(img.pixel(19, 10)), kChecked);
    QCOMPARE(QColor(img.pixel(3, 3)), kCheckedSign);
    QCOMPARE(QColor(img.pixel(2 + 6, 1 + 6)), QColor(0, 200, 200)); // icon at (2, 1)
    // (2 + 3, 1 + 6) lies inside the pixmap but in its transparent margin. The sign colour shows
    // there, so the sign fills behind the icon.
    QCOMPARE(QColor(img.pixel(2 + 3, 1 + 6)), kCheckedSign);
}

void MxpMenuTest::separatorLine_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("lineY");
    // The expected rows equal what halfRoundsToEven expects for the same heights: 10 -> 5, 9 ->
    // 4.5 -> 4, and 7 -> 3.5 -> 4.
    QTest::newRow("even height") << 10 << 5;
    QTest::newRow("odd height, lower half even") << 9 << 4;
    QTest::newRow("odd height, lower half odd") << 7 << 4;
}

void MxpMenuTest::separatorLine()
{
    QFETCH(int, height);
    QFETCH(int, lineY);
    TMXPMenu s(nullptr);
    UseTestColours(s);
    QStyleOptionMenuItem o = Item(QString());
    o.menuItemType = QStyleOptionMenuItem::Separator;
    o.rect = QRect(0, 0, 160, height);
    const QImage img = Draw(s, o);
    // The line runs from x 24 to x 157. That is 4 pixels past the 20-pixel column, with background
    // at 23 and 158, while the column itself keeps its colour on the same row.
    QCOMPARE(QColor(img.pixel(24, lineY)), kSeparator);
    QCOMPARE(QColor(img.pixel(157, lineY)), kSeparator);
    QCOMPARE(QColor(img.pixel(23, lineY)), kBack);
    QCOMPARE(QColor(img.pixel(158, lineY)), kBack);
    QCOMPARE(QColor(img.pixel(10, lineY)), kIconBack);
    // Every other row at x 80 must be background, so the line is exactly one pixel tall there.
    for (int y = 0; y < height; ++y)
        if (y != lineY)
            QCOMPARE(QColor(img.pixel(80, y)), kBack);
}

void MxpMenuTest::disabledTextKeepsItsColour()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    // The same text rect is used for both draws. It starts past the column and the selected item's
    // one-pixel frame.
    const QRect text(21, 1, 80, 18);
    QImage img = Draw(s, Item(QStringLiteral("Delete"), false));
    QVERIFY(Dist(InkOf(img, text, kBack).rgb(), kDisabled) < 40);
    // Selected, it stays disabled-coloured on the highlight.
    img = Draw(s, Item(QStringLiteral("Delete"), false, true));
    // (30, 1) is just inside the top frame line, so this confirms the selection fill is drawn even
    // though the item is disabled.
    QCOMPARE(QColor(img.pixel(30, 1)), kSelBack);
    QVERIFY(Dist(InkOf(img, text, kSelBack).rgb(), kDisabled) < 40);
}

void MxpMenuTest::menuBarItemUsesTheIconBackground()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    QStyleOptionMenuItem o = Item(QStringLiteral("&File"));
    o.rect = QRect(0, 0, 50, 20);
    QImage img = Draw(s, o, QStyle::CE_MenuBarItem);
    // Unselected, the whole bar item takes the icon-background colour, corners and edges included.
    for (const QPoint& p : {QPoint(0, 0), QPoint(25, 0), QPoint(49, 19), QPoint(48, 10)})
        QCOMPARE(QColor(img.pixel(p)), kIconBack);
    // Without an icon the text starts at the item's left edge, not after a column.
    QRect ink;
    // Any pixel more than 100 away from the item colour counts as ink. A leftmost ink column below
    // 20 rules out a reserved icon column.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x)
            if (Dist(img.pixel(x, y), kIconBack) > 100)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isNull());
    QVERIFY(ink.left() < 20);

    // Once selected, the bar item gains the frame on both side edges, with the fill inside it.
    o.state |= QStyle::State_Selected;
    img = Draw(s, o, QStyle::CE_MenuBarItem);
    QCOMPARE(QColor(img.pixel(0, 10)), kFrame);
    QCOMPARE(QColor(img.pixel(49, 10)), kFrame);
    QCOMPARE(QColor(img.pixel(40, 17)), kSelBack);
}

void MxpMenuTest::mirroredItemHasTheColumnOnTheRight()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    QStyleOptionMenuItem o = Item(QStringLiteral("Open"));
    o.direction = Qt::RightToLeft;
    const QImage img = Draw(s, o);
    // The 20-pixel column mirrors to x 140 to 159, and x 139 and x 0 belong to the text area.
    QCOMPARE(QColor(img.pixel(159, 10)), kIconBack);
    QCOMPARE(QColor(img.pixel(140, 10)), kIconBack);
    QCOMPARE(QColor(img.pixel(139, 10)), kBack);
    QCOMPARE(QColor(img.pixel(0, 10)), kBack);
    // The caption hugs the right end of the text area.
    QRect ink;
    // Only the text area, x 0 to 139, is scanned. Ink whose left edge lies beyond 70 places the
    // caption in its right half.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 140; ++x)
            if (Dist(img.pixel(x, y), kBack) > 100)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isNull());
    QVERIFY(ink.left() > 70);
}

void MxpMenuTest::inactiveStyleDrawsLikeTheBase()
{
    TMXPMenu s(nullptr);
    UseTestColours(s);
    s.SetActive(false);
    const QImage img = Draw(s, Item(QStringLiteral("Open")));
    // These probes only show that the test colours are no longer used; which colours the base
    // style draws is not fixed here.
    QVERIFY(QColor(img.pixel(10, 10)) != kIconBack);
    QVERIFY(QColor(img.pixel(80, 10)) != kBack);
}

void MxpMenuTest::hooksEveryMenuOfTheWindow()
{
    // The window is built to be deleted by hand at the end. File -> Recent -> Deeper nests three
    // levels. ownerless is a stack menu reachable only through the bar's action, and popup is a
    // child of the window that no menu lists.
    auto* window = new QMainWindow;
    QMenu* file = window->menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* recent = file->addMenu(QStringLiteral("Recent"));
    QMenu* deeper = recent->addMenu(QStringLiteral("Deeper"));
    QMenu ownerless(QStringLiteral("Tools")); // not a child of the window
    window->menuBar()->addMenu(&ownerless);
    auto* popup = new QMenu(window);          // a context menu

    // Attach returns a style that is parented to the window and active straight away.
    TMXPMenu* xp = TMXPMenu::Attach(window);
    QVERIFY(xp->Active());
    QCOMPARE(xp->parent(), window);
    for (QWidget* w : std::initializer_list<QWidget*>{window->menuBar(), file, recent, deeper, &ownerless, popup})
        QCOMPARE(w->style(), xp);
    QCOMPARE(window->style(), QApplication::style()); // only menus are restyled

    // Switching the style off gives every hooked widget back the application style and empties the
    // hooked list.
    xp->SetActive(false);
    for (QWidget* w : std::initializer_list<QWidget*>{window->menuBar(), file, recent, deeper, &ownerless, popup})
        QCOMPARE(w->style(), QApplication::style());
    QVERIFY(xp->HookedWidgets().empty());

    // A menu added later is hooked when the painter is switched on again.
    QMenu* later = window->menuBar()->addMenu(QStringLiteral("Later"));
    xp->SetActive(true);
    QCOMPARE(later->style(), xp);
    QCOMPARE(file->style(), xp);

    // The ownerless menu's action is detached before the window goes. The check after deletion
    // shows that its style was put back to the application style.
    window->menuBar()->removeAction(ownerless.menuAction());
    delete window; // takes the painter with it; the ownerless menu outlives both
    QCOMPARE(ownerless.style(), QApplication::style());
}

void MxpMenuTest::hookedMenuPaintsFlat()
{
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    // The menu gets its actions before Attach, and the colours are set on the attached style
    // afterwards.
    TMXPMenu* xp = TMXPMenu::Attach(&window);
    UseTestColours(*xp);
    // Laying the menu out first gives actionGeometry real rects that match the grabbed image.
    file->adjustSize();
    const QImage img = file->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect open = file->actionGeometry(file->actions().at(0));
    // The item is at least as tall as the column is wide. That lets the probe at open.left() + 2
    // on the centre row land inside the column.
    QVERIFY(open.height() >= TMXPMenu::IconColumnWidth);
    const int y = open.center().y();
    QCOMPARE(QColor(img.pixel(open.left() + 2, y)), kIconBack);
    // Thirty pixels in and on the item's top row is in the text area, past the column and above
    // the caption's ink.
    QCOMPARE(QColor(img.pixel(open.left() + 30, open.top() + 1)), kBack);
    const QRect sep = file->actionGeometry(file->actions().at(1));
    bool line = false;
    // The row of the separator line is not pinned down here; it passes if any row of the
    // separator's rect shows the line colour at that x.
    for (int yy = sep.top(); yy <= sep.bottom(); ++yy)
        line = line || QColor(img.pixel(sep.left() + 30, yy)) == kSeparator;
    QVERIFY(line);
}

void MxpMenuTest::menusThatListEachOtherAreHookedOnce()
{
    QMainWindow window;
    // A -> B -> C, with C listing A's action and B listing its own. The menu graph therefore has
    // two cycles that the hooking walk must survive.
    QMenu* a = window.menuBar()->addMenu(QStringLiteral("A"));
    QMenu* b = a->addMenu(QStringLiteral("B"));
    QMenu* c = b->addMenu(QStringLiteral("C"));
    c->addAction(a->menuAction()); // back to the top: the walk must end
    b->addAction(b->menuAction()); // and a menu inside itself
    TMXPMenu* xp = TMXPMenu::Attach(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{window.menuBar(), a, b, c})
        QCOMPARE(w->style(), xp);
    // Four entries — the bar, A, B and C — show that each widget is hooked once despite the
    // cycles.
    QCOMPARE(xp->HookedWidgets().size(), size_t(4));
    xp->SetActive(false);
    QCOMPARE(c->style(), QApplication::style());
    // Cut the loop before the window takes its menus down.
    c->removeAction(a->menuAction());
    b->removeAction(b->menuAction());
}

void MxpMenuTest::editorColours()
{
    TMXPMenu s(nullptr);
    // The frame's default is (0, 0, 128) before UseEditorColors changes it.
    QVERIFY(s.FrameColor() == ColorRef(QColor(0, 0, 128)));
    s.UseEditorColors();
    // UseEditorColors switches the selection fill, the selected text, the disabled text and the
    // frame to system colours.
    QVERIFY(s.SelectedBackColor() == ColorRef(SystemColor::ActiveCaption));
    QVERIFY(s.SelectedFontColor() == ColorRef(SystemColor::CaptionText));
    QVERIFY(s.DisabledFontColor() == ColorRef(SystemColor::GrayText));
    QVERIFY(s.FrameColor() == ColorRef(SystemColor::Highlight));
    QVERIFY(s.BackColor() == ColorRef(SystemColor::Menu)); // the rest stay
}

} // namespace mxp_menu_qtest

ZV_QTEST_MAIN(mxp_menu_qtest::MxpMenuTest)
#include "mxp_menu_qtest.moc"
