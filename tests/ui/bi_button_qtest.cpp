// Flat buttons: glyph cells, layout, frames by pixel probes, clicks, grouping,
// owner drawing.
#include "editor/ui/bi_buttons.h"
#include "common/qtest_registry.h"
#include "ui/paint_counter.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

// Checks the flat buttons in two ways. The helpers for glyph cells, cell choice, layout positions
// and recolouring are checked directly through data rows. Real TBI_Button widgets are rendered
// with RenderFace and probed pixel by pixel for frames, glyph cells and captions. Interaction
// tests send mouse, enter, leave and key events and watch the clicked signal, the latch state and
// paint counts. Swatch gives a 40 x 20 button filled with one known colour, so every frame pixel
// can be told apart from the face.
Q_DECLARE_METATYPE(zv::GlyphCells)
Q_DECLARE_METATYPE(zv::GlyphCell)
Q_DECLARE_METATYPE(zv::TButtonLayout)
Q_DECLARE_METATYPE(zv::ButtonPositions)

namespace bi_button_qtest {

using namespace zv;

namespace {

const QColor kSwatch(200, 30, 40);

// Palette colours may be stored in another colour model; pixels are plain RGB.
QColor Sys(SystemColor c, const QPalette& pal)
{
    return QColor(Resolve(c, pal).rgb());
}

// Renders the face image directly, without showing the widget, and converts it to RGB32 so pixel
// values compare as plain opaque RGB.
QImage Face(TBI_Button* b)
{
    return b->RenderFace().convertToFormat(QImage::Format_RGB32);
}

TBI_Button* Swatch(QWidget* parent)
{
    auto* b = new TBI_Button(parent);
    b->resize(40, 20);
    b->SetColor(kSwatch);
    return b;
}

void Enter(QWidget* w)
{
    // Sent straight to the widget at local (2, 2) so the button becomes hot without moving the
    // real cursor.
    QEnterEvent e(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &e);
}

void Leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// A glyph of three 8 x 8 cells in distinct colours on a magenta key colour.
QImage ThreeCellGlyph()
{
    // 24 x 8 splits into three square 8 x 8 cells. Each coloured square is inset by one pixel, so
    // every cell's top-left pixel stays the magenta key colour.
    QImage g(24, 8, QImage::Format_RGB32);
    g.fill(QColor(255, 0, 255));
    QPainter p(&g);
    p.fillRect(1, 1, 6, 6, QColor(0, 200, 0));   // up
    p.fillRect(9, 1, 6, 6, QColor(0, 0, 200));   // disabled
    p.fillRect(17, 1, 6, 6, QColor(200, 200, 0)); // down
    return g;
}

using zv::test::DeliverUpdates;
using zv::test::PaintCounter;

} // namespace

class BiButtonTest : public QObject {
    Q_OBJECT
private slots:
    void glyphCells_data();
    void glyphCells();
    void cellChoice_data();
    void cellChoice();
    void layoutPositions_data();
    void layoutPositions();
    void recolourByBrightness();
    void swatchShowsItsColourInARaisedFrame();
    void pressedSwatchIsSunken();
    void bevelWidthZeroHasNoFrame();
    void glyphCellOnTheFace();
    void pressAndReleaseClickOnce();
    void disabledButtonDoesNotClick();
    void disabledCaptionIsDrawnTwice();
    void groupsLatchOneButton();
    void flatButtonFramesOnlyUnderTheMouse();
    void ownerDrawKeepsTheFaceUnlessTold();
    void dropDownMenuTakesThePress();
    void deletedMenuRepaintsTheButton();
    void flatGlyphIsGreyedAtRest_data();
    void flatGlyphIsGreyedAtRest();
    void acceleratorWorksTheButton_data();
    void acceleratorWorksTheButton();
};

// A width that is a whole multiple of the height gives width / height square cells, for example 48
// / 16 = 3. Any other width gives one cell as wide as the glyph, and zero height gives no cells at
// all.
void BiButtonTest::glyphCells_data()
{
    QTest::addColumn<QSize>("glyph");
    QTest::addColumn<GlyphCells>("cells");
    QTest::newRow("three square cells") << QSize(48, 16) << GlyphCells{3, 16};
    QTest::newRow("two cells") << QSize(32, 16) << GlyphCells{2, 16};
    QTest::newRow("one square") << QSize(16, 16) << GlyphCells{1, 16};
    QTest::newRow("not a multiple: one wide cell") << QSize(40, 16) << GlyphCells{1, 40};
    QTest::newRow("narrower than high") << QSize(8, 16) << GlyphCells{1, 8};
    // Four cells are still counted even though only three states are drawn.
    QTest::newRow("more cells than used") << QSize(64, 16) << GlyphCells{4, 16};
    QTest::newRow("long strip of 1-pixel cells") << QSize(1000, 1) << GlyphCells{1000, 1};
    QTest::newRow("no glyph") << QSize(0, 0) << GlyphCells{0, 0};
    QTest::newRow("no height") << QSize(16, 0) << GlyphCells{0, 0};
}

void BiButtonTest::glyphCells()
{
    QFETCH(QSize, glyph);
    QFETCH(GlyphCells, cells);
    QCOMPARE(GlyphCellsFor(glyph), cells);

    // The button's cells do not depend on the glyph it had before.
    TBI_Button b;
    // A three-cell glyph is loaded first so that a count left over from it would show up against
    // each row.
    b.SetGlyph(QImage(48, 16, QImage::Format_RGB32));
    // An empty size is passed as a null image because an image cannot be built with no area.
    b.SetGlyph(glyph.isEmpty() ? QImage() : QImage(glyph, QImage::Format_RGB32));
    QCOMPARE(b.Cells(), cells);
}

// The cell's x is its index times the cell width, for example Down is 2 * 16 = 32. With too few
// cells the choice falls back to x = 0.
void BiButtonTest::cellChoice_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("count");
    QTest::addColumn<GlyphCell>("cell");
    QTest::addColumn<int>("x");
    using C = GlyphCell;
    QTest::newRow("up, 3 cells") << true << false << 3 << C::Up << 0;
    QTest::newRow("pressed, 3 cells") << true << true << 3 << C::Down << 32;
    QTest::newRow("disabled, 3 cells") << false << false << 3 << C::Disabled << 16;
    // Disabled wins over pressed.
    QTest::newRow("disabled and pressed") << false << true << 3 << C::Disabled << 16;
    QTest::newRow("pressed, 2 cells: first") << true << true << 2 << C::Down << 0;
    QTest::newRow("disabled, 2 cells") << false << false << 2 << C::Disabled << 16;
    QTest::newRow("disabled, 1 cell: first") << false << false << 1 << C::Disabled << 0;
    QTest::newRow("pressed, 1 cell: first") << true << true << 1 << C::Down << 0;
}

void BiButtonTest::cellChoice()
{
    QFETCH(bool, enabled);
    QFETCH(bool, pressed);
    QFETCH(int, count);
    QFETCH(GlyphCell, cell);
    QFETCH(int, x);
    QCOMPARE(GlyphCellFor(enabled, pressed), cell);
    QCOMPARE(GlyphCellX(cell, GlyphCells{count, 16}), x);
}

// With glyph left, the text starts after the glyph cell and the spacing, 16 + 17 + 3 = 36. The
// vertical centres truncate, giving (41 - 13) / 2 = 14 and (41 - 15) / 2 = 13.
void BiButtonTest::layoutPositions_data()
{
    QTest::addColumn<TButtonLayout>("layout");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<ButtonPositions>("pos");
    // Button 81 x 41, text 31 x 13, glyph cell 17 x 15, spacing 3: odd sizes so that
    // every halving truncates.
    using L = TButtonLayout;
    QTest::newRow("left") << L::blGlyphLeft << false << ButtonPositions{{36, 14}, {16, 13}, 69};
    QTest::newRow("right") << L::blGlyphRight << false << ButtonPositions{{14, 14}, {50, 13}, 10};
    QTest::newRow("top") << L::blGlyphTop << false << ButtonPositions{{25, 22}, {32, 4}, 58};
    // The drop-down mark moves the horizontal positions left, 25 to 21, compared with the same
    // layout without it.
    QTest::newRow("top, drop-down") << L::blGlyphTop << true << ButtonPositions{{21, 22}, {32, 4}, 56};
    QTest::newRow("bottom, drop-down") << L::blGlyphBottom << true << ButtonPositions{{21, 4}, {32, 20}, 56};
}

void BiButtonTest::layoutPositions()
{
    QFETCH(TButtonLayout, layout);
    QFETCH(bool, mark);
    QFETCH(ButtonPositions, pos);
    QCOMPARE(ButtonLayoutPositions(layout, QSize(81, 41), QSize(31, 13), QSize(17, 15), 3, mark), pos);
}

void BiButtonTest::recolourByBrightness()
{
    QImage g(6, 1, QImage::Format_RGB32);
    // Each pixel's red + green + blue sum picks its replacement; the sums are written beside the
    // probes below.
    const QRgb src[6] = {qRgb(9, 9, 9), qRgb(250, 250, 60), qRgb(200, 200, 100), qRgb(100, 100, 50),
                         qRgb(20, 20, 20), qRgb(9, 9, 9)};
    for (int x = 0; x < 6; ++x)
        g.setPixel(x, 0, src[x]);
    const QColor light(1, 2, 3), shadow(4, 5, 6);
    const QImage out = RecolorGlyph(g, light, shadow);
    QCOMPARE(QColor(out.pixel(0, 0)), QColor(9, 9, 9));      // the key colour stays
    QCOMPARE(QColor(out.pixel(1, 0)), QColor(Qt::white));    // sum 560
    QCOMPARE(QColor(out.pixel(2, 0)), light);                // sum 500
    QCOMPARE(QColor(out.pixel(3, 0)), shadow);               // sum 250
    QCOMPARE(QColor(out.pixel(4, 0)), QColor(Qt::black));    // sum 60
    QCOMPARE(QColor(out.pixel(5, 0)), QColor(9, 9, 9));

    QImage big(101, 100, QImage::Format_RGB32);
    big.fill(Qt::gray);
    big.setPixel(5, 5, qRgb(250, 250, 250));
    // A 101 x 100 glyph is returned unchanged even though it has a pixel bright enough to
    // recolour.
    QCOMPARE(RecolorGlyph(big, light, shadow), big); // too large: left alone
}

void BiButtonTest::swatchShowsItsColourInARaisedFrame()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    QCOMPARE(b->Style(), BI_Buttonstyle::bisOpaque);
    QCOMPARE(b->Layout(), TButtonLayout::blGlyphLeft);
    const QPalette& pal = b->palette();
    const QColor hi = Sys(SystemColor::BtnHighlight, pal), sh = Sys(SystemColor::BtnShadow, pal),
                 dk = Sys(SystemColor::DkShadow3D, pal);
    const QImage img = Face(b);
    // Outer ring of the raised frame: the top and left edges use the highlight colour, the bottom
    // and right edges use the dark shadow.
    QCOMPARE(QColor(img.pixel(0, 0)), hi);
    QCOMPARE(QColor(img.pixel(0, 10)), hi);
    QCOMPARE(QColor(img.pixel(20, 0)), hi);
    QCOMPARE(QColor(img.pixel(39, 10)), dk);
    QCOMPARE(QColor(img.pixel(20, 19)), dk);
    QCOMPARE(QColor(img.pixel(39, 0)), dk);
    // A second, inner line of the shadow colour runs on the bottom and right only; at (1, 1) the
    // face already starts.
    QCOMPARE(QColor(img.pixel(38, 10)), sh);
    QCOMPARE(QColor(img.pixel(20, 18)), sh);
    QCOMPARE(QColor(img.pixel(1, 1)), kSwatch);
    QCOMPARE(QColor(img.pixel(37, 17)), kSwatch);
    QCOMPARE(QColor(img.pixel(20, 10)), kSwatch);
    QCOMPARE(b->Color(), kSwatch);

    // The widget shows the same face.
    host.resize(60, 40);
    // The host is resized so the whole 40 x 20 button is inside it before the widget is grabbed.
    QCOMPARE(b->grab().toImage().convertToFormat(QImage::Format_RGB32), img);
}

void BiButtonTest::pressedSwatchIsSunken()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    const QPalette& pal = b->palette();
    const QColor hi = Sys(SystemColor::BtnHighlight, pal), sh = Sys(SystemColor::BtnShadow, pal),
                 dk = Sys(SystemColor::DkShadow3D, pal);
    // The button is pressed but not released, so RenderFace draws the sunken state.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QImage img = Face(b);
    // The sunken frame swaps the roles: dark shadow then shadow on the top and left, a single
    // highlight line on the bottom and right.
    QCOMPARE(QColor(img.pixel(0, 10)), dk);
    QCOMPARE(QColor(img.pixel(20, 0)), dk);
    QCOMPARE(QColor(img.pixel(1, 10)), sh);
    QCOMPARE(QColor(img.pixel(20, 1)), sh);
    QCOMPARE(QColor(img.pixel(39, 10)), hi);
    QCOMPARE(QColor(img.pixel(20, 19)), hi);
    // The inner bottom and right line is already face colour when pressed.
    QCOMPARE(QColor(img.pixel(38, 10)), kSwatch);
    QCOMPARE(QColor(img.pixel(2, 2)), kSwatch);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QColor(Face(b).pixel(0, 10)), hi);

    // A latched button looks pressed too.
    b->SetGroupIndex(1);
    b->SetDown(true);
    QCOMPARE(QColor(Face(b).pixel(0, 10)), dk);
}

void BiButtonTest::bevelWidthZeroHasNoFrame()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    b->SetBevelWidth(0);
    QImage expected(b->size(), QImage::Format_RGB32);
    expected.fill(kSwatch);
    QCOMPARE(Face(b), expected);
}

void BiButtonTest::glyphCellOnTheFace()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    b->resize(40, 24);
    b->SetGlyph(ThreeCellGlyph());
    // No caption: the glyph is centred, its key colour lets the face through.
    const ButtonPositions pos = ButtonLayoutPositions(TButtonLayout::blGlyphLeft, b->size(),
                                                      QSize(0, b->fontMetrics().height()), QSize(8, 8), 1, false);
    const QPoint mid = pos.Glyph + QPoint(3, 3);
    QCOMPARE(QColor(Face(b).pixel(mid)), QColor(0, 200, 0));
    QCOMPARE(QColor(Face(b).pixel(pos.Glyph)), kSwatch);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QColor(Face(b).pixel(mid)), QColor(200, 200, 0));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    b->setEnabled(false);
    QCOMPARE(QColor(Face(b).pixel(mid)), QColor(0, 0, 200));
}

void BiButtonTest::pressAndReleaseClickOnce()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1); // not on the press
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 2);
    // A right click is not a click; a release outside the button cancels.
    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    // Pressed inside but released at (100, 100), outside the 40 x 20 button, so no click is
    // emitted.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(clicks.count(), 2);
    QVERIFY(!b->Down()); // a click does not latch
}

void BiButtonTest::disabledButtonDoesNotClick()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    b->setEnabled(false);
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 0);
    // The outer left edge is still the highlight, so the press did not sink the disabled button.
    QCOMPARE(QColor(Face(b).pixel(0, 10)), Sys(SystemColor::BtnHighlight, b->palette())); // not pressed
}

void BiButtonTest::disabledCaptionIsDrawnTwice()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    b->resize(60, 26);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    // Anti-aliasing is turned off so the caption's pixels are exactly the text colour and can be
    // matched.
    f.setStyleStrategy(QFont::NoAntialias);
    b->setFont(f);
    b->SetCaption(QStringLiteral("&Hi"));
    // The caption is stored with its ampersand.
    QCOMPARE(b->Caption(), QStringLiteral("&Hi"));
    const QColor text = b->palette().color(QPalette::WindowText);
    QImage img = Face(b);
    auto bounds = [](const QImage& im, const QColor& c) {
        QRect r;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (im.pixel(x, y) == c.rgb())
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect enabledInk = bounds(img, text);
    QVERIFY(!enabledInk.isNull());
    b->setEnabled(false);
    img = Face(b);
    // Once disabled, no pixel uses the normal text colour.
    QVERIFY(bounds(img, text).isNull());
    const QRect silver = bounds(img, QColor(0xC0, 0xC0, 0xC0));
    const QRect grey = bounds(img, QColor(0x80, 0x80, 0x80));
    // The two greyed copies together span from the enabled ink's top-left corner to two pixels
    // past its bottom-right corner.
    QCOMPARE(silver.topLeft(), enabledInk.topLeft());
    QCOMPARE(grey.bottomRight(), enabledInk.bottomRight() + QPoint(2, 2));
}

void BiButtonTest::groupsLatchOneButton()
{
    QWidget host;
    TBI_Button* a = Swatch(&host);
    TBI_Button* b = Swatch(&host);
    TBI_Button* other = Swatch(&host);
    TBI_Button* loose = Swatch(&host);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    other->SetGroupIndex(2);

    // Group index 0 is the default, and SetDown(true) is ignored there.
    loose->SetDown(true);
    QVERIFY(!loose->Down()); // no group, no latch

    other->SetDown(true);
    a->SetDown(true);
    QVERIFY(a->Down());
    // Latching a second button in group 1 releases the first one, while group 2 keeps its own
    // latch.
    b->SetDown(true);
    QVERIFY(b->Down());
    QVERIFY(!a->Down());
    QVERIFY(other->Down()); // another group is untouched

    // Clicking does not change the latch.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b->Down());
    QVERIFY(!a->Down());

    b->SetDown(false);
    QVERIFY(!b->Down());
    b->SetDown(true);
    // Setting the group index to 0 on a latched button clears its latch.
    b->SetGroupIndex(0); // leaving the group releases it
    QVERIFY(!b->Down());
}

void BiButtonTest::flatButtonFramesOnlyUnderTheMouse()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    const QColor light(250, 250, 200), shadow(20, 20, 90);
    b->SetLightColor(light);
    b->SetShadowColor(shadow);
    b->SetBevelWidth(2);
    b->SetFlat(true);
    QVERIFY(!b->Hot());
    QImage expected(b->size(), QImage::Format_RGB32);
    expected.fill(kSwatch);
    // A flat button that is not hot draws no frame at all, only the face colour.
    QCOMPARE(Face(b), expected);

    Enter(b);
    QVERIFY(b->Hot());
    QImage img = Face(b);
    // With a bevel width of 2 the frame is two pixels deep, in the custom light and shadow colours
    // instead of the system ones.
    for (int i : {0, 1}) {
        QCOMPARE(QColor(img.pixel(i, 10)), light);
        QCOMPARE(QColor(img.pixel(39 - i, 10)), shadow);
    }
    QCOMPARE(QColor(img.pixel(2, 10)), kSwatch);

    b->SetGroupIndex(3);
    b->SetDown(true);
    img = Face(b);
    // Latched while hot, the light and shadow swap sides, as for a sunken frame.
    QCOMPARE(QColor(img.pixel(0, 10)), shadow);
    QCOMPARE(QColor(img.pixel(39, 10)), light);

    Leave(b);
    QVERIFY(!b->Hot());
    // Leaving clears hot, and the frame disappears even though the button is still latched.
    QCOMPARE(Face(b), expected);
}

void BiButtonTest::ownerDrawKeepsTheFaceUnlessTold()
{
    QWidget host;
    TBI_Button* b = Swatch(&host);
    const QColor hi = Sys(SystemColor::BtnHighlight, b->palette());
    const QColor drawn(10, 220, 120);
    b->SetStyle(BI_Buttonstyle::bisOwnerdraw);
    // No handler: the standard face is drawn over nothing.
    QCOMPARE(QColor(Face(b).pixel(0, 10)), hi);

    int calls = 0;
    // The handler gets the painter, the face rectangle and a draw-face flag; it is called once per
    // RenderFace.
    b->SetOnDraw([&](QPainter& p, const QRect& r, bool&) {
        ++calls;
        p.fillRect(r, drawn);
    });
    QImage img = Face(b);
    QCOMPARE(calls, 1);
    QCOMPARE(QColor(img.pixel(20, 10)), drawn);
    // The frame is painted after the handler's fill, so it covers the handler's edge pixels.
    QCOMPARE(QColor(img.pixel(0, 10)), hi); // a handler that leaves the flag still gets the frame

    b->SetOnDraw([&](QPainter& p, const QRect& r, bool& drawFace) {
        p.fillRect(r, drawn);
        // Clearing the flag skips the frame, so the handler's fill is the whole image.
        drawFace = false;
    });
    img = Face(b);
    QImage expected(b->size(), QImage::Format_RGB32);
    expected.fill(drawn);
    QCOMPARE(img, expected);

    // The transparent style draws the frame alone.
    b->SetStyle(BI_Buttonstyle::bisTransparent);
    // Not converted to RGB32, so the alpha channel survives and the interior can be checked for
    // full transparency.
    const QImage t = b->RenderFace();
    QCOMPARE(qAlpha(t.pixel(20, 10)), 0);
    QCOMPARE(QColor(t.pixel(0, 10)), hi);
}

void BiButtonTest::dropDownMenuTakesThePress()
{
    QWidget host;
    host.resize(100, 100);
    TBI_Button* b = Swatch(&host);
    b->resize(60, 24);
    b->SetCaption(QStringLiteral("Go"));
    const QImage plain = Face(b);
    auto* menu = new QMenu(&host);
    menu->addAction(QStringLiteral("One"));
    b->SetDropDownMenu(menu);
    // Attaching a menu draws the drop-down mark, so the face changes; SetMarkDropDown(false)
    // removes it again.
    QVERIFY(Face(b) != plain); // the mark is drawn
    b->SetMarkDropDown(false);
    QCOMPARE(Face(b), plain);
    b->SetMarkDropDown(true);

    QSignalSpy clicks(b, &QAbstractButton::clicked);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(menu->isVisible());
    // The press opens the menu instead of pressing the button, so it does not go down and the
    // release emits no click.
    QVERIFY(!b->isDown());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);
    menu->hide();

    // Deleting the menu clears the button's pointer to it, and the face goes back to the plain
    // one.
    delete menu; // the button forgets a menu that goes away
    QVERIFY(b->DropDownMenu() == nullptr);
    QCOMPARE(Face(b), plain);
}

void BiButtonTest::deletedMenuRepaintsTheButton()
{
    QWidget host;
    host.resize(100, 60);
    TBI_Button* b = Swatch(&host);
    b->resize(60, 24);
    b->SetCaption(QStringLiteral("Go"));
    auto* menu = new QMenu(&host);
    b->SetDropDownMenu(menu);
    auto* replaced = new QMenu(&host);
    // After these calls the first menu is attached again and the second one is no longer used by
    // the button.
    b->SetDropDownMenu(replaced);
    b->SetDropDownMenu(menu);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(b);
    DeliverUpdates();

    // A menu the button no longer uses goes without a repaint...
    paints.Count = 0;
    delete replaced;
    DeliverUpdates();
    QCOMPARE(paints.Count, 0);
    // ...its own menu's going wipes the mark off the screen.
    delete menu;
    DeliverUpdates();
    QVERIFY(paints.Count > 0);
    QVERIFY(b->DropDownMenu() == nullptr);
}

void BiButtonTest::flatGlyphIsGreyedAtRest_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("latched");
    QTest::addColumn<bool>("grayedInactive");
    QTest::addColumn<bool>("greyed");
    // Each row says whether the up cell should be recoloured into the shadow colour. Greying
    // happens only for a flat button that is not hot, not latched and has greying turned on.
    QTest::newRow("flat, at rest") << true << false << false << true << true;
    QTest::newRow("flat, under the mouse") << true << true << false << true << false;
    QTest::newRow("flat, at rest, latched down") << true << false << true << true << false;
    QTest::newRow("flat, at rest, greying off") << true << false << false << false << false;
    QTest::newRow("not flat") << false << false << false << true << false;
}

void BiButtonTest::flatGlyphIsGreyedAtRest()
{
    QFETCH(bool, flat);
    QFETCH(bool, hot);
    QFETCH(bool, latched);
    QFETCH(bool, grayedInactive);
    QFETCH(bool, greyed);
    QWidget host;
    TBI_Button* b = Swatch(&host);
    b->resize(40, 24);
    const QColor light(250, 240, 200), shadow(20, 20, 90);
    b->SetLightColor(light);
    b->SetShadowColor(shadow);
    b->SetGlyph(ThreeCellGlyph());
    b->SetFlat(flat);
    b->SetGrayedInactive(grayedInactive);
    if (hot)
        Enter(b);
    if (latched) {
        b->SetGroupIndex(1);
        b->SetDown(true);
    }
    // The same positions as glyphCellOnTheFace: no caption width, the font height, an 8 x 8 cell
    // and spacing 1.
    const ButtonPositions pos = ButtonLayoutPositions(TButtonLayout::blGlyphLeft, b->size(),
                                                      QSize(0, b->fontMetrics().height()), QSize(8, 8), 1, false);
    const QImage img = Face(b);
    // The up cell's green (a dim colour) turns into the shadow colour; its key colour
    // still lets the face through.
    QCOMPARE(QColor(img.pixel(pos.Glyph + QPoint(3, 3))), greyed ? shadow : QColor(0, 200, 0));
    // The cell's top-left pixel is the key colour, so the face shows through whether the glyph is
    // greyed or not.
    QCOMPARE(QColor(img.pixel(pos.Glyph)), kSwatch);
}

void BiButtonTest::acceleratorWorksTheButton_data()
{
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("plain") << false << true << 1;
    QTest::newRow("drop-down menu") << true << true << 1;
    QTest::newRow("disabled") << false << false << 0;
    QTest::newRow("disabled, drop-down menu") << true << false << 0;
}

void BiButtonTest::acceleratorWorksTheButton()
{
    QFETCH(bool, withMenu);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    QWidget host;
    host.resize(120, 60);
    TBI_Button* b = Swatch(&host);
    b->resize(60, 24);
    b->SetCaption(QStringLiteral("&Go"));
    QMenu* menu = nullptr;
    if (withMenu) {
        menu = new QMenu(&host);
        menu->addAction(QStringLiteral("One"));
        b->SetDropDownMenu(menu);
    }
    b->setEnabled(enabled);
    host.show();
    // The window is activated and the test waits for it, because the Alt shortcut only reaches an
    // active window.
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));

    QSignalSpy clicked(b, &QAbstractButton::clicked);
    // The key is sent to the host, not to the button, so the caption's accelerator has to route it
    // to the button.
    QTest::keyClick(&host, Qt::Key_G, Qt::AltModifier);
    // Waits until the expected count is reached; a disabled button must stay at 0.
    QTRY_COMPARE(clicked.count(), clicks);
    QTest::qWait(150); // no second click comes after
    QCOMPARE(clicked.count(), clicks);
    if (menu) {
        // The menu drops down under the button, as a press would open it.
        QCOMPARE(menu->isVisible(), enabled);
        if (enabled)
            QCOMPARE(menu->pos(), b->mapToGlobal(QPoint(0, b->height())));
        menu->hide();
    }
    // Neither the shortcut nor the menu leaves the button shown pressed.
    QVERIFY(!b->isDown());
}

} // namespace bi_button_qtest

ZV_QTEST_MAIN(bi_button_qtest::BiButtonTest)
#include "bi_button_qtest.moc"
