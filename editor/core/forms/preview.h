// TPreview, the print preview: the map picture (with its jump links) in a scroll box,
// zoomed in powers of two from 1:8 to 16:1. Made for one use by the preview command,
// which owns it and destroys it when it closes; it shows the map as it was when it
// opened.
#pragma once

#include <QDialog>
#include <QImage>

class QPushButton;
class QScrollArea;

namespace zv {

class MapModel;

// Zoom steps 1 to 8: the scale is 2^(step - 4), step 4 is 1:1.
constexpr int MinZoomStep = 1;
constexpr int MaxZoomStep = 8;
constexpr int UnzoomedStep = 4;

// The shown size at a step, computed from the picture's size each time, so zooming in
// and out again always comes back to the same size.
QSize ZoomedPictureSize(int step);

// The picture, scaled by its step; it paints only the part the paint event exposes.
class PreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewImage(QImage picture, QWidget* parent = nullptr);
    void SetZoomStep(int step);
    int ZoomStep() const { return step_; }
    // The source pixels the last paint drew (tests).
    QRect LastSource() const { return lastSource_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage picture_;
    int step_ = UnzoomedStep;
    QRect lastSource_;
};

class TPreview : public QDialog {
    Q_OBJECT
public:
    TPreview(QWidget* parent, const MapModel& model, const QString& fontFamily);

    QWidget* P;
    QPushButton* Btn1; // zoom in
    QPushButton* Btn2; // zoom out
    QPushButton* Btn3; // OK
    QScrollArea* S1;
    PreviewImage* Image;

    void Btn1Click();
    void Btn2Click();
    int ZoomStep() const { return Image->ZoomStep(); }

private:
    void SetZoomStep(int step);
};

} // namespace zv
