/*
 * Applies the active language's texts to Qt widgets and actions, matched by objectName.
 * LocalizeForm walks a form's children and sets each caption according to the kind of widget.
 * FillCombo rebuilds a combo box's items from numbered keys. LocalizeMenus first gathers every
 * menu action exactly once through a shared seen set, then renames them. LocalizeHints sets
 * tooltips. ApplyQtTranslations keeps one installed qtbase translator in static state and replaces
 * it only when the locale ID changes.
 */
#include "editor/core/forms/localizer.h"

#include "editor/core/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <set>

namespace zv {

namespace {

// Qt's own inner widgets (a spin box's line edit, a tab widget's stack) carry names
// starting with "qt_"; they are not components of the form.
bool IsOurName(const QString& name) { return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")); }

// Reads the keys Item0, Item1, ... and stops at the first missing number, so a gap ends the list.
// With Item0, Item1 and Item3 present, only two items are used. A missing section leaves the combo
// box untouched.
void FillCombo(QComboBox* combo, const QString& section)
{
    const Language& lang = Language::Active();
    const QByteArray s = section.toUtf8();
    if (!lang.Ini().HasSection(std::string_view(s.constData(), static_cast<size_t>(s.size()))))
        return;
    QStringList items;
    for (int i = 0;; ++i) {
        const QByteArray key = QByteArray("Item") + QByteArray::number(i);
        if (!lang.Ini().HasKey(std::string_view(s.constData(), static_cast<size_t>(s.size())),
                               std::string_view(key.constData(), static_cast<size_t>(key.size()))))
            break;
        items << lang.Text(section, QString::fromLatin1(key));
    }
    // The selected index is restored when it is still in range after the refill. The signal
    // blocker stops clear and addItems from firing index-change handlers, so a language switch
    // does not look like a choice by the user.
    const int current = combo->currentIndex();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    if (current >= 0 && current < combo->count())
        combo->setCurrentIndex(current);
}

// Collects a menu's actions depth first, going into each submenu. The seen set keeps an action
// that is reachable through several menus from being listed twice, and it stops a menu cycle from
// recursing without end.
void MenuActions(QMenu* menu, std::set<QAction*>& seen, QList<QAction*>& out)
{
    for (QAction* a : menu->actions()) {
        if (!seen.insert(a).second)
            continue;
        out << a;
        if (a->menu())
            MenuActions(a->menu(), seen, out);
    }
}

} // namespace

// findChildren is recursive, so widgets on nested panels and tab pages are reached too, all under
// the single section named after the form. Each widget takes the text for the first matching kind
// in the order label, button, group box, combo, tab widget; any other kind is skipped.
void LocalizeForm(QWidget* form)
{
    if (!form)
        return;
    const QString section = form->objectName();
    const Language& lang = Language::Active();
    // The caption's key is the section name itself: a form named X reads key X in section X.
    const QString caption = lang.Text(section, section);
    if (!caption.isEmpty())
        form->setWindowTitle(caption);

    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (!IsOurName(name) || w->property(NoLocalizeProperty).toBool())
            continue;
        // A tab bar's scroll arrows are Qt's own buttons, named but not ours.
        if (qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(lang.Text(section, name));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text() != QLatin1String("..."))
                button->setText(lang.Text(section, name));
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            box->setTitle(lang.Text(section, name));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The items come from a subsection named after both the form and the combo: for form F
            // and combo C, section F.C.
            FillCombo(combo, section + u'.' + name);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // Tab captions are keyed by the name of each page widget, not by the name of the tab
            // widget.
            for (int i = 0; i < tabs->count(); ++i) {
                const QString page = tabs->widget(i)->objectName();
                if (IsOurName(page))
                    tabs->setTabText(i, lang.Text(section, page));
            }
        }
    }
}

// Collects actions first from every menu bar and then from every QMenu child, which also reaches
// menus that are not on a bar. The shared seen set lists each action once. Texts are set only
// after the whole list has been built.
void LocalizeMenus(QWidget* window, const QString& section)
{
    if (!window)
        return;
    std::set<QAction*> seen;
    QList<QAction*> actions;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions()) {
            if (!seen.insert(a).second)
                continue;
            actions << a;
            if (a->menu())
                MenuActions(a->menu(), seen, actions);
        }
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        // A menu's own action may already be listed from its menu bar; insert reports this, and
        // the action is not added again.
        if (seen.insert(menu->menuAction()).second)
            actions << menu->menuAction();
        MenuActions(menu, seen, actions);
    }
    const Language& lang = Language::Active();
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        QString name = a->objectName();
        // A submenu is named by its QMenu; its menu action usually has no name of its own.
        if (name.isEmpty() && a->menu())
            name = a->menu()->objectName();
        if (!IsOurName(name))
            continue;
        a->setText(lang.Text(section, name));
    }
}

// Merges each container's own actions with its QAction children, dropping repeats, so both actions
// added to a tool bar and actions parented to it get hints. Tool buttons are covered as well,
// which reaches buttons that have no action, such as the main window's gate buttons.
void LocalizeHints(const QList<QWidget*>& containers, const QString& section)
{
    const Language& lang = Language::Active();
    for (QWidget* c : containers) {
        if (!c)
            continue;
        QList<QAction*> actions = c->actions();
        for (QAction* a : c->findChildren<QAction*>())
            if (!actions.contains(a))
                actions << a;
        for (QAction* a : actions)
            if (!a->isSeparator() && IsOurName(a->objectName()))
                a->setToolTip(lang.Text(section, a->objectName()));
        for (QToolButton* b : c->findChildren<QToolButton*>())
            if (IsOurName(b->objectName()))
                b->setToolTip(lang.Text(section, b->objectName()));
    }
}

// Static state holds the one translator installed and the locale it was loaded for. The QPointer
// turns null if that translator is deleted, so the next call loads again even for the same locale.
void ApplyQtTranslations(int localeId)
{
    static QPointer<QTranslator> installed;
    static int current = -1;
    // With a live translator for the same locale there is nothing to do. When loading failed
    // before, installed is null, so the load is tried again on every call.
    if (installed && localeId == current)
        return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    current = localeId;
    // current is set before the search, so it records the requested locale even when nothing
    // loads. Only the first Qt locale whose ID maps to localeId is tried, and the function returns
    // after it whether or not qtbase loaded. localeId 0 matches nothing: only the old translator
    // is removed, and Qt's built-in English texts stay.
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        if (localeId == 0 || Language::LocaleIdOf(locale) != localeId)
            continue;
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(t);
            installed = t;
        } else {
            delete t;
        }
        return;
    }
}

} // namespace zv
