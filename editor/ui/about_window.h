// TAbout, the about box: on a black borderless window our animated logo, the credits
// scrolling upwards, a small logo and a slogan that lead to the pilots' community site,
// and Ok. Its texts are its own (no language file). The main window's about command
// makes one, runs it modally and frees it (about_commands.h).
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace zv {

class TScrollingCredits;

// Our animated logo, drawn by code: a ringed planet with a moon circling it and a
// twinkling star, unscaled, anchored to the bottom-right of its area on black.
class TLogoMovie : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameMs = 40;
    static constexpr int FramesPerTurn = 90;
    static constexpr QSize MovieSize{200, 180};

    explicit TLogoMovie(QWidget* parent = nullptr);
    void Play();
    void Stop();
    bool Playing() const;
    int FrameIndex() const { return frame_; }
    // Where the movie sits in the area: its bottom-right corner on the area's.
    QRect MovieRect() const;
    // Frame `i` of the movie, MovieSize large.
    static QImage RenderFrame(int i);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer* timer_;
    int frame_ = 0;
};

// The credits, 38 lines of our own.
QStringList AboutCredits();
// The slogan beside the small logo.
QString AboutSlogan();

class TAbout : public QDialog {
    Q_OBJECT
public:
    // `openSite` opens the pilots' community site (the main window's command).
    TAbout(QWidget* owner, std::function<void()> openSite);
    ~TAbout() override;

    TLogoMovie* Flash1 = nullptr;
    TScrollingCredits* Tips = nullptr;
    QLabel* Logo = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Ok = nullptr;

public slots:
    void OkClick();
    void LogoClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();

    std::function<void()> openSite_;
};

} // namespace zv
