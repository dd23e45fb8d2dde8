// The paint box Map of the sector editor: a plain widget of 2500 x 2500 pixels per
// zoom step inside the scroll box. It paints only the part Qt asks for and hands every
// mouse event to its TSector, which holds the editing state.
#pragma once

#include <QWidget>

namespace zv {

class TSector;

class SectorMap : public QWidget {
    Q_OBJECT
public:
    SectorMap(TSector& owner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    TSector& owner_;
};

} // namespace zv
