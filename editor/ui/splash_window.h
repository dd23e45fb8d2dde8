// TSplash, the borderless window start-up shows before the main window: it first shows
// the screen beneath it, turns into the splash picture through one transition effect
// chosen at random, holds the picture and closes. Start-up owns it and frees it once the
// main window exists; closing only hides it. The animation runs inside Play, once.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace zv {

class TSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 520, ClientHeight = 330;
    static constexpr int FrameCount = 25;
    // The built-in picture.
    static const char* const DefaultPicture;

    explicit TSplash(QWidget* parent = nullptr);
    ~TSplash() override;

    // Reads the picture; false (and no picture) when it is missing or unreadable.
    bool LoadPicture(const QString& path);
    const QImage& Picture() const { return picture_; }

    // Pause after each frame and hold of the whole picture, in milliseconds.
    int FrameMs = 30;
    int HoldMs = 1500;
    // The effect to play; below 0 one is chosen at random.
    int EffectNumber = -1;
    // Copies the screen area the window will cover (tests give their own picture).
    std::function<QImage(const QRect& area)> GrabScreen;

    // Centres the window, copies the screen under it, shows it and runs the whole
    // animation, then closes. Runs once: false when it already ran or there is no picture.
    bool Play();
    // Plays effect n (0 to 19) over what Img shows; any other number draws no frame
    // but still ends on the whole picture.
    void ShowSplash(int n);

    int ChosenEffect() const { return chosen_; }
    // What Img shows now.
    QImage Shown() const { return target_; }

signals:
    // After each frame is shown: its progress (1, 5, ..., 97), then 100 for the whole picture.
    void FrameShown(int progress);

private:
    void FormActivate();
    void ShowTarget();
    void Wait(int ms);

    QLabel* Img = nullptr;
    QImage picture_;
    QImage target_;
    bool played_ = false;
    int chosen_ = -1;
};

// Start-up's splash: seeds the random generator, reads the picture and plays the
// splash (frame pause and hold in milliseconds). Hands back the (closed) window for
// start-up to free once the main window exists; nullptr when there is no picture to
// show, and start-up goes on without one.
std::unique_ptr<TSplash> StartSplash(const QString& picturePath = QString::fromLatin1(TSplash::DefaultPicture),
                                     int frameMs = 30, int holdMs = 1500);

} // namespace zv
