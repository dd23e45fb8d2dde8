/*
 * Acts as a proxy style that draws the menus and menu bars of one window in its own look. The
 * constructor makes the window its QObject parent and hooks every menu bar and menu found there,
 * both as children and through the submenus of actions. SetActive(false) or the destructor returns
 * the hooked widgets still using it to the application style. While active it paints menu panels,
 * menu items and bar items itself, and it widens item sizes measured with the same fixed font;
 * other elements, and all elements while inactive, go to the base style. Colours are resolved
 * against the widget's palette at paint time.
 */
#include "editor/ui/mxp_menu.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace zv {

// Halves n, and a .5 result goes to the even neighbour: 5 gives 2, 7 gives 4 (3.5), -3 gives -2
// (-1.5).
int HalfRoundedToEven(int n)
{
    // Floor of n/2 for negatives too: -3 gives -2, where plain division would give -1.
    const int floorHalf = n >= 0 ? n / 2 : -((-n + 1) / 2);
    if (n % 2 == 0)
        return floorHalf;
    // An odd n has an exact half of floorHalf + 0.5, so the even one of floorHalf and floorHalf +
    // 1 is picked.
    return floorHalf % 2 == 0 ? floorHalf : floorHalf + 1;
}

TMXPMenu::TMXPMenu(QWidget* form) : form_(form)
{
    if (form)
        setParent(form);
    SetActive(true);
}

TMXPMenu::~TMXPMenu()
{
    SetActive(false);
}

void TMXPMenu::UseEditorColors()
{
    selectedBack_ = SystemColor::ActiveCaption;
    selectedFont_ = SystemColor::CaptionText;
    disabledFont_ = SystemColor::GrayText;
    frame_ = SystemColor::Highlight;
}

void TMXPMenu::SetActive(bool v)
{
    if (v == active_)
        return;
    active_ = v;
    if (v)
        HookMenus();
    else
        UnhookMenus();
}

// Returns false for null or already hooked widgets, so a widget is never listed twice. The
// QPointer list turns entries for destroyed widgets into null rather than dangling pointers.
bool TMXPMenu::Hook(QWidget* w)
{
    if (!w)
        return false;
    for (const QPointer<QWidget>& h : hooked_)
        if (h == w)
            return false;
    hooked_.emplace_back(w);
    w->setStyle(this); // a new style relays the menu bar out, so it is rebuilt at once
    return true;
}

void TMXPMenu::HookMenuTree(QMenu* m)
{
    // A menu hooked before has had its submenus walked already; stopping there also
    // ends the walk when menus list each other as submenus.
    if (!Hook(m))
        return;
    for (QAction* a : m->actions())
        HookMenuTree(a->menu());
}

void TMXPMenu::HookMenus()
{
    if (!form_)
        return;
    // Menus reach a window both as children and through the actions of a bar or a
    // menu that does not own them; both paths are walked.
    for (QMenuBar* bar : form_->findChildren<QMenuBar*>()) {
        Hook(bar);
        for (QAction* a : bar->actions())
            HookMenuTree(a->menu());
    }
    for (QMenu* m : form_->findChildren<QMenu*>())
        HookMenuTree(m);
}

// Only widgets still showing this style are reset, so a style another party installed since is
// kept.
void TMXPMenu::UnhookMenus()
{
    for (const QPointer<QWidget>& w : hooked_)
        if (w && w->style() == this)
            w->setStyle(nullptr); // the application's style again
    hooked_.clear();
}

// Skips entries whose widgets have been destroyed.
std::vector<QWidget*> TMXPMenu::HookedWidgets() const
{
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& w : hooked_)
        if (w)
            out.push_back(w);
    return out;
}

// Both drawing and sizeFromContents use this font, so measured widths match the painted text.
QFont TMXPMenu::ItemFont(bool defaultItem)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(defaultItem);
    return f;
}

// C is the icon column (at the right edge when mirrored) and A is the rest, the text area. Layers
// are painted in order: backgrounds, selection, check mark, icon, then either a separator or the
// text and arrow. The painter state is restored on both exits.
void TMXPMenu::DrawItem(const QStyleOptionMenuItem& item, QPainter& p, bool menuBarItem, const QPalette& pal) const
{
    const QRect R = item.rect;
    if (R.isEmpty())
        return;
    const bool mirrored = item.direction == Qt::RightToLeft;
    const bool enabled = item.state & QStyle::State_Enabled;
    const bool selected = (item.state & QStyle::State_Selected) || (menuBarItem && (item.state & QStyle::State_Sunken));
    const bool separator = item.menuItemType == QStyleOptionMenuItem::Separator;
    // Clamped so an item narrower than the column gives A a width of 0 instead of a negative one.
    const int colW = std::min(IconColumnWidth, R.width());

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);

    const QRect C = mirrored ? QRect(R.right() - colW + 1, R.top(), colW, R.height())
                             : QRect(R.left(), R.top(), colW, R.height());
    QRect A = mirrored ? QRect(R.left(), R.top(), R.width() - colW, R.height())
                       : QRect(R.left() + colW, R.top(), R.width() - colW, R.height());
    const QPixmap icon = item.icon.isNull() ? QPixmap() : item.icon.pixmap(16, 16);

    p.fillRect(A, back_.Resolve(pal));
    // A menu bar item gets the column colour over its whole rectangle, and without an icon its
    // text uses all of it.
    if (menuBarItem) {
        p.fillRect(R, iconBack_.Resolve(pal));
        if (icon.isNull())
            A = R;
    }
    p.fillRect(C, iconBack_.Resolve(pal));

    QColor textColor = enabled ? font_.Resolve(pal) : disabledFont_.Resolve(pal);
    if (selected) {
        p.fillRect(R, selectedBack_.Resolve(pal));
        p.setPen(frame_.Resolve(pal));
        p.setBrush(Qt::NoBrush);
        // The frame runs from the item's left edge to the text area's right edge. The -1 keeps the
        // one-pixel outline inside that box.
        p.drawRect(QRect(QPoint(R.left(), A.top()), QPoint(A.right(), A.bottom())).adjusted(0, 0, -1, -1));
        if (enabled)
            textColor = selectedFont_.Resolve(pal);
    }

    if (item.checked && item.checkType != QStyleOptionMenuItem::NotCheckable) {
        p.setPen(checked_.Resolve(pal));
        // Without an icon the mark is a rounded ring inset 5 with a square inset 7 inside it;
        // either is skipped when the column is too small.
        if (icon.isNull()) {
            p.setBrush(Qt::NoBrush);
            const QRect ring = C.adjusted(5, 5, -5, -5);
            if (!ring.isEmpty())
                p.drawRoundedRect(ring.adjusted(0, 0, -1, -1), 1.5, 1.5);
            const QRect sign = C.adjusted(7, 7, -7, -7);
            if (!sign.isEmpty())
                p.fillRect(sign, checkedSign_.Resolve(pal));
        } else {
            // With an icon the whole column becomes a filled rounded box, painted before the icon
            // so the icon sits on top.
            p.setBrush(checkedSign_.Resolve(pal));
            p.drawRoundedRect(C.adjusted(0, 0, -1, -1), 1.5, 1.5);
        }
    }

    if (!icon.isNull())
        p.drawPixmap(C.left() + 2, C.top() + 1, icon);

    if (separator) {
        p.setPen(separator_.Resolve(pal));
        // Vertical middle of the text area: height 7 gives A.top() + 4, height 5 gives A.top() +
        // 2.
        const int y = A.top() + HalfRoundedToEven(A.height());
        const int x0 = R.left() + 24, x1 = R.left() + R.width() - 2; // x1 itself stays clear
        if (x1 > x0)
            p.drawLine(x0, y, x1 - 1, y);
        p.restore();
        return;
    }

    const bool defaultItem = item.menuItemType == QStyleOptionMenuItem::DefaultItem;
    p.setFont(ItemFont(defaultItem));
    p.setPen(textColor);
    const QRect textArea = A.adjusted(2, 2, 0, 0);
    QString caption = item.text;
    QString shortcut;
    // Text after a tab is the shortcut, shown at the opposite side from the caption.
    if (const qsizetype tab = caption.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = caption.mid(tab + 1);
        caption.truncate(tab);
    }
    // Alignments below are on-screen sides; the reading direction is set apart.
    const int mnemonic = Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignTop | Qt::AlignAbsolute;
    // The layout direction only orders bidirectional text inside each string. AlignAbsolute keeps
    // the Left and Right flags as screen sides.
    p.setLayoutDirection(mirrored ? Qt::RightToLeft : Qt::LeftToRight);
    p.drawText(textArea, mnemonic | (mirrored ? Qt::AlignRight : Qt::AlignLeft), QStringLiteral(" ") + caption);
    if (!shortcut.isEmpty())
        p.drawText(textArea, mnemonic | (mirrored ? Qt::AlignLeft : Qt::AlignRight), shortcut + QStringLiteral(" "));

    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow a submenu item carries, in the text colour, at the far end.
        const int h = 7, cy = R.top() + (R.height() - h) / 2;
        const int x = mirrored ? R.left() + 6 : R.right() - 9;
        p.setBrush(textColor);
        const QPoint right[3] = {{x, cy}, {x + 3, cy + 3}, {x, cy + 6}};
        const QPoint left[3] = {{x + 3, cy}, {x, cy + 3}, {x + 3, cy + 6}};
        p.drawPolygon(mirrored ? left : right, 3);
    }
    p.restore();
}

void TMXPMenu::drawPrimitive(PrimitiveElement element, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    // Only the popup panel element is taken over. It gets a one-pixel shadow-coloured border
    // inside its rectangle.
    if (active_ && element == PE_PanelMenu) {
        // The popup's margins take the items' background, so the items do not look
        // inset in a differently coloured panel.
        p->fillRect(opt->rect, back_.Resolve(opt->palette));
        p->setPen(Resolve(SystemColor::BtnShadow, opt->palette));
        p->setBrush(Qt::NoBrush);
        p->drawRect(opt->rect.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(element, opt, p, w);
}

void TMXPMenu::drawControl(ControlElement element, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    if (active_ && (element == CE_MenuItem || element == CE_MenuBarItem)) {
        // The element is drawn by the base style when the option is not a menu item option.
        if (const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(opt)) {
            DrawItem(*mi, *p, element == CE_MenuBarItem, opt->palette);
            return;
        }
    }
    QProxyStyle::drawControl(element, opt, p, w);
}

QSize TMXPMenu::sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& contents,
                                 const QWidget* w) const
{
    // Sizes only grow from the base style's widths; separators and other types keep the base size.
    const QSize base = QProxyStyle::sizeFromContents(type, opt, contents, w);
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    if (!active_ || !mi || (type != CT_MenuItem && type != CT_MenuBarItem))
        return base;
    if (mi->menuItemType == QStyleOptionMenuItem::Separator)
        return base;
    // Items are measured with the font they are drawn with, so no caption is cut.
    const QFontMetrics fm(ItemFont(mi->menuItemType == QStyleOptionMenuItem::DefaultItem));
    QString caption = mi->text;
    QString shortcut;
    if (const qsizetype tab = caption.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = caption.mid(tab + 1);
        caption.truncate(tab);
    }
    // Measured with the same leading space the caption is drawn with.
    const int textW = fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, QStringLiteral(" ") + caption).width();
    if (type == CT_MenuBarItem)
        return {std::max(base.width(), textW + 8), std::max(base.height(), fm.height() + 6)};
    // Column, the 2-pixel text inset, text and padding. A shortcut adds its width plus 16, and 14
    // is always reserved for an arrow.
    int width = IconColumnWidth + 2 + textW + 8;
    if (!shortcut.isEmpty())
        width += fm.horizontalAdvance(shortcut + QStringLiteral(" ")) + 16;
    width += 14; // room for a submenu arrow
    // The height ignores the base height: it is the larger of the column width and the font height
    // plus 6.
    return {std::max(base.width(), width), std::max(IconColumnWidth, fm.height() + 6)};
}

} // namespace zv
