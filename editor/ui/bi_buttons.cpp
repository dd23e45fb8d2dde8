/*
 * Paints the flat-style buttons and holds the geometry helpers they share. GlyphCellsFor splits a
 * glyph into cells when the glyph is set, GlyphCellFor and GlyphCellX pick the cell to show, and
 * ButtonLayoutPositions places the caption, glyph and drop-down mark. DrawButton combines these
 * with RecolorGlyph, DrawBitmap and the frame painters. TBI_basebutton keeps the flat, hot,
 * latched and menu state that decides what DrawButton draws, and its setters schedule a repaint
 * when drawn state changes. TBI_Button renders its face into an image (fill by style, optional
 * owner-draw handler, then DrawButton), and its paintEvent draws that image.
 */
#include "editor/ui/bi_buttons.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>

namespace zv {

// Example: a 48x16 glyph gives three 16-pixel cells, a 16x16 glyph one square cell, and a 20x16
// glyph one cell 20 wide. A zero-sized glyph gives no cells.
GlyphCells GlyphCellsFor(QSize glyph)
{
    const int w = glyph.width();
    const int h = glyph.height();
    if (w <= 0 || h <= 0)
        return {};
    // A strip of square cells splits; anything else is one picture, whatever the
    // previous glyph was.
    if (w % h == 0)
        return {w / h, h};
    return {1, w};
}

GlyphCell GlyphCellFor(bool enabled, bool pressed)
{
    if (!enabled)
        return GlyphCell::Disabled;
    return pressed ? GlyphCell::Down : GlyphCell::Up;
}

// Up is the first cell. With three 16-pixel cells, Disabled starts at 16 and Down at 32. A
// two-cell strip has no Down cell, so a pressed button shows cell 0.
int GlyphCellX(GlyphCell cell, const GlyphCells& cells)
{
    switch (cell) {
    case GlyphCell::Disabled: return cells.Count >= 2 ? cells.Width : 0;
    case GlyphCell::Down: return cells.Count >= 3 ? 2 * cells.Width : 0;
    case GlyphCell::Up: break;
    }
    return 0;
}

// Example for blGlyphLeft with a 75x25 button, 30x13 text, a 16x16 cell and spacing 1: the text
// goes to (31, 6), the glyph to (14, 4) and the mark to x 63. The caption is centred and then
// pushed right by half the glyph plus the spacing.
ButtonPositions ButtonLayoutPositions(TButtonLayout layout, QSize button, QSize text, QSize glyphCell, int spacing,
                                      bool dropDownMark)
{
    const int W = button.width(), H = button.height();
    const int TW = text.width(), TH = text.height();
    const int GW = glyphCell.width(), GH = glyphCell.height();
    const int S = spacing;
    // D moves the caption 4 pixels left in the stacked layouts to make room for the mark. Half of
    // D goes back into the mark's x.
    const int D = dropDownMark ? 4 : 0;
    // T is the height of glyph, spacing and caption stacked, plus 2. The top and bottom layouts
    // centre this block vertically.
    const int T = GH + TH + 2 + S;
    ButtonPositions r;
    switch (layout) {
    case TButtonLayout::blGlyphLeft:
        r.Text = {W / 2 - TW / 2 + GW / 2 + S, H / 2 - TH / 2};
        r.Glyph = {r.Text.x() - S - GW, H / 2 - GH / 2};
        r.ArrowX = r.Text.x() + TW + 2;
        break;
    case TButtonLayout::blGlyphRight:
        // The caption is pulled left by the spacing and half the glyph, and the glyph starts past
        // the centred caption's right edge. The mark then sits 4 pixels left of the caption.
        r.Text = {W / 2 - TW / 2 - S - GW / 2, H / 2 - TH / 2};
        r.Glyph = {W / 2 + TW / 2 + S - GW / 2, H / 2 - GH / 2};
        r.ArrowX = r.Text.x() - 4;
        break;
    case TButtonLayout::blGlyphTop:
        r.Glyph = {W / 2 - GW / 2, H / 2 - T / 2};
        r.Text = {W / 2 - TW / 2 - D, r.Glyph.y() + GH + S};
        r.ArrowX = r.Text.x() + TW + 2 + D / 2;
        break;
    case TButtonLayout::blGlyphBottom:
        r.Text = {W / 2 - TW / 2 - D, H / 2 - T / 2};
        r.Glyph = {W / 2 - GW / 2, r.Text.y() + TH + S};
        r.ArrowX = r.Text.x() + TW + 2 + D / 2;
        break;
    }
    return r;
}

// Pixels equal to the top-left one are left as they are. Every other pixel keeps its alpha and
// takes a colour chosen by the sum of its red, green and blue (0 to 765). Example: (128,128,128)
// sums to 384 and becomes the light colour; (30,20,20) sums to 70 and becomes the shadow colour.
QImage RecolorGlyph(const QImage& glyph, const QColor& light, const QColor& shadow)
{
    // The size product is taken in 64 bits, so a huge glyph cannot overflow the limit test.
    if (glyph.isNull() || qint64(glyph.width()) * glyph.height() > 10000)
        return glyph;
    // ARGB32 gives one 32-bit word per pixel, so each scan line can be walked as QRgb values.
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = out.pixel(0, 0);
    const QRgb lightRgb = light.rgb(), shadowRgb = shadow.rgb();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            if (c == background)
                continue;
            const int s = qRed(c) + qGreen(c) + qBlue(c);
            QRgb n = qRgb(0, 0, 0);
            if (s > 550)
                n = qRgb(255, 255, 255);
            else if (s > 250)
                n = lightRgb;
            else if (s > 60)
                n = shadowRgb;
            line[x] = (n & 0x00ffffffu) | (c & 0xff000000u);
        }
    }
    return out;
}

namespace {

// Both ends are inclusive, and a reversed span draws nothing, so degenerate rectangles paint no
// stray pixels.
void HLine(QPainter& p, int x0, int x1, int y, const QColor& c)
{
    if (x1 >= x0)
        p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}

void VLine(QPainter& p, int x, int y0, int y1, const QColor& c)
{
    if (y1 >= y0)
        p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}

// One pixel of edge on the left and top, or on the right and bottom, of r.
void EdgeTopLeft(QPainter& p, const QRect& r, const QColor& c)
{
    HLine(p, r.left(), r.right(), r.top(), c);
    VLine(p, r.left(), r.top(), r.bottom(), c);
}

void EdgeBottomRight(QPainter& p, const QRect& r, const QColor& c)
{
    HLine(p, r.left(), r.right(), r.bottom(), c);
    VLine(p, r.right(), r.top(), r.bottom(), c);
}

} // namespace

// The colours are looked up before the empty check, and an empty rectangle paints nothing.
void DrawButtonFrame(QPainter& p, const QRect& rect, bool down, const QPalette& pal)
{
    const QColor hi = Resolve(SystemColor::BtnHighlight, pal);
    const QColor sh = Resolve(SystemColor::BtnShadow, pal);
    const QColor dk = Resolve(SystemColor::DkShadow3D, pal);
    QRect r = rect;
    if (r.isEmpty())
        return;
    if (!down) {
        EdgeBottomRight(p, r, dk); // outer raised edge
        // Shrinking right and bottom keeps the highlight inside the dark edge. The next shrink
        // puts the inner shadow one pixel in from the top-left, inside the highlight.
        r.adjust(0, 0, -1, -1);
        EdgeTopLeft(p, r, hi); // inner raised edge
        r.adjust(1, 1, 0, 0);
        EdgeBottomRight(p, r, sh);
    } else {
        EdgeTopLeft(p, r, dk); // inner sunken edge
        EdgeBottomRight(p, r, hi); // outer sunken edge
        r.adjust(1, 1, -1, -1);
        EdgeTopLeft(p, r, sh);
    }
}

// Each pass paints one ring and moves in a pixel on every side. A width of 0 paints nothing, and a
// rectangle that empties stops the loop early.
void Frame3D(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && !r.isEmpty(); ++i) {
        EdgeTopLeft(p, r, topLeft);
        EdgeBottomRight(p, r, bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

// The triangle is 4 pixels wide at its top and points down to (x + 2, y + 2). Antialiasing is off
// so it lands on whole pixels, and save/restore returns the caller's pen and brush.
void DrawDropDownArrow(QPainter& p, int x, int y, const QColor& c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(c);
    p.setBrush(c);
    const QPoint tri[3] = {{x, y}, {x + 3, y}, {x + 2, y + 2}};
    p.drawPolygon(tri, 3);
    p.restore();
}

// Only RGB is compared with the key, so alpha plays no part. Matching pixels become fully
// transparent before the converted image is drawn.
void DrawBitmap(QPainter& p, int x, int y, const QColor& transparent, const QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    if (!transparent.isValid()) {
        p.drawImage(x, y, bitmap);
        return;
    }
    QImage img = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & 0x00ffffffu;
    for (int yy = 0; yy < img.height(); ++yy) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
        for (int xx = 0; xx < img.width(); ++xx)
            if ((line[xx] & 0x00ffffffu) == key)
                line[xx] = 0;
    }
    p.drawImage(x, y, img);
}

// ---- TBI_basebutton ----

TBI_basebutton::TBI_basebutton(QWidget* parent) : QAbstractButton(parent)
{
    // 25x25 is the starting size until a layout or caller resizes the button.
    resize(25, 25);
    // A windowless control in the original: it never takes the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    // Hover events let the flat mode track the pointer entering and leaving.
    setAttribute(Qt::WA_Hover, true);
}

void TBI_basebutton::SetLightColor(const ColorRef& v)
{
    if (v == lightColor_)
        return;
    lightColor_ = v;
    update();
}

void TBI_basebutton::SetShadowColor(const ColorRef& v)
{
    shadowColor_ = v;
    update();
}

void TBI_basebutton::SetGlyph(const QImage& v)
{
    glyph_ = v;
    cells_ = GlyphCellsFor(v.size());
    // The bottom-left pixel of the glyph is its transparent colour. A null glyph leaves the colour
    // invalid.
    transparentColor_ = v.isNull() || v.height() == 0 ? QColor() : QColor(v.pixel(0, v.height() - 1));
    update();
}

void TBI_basebutton::SetDropDownMenu(QMenu* v)
{
    // Dropping the old connection first stops a previously set menu's deletion from repainting
    // this button.
    disconnect(menuGone_);
    menu_ = v;
    // The mark goes with a menu that is deleted under the button.
    if (v)
        menuGone_ = connect(v, &QObject::destroyed, this, [this] { update(); });
    // Only the mark depends on the menu, so nothing is repainted while the mark is off.
    if (markDropDown_)
        update();
}

void TBI_basebutton::SetGrayedInactive(bool v)
{
    if (v == grayedInactive_)
        return;
    grayedInactive_ = v;
    update();
}

void TBI_basebutton::SetLayout(TButtonLayout v)
{
    if (v == layout_)
        return;
    layout_ = v;
    update();
}

void TBI_basebutton::SetBevelWidth(int v)
{
    if (v == bevelWidth_)
        return;
    bevelWidth_ = v;
    update();
}

void TBI_basebutton::SetDown(bool v)
{
    // An ungrouped button (group 0) never latches.
    if (v == latched_ || groupIndex_ == 0)
        return;
    latched_ = v;
    update();
    // Releasing leaves the siblings alone. Latching scans only this widget's parent's children,
    // and only latched buttons with the same group index are released.
    if (!v || !parentWidget())
        return;
    for (QObject* o : parentWidget()->children()) {
        auto* b = qobject_cast<TBI_basebutton*>(o);
        if (b && b != this && b->groupIndex_ == groupIndex_ && b->latched_) {
            b->latched_ = false;
            b->update();
        }
    }
}

void TBI_basebutton::SetGroupIndex(int v)
{
    if (v == groupIndex_)
        return;
    groupIndex_ = v;
    // Leaving every group also releases the latch, because group 0 cannot hold one.
    if (v == 0 && latched_) {
        latched_ = false;
        update();
    }
}

void TBI_basebutton::SetFlat(bool v)
{
    flat_ = v;
    // A non-flat button counts as hot all the time, so its frame is always drawn. A flat one
    // starts cold until the pointer enters.
    hot_ = !v;
    update();
}

void TBI_basebutton::SetMarkDropDown(bool v)
{
    if (v == markDropDown_)
        return;
    markDropDown_ = v;
    update();
}

void TBI_basebutton::SetSpacing(int v)
{
    spacing_ = v;
    update();
}

void TBI_basebutton::enterEvent(QEnterEvent* e)
{
    hot_ = true;
    // Only flat buttons look different when hot (frame and grey glyph), so only they repaint.
    if (flat_)
        update();
    QAbstractButton::enterEvent(e);
}

void TBI_basebutton::leaveEvent(QEvent* e)
{
    // Leaving restores the resting value that SetFlat gives.
    hot_ = !flat_;
    if (flat_)
        update();
    QAbstractButton::leaveEvent(e);
}

void TBI_basebutton::mousePressEvent(QMouseEvent* e)
{
    // The base handles the press first; only then can the menu cancel it.
    QAbstractButton::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || !isEnabled() || !menu_)
        return;
    // The menu takes over the press: the button pops back up and no click follows.
    OpenDropDown();
}

// Callers check menu_ before calling. The popup opens at the button's bottom-left corner in screen
// coordinates.
void TBI_basebutton::OpenDropDown()
{
    hot_ = !flat_;
    // Clearing Qt's pressed state here is what stops the release from producing a click.
    setDown(false);
    update();
    menu_->popup(mapToGlobal(QPoint(0, height())));
}

bool TBI_basebutton::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut && menu_ && isEnabled() && isVisible()) {
        const auto* se = static_cast<QShortcutEvent*>(e);
        // An ambiguous shortcut or a button without an accelerator falls through to the base
        // handling.
        if (!se->isAmbiguous() && !shortcut().isEmpty() && se->key() == shortcut()) {
            // The accelerator works the button as a left press and release would, and
            // with a drop-down menu that press opens the menu; the click still follows.
            OpenDropDown();
            click();
            return true;
        }
    }
    return QAbstractButton::event(e);
}

void TBI_basebutton::changeEvent(QEvent* e)
{
    // The caption size, the disabled look and the frame colours all come from the font, enabled
    // state and palette, so each of these changes repaints.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(e);
}

QImage TBI_basebutton::ExtractGlyph(GlyphCell which) const
{
    // With no cells, as for an empty glyph, the copy takes the whole glyph width.
    const int cellW = cells_.Count != 0 ? cells_.Width : glyph_.width();
    QImage cell = glyph_.copy(GlyphCellX(which, cells_), 0, cellW, glyph_.height());
    // The glyph is greyed only for a flat button at rest: not hot, not latched, and with
    // GrayedInactive on.
    if (flat_ && !hot_ && !latched_ && grayedInactive_)
        cell = RecolorGlyph(cell, lightColor_.Resolve(palette()), shadowColor_.Resolve(palette()));
    return cell;
}

void TBI_basebutton::DrawButton(QPainter& b)
{
    const QPalette& pal = palette();
    b.setFont(font());
    const QFontMetrics fm(font());
    const QString caption = text();
    // An empty caption still counts one line of height, so the stacked layouts keep the same
    // spacing.
    const QSize ts = caption.isEmpty() ? QSize(0, fm.height())
                                       : fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    const bool mark = markDropDown_ && menu_;
    // A cell height of 0 marks "no glyph" both for the layout and for the glyph drawing below.
    const QSize cell(cells_.Width, glyph_.isNull() ? 0 : glyph_.height());
    const ButtonPositions pos = ButtonLayoutPositions(layout_, size(), ts, cell, spacing_, mark);
    const int W = width(), H = height();
    const QColor fontColor = pal.color(QPalette::WindowText);

    if (!caption.isEmpty()) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        // The rectangle only anchors the text, since TextDontClip lets it overrun. Its right edge
        // leaves room for the bevel and, with a mark, 4 more pixels.
        const QRect area(pos.Text, QPoint(W - bevelWidth_ - 1 - (mark ? 4 : 0) - 1, H - 1));
        if (isEnabled()) {
            b.setPen(fontColor);
            b.drawText(area, flags, caption);
        } else {
            // A disabled caption is drawn twice: light grey first, then dark grey 2 pixels lower
            // and to the right.
            b.setPen(QColor(0xC0, 0xC0, 0xC0));
            b.drawText(area, flags, caption);
            b.setPen(QColor(0x80, 0x80, 0x80));
            b.drawText(area.translated(2, 2), flags, caption);
        }
    }

    if (mark)
        DrawDropDownArrow(b, pos.ArrowX, pos.Text.y() + 1, fontColor);

    if (cell.height() > 0) {
        const QImage g = ExtractGlyph(GlyphCellFor(isEnabled(), isDown()));
        DrawBitmap(b, pos.Glyph.x(), pos.Glyph.y(), transparentColor_, g);
    }

    // A button looks sunk both while pressed and while latched in its group.
    const bool sunk = isDown() || latched_;
    if (flat_) {
        if (hot_) {
            const QColor light = lightColor_.Resolve(pal), shadow = shadowColor_.Resolve(pal);
            // Flat buttons get a frame only while hot, with light and shadow swapped when sunk.
            // The frame is the bevel width thick.
            Frame3D(b, rect(), sunk ? shadow : light, sunk ? light : shadow, bevelWidth_);
        }
    } else if (bevelWidth_ > 0) {
        DrawButtonFrame(b, rect(), sunk, pal);
    }
}

// ---- TBI_Button ----

TBI_Button::TBI_Button(QWidget* parent) : TBI_basebutton(parent)
{
    // The opaque attribute matches the default bisOpaque style, and SetStyle keeps it in step
    // afterwards.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TBI_Button::SetColor(const ColorRef& v)
{
    if (v == color_)
        return;
    color_ = v;
    update();
}

void TBI_Button::SetStyle(BI_Buttonstyle v)
{
    if (v == style_)
        return;
    style_ = v;
    // Only a solid face covers the whole button; the others let the parent show.
    setAttribute(Qt::WA_OpaquePaintEvent, v == BI_Buttonstyle::bisOpaque);
    update();
}

void TBI_Button::SetOnDraw(DrawButtonEvent handler)
{
    onDraw_ = std::move(handler);
    update();
}

QImage TBI_Button::RenderFace()
{
    // A zero-sized button gives a null image, which is returned as it is.
    QImage b(size(), QImage::Format_ARGB32_Premultiplied);
    if (b.isNull())
        return b;
    // Starting transparent lets the transparent and owner-draw styles leave the background
    // uncovered.
    b.fill(Qt::transparent);
    QPainter p(&b);
    bool drawFace = true;
    switch (style_) {
    case BI_Buttonstyle::bisOpaque: p.fillRect(rect(), color_.Resolve(palette())); break;
    case BI_Buttonstyle::bisTransparent: break;
    case BI_Buttonstyle::bisOwnerdraw:
        if (onDraw_) {
            // save/restore keeps the handler's pen, brush and transform changes out of DrawButton.
            // Without a handler the standard face is drawn on the transparent background.
            p.save();
            onDraw_(p, rect(), drawFace);
            p.restore();
        }
        break;
    }
    if (drawFace)
        DrawButton(p);
    return b;
}

void TBI_Button::paintEvent(QPaintEvent*)
{
    // The face is rebuilt on every paint. For non-opaque styles the parent's background shows
    // under its transparent pixels.
    const QImage face = RenderFace();
    QPainter p(this);
    p.drawImage(0, 0, face);
}

} // namespace zv
