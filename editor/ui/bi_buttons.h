// Flat-style buttons drawn entirely by our code: TBI_basebutton holds the glyph
// (up, disabled and down cells side by side), caption, layout, flat "hot" mode,
// grouped latching and an optional drop-down menu; TBI_Button adds the face colour,
// the fill styles and an owner-draw hook. Dialogs own them as colour swatches. The
// cell choice, the layout arithmetic and the frames are plain functions so tests and
// other painters share them.
#pragma once

#include "editor/ui/system_colors.h"

#include <QAbstractButton>
#include <QImage>
#include <QMenu>
#include <QPointer>

#include <functional>


namespace zv {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum class BI_Buttonstyle { bisOpaque, bisTransparent, bisOwnerdraw };

// How a glyph splits into cells. A width that is a whole multiple of the height gives
// width / height square cells; any other width is a single cell; no glyph, none.
struct GlyphCells {
    int Count = 0;
    int Width = 0;
    bool operator==(const GlyphCells&) const = default;
};
GlyphCells GlyphCellsFor(QSize glyph);

enum class GlyphCell { Up = 1, Disabled = 2, Down = 3 };
// The cell a button shows: disabled wins, then the held-down look.
GlyphCell GlyphCellFor(bool enabled, bool pressed);
// Left edge of that cell in the glyph; a glyph without the cell falls back to the first.
int GlyphCellX(GlyphCell cell, const GlyphCells& cells);

// Positions of the caption's top-left corner, the glyph's top-left corner and the
// drop-down mark's left edge. Halves truncate toward zero.
struct ButtonPositions {
    QPoint Text;
    QPoint Glyph;
    int ArrowX = 0;
    bool operator==(const ButtonPositions&) const = default;
};
ButtonPositions ButtonLayoutPositions(TButtonLayout layout, QSize button, QSize text, QSize glyphCell, int spacing,
                                      bool dropDownMark);

// Grey-scale glyph in the frame colours, for flat buttons at rest: pixels unlike the
// top-left one become white, light, shadow or black by brightness. Glyphs above
// 10000 pixels come back unchanged.
QImage RecolorGlyph(const QImage& glyph, const QColor& light, const QColor& shadow);

// The two-pixel push-button frame in the desktop's 3-D colours.
void DrawButtonFrame(QPainter& p, const QRect& r, bool down, const QPalette& pal);
// A frame `width` pixels thick: topLeft on the left and top, bottomRight on the others.
void Frame3D(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight, int width);
void DrawDropDownArrow(QPainter& p, int x, int y, const QColor& c);
// Draws bitmap at (x, y) leaving out every pixel of the transparent colour; an
// invalid transparent colour draws it opaque.
void DrawBitmap(QPainter& p, int x, int y, const QColor& transparent, const QImage& bitmap);

class TBI_basebutton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TBI_basebutton(QWidget* parent = nullptr);

    ColorRef LightColor() const { return lightColor_; }
    ColorRef ShadowColor() const { return shadowColor_; }
    QImage Glyph() const { return glyph_; }
    QMenu* DropDownMenu() const { return menu_; }
    bool GrayedInactive() const { return grayedInactive_; }
    QString Caption() const { return text(); }
    TButtonLayout Layout() const { return layout_; }
    int BevelWidth() const { return bevelWidth_; }
    // The latched state of a grouped button (Qt's own isDown() is the press state).
    bool Down() const { return latched_; }
    int GroupIndex() const { return groupIndex_; }
    bool AllowAllUp() const { return allowAllUp_; }
    bool Flat() const { return flat_; }
    bool MarkDropDown() const { return markDropDown_; }
    int Spacing() const { return spacing_; }
    bool Paint256() const { return paint256_; }
    bool Hot() const { return hot_; }
    GlyphCells Cells() const { return cells_; }

    virtual void SetLightColor(const ColorRef& v);
    virtual void SetShadowColor(const ColorRef& v);
    void SetGlyph(const QImage& v);
    void SetDropDownMenu(QMenu* v);
    void SetGrayedInactive(bool v);
    void SetCaption(const QString& v) { setText(v); } // "&" marks the accelerator
    void SetLayout(TButtonLayout v);
    void SetBevelWidth(int v);
    // Only a grouped button latches; latching one releases the others of its group
    // among its siblings.
    void SetDown(bool v);
    void SetGroupIndex(int v);
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    void SetFlat(bool v);
    void SetMarkDropDown(bool v);
    void SetSpacing(int v);
    void SetPaint256(bool v) { paint256_ = v; }

protected:
    // Caption, drop-down mark, glyph and frame, in that order, onto b.
    void DrawButton(QPainter& b);
    void paintEvent(QPaintEvent*) override {} // the base draws nothing of its own
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override; // the caption's accelerator opens the drop-down menu too
    void changeEvent(QEvent* e) override;

private:
    QImage ExtractGlyph(GlyphCell which) const;
    void OpenDropDown();

    ColorRef lightColor_ = SystemColor::BtnHighlight;
    ColorRef shadowColor_ = SystemColor::BtnShadow;
    QImage glyph_;
    QColor transparentColor_;
    GlyphCells cells_;
    QPointer<QMenu> menu_;
    QMetaObject::Connection menuGone_;
    bool grayedInactive_ = true;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int bevelWidth_ = 1;
    bool latched_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool markDropDown_ = true;
    int spacing_ = 1;
    bool paint256_ = false;
    bool hot_ = true;
};

class TBI_Button : public TBI_basebutton {
    Q_OBJECT
public:
    // Draws on the button's face before (or instead of) the standard drawing; clear
    // drawFace to leave the face to the handler alone. drawFace starts true.
    using DrawButtonEvent = std::function<void(QPainter& buttonCanvas, const QRect& rect, bool& drawFace)>;

    explicit TBI_Button(QWidget* parent = nullptr);

    QColor Color() const { return color_.Resolve(palette()); }
    ColorRef ColorSetting() const { return color_; }
    BI_Buttonstyle Style() const { return style_; }

    void SetColor(const ColorRef& v);
    void SetStyle(BI_Buttonstyle v);
    void SetOnDraw(DrawButtonEvent handler);

    // The face as the next paint shows it, over a transparent background.
    QImage RenderFace();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ColorRef color_ = SystemColor::BtnFace;
    BI_Buttonstyle style_ = BI_Buttonstyle::bisOpaque;
    DrawButtonEvent onDraw_;
};

} // namespace zv
