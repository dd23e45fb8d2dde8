// TArtLabel paints a one-line caption with layered effects: drop shadow, outline,
// raised or sunken 3-D edges, and letters filled with a picture or a gradient, on a
// solid or transparent background. Dialogs own one each as their title, made by
// MakeTitleLabel so they all look the same. The layer choice and the text position
// are plain functions; the widget only paints what they decide.
#pragma once

#include "editor/ui/gradient.h"
#include "editor/ui/system_colors.h"

#include <QFlags>
#include <QImage>
#include <QWidget>

namespace zv {

enum TArtStyleBit : unsigned {
    as3DSunk = 1u << 0,
    as3DRaise = 1u << 1,
    asShadow = 1u << 2,
    asBitmap = 1u << 3,
    asOutlined = 1u << 4,
    asBitmapFit = 1u << 5,
    asGradient = 1u << 6,
};
Q_DECLARE_FLAGS(TArtStyle, TArtStyleBit)
Q_DECLARE_OPERATORS_FOR_FLAGS(TArtStyle)

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

enum class ArtEdge { None, Outline, Sunk, Raise };
enum class ArtFill { None, Gradient, BitmapFit, Bitmap };

// What a style set draws, bottom layer first: the shadow, then at most one edge
// effect (outline beats sunken beats raised), then at most one fill (gradient beats
// stretched picture beats picture at natural size).
struct ArtLayers {
    bool Shadow = false;
    ArtEdge Edge = ArtEdge::None;
    ArtFill Fill = ArtFill::None;
    bool operator==(const ArtLayers&) const = default;
};
ArtLayers ArtLayersFor(TArtStyle style);

// Top-left corner of the caption's line (not its baseline) in a client area of the
// given size. Halves truncate toward zero.
QPoint ArtTextOrigin(TAlignment align, QSize client, QSize text);

class TArtLabel : public QWidget {
    Q_OBJECT
public:
    explicit TArtLabel(QWidget* parent = nullptr);

    TArtStyle ArtStyle() const { return style_; }
    QString Caption() const { return caption_; }
    ColorRef FontColor() const { return fontColor_; } // the letters; the QWidget font gives their shape
    bool Transparent() const { return transparent_; }
    ColorRef Color() const { return color_; }
    QImage Bitmap() const { return bitmap_; }
    ColorRef ShadowColor() const { return shadowColor_; }
    ColorRef OutlineColor() const { return outlineColor_; }
    bool AutoSize() const { return autoSize_; }
    int ShadowLength() const { return shadowLength_; }
    TGradient& Gradient() { return gradient_; } // changes through it repaint when asGradient is set
    const TGradient& Gradient() const { return gradient_; }
    TAlignment TextAlign() const { return textAlign_; }

    void SetArtStyle(TArtStyle v);
    void SetCaption(const QString& v);
    void SetFontColor(const ColorRef& v);
    void SetTransparent(bool v);
    void SetColor(const ColorRef& v);
    void SetBitmap(const QImage& v);
    void SetShadowColor(const ColorRef& v);
    void SetOutlineColor(const ColorRef& v);
    void SetAutoSize(bool v);
    void SetShadowLength(int v);
    void SetGradient(const TGradient& v); // copies the settings
    void SetTextAlign(TAlignment v);

    // Where the caption's line starts and how large it is, with the current font.
    QPoint TextOrigin() const;
    QSize TextSize() const;

    // The face as painted on an opaque background (the transparent mode draws this
    // through the effects' mask).
    QImage RenderFace();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QFont PaintFont() const;
    void Changed(bool repaint);
    void ApplyAutoSize();
    void DrawLayers(QPainter& p, const ArtLayers& layers, QPoint at, bool maskOnly);
    void FillLetters(QPainter& p, const QImage& picture, QPoint at, bool stretch);

    TArtStyle style_ = TArtStyle(as3DRaise) | asShadow;
    QString caption_ = QStringLiteral("Art Label");
    ColorRef fontColor_ = SystemColor::WindowText;
    bool transparent_ = false;
    ColorRef color_ = SystemColor::BtnFace;
    QImage bitmap_;
    ColorRef shadowColor_ = QColor(128, 128, 128);
    ColorRef outlineColor_ = QColor(255, 255, 255);
    bool autoSize_ = true;
    int shadowLength_ = 3;
    TGradient gradient_;
    TAlignment textAlign_ = TAlignment::taLeftJustify;

    QImage gradientBuffer_;
    bool gradientStale_ = true;
};

// The dialogs' title: "Vo Zir Edovov" in a condensed bold italic face, raised with a
// 3-pixel shadow, on the button face, left-aligned, 33 pixels high and wide enough for
// the whole caption (at least 150). Named "Art" for the language files.
TArtLabel* MakeTitleLabel(QWidget* parent);

} // namespace zv
