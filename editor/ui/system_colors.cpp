#include "editor/ui/system_colors.h"

#include <cmath>

namespace zv {

PaletteSlot PaletteSlotOf(SystemColor c)
{
    using P = QPalette;
    switch (c) {
    case SystemColor::BtnFace: return {P::Active, P::Button};
    case SystemColor::BtnShadow: return {P::Active, P::Dark};
    case SystemColor::BtnHighlight: return {P::Active, P::Light};
    case SystemColor::DkShadow3D: return {P::Active, P::Shadow};
    case SystemColor::Light3D: return {P::Active, P::Midlight};
    case SystemColor::WindowBack: return {P::Active, P::Base};
    case SystemColor::WindowText: return {P::Active, P::WindowText};
    // Menus are lighter than the dialog face on the desktops this look comes from;
    // Qt's window colour would hide the icon column against the menu.
    case SystemColor::Menu: return {P::Active, P::Base};
    case SystemColor::MenuText: return {P::Active, P::WindowText};
    case SystemColor::Highlight: return {P::Active, P::Highlight};
    case SystemColor::HighlightText: return {P::Active, P::HighlightedText};
    // Qt has no title-bar roles; the selection colours are what a theme pairs with them
    // (Resolve shades the active caption apart from the highlight).
    case SystemColor::ActiveCaption: return {P::Active, P::Highlight};
    case SystemColor::CaptionText: return {P::Active, P::HighlightedText};
    case SystemColor::InactiveCaptionText: return {P::Active, P::Mid};
    case SystemColor::GrayText: return {P::Disabled, P::Text};
    }
    return {P::Active, P::Button};
}

QColor Resolve(SystemColor c, const QPalette& pal)
{
    const PaletteSlot s = PaletteSlotOf(c);
    const QColor color = pal.color(s.Group, s.Role);
    if (c != SystemColor::ActiveCaption)
        return color;
    // The flat menus fill a selected item with the active caption colour and frame it
    // with the highlight; on the desktops this look comes from the two differ, so the
    // frame shows. A shade of the highlight keeps the theme's hue: deeper for a light
    // highlight, brighter for a dark one (black has no brighter shade: grey).
    const QColor shade = color.value() >= 128 ? color.darker(150) : color.lighter(170);
    return shade.rgb() != color.rgb() ? shade : QColor(Qt::darkGray);
}

int ClampByte(double v)
{
    if (!(v > 0.0)) // also catches NaN
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<int>(std::lround(v));
}

QColor ChangeBrightness(const QColor& c, int delta)
{
    auto ch = [delta](int v) { return ClampByte(double(v) + double(delta)); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

} // namespace zv
