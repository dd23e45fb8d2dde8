/*
 * Plays the splash once. Play centres the window, fills target_ with a copy of the screen, shows
 * it and calls FormActivate, which picks an effect, runs ShowSplash frame by frame with Wait
 * pauses, holds the picture and closes. target_ is what Img displays and is redrawn at each effect
 * step from picture_; picture_ is released after the hold, so Picture is empty afterwards.
 */
#include "editor/ui/splash_window.h"

#include "editor/core/random.h"
#include "editor/ui/effects.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace zv {

const char* const TSplash::DefaultPicture = ":/JPEG/SPLASH";

namespace {

QImage GrabFromScreen(const QRect& area)
{
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // grabWindow with window 0 takes coordinates relative to the screen, so the global top-left is
    // shifted by that screen's origin.
    const QPoint at = area.topLeft() - screen->geometry().topLeft();
    return screen->grabWindow(0, at.x(), at.y(), area.width(), area.height()).toImage();
}

} // namespace

TSplash::TSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(ClientWidth, ClientHeight);
    // Closing the splash, the only window so far, must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(0, 0, ClientWidth, ClientHeight);
    GrabScreen = GrabFromScreen;
}

TSplash::~TSplash() = default;

bool TSplash::LoadPicture(const QString& path)
{
    QImageReader reader(path);
    QImage img = reader.read();
    picture_ = img.isNull() ? QImage() : img.convertToFormat(QImage::Format_RGB32);
    return !picture_.isNull();
}

bool TSplash::Play()
{
    if (played_ || picture_.isNull())
        return false;
    played_ = true;
    QRect area(QPoint(), size());
    // Centred on the primary screen's available area; with no screen the window stays at the
    // origin.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        area.moveCenter(screen->availableGeometry().center());
    move(area.topLeft());

    // The window opens showing exactly what it covers; where the screen cannot be read
    // (or only partly), the rest is black.
    target_ = QImage(size(), QImage::Format_RGB32);
    target_.fill(Qt::black);
    const QImage shot = GrabScreen ? GrabScreen(area) : QImage();
    if (!shot.isNull()) {
        QPainter p(&target_);
        p.drawImage(0, 0, shot);
    }
    ShowTarget();
    show();
    FormActivate();
    return true;
}

void TSplash::FormActivate()
{
    chosen_ = EffectNumber >= 0 ? EffectNumber : Random::Below(EffectCount);
    // A zero wait lets the screen copy reach the display before the first effect frame is drawn
    // over it.
    Wait(0);
    ShowSplash(chosen_);
    Wait(HoldMs);
    picture_ = QImage();
    close();
}

void TSplash::ShowSplash(int n)
{
    const EffectProc effect = EffectByNumber(n);
    for (int i = 0; i < FrameCount; ++i) {
        // Progress runs 1, 5, ..., 97 over the 25 frames; after the loop the exact picture
        // replaces the last frame.
        const int progress = 1 + 4 * i;
        if (effect) {
            effect(target_, picture_, picture_.rect(), 4, progress);
            ShowTarget();
        }
        emit FrameShown(progress);
        Wait(FrameMs);
    }
    target_ = picture_;
    ShowTarget();
    emit FrameShown(100);
}

void TSplash::ShowTarget()
{
    Img->setPixmap(QPixmap::fromImage(target_));
    // repaint rather than update, so the frame is painted at once, before Wait's pause.
    Img->repaint();
}

void TSplash::Wait(int ms)
{
    // The pause lets the frame reach the screen; nothing else is running yet.
    QEventLoop loop;
    QTimer::singleShot(std::max(0, ms), &loop, &QEventLoop::quit);
    // A nested loop that leaves out user input, so clicks and keys are not handled while the
    // animation runs.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<TSplash> StartSplash(const QString& picturePath, int frameMs, int holdMs)
{
    auto splash = std::make_unique<TSplash>();
    if (!splash->LoadPicture(picturePath))
        return nullptr;
    splash->FrameMs = frameMs;
    splash->HoldMs = holdMs;
    Random::SeedFromClock();
    splash->Play();
    return splash;
}

} // namespace zv
