/*
 * Draws a caption with layered effects: a drop shadow, an outlined, sunk or raised edge, and a
 * letter fill from a gradient or a picture. ArtLayersFor reduces the style flags to at most one
 * edge and one fill, RenderFace paints those layers through DrawLayers onto an image of the
 * label's size, and paintEvent masks that image to the letters' ink when the label is transparent.
 * Setters store a value, repaint only when the change can show under the current style, and mark
 * the cached gradient image stale when its inputs change. MakeTitleLabel builds a fixed-size title
 * label.
 */
#include "editor/ui/art_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace zv {

ArtLayers ArtLayersFor(TArtStyle style)
{
    // Shadow combines with anything; among edges outline wins over sunk over raise, and among
    // fills gradient wins over fitted bitmap over plain bitmap.
    ArtLayers l;
    l.Shadow = style.testFlag(asShadow);
    if (style.testFlag(asOutlined))
        l.Edge = ArtEdge::Outline;
    else if (style.testFlag(as3DSunk))
        l.Edge = ArtEdge::Sunk;
    else if (style.testFlag(as3DRaise))
        l.Edge = ArtEdge::Raise;
    if (style.testFlag(asGradient))
        l.Fill = ArtFill::Gradient;
    else if (style.testFlag(asBitmapFit))
        l.Fill = ArtFill::BitmapFit;
    else if (style.testFlag(asBitmap))
        l.Fill = ArtFill::Bitmap;
    return l;
}

QPoint ArtTextOrigin(TAlignment align, QSize client, QSize text)
{
    const int w = client.width();
    const int h = client.height();
    switch (align) {
    // Left and right keep a 2-pixel margin and a vertical floor of 2; centred text clamps at 0
    // instead. Example: a 150 x 33 client and 28-pixel-high text give y = max(2, 2) = 2.
    case TAlignment::taRightJustify: return {w - text.width() - 2, std::max((h - text.height()) / 2, 2)};
    case TAlignment::taCenter: return {std::max((w - text.width()) / 2, 0), std::max((h - text.height()) / 2, 0)};
    case TAlignment::taLeftJustify: break;
    }
    return {2, std::max((h - text.height()) / 2, 2)};
}

TArtLabel::TArtLabel(QWidget* parent) : QWidget(parent)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(24);
    f.setBold(true);
    setFont(f);
    resize(64, 25);
    setAttribute(Qt::WA_OpaquePaintEvent, true);

    gradient_.SetLineSize(2);
    gradient_.SetColor1(QColor(192, 192, 192));
    gradient_.SetColor2(QColor(128, 128, 128));
    gradient_.SetColor3(QColor(0, 0, 0));
    gradient_.SetColor4(QColor(255, 255, 255));
    gradient_.SetColor5(QColor(0, 0, 0));
    gradient_.SetColorCount(3);
    // Gradient changes always invalidate the buffer, but repaint only when the gradient style is
    // on.
    gradient_.OnChange = [this](TGradient&) {
        gradientStale_ = true;
        Changed(style_.testFlag(asGradient));
    };
    ApplyAutoSize();
}

void TArtLabel::Changed(bool repaint)
{
    // Callers pass false when the changed value plays no part in the current style.
    if (repaint)
        update();
}

void TArtLabel::SetArtStyle(TArtStyle v)
{
    if (v == style_)
        return;
    style_ = v;
    Changed(true);
}

void TArtLabel::SetCaption(const QString& v)
{
    if (v == caption_)
        return;
    caption_ = v;
    // Resized before the repaint so an auto-sized label fits the new caption.
    ApplyAutoSize();
    Changed(true);
}

void TArtLabel::SetFontColor(const ColorRef& v)
{
    if (v == fontColor_)
        return;
    fontColor_ = v;
    gradientStale_ = true; // the gradient buffer is laid on the font colour
    Changed(true);
}

void TArtLabel::SetTransparent(bool v)
{
    if (v == transparent_)
        return;
    transparent_ = v;
    // The masked face of a transparent label has transparent pixels, so the widget must not be
    // marked opaque and Qt paints what lies beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent, !v);
    Changed(true);
}

void TArtLabel::SetColor(const ColorRef& v)
{
    if (v == color_)
        return;
    color_ = v;
    Changed(true);
}

void TArtLabel::SetBitmap(const QImage& v)
{
    if (v == bitmap_)
        return;
    bitmap_ = v;
    Changed(style_.testFlag(asBitmap) || style_.testFlag(asBitmapFit));
}

void TArtLabel::SetShadowColor(const ColorRef& v)
{
    if (v == shadowColor_)
        return;
    shadowColor_ = v;
    Changed(style_.testFlag(asShadow));
}

void TArtLabel::SetOutlineColor(const ColorRef& v)
{
    if (v == outlineColor_)
        return;
    outlineColor_ = v;
    Changed(style_.testFlag(asOutlined));
}

void TArtLabel::SetAutoSize(bool v)
{
    if (v == autoSize_)
        return;
    autoSize_ = v;
    ApplyAutoSize();
    Changed(true);
}

void TArtLabel::SetShadowLength(int v)
{
    if (v == shadowLength_)
        return;
    shadowLength_ = v;
    Changed(style_.testFlag(asShadow));
}

void TArtLabel::SetGradient(const TGradient& v)
{
    gradient_.Assign(v); // reports through OnChange
}

void TArtLabel::SetTextAlign(TAlignment v)
{
    if (v == textAlign_)
        return;
    textAlign_ = v;
    Changed(true);
}

QFont TArtLabel::PaintFont() const
{
    // The layers are offset copies of the same letters; smoothed edges would blend
    // them into smears, so letters are drawn with hard pixels.
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QSize TArtLabel::TextSize() const
{
    const QFontMetrics fm(PaintFont());
    // Width is the caption's advance and height the font's full line height, both measured with
    // the unsmoothed paint font.
    return {fm.horizontalAdvance(caption_), fm.height()};
}

QPoint TArtLabel::TextOrigin() const
{
    return ArtTextOrigin(textAlign_, size(), TextSize());
}

QSize TArtLabel::sizeHint() const
{
    if (!autoSize_)
        return size();
    const QFontMetrics fm(PaintFont());
    // The 4 adds the 2-pixel margin that ArtTextOrigin uses on each side.
    return {fm.horizontalAdvance(caption_) + 4, fm.height() + 4};
}

void TArtLabel::ApplyAutoSize()
{
    if (autoSize_)
        resize(sizeHint());
}

void TArtLabel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) {
        // A new font also changes the auto size.
        gradientStale_ = true;
        ApplyAutoSize();
        update();
    } else if (e->type() == QEvent::PaletteChange) {
        // The gradient buffer is laid on the font colour, which may be a desktop colour.
        gradientStale_ = true;
        update();
    }
    QWidget::changeEvent(e);
}

void TArtLabel::FillLetters(QPainter& p, const QImage& picture, QPoint at, bool stretch)
{
    const QSize ts = TextSize();
    if (picture.isNull() || ts.isEmpty())
        return;
    // The letters' shape becomes the picture's stencil. The stencil covers the text's
    // box and any ink beyond it (italic overhang, wide glyphs), so no letter is cut.
    const QFontMetrics fm(PaintFont());
    // The text box starts at the origin while boundingRect is relative to the baseline, so
    // shifting by the ascent puts both in one frame; the union can start at negative coordinates.
    const QRect box = QRect(QPoint(0, 0), ts) | fm.boundingRect(caption_).translated(0, fm.ascent());
    QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.translate(-box.topLeft());
        lp.setFont(PaintFont());
        lp.setPen(Qt::black);
        lp.drawText(0, fm.ascent(), caption_);
        // SourceAtop paints the picture only where the black letters already have ink, keeping
        // their coverage.
        lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        if (stretch)
            lp.drawImage(box, picture);
        else
            lp.drawImage(0, 0, picture); // letters beyond the picture stay black
    }
    // Offsetting by the box's top-left puts the stencil back on the text origin, even when
    // overhang makes the box start left of or above it.
    p.drawImage(at + box.topLeft(), layer);
}

void TArtLabel::DrawLayers(QPainter& p, const ArtLayers& layers, QPoint at, bool maskOnly)
{
    const QPalette& pal = palette();
    // drawText takes the baseline, so each copy adds the ascent to the top-left origin.
    const int ascent = QFontMetrics(PaintFont()).ascent();
    auto textAt = [&](int dx, int dy, const QColor& c) {
        // For a mask only coverage counts, so every layer is drawn black.
        p.setPen(maskOnly ? QColor(Qt::black) : c);
        p.drawText(at.x() + dx, at.y() + dy + ascent, caption_);
    };
    const QColor fontColor = fontColor_.Resolve(pal);
    const QColor face = color_.Resolve(pal);
    // Edge colours are the background face shifted by 64 each way through ChangeBrightness.
    const QColor light = ChangeBrightness(face, 64);
    const QColor dark = ChangeBrightness(face, -64);

    if (layers.Shadow) {
        const QColor shadow = shadowColor_.Resolve(pal);
        // The shadow copy goes down and right by shadowLength_, then the face letters cover it.
        textAt(shadowLength_, shadowLength_, shadow);
        textAt(0, 0, fontColor);
    }
    switch (layers.Edge) {
    case ArtEdge::Outline: {
        const QColor outline = outlineColor_.Resolve(pal);
        // Four diagonal one-pixel copies form the outline before the letters are drawn over them.
        textAt(1, 1, outline);
        textAt(-1, 1, outline);
        textAt(-1, -1, outline);
        textAt(1, -1, outline);
        textAt(0, 0, fontColor);
        break;
    }
    case ArtEdge::Sunk:
        // Sunk puts light at the bottom-right and dark at the top-left; Raise swaps them.
        textAt(1, 1, light);
        textAt(-1, -1, dark);
        textAt(0, 0, fontColor);
        break;
    case ArtEdge::Raise:
        textAt(1, 1, dark);
        textAt(-1, -1, light);
        textAt(0, 0, fontColor);
        break;
    case ArtEdge::None: break;
    }

    if (maskOnly) {
        // A fill alone would otherwise leave a transparent label empty: its letters
        // count as covered.
        if (layers.Fill != ArtFill::None)
            textAt(0, 0, Qt::black);
        return;
    }
    switch (layers.Fill) {
    case ArtFill::Gradient:
        // Rebuilt only when marked stale or the label was resized: filled with the font colour,
        // then the gradient drawn over the whole label.
        if (gradientStale_ || gradientBuffer_.size() != size()) {
            gradientBuffer_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            gradientBuffer_.fill(fontColor);
            QPainter gp(&gradientBuffer_);
            DrawGradient(gp, rect(), gradient_);
            gradientStale_ = false;
        }
        // The label-sized buffer is stretched onto the text box, so the letters carry the whole
        // gradient.
        FillLetters(p, gradientBuffer_, at, true);
        break;
    case ArtFill::BitmapFit: FillLetters(p, bitmap_, at, true); break;
    case ArtFill::Bitmap: FillLetters(p, bitmap_, at, false); break;
    case ArtFill::None: break;
    }
}

QImage TArtLabel::RenderFace()
{
    QImage buf(size(), QImage::Format_ARGB32_Premultiplied);
    // A zero-size label gives a null image, and paintEvent then draws nothing.
    if (buf.isNull())
        return buf;
    buf.fill(color_.Resolve(palette()));
    QPainter p(&buf);
    p.setFont(PaintFont());
    // The transparent path in paintEvent repeats these same layers in mask mode, so the mask
    // matches this face.
    DrawLayers(p, ArtLayersFor(style_), TextOrigin(), false);
    return buf;
}

void TArtLabel::paintEvent(QPaintEvent*)
{
    // A size set from outside gives way to the caption's at the next paint.
    ApplyAutoSize();
    QImage face = RenderFace();
    if (face.isNull())
        return;
    if (transparent_) {
        QImage mask(size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter mp(&mask);
            mp.setFont(PaintFont());
            DrawLayers(mp, ArtLayersFor(style_), TextOrigin(), true);
        }
        QPainter fp(&face);
        // DestinationIn keeps the face only where the mask has coverage; background pixels become
        // transparent.
        fp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        fp.drawImage(0, 0, mask);
    }
    QPainter p(this);
    p.drawImage(0, 0, face);
}

TArtLabel* MakeTitleLabel(QWidget* parent)
{
    auto* l = new TArtLabel(parent);
    l->setObjectName(QStringLiteral("Art"));
    // Auto size is turned off first, so the caption and font set below never resize the label and
    // setFixedSize decides.
    l->SetAutoSize(false);
    // A condensed bold italic face stands in for the narrow display face of the
    // original look; it ships with the free DejaVu family.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStretch(QFont::Condensed);
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(24);
    l->setFont(f);
    l->SetFontColor(SystemColor::WindowText);
    l->SetArtStyle(TArtStyle(as3DRaise) | asShadow);
    l->SetColor(SystemColor::BtnFace);
    l->SetShadowColor(SystemColor::BtnShadow);
    l->SetOutlineColor(QColor(255, 255, 255));
    l->SetShadowLength(3);
    l->SetTransparent(false);
    l->SetTextAlign(TAlignment::taLeftJustify);
    l->SetCaption(QStringLiteral("Vo Zir Edovov"));

    // Wide and tall enough for the letters' ink (italic overhang included) plus the
    // shadow and the raised edge; never smaller than the dialogs' 150 x 33.
    const QFontMetrics fm(l->font());
    const QRect ink = fm.tightBoundingRect(l->Caption());
    // The right edge is whichever reaches further, the advance or the ink, so an italic overhang
    // is counted.
    const int textRight = std::max(fm.horizontalAdvance(l->Caption()), ink.right() + 1);
    // Example: with textRight 140 and shadow 3, 2 + 140 + 3 + 1 = 146, so the 150 floor holds.
    const int width = std::max(150, 2 + textRight + l->ShadowLength() + 1);
    int height = 33;
    const int y = ArtTextOrigin(TAlignment::taLeftJustify, QSize(width, height), l->TextSize()).y();
    // Height runs from the text's top through the baseline to the ink's lowest pixel, plus the
    // shadow and one more pixel, as the width does.
    height = std::max(height, y + fm.ascent() + ink.bottom() + 1 + l->ShadowLength() + 1);
    l->setFixedSize(width, height);
    return l;
}

} // namespace zv
