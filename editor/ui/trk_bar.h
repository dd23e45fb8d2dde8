// TTrkBar is the plain slider the sector look dialog uses to pick a skybox: vertical,
// minimum at the top, no tick marks and no selection range. The dialog owns it.
#pragma once

#include <QSlider>

namespace zv {

class TTrkBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrkBar(QWidget* parent = nullptr);
};

} // namespace zv
