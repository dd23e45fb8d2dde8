// The decorated title label: which layers a style draws, where the text goes, and
// pixel probes on grabbed labels.
#include "editor/ui/art_label.h"
#include "common/qtest_registry.h"
#include "ui/paint_counter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

// Checks the decorated title label in two ways. The helpers ArtLayersFor and ArtTextOrigin are
// checked through data-driven rows. Real TArtLabel widgets are grabbed to images and probed pixel
// by pixel. Most widget tests start from BlockLabel, whose caption is one solid block in fixed
// colours, so LetterRect can find the letter's exact rectangle and probes can look a few pixels
// beyond it for edge, outline and shadow colours. The metatype declarations let style, layer and
// alignment values travel through QTest data columns, and the repaint tests show a host window and
// count the label's paints after a change.
Q_DECLARE_METATYPE(zv::TArtStyle)
Q_DECLARE_METATYPE(zv::ArtLayers)
Q_DECLARE_METATYPE(zv::TAlignment)

namespace art_label_qtest {

using namespace zv;

namespace {

// Face colour chosen so that both the +64 and -64 brightness edges stay distinct from every other
// test colour, which keeps exact pixel matches unambiguous.
const QColor kFace(200, 200, 200);
const QColor kLight(255, 255, 255); // face + 64, clamped
const QColor kDark(136, 136, 136);  // face - 64
const QColor kLetters(255, 0, 0);
const QColor kShadow(0, 0, 255);
const QColor kOutline(0, 160, 0);

// A label whose caption is one full block, so its letter is a solid rectangle.
TArtLabel* BlockLabel(QWidget* parent)
{
    // Auto size is turned off before the resize so the 60 x 40 size sticks; with auto size on, the
    // label refits itself to the caption when it paints. The fixed 20-pixel font keeps the
    // letter's geometry the same from run to run.
    auto* l = new TArtLabel(parent);
    l->SetAutoSize(false);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(20);
    l->setFont(f);
    l->SetCaption(QString(QChar(0x2588)));
    l->SetColor(kFace);
    l->SetFontColor(kLetters);
    l->SetShadowColor(kShadow);
    l->SetOutlineColor(kOutline);
    l->resize(60, 40);
    return l;
}

QImage Grab(TArtLabel* l)
{
    // Converted to RGB32 so that every pixel has opaque alpha and compares equal to QColor::rgb()
    // in BoundsOf.
    return l->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect BoundsOf(const QImage& img, const QColor& c)
{
    // Starts as a null rectangle and grows by uniting 1 x 1 rects, so it stays null when no pixel
    // matches; Has depends on that.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c.rgb())
                r |= QRect(x, y, 1, 1);
    return r;
}

bool Has(const QImage& img, const QColor& c)
{
    return !BoundsOf(img, c).isNull();
}

// Where the letter itself lands, drawn with no effect around it.
QRect LetterRect(TArtLabel* l)
{
    // Saves the current style and shadow length so the caller's label comes back unchanged after
    // the probe.
    const TArtStyle keep = l->ArtStyle();
    const int len = l->ShadowLength();
    // Shadow only, with length zero, puts the shadow straight under the letter, so no edge or fill
    // changes the letter's pixels and only kLetters marks it.
    l->SetArtStyle(asShadow);
    l->SetShadowLength(0);
    const QRect r = BoundsOf(Grab(l), kLetters);
    l->SetArtStyle(keep);
    l->SetShadowLength(len);
    return r;
}

using zv::test::DeliverUpdates;
using zv::test::PaintCounter;

// One value per setter probed in changesRepaintOnlyWhenTheyShow; SameColor sets the background to
// the colour it already has.
enum class Change { ShadowColor, ShadowLength, OutlineColor, Bitmap, Gradient, Caption, Color, SameColor };

} // namespace

} // namespace art_label_qtest

Q_DECLARE_METATYPE(art_label_qtest::Change)

namespace art_label_qtest {

class ArtLabelTest : public QObject {
    Q_OBJECT
private slots:
    void layersFollowThePriorities_data();
    void layersFollowThePriorities();
    void textOrigin_data();
    void textOrigin();
    void raisedWithShadow();
    void sunkenSwapsTheEdges();
    void outlineReplacesTheEdges();
    void emptyStyleShowsOnlyTheBackground();
    void fillsColourTheLetters();
    void transparentLabelShowsTheParentAroundTheEffects();
    void autoSizeFitsTheCaption();
    void titleLabelHasTheDialogSetup();
    void titleLabelShowsItsWholeCaption();
    void changesRepaintOnlyWhenTheyShow_data();
    void changesRepaintOnlyWhenTheyShow();
    void autoSizeAppliesAtTheNextPaint();
    void gradientFollowsADesktopFontColour();
};

// Each row gives a style bit set and the layers it must resolve to: one shadow flag, one edge and
// one fill. Edges rank Outline over Sunk over Raise, and fills rank Gradient over BitmapFit over
// Bitmap.
void ArtLabelTest::layersFollowThePriorities_data()
{
    QTest::addColumn<TArtStyle>("style");
    QTest::addColumn<ArtLayers>("layers");
    using E = ArtEdge;
    using F = ArtFill;
    auto L = [](bool s, E e, F f) { return ArtLayers{s, e, f}; };
    QTest::newRow("none") << TArtStyle() << L(false, E::None, F::None);
    QTest::newRow("default: raised + shadow") << (TArtStyle(as3DRaise) | asShadow) << L(true, E::Raise, F::None);
    QTest::newRow("sunken") << TArtStyle(as3DSunk) << L(false, E::Sunk, F::None);
    // Sunk and Raise together resolve to Sunk; no row has both draw.
    QTest::newRow("sunken beats raised") << (TArtStyle(as3DSunk) | as3DRaise) << L(false, E::Sunk, F::None);
    QTest::newRow("outline beats raised") << (TArtStyle(asOutlined) | as3DRaise) << L(false, E::Outline, F::None);
    // The shadow flag is kept alongside any edge; only the edges compete with each other.
    QTest::newRow("outline beats both") << (TArtStyle(asOutlined) | as3DRaise | as3DSunk | asShadow)
                                        << L(true, E::Outline, F::None);
    QTest::newRow("picture") << TArtStyle(asBitmap) << L(false, E::None, F::Bitmap);
    QTest::newRow("stretched beats natural") << (TArtStyle(asBitmap) | asBitmapFit) << L(false, E::None, F::BitmapFit);
    QTest::newRow("gradient beats pictures") << (TArtStyle(asBitmap) | asBitmapFit | asGradient)
                                             << L(false, E::None, F::Gradient);
    QTest::newRow("all") << TArtStyle(0x7f) << L(true, E::Outline, F::Gradient);
}

void ArtLabelTest::layersFollowThePriorities()
{
    QFETCH(TArtStyle, style);
    QFETCH(ArtLayers, layers);
    QCOMPARE(ArtLayersFor(style), layers);
}

// Expected origins follow a 2-pixel margin. Vertical is max((client - text) / 2, 2), for example
// (41 - 28) / 2 = 6, while (20 - 28) / 2 = -4 is raised to 2. Right-justified x is client - text -
// 2, so 150 - 100 - 2 = 48, or -52 when the text is too wide.
void ArtLabelTest::textOrigin_data()
{
    QTest::addColumn<TAlignment>("align");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QPoint>("origin");
    using A = TAlignment;
    QTest::newRow("left") << A::taLeftJustify << QSize(150, 33) << QSize(100, 28) << QPoint(2, 2);
    QTest::newRow("left, tall") << A::taLeftJustify << QSize(150, 41) << QSize(100, 28) << QPoint(2, 6);
    QTest::newRow("left, text taller than label") << A::taLeftJustify << QSize(150, 20) << QSize(100, 28) << QPoint(2, 2);
    QTest::newRow("right") << A::taRightJustify << QSize(150, 41) << QSize(100, 28) << QPoint(48, 6);
    QTest::newRow("right, too wide") << A::taRightJustify << QSize(50, 20) << QSize(100, 28) << QPoint(-52, 2);
    // Centred x truncates: (151 - 100) / 2 = 25.
    QTest::newRow("centre") << A::taCenter << QSize(151, 41) << QSize(100, 28) << QPoint(25, 6);
    // A text larger than the label in both directions is expected at (0, 0) when centred, with no
    // margin applied.
    QTest::newRow("centre, too large") << A::taCenter << QSize(50, 20) << QSize(100, 28) << QPoint(0, 0);
}

void ArtLabelTest::textOrigin()
{
    QFETCH(TAlignment, align);
    QFETCH(QSize, client);
    QFETCH(QSize, text);
    QFETCH(QPoint, origin);
    QCOMPARE(ArtTextOrigin(align, client, text), origin);
}

void ArtLabelTest::raisedWithShadow()
{
    QWidget host;
    TArtLabel* l = BlockLabel(&host);
    l->SetArtStyle(TArtStyle(as3DRaise) | asShadow);
    l->SetShadowLength(3);
    // The letter rectangle is found before the shadow style is grabbed, so the probes below can
    // step outward from its exact edges.
    const QRect I = LetterRect(l);
    QVERIFY(I.width() > 6 && I.height() > 6);
    // The block's left edge must sit exactly on the origin's x, with no side bearing before it.
    QCOMPARE(I.left(), l->TextOrigin().x()); // no letter pixel left of the margin
    // The origin is the top of the text's line, not its baseline.
    QFont f = l->font();
    f.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(f);
    // tightBoundingRect's top is negative, measured up from the baseline, so origin.y + ascent +
    // that value is the letter's top row.
    QCOMPARE(I.top(), l->TextOrigin().y() + fm.ascent() + fm.tightBoundingRect(l->Caption()).top());
    const QImage img = Grab(l);
    // Probes use the letter's centre row and column so that corner pixels, where edges meet, are
    // never sampled.
    const int cy = I.center().y(), cx = I.center().x();

    QCOMPARE(QColor(img.pixel(cx, cy)), kLetters);
    // Light edge one pixel left and up, dark edge one pixel right and down.
    QCOMPARE(QColor(img.pixel(I.left() - 1, cy)), kLight);
    QCOMPARE(QColor(img.pixel(cx, I.top() - 1)), kLight);
    QCOMPARE(QColor(img.pixel(I.right() + 1, cy)), kDark);
    QCOMPARE(QColor(img.pixel(cx, I.bottom() + 1)), kDark);
    // The shadow shows beyond the dark edge, three pixels right and down.
    QCOMPARE(QColor(img.pixel(I.right() + 2, cy)), kShadow);
    QCOMPARE(QColor(img.pixel(I.right() + 3, cy)), kShadow);
    QCOMPARE(QColor(img.pixel(I.right() + 4, cy)), kFace);
    QCOMPARE(QColor(img.pixel(cx, I.bottom() + 3)), kShadow);
    QCOMPARE(QColor(img.pixel(cx, I.bottom() + 4)), kFace);
    // The shadow's bounding box ends exactly 3 pixels right and below the letter, which matches
    // the shadow length.
    QCOMPARE(BoundsOf(img, kShadow).bottomRight(), I.bottomRight() + QPoint(3, 3));
    // Background elsewhere, including above the shadow's start on the right.
    QCOMPARE(QColor(img.pixel(0, 0)), kFace);
    // The shadow starts 3 rows down, so the letter's top row at right + 3 is still background.
    QCOMPARE(QColor(img.pixel(I.right() + 3, I.top())), kFace);
}

void ArtLabelTest::sunkenSwapsTheEdges()
{
    QWidget host;
    TArtLabel* l = BlockLabel(&host);
    // Raise is also set here to show that Sunk wins when both are present.
    l->SetArtStyle(TArtStyle(as3DSunk) | as3DRaise);
    const QRect I = LetterRect(l);
    const QImage img = Grab(l);
    QCOMPARE(QColor(img.pixel(I.left() - 1, I.center().y())), kDark);
    QCOMPARE(QColor(img.pixel(I.right() + 1, I.center().y())), kLight);
    // No shadow flag is set, so the shadow colour must not appear anywhere.
    QVERIFY(!Has(img, kShadow));
}

void ArtLabelTest::outlineReplacesTheEdges()
{
    QWidget host;
    TArtLabel* l = BlockLabel(&host);
    l->SetArtStyle(TArtStyle(asOutlined) | as3DRaise);
    const QRect I = LetterRect(l);
    const QImage img = Grab(l);
    QCOMPARE(QColor(img.pixel(I.left() - 1, I.center().y())), kOutline);
    QCOMPARE(QColor(img.pixel(I.right() + 1, I.center().y())), kOutline);
    QCOMPARE(QColor(img.pixel(I.center().x(), I.top() - 1)), kOutline);
    QCOMPARE(QColor(img.pixel(I.center().x(), I.bottom() + 1)), kOutline);
    QCOMPARE(QColor(img.pixel(I.center())), kLetters);
    // The outline replaces both 3D edges, so neither edge colour may appear.
    QVERIFY(!Has(img, kLight));
    QVERIFY(!Has(img, kDark));
}

void ArtLabelTest::emptyStyleShowsOnlyTheBackground()
{
    QWidget host;
    TArtLabel* l = BlockLabel(&host);
    l->SetArtStyle(TArtStyle());
    // With no style bits set, not even the letters are drawn; the whole grab must equal a plain
    // face-coloured image.
    QImage expected(l->size(), QImage::Format_RGB32);
    expected.fill(kFace);
    QCOMPARE(Grab(l), expected);
}

void ArtLabelTest::fillsColourTheLetters()
{
    QWidget host;
    TArtLabel* l = BlockLabel(&host);
    // Taken before any fill is set, so it is the plain letter rectangle that every fill must cover
    // exactly.
    const QRect I = LetterRect(l);

    // A one-colour gradient fills the letter with Color1 only.
    TGradient g;
    g.SetColorCount(1);
    g.SetColor1(QColor(10, 200, 30));
    l->SetGradient(g);
    l->SetArtStyle(asGradient);
    QImage img = Grab(l);
    // The gradient colour's bounds must equal the letter exactly: it covers the whole letter and
    // does not spill outside it.
    QCOMPARE(BoundsOf(img, QColor(10, 200, 30)), I);
    QVERIFY(!Has(img, kLetters));

    // A gradient change reaches the cached buffer.
    l->Gradient().SetColor1(QColor(90, 20, 120));
    QCOMPARE(BoundsOf(Grab(l), QColor(90, 20, 120)), I);

    // A stretched picture covers the whole letter.
    QImage pic(3, 3, QImage::Format_RGB32);
    pic.fill(QColor(250, 120, 0));
    l->SetBitmap(pic);
    l->SetArtStyle(asBitmapFit);
    img = Grab(l);
    QCOMPARE(BoundsOf(img, QColor(250, 120, 0)), I);

    // At natural size the picture covers its own 3 x 3 corner of the text's line
    // box; the rest of the letter comes out black.
    l->SetArtStyle(asBitmap);
    img = Grab(l);
    const QRect picArea = BoundsOf(img, QColor(250, 120, 0));
    QVERIFY(!picArea.isNull());
    QVERIFY(picArea.width() <= 3 && picArea.height() <= 3);
    QCOMPARE(QColor(img.pixel(I.center())), QColor(Qt::black));
}

void ArtLabelTest::transparentLabelShowsTheParentAroundTheEffects()
{
    const QColor parentColour(20, 90, 160);
    QWidget host;
    host.resize(100, 60);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, parentColour);
    host.setPalette(pal);
    TArtLabel* l = BlockLabel(&host);
    // At (0, 0) the label's coordinates equal the host's, so the letter rectangle from the label's
    // own grab can be used on the host grab.
    l->move(0, 0);
    l->SetArtStyle(TArtStyle(as3DRaise) | asShadow);
    const QRect I = LetterRect(l);
    l->SetTransparent(true);
    QImage img = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QColor(img.pixel(0, 0)), parentColour); // background shows through
    QCOMPARE(QColor(img.pixel(I.center())), kLetters);
    QCOMPARE(QColor(img.pixel(I.left() - 1, I.center().y())), kLight);
    QCOMPARE(QColor(img.pixel(I.right() + 3, I.center().y())), kShadow);
    // The label's face colour must not be painted anywhere, so everything except the letter and
    // its effects comes from the parent.
    QVERIFY(!Has(img, kFace));

    // A fill alone still shows its letters.
    TGradient g;
    g.SetColorCount(1);
    g.SetColor1(QColor(10, 200, 30));
    l->SetGradient(g);
    l->SetArtStyle(asGradient);
    img = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(BoundsOf(img, QColor(10, 200, 30)), I);
    QCOMPARE(QColor(img.pixel(0, 0)), parentColour);
}

void ArtLabelTest::autoSizeFitsTheCaption()
{
    QWidget host;
    auto* l = new TArtLabel(&host);
    QVERIFY(l->AutoSize());
    l->SetCaption(QStringLiteral("A much longer caption"));
    // The default font is used because auto size is on by default and this label keeps the font it
    // was created with.
    const QFontMetrics fm(l->font());
    // The extra 4 in each direction is the 2-pixel margin on both sides that ArtTextOrigin also
    // applies.
    QCOMPARE(l->size(), QSize(fm.horizontalAdvance(l->Caption()) + 4, fm.height() + 4));
    l->SetAutoSize(false);
    l->resize(30, 10);
    l->SetCaption(QStringLiteral("Short"));
    // With auto size off, a new caption leaves the size set from outside untouched.
    QCOMPARE(l->size(), QSize(30, 10));
}

void ArtLabelTest::titleLabelHasTheDialogSetup()
{
    QWidget host;
    TArtLabel* l = MakeTitleLabel(&host);
    QCOMPARE(l->objectName(), QStringLiteral("Art"));
    QCOMPARE(l->Caption(), QStringLiteral("Vo Zir Edovov"));
    QCOMPARE(l->ArtStyle(), TArtStyle(as3DRaise) | asShadow);
    QCOMPARE(l->ShadowLength(), 3);
    QCOMPARE(l->TextAlign(), TAlignment::taLeftJustify);
    QVERIFY(!l->AutoSize());
    QVERIFY(!l->Transparent());
    QVERIFY(l->font().italic());
    QVERIFY(l->width() >= 150);
    QVERIFY(l->height() >= 33);

    const QPalette& pal = l->palette();
    // Colours are resolved through the label's palette because the pixels are drawn in whatever
    // the current palette gives for these system roles.
    const QColor face = Resolve(SystemColor::BtnFace, pal);
    const QColor shadow = Resolve(SystemColor::BtnShadow, pal);
    const QColor text = Resolve(SystemColor::WindowText, pal);
    const QImage img = Grab(l);
    QCOMPARE(QColor(img.pixel(0, 0)), face);
    QCOMPARE(QColor(img.pixel(l->width() - 1, 0)), face);
    // Nothing is drawn in the first column, and no letter pixel left of the margin.
    for (int y = 0; y < img.height(); ++y)
        QCOMPARE(QColor(img.pixel(0, y)), face);
    const QRect letters = BoundsOf(img, text);
    QVERIFY(!letters.isNull());
    QVERIFY(letters.left() >= 2);
    // The same origin rule as the textOrigin rows: x fixed at 2, y centred but never under 2.
    QCOMPARE(l->TextOrigin(), QPoint(2, std::max((l->height() - l->TextSize().height()) / 2, 2)));
    // The shadow sits three pixels right of and below the letters.
    const QRect shadowArea = BoundsOf(img, shadow);
    QCOMPARE(shadowArea.bottomRight(), letters.bottomRight() + QPoint(3, 3));
    // Both 3D edge colours, face brightened and darkened by 64, must be present for the raised
    // style.
    QVERIFY(Has(img, ChangeBrightness(face, 64)));
    QVERIFY(Has(img, ChangeBrightness(face, -64)));
}

void ArtLabelTest::titleLabelShowsItsWholeCaption()
{
    QWidget host;
    TArtLabel* l = MakeTitleLabel(&host);
    const QImage fixed = Grab(l);
    const QColor face = Resolve(SystemColor::BtnFace, l->palette());

    // The same label with room to spare on every side: whatever it draws beyond the
    // title's size would be cut off in the dialogs.
    TArtLabel* roomy = MakeTitleLabel(&host);
    // Grows the copy by 40 in each direction so that anything drawn past the normal title size is
    // still visible and is counted as ink.
    roomy->setFixedSize(l->width() + 40, l->height() + 40);
    const QImage big = Grab(roomy);
    QRect ink;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (QColor(big.pixel(x, y)) != face)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isNull());
    // Moves the ink into the fixed label's coordinates by the difference between the two text
    // origins, since both labels draw relative to their origin.
    ink.translate(l->TextOrigin() - roomy->TextOrigin());
    QVERIFY2(QRect(QPoint(0, 0), l->size()).contains(ink),
             qPrintable(QString("ink %1,%2 %3x%4 in %5x%6")
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                            .arg(l->width()).arg(l->height())));
    // And the fixed-size label shows exactly that ink.
    QCOMPARE(fixed, big.copy(QRect(roomy->TextOrigin() - l->TextOrigin(), l->size())));
}

void ArtLabelTest::changesRepaintOnlyWhenTheyShow_data()
{
    QTest::addColumn<TArtStyle>("style");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("repaint");
    // Each row pairs a style with one change. A change to a layer the style does not draw must not
    // repaint, while a change to a drawn layer, the caption or the background must.
    QTest::newRow("shadow colour, shadow set") << TArtStyle(asShadow) << Change::ShadowColor << true;
    QTest::newRow("shadow colour, no shadow") << TArtStyle(as3DRaise) << Change::ShadowColor << false;
    QTest::newRow("shadow length, shadow set") << TArtStyle(asShadow) << Change::ShadowLength << true;
    QTest::newRow("shadow length, no shadow") << TArtStyle(asOutlined) << Change::ShadowLength << false;
    QTest::newRow("outline colour, outlined") << TArtStyle(asOutlined) << Change::OutlineColor << true;
    QTest::newRow("outline colour, raised only") << (TArtStyle(as3DRaise) | asShadow) << Change::OutlineColor << false;
    // Both picture fills use the bitmap, so either one repaints on a new picture.
    QTest::newRow("picture, natural size") << TArtStyle(asBitmap) << Change::Bitmap << true;
    QTest::newRow("picture, stretched") << TArtStyle(asBitmapFit) << Change::Bitmap << true;
    QTest::newRow("picture, gradient fill") << TArtStyle(asGradient) << Change::Bitmap << false;
    QTest::newRow("gradient, gradient fill") << TArtStyle(asGradient) << Change::Gradient << true;
    QTest::newRow("gradient, picture fill") << (TArtStyle(asBitmap) | asBitmapFit) << Change::Gradient << false;
    QTest::newRow("caption, no effects") << TArtStyle() << Change::Caption << true;
    QTest::newRow("background, no effects") << TArtStyle() << Change::Color << true;
    QTest::newRow("background set to what it is") << TArtStyle(asShadow) << Change::SameColor << false;
}

void ArtLabelTest::changesRepaintOnlyWhenTheyShow()
{
    QFETCH(TArtStyle, style);
    QFETCH(Change, change);
    QFETCH(bool, repaint);
    QWidget host;
    host.resize(100, 60);
    TArtLabel* l = BlockLabel(&host);
    l->SetArtStyle(style);
    // The host is shown and exposed first so that updates turn into real paint events that the
    // counter can see.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(l);
    DeliverUpdates();
    // Paints triggered by showing the host are flushed first, then the count is reset, so only
    // paints after the change are counted.
    paints.Count = 0;

    const QColor newColour(7, 77, 177);
    switch (change) {
    case Change::ShadowColor: l->SetShadowColor(newColour); break;
    case Change::ShadowLength: l->SetShadowLength(5); break;
    case Change::OutlineColor: l->SetOutlineColor(newColour); break;
    case Change::Bitmap: {
        QImage pic(4, 4, QImage::Format_RGB32);
        pic.fill(newColour);
        l->SetBitmap(pic);
        break;
    }
    // Changes the gradient in place through the accessor, so the label has to notice an edit it
    // did not make through a setter.
    case Change::Gradient: l->Gradient().SetColor1(newColour); break;
    case Change::Caption: l->SetCaption(QStringLiteral("Other")); break;
    case Change::Color: l->SetColor(newColour); break;
    case Change::SameColor: l->SetColor(kFace); break;
    }
    DeliverUpdates();
    QCOMPARE(paints.Count > 0, repaint);

    // Stored either way: the next paint that shows it uses the new value.
    switch (change) {
    case Change::ShadowColor: QVERIFY(l->ShadowColor() == ColorRef(newColour)); break;
    case Change::ShadowLength: QCOMPARE(l->ShadowLength(), 5); break;
    case Change::OutlineColor: QVERIFY(l->OutlineColor() == ColorRef(newColour)); break;
    case Change::Bitmap: QCOMPARE(l->Bitmap().pixelColor(0, 0), newColour); break;
    case Change::Gradient: QCOMPARE(l->Gradient().Color1(), newColour); break;
    default: break;
    }
}

void ArtLabelTest::autoSizeAppliesAtTheNextPaint()
{
    QWidget host;
    host.resize(400, 100);
    auto* l = new TArtLabel(&host);
    l->SetCaption(QStringLiteral("Caption"));
    const QFontMetrics fm(l->font());
    // Fitted size is advance + 4 by height + 4, the same rule that autoSizeFitsTheCaption checks
    // through the setter.
    const QSize fitted(fm.horizontalAdvance(l->Caption()) + 4, fm.height() + 4);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    l->resize(20, 10);
    // repaint() paints synchronously, so the size check right after sees the refit that happens
    // during the paint.
    l->repaint();
    QCOMPARE(l->size(), fitted);

    // Without auto size a size set from outside stays.
    l->SetAutoSize(false);
    l->resize(20, 10);
    l->repaint();
    QCOMPARE(l->size(), QSize(20, 10));
}

void ArtLabelTest::gradientFollowsADesktopFontColour()
{
    // An ellipse leaves the gradient buffer's corners in the font colour, so the
    // letter's corners show it.
    const QColor before(250, 20, 20), after(20, 20, 250);
    QWidget host;
    TArtLabel* l = BlockLabel(&host);
    // Uses a system colour role instead of a fixed colour, so the font colour changes whenever the
    // label's palette changes.
    l->SetFontColor(SystemColor::WindowText);
    TGradient g;
    g.SetGradientStyle(TGradientStyle::gsEllipse);
    g.SetColorCount(1);
    g.SetLineSize(1);
    g.SetColor1(QColor(10, 200, 30));
    l->SetGradient(g);
    l->SetArtStyle(asGradient);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, before);
    l->setPalette(pal);
    QImage img = Grab(l);
    QVERIFY(Has(img, QColor(10, 200, 30)));
    QVERIFY(Has(img, before));

    // Only the palette changes here; the grab must show the new WindowText colour, so any buffer
    // drawn with the old colour has to be rebuilt.
    pal.setColor(QPalette::WindowText, after);
    l->setPalette(pal);
    img = Grab(l);
    QVERIFY(!Has(img, before));
    QVERIFY(Has(img, after));
}

} // namespace art_label_qtest

ZV_QTEST_MAIN(art_label_qtest::ArtLabelTest)
#include "art_label_qtest.moc"
