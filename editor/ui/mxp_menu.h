// TMXPMenu paints a window's menus in the program's flat style: a coloured icon
// column, a framed highlight, rounded check marks, thin separators. It is a style
// set on the window's menu bar and on every popup menu found under the window when
// it is activated; the window owns it (it is a child QObject of the window).
//
// Usage from a window:
//     auto* xp = zv::TMXPMenu::Attach(this);   // hooks every menu that exists now
//     xp->UseEditorColors();                   // the editor windows' highlight colours
//     xp->SetActive(false);                    // back to the desktop's menus
// Menus added after activation are hooked by switching Active off and on again.
#pragma once

#include "editor/ui/system_colors.h"

#include <QPointer>
#include <QProxyStyle>

#include <vector>

class QMenu;
class QStyleOptionMenuItem;

namespace zv {

class TMXPMenu : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int IconColumnWidth = 20;

    // The painter of form's menus, active at once. form may be null (tests that
    // only draw items).
    explicit TMXPMenu(QWidget* form);
    ~TMXPMenu() override;

    static TMXPMenu* Attach(QWidget* window) { return new TMXPMenu(window); }

    // The highlight the editor's windows use instead of the defaults.
    void UseEditorColors();

    bool Active() const { return active_; }
    void SetActive(bool v);

    ColorRef BackColor() const { return back_; }
    ColorRef IconBackColor() const { return iconBack_; }
    ColorRef SelectedBackColor() const { return selectedBack_; }
    ColorRef FontColor() const { return font_; }
    ColorRef SelectedFontColor() const { return selectedFont_; }
    ColorRef DisabledFontColor() const { return disabledFont_; }
    ColorRef SeparatorColor() const { return separator_; }
    ColorRef CheckedColor() const { return checked_; }
    ColorRef CheckedSignColor() const { return checkedSign_; }
    ColorRef FrameColor() const { return frame_; }

    // Colours take effect at the next painting of an item.
    void SetBackColor(const ColorRef& v) { back_ = v; }
    void SetIconBackColor(const ColorRef& v) { iconBack_ = v; }
    void SetSelectedBackColor(const ColorRef& v) { selectedBack_ = v; }
    void SetFontColor(const ColorRef& v) { font_ = v; }
    void SetSelectedFontColor(const ColorRef& v) { selectedFont_ = v; }
    void SetDisabledFontColor(const ColorRef& v) { disabledFont_ = v; }
    void SetSeparatorColor(const ColorRef& v) { separator_ = v; }
    void SetCheckedColor(const ColorRef& v) { checked_ = v; }
    void SetCheckedSignColor(const ColorRef& v) { checkedSign_ = v; }
    void SetFrameColor(const ColorRef& v) { frame_ = v; }

    // The menu bar and popups currently painted by this style.
    std::vector<QWidget*> HookedWidgets() const;

    // Paints one menu or menu-bar item in the flat style.
    void DrawItem(const QStyleOptionMenuItem& item, QPainter& p, bool menuBarItem, const QPalette& pal) const;
    // The items' font: the dialog face at menu size, bold for a menu's default item.
    static QFont ItemFont(bool defaultItem);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* opt, QPainter* p,
                       const QWidget* w = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p,
                     const QWidget* w = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& contents,
                           const QWidget* w = nullptr) const override;

private:
    void HookMenus();
    void UnhookMenus();
    bool Hook(QWidget* w); // false when w is null or hooked already
    void HookMenuTree(QMenu* m);

    QPointer<QWidget> form_;
    std::vector<QPointer<QWidget>> hooked_;
    bool active_ = false;

    ColorRef back_ = SystemColor::Menu;
    ColorRef iconBack_ = SystemColor::BtnFace;
    ColorRef selectedBack_ = SystemColor::Highlight;
    ColorRef font_ = SystemColor::MenuText;
    ColorRef selectedFont_ = SystemColor::MenuText;
    ColorRef disabledFont_ = SystemColor::InactiveCaptionText;
    ColorRef separator_ = SystemColor::DkShadow3D;
    ColorRef checked_ = SystemColor::BtnShadow;
    ColorRef checkedSign_ = SystemColor::ActiveCaption;
    ColorRef frame_ = QColor(0, 0, 128);
};

// n / 2 rounded to the nearest integer, a half to the even neighbour; places the
// separator line in an item of n pixels.
int HalfRoundedToEven(int n);

} // namespace zv
