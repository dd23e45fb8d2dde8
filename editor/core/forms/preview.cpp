/*
 * Builds the print preview dialog: a button bar above a scroll area holding a PreviewImage of the
 * map, drawn once at construction. The zoom buttons move the step by one and are disabled at its
 * ends; PreviewImage resizes itself to ZoomedPictureSize and repaints only the exposed part.
 */
#include "editor/core/forms/preview.h"

#include "editor/core/forms/icons.h"
#include "editor/core/forms/localizer.h"
#include "editor/core/forms/map_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zv {

QSize ZoomedPictureSize(int step)
{
    // Out-of-range steps are clamped; at step 8 the shift left by 4 gives 22144 x 16624, at step 1
    // the shift right by 3 gives 173 x 129.
    step = std::clamp(step, MinZoomStep, MaxZoomStep);
    if (step >= UnzoomedStep)
        return {MapPictureWidth << (step - UnzoomedStep), MapPictureHeight << (step - UnzoomedStep)};
    return {MapPictureWidth >> (UnzoomedStep - step), MapPictureHeight >> (UnzoomedStep - step)};
}

PreviewImage::PreviewImage(QImage picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture))
{
    setObjectName(QStringLiteral("Image"));
    // The paint event fills every exposed pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(ZoomedPictureSize(step_));
}

void PreviewImage::SetZoomStep(int step)
{
    step_ = std::clamp(step, MinZoomStep, MaxZoomStep);
    resize(ZoomedPictureSize(step_));
    update();
}

void PreviewImage::paintEvent(QPaintEvent* e)
{
    // At 16:1 the widget is 22144 x 16624 pixels: only the source pixels under the
    // exposed rectangle are scaled, never the whole picture.
    const QRect exposed = e->rect() & rect();
    if (exposed.isEmpty())
        return;
    QPainter p(this);
    QRect source, target;
    if (step_ >= UnzoomedStep) {
        // Each source pixel covers k x k widget pixels: at step 5 (k = 2) the exposed
        // (10,10)-(19,19) maps to source (5,5)-(9,9) and back to a 10 x 10 target at (10,10), so
        // partly exposed source pixels are drawn whole.
        const int k = 1 << (step_ - UnzoomedStep);
        source = QRect(QPoint(exposed.left() / k, exposed.top() / k), QPoint(exposed.right() / k, exposed.bottom() / k));
        source &= picture_.rect();
        target = QRect(source.x() * k, source.y() * k, source.width() * k, source.height() * k);
    } else {
        // Each widget pixel stands for d x d source pixels: at step 3 (d = 2) an exposed x of 10
        // and width 20 read source x 20 and width 40, cut to the picture.
        const int d = 1 << (UnzoomedStep - step_);
        source = QRect(exposed.x() * d, exposed.y() * d, exposed.width() * d, exposed.height() * d) & picture_.rect();
        target = exposed;
    }
    lastSource_ = source;
    // Wherever no source pixel lands, the window colour shows instead of stale content.
    p.fillRect(exposed, palette().window());
    if (!source.isEmpty())
        p.drawImage(target, picture_, source);
}

TPreview::TPreview(QWidget* parent, const MapModel& model, const QString& fontFamily) : QDialog(parent)
{
    setObjectName(QStringLiteral("Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(608, 434);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    setFont(font);

    P = new QWidget(this);
    P->setObjectName(QStringLiteral("P"));
    P->setFixedHeight(41);
    auto button = [this](const char* name, int left, const char* icon) {
        auto* b = new QPushButton(P);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 7, 100, 27);
        b->setIcon(CommandIcon(QString::fromLatin1(icon)));
        // Keeps the zoom buttons from becoming the dialog's default button, so Enter does not
        // zoom.
        b->setAutoDefault(false);
        return b;
    };
    Btn1 = button("Btn1", 8, "ZoomIn");
    Btn2 = button("Btn2", 119, "ZoomOut");
    Btn3 = button("Btn3", 230, "Ok");

    // The preview always shows the jump links, whatever the main window shows.
    const QImage picture = DrawMap(model, true, fontFamily).ToImage().convertToFormat(QImage::Format_RGB32);
    S1 = new QScrollArea(this);
    S1->setObjectName(QStringLiteral("S1"));
    S1->setFrameShape(QFrame::NoFrame);
    S1->setBackgroundRole(QPalette::Button);
    Image = new PreviewImage(picture);
    S1->setWidget(Image);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(P);
    layout->addWidget(S1, 1);

    connect(Btn1, &QPushButton::clicked, this, &TPreview::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &TPreview::Btn2Click);
    connect(Btn3, &QPushButton::clicked, this, &QDialog::accept);

    LocalizeForm(this);
    // Every opening shows the picture at 1:1.
    SetZoomStep(UnzoomedStep);
}

void TPreview::SetZoomStep(int step)
{
    Image->SetZoomStep(step);
    // The buttons follow the clamped step PreviewImage kept, not the step that was asked for.
    Btn1->setEnabled(Image->ZoomStep() != MaxZoomStep);
    Btn2->setEnabled(Image->ZoomStep() != MinZoomStep);
}

void TPreview::Btn1Click() { SetZoomStep(Image->ZoomStep() + 1); }
void TPreview::Btn2Click() { SetZoomStep(Image->ZoomStep() - 1); }

} // namespace zv
