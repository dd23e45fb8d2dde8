// The desktop's named colours (button face, highlight, menu text...) as the drawn
// components use them. A ColorRef holds either a fixed colour or one of these names
// and is resolved against a widget's palette at paint time, so a swatch or a label
// follows the desktop theme the way the names imply. Shared by every drawn component.
#pragma once

#include <QColor>
#include <QPalette>

namespace zv {

enum class SystemColor {
    BtnFace,             // face of buttons and dialogs
    BtnShadow,           // shaded side of a 3-D edge
    BtnHighlight,        // lit side of a 3-D edge
    DkShadow3D,          // darkest edge of a 3-D frame
    Light3D,             // second lit edge of a 3-D frame
    WindowBack,          // background of text windows
    WindowText,
    Menu,                // menu background
    MenuText,
    Highlight,           // selected item background
    HighlightText,
    ActiveCaption,       // title bar of the active window
    CaptionText,
    InactiveCaptionText,
    GrayText,            // disabled text
};

// Where each name lives in a QPalette.
struct PaletteSlot {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};
PaletteSlot PaletteSlotOf(SystemColor c);

QColor Resolve(SystemColor c, const QPalette& pal);

// A fixed colour or a desktop colour name; converts implicitly from both so that a
// setter takes either.
class ColorRef {
public:
    ColorRef() = default;
    ColorRef(const QColor& c) : fixed_(c) {}                        // NOLINT: implicit on purpose
    ColorRef(Qt::GlobalColor c) : fixed_(c) {}                      // NOLINT
    ColorRef(SystemColor s) : system_(true), name_(s) {}            // NOLINT

    bool IsSystem() const { return system_; }
    SystemColor Name() const { return name_; }
    QColor Fixed() const { return fixed_; }
    QColor Resolve(const QPalette& pal) const { return system_ ? zv::Resolve(name_, pal) : fixed_; }

    bool operator==(const ColorRef& o) const {
        return system_ == o.system_ && (system_ ? name_ == o.name_ : fixed_ == o.fixed_);
    }
    bool operator!=(const ColorRef& o) const { return !(*this == o); }

private:
    bool system_ = false;
    SystemColor name_ = SystemColor::BtnFace;
    QColor fixed_ = Qt::black;
};

// Rounds to the nearest integer and clamps to 0..255.
int ClampByte(double v);
// Adds the same delta to each channel, clamped; negative deltas darken.
QColor ChangeBrightness(const QColor& c, int delta);

} // namespace zv
