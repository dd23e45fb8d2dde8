// Small pieces the sector editor's dialogs are built from: a named child widget at a
// pixel place (the language files key texts by the name), and the common frame of a
// fixed-size dialog laid out in pixels.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

namespace zv {

template <typename W>
W* Named(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}
template <typename W>
W* Named(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    return Named<W>(parent, QString::fromLatin1(name), x, y, w, h);
}

} // namespace zv
