/*
 * Builds the about box and its animated logo. TLogoMovie advances a frame counter on each timer
 * tick and renders the whole frame from code on every paint, so no frames are stored. TAbout
 * places the movie, the scrolling credits, a small logo, the slogan and Ok at fixed positions;
 * FormCreate then centres it on its owner and starts both animations, and OkClick, reached from Ok
 * or Escape, stops them before closing. Left clicks on the small logo or the slogan pass through
 * an event filter to the site callback.
 */
#include "editor/ui/about_window.h"

#include "assets/space_art.h"
#include "editor/core/forms/main_window.h"
#include "editor/ui/scrolling_credits.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace zv {

namespace {

// The small logo beside the slogan: the movie's planet on its own.
QPixmap SmallLogo()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    art::DrawPlanet(p, QPointF(16, 16), 11, QColor(70, 130, 190), QColor(5, 15, 35));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 190, 110), 2));
    // The ring is drawn after the planet, so it crosses in front of it.
    p.drawEllipse(QRectF(1, 11, 30, 10));
    return QPixmap::fromImage(img);
}

} // namespace

TLogoMovie::TLogoMovie(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    timer_->setInterval(FrameMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Wraps at FramesPerTurn, so the counter stays within 0 to 89 and one turn takes 90 ticks
        // of 40 ms, 3.6 seconds.
        frame_ = (frame_ + 1) % FramesPerTurn;
        update();
    });
    // paintEvent fills the whole widget black, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLogoMovie::Play()
{
    timer_->start();
}

void TLogoMovie::Stop()
{
    timer_->stop();
}

bool TLogoMovie::Playing() const
{
    return timer_->isActive();
}

QRect TLogoMovie::MovieRect() const
{
    // Example: in the 220 x 194 area TAbout gives it, the 200 x 180 movie starts at (20, 14).
    return QRect(QPoint(width() - MovieSize.width(), height() - MovieSize.height()), MovieSize);
}

QImage TLogoMovie::RenderFrame(int i)
{
    constexpr double pi = std::numbers::pi;
    QImage img(MovieSize, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(MovieSize.width() / 2.0, MovieSize.height() / 2.0 - 8);
    // Frame 45 of 90 gives turn = pi; the modulo folds indexes past one turn back into range.
    const double turn = 2 * pi * (i % FramesPerTurn) / FramesPerTurn;
    const QRectF ring(centre.x() - 80, centre.y() - 18, 160, 36);
    // The moon runs an ellipse around the centre, 88 pixels out across and 30 down, in step with
    // turn.
    const QPointF moon(centre.x() + 88 * std::cos(turn), centre.y() + 30 * std::sin(turn));

    // the moon passes behind the planet in the upper half of its path
    auto drawMoon = [&] { art::DrawPlanet(p, moon, 7, QColor(200, 200, 190), QColor(40, 40, 40)); };
    // Screen y grows downward, so sin(turn) < 0 is the upper half of the path; the moon is drawn
    // before the planet there and the planet covers it.
    if (std::sin(turn) < 0)
        drawMoon();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 160, 90, 170), 4));
    // Qt angles run counter-clockwise from three o'clock in sixteenths of a degree, so this is the
    // ring's upper, far half, drawn before the planet; the lower half is drawn after it.
    p.drawArc(ring, 0, 180 * 16);
    art::DrawPlanet(p, centre, 46, QColor(60, 120, 180), QColor(4, 12, 30));
    p.setPen(QPen(QColor(235, 195, 120, 220), 4));
    p.drawArc(ring, 180 * 16, 180 * 16);
    if (std::sin(turn) >= 0)
        drawMoon();

    // a star that flares and fades twice a turn
    const double flare = 0.5 + 0.5 * std::cos(2 * turn);
    const QPointF star(MovieSize.width() - 26, 20);
    art::DrawGlow(p, star, 6 + 10 * flare, QColor(255, 250, 220));

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(QColor(240, 180, 60));
    p.drawText(QRect(0, MovieSize.height() - 34, MovieSize.width(), 30), Qt::AlignCenter,
               QStringLiteral("Sectorforge"));
    return img;
}

void TLogoMovie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // A fresh frame is rendered on every paint from the current counter.
    p.drawImage(MovieRect().topLeft(), RenderFrame(frame_));
}

QStringList AboutCredits()
{
    const QString mail = QString::fromLatin1(WebLinks::SupportMail);
    const QString web = QString::fromLatin1(WebLinks::ProgramPage);
    const QString pilots = QString::fromLatin1(WebLinks::CommunitySite);
    // The community address appears twice, once in the thanks and once in the contact lines.
    return {
        QStringLiteral("Sectorforge: Vo Zir Edovov"),
        QStringLiteral("Version 2.5"),
        QString(),
        QStringLiteral("The universe map editor for Zv: Deep Reach"),
        QString(),
        QStringLiteral("This program is free. You may use it,"),
        QStringLiteral("copy it and pass it on to others,"),
        QStringLiteral("as long as it stays whole and unchanged"),
        QStringLiteral("and nobody is asked to pay for it."),
        QString(),
        QStringLiteral("THE PROGRAM IS GIVEN AS IT IS, WITHOUT"),
        QStringLiteral("WARRANTY OF ANY KIND. YOU USE IT AT"),
        QStringLiteral("YOUR OWN RISK. THE AUTHORS ANSWER FOR"),
        QStringLiteral("NO LOSS OF DATA, TIME OR ANYTHING ELSE"),
        QStringLiteral("THAT COMES FROM USING IT."),
        QString(),
        QStringLiteral("Our thanks go to the makers of"),
        QStringLiteral("Zv: Deep Reach for a universe"),
        QStringLiteral("worth drawing maps of,"),
        QStringLiteral("to the pilots who tried early versions,"),
        QStringLiteral("sent their maps, found our mistakes"),
        QStringLiteral("and translated the editor,"),
        QStringLiteral("and to the pilots' community"),
        pilots,
        QStringLiteral("for its advice, its maps and its patience."),
        QString(),
        QStringLiteral("Written by the Sectorforge team"),
        QStringLiteral("Mail: ") + mail,
        QStringLiteral("Home page:"),
        web,
        QStringLiteral("Community:"),
        pilots,
        QString(),
        QStringLiteral("Fly safe, and may your gates"),
        QStringLiteral("always lead somewhere."),
        QString(),
        QStringLiteral("Thank you for using Sectorforge!"),
        QStringLiteral("(c) The Sectorforge team"),
    };
}

QString AboutSlogan()
{
    return QStringLiteral("Join the pilots!");
}

TAbout::TAbout(QWidget* owner, std::function<void()> openSite)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), openSite_(std::move(openSite))
{
    setObjectName(QStringLiteral("About"));
    setFixedSize(584, 236);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    QFont dialogFont(QStringLiteral("DejaVu Sans"));
    dialogFont.setPixelSize(11);
    setFont(dialogFont);

    Flash1 = new TLogoMovie(this);
    Flash1->setObjectName(QStringLiteral("Flash1"));
    Flash1->setGeometry(1, 1, 220, 194);

    Tips = new TScrollingCredits(this);
    Tips->setObjectName(QStringLiteral("Tips"));
    Tips->setGeometry(223, 3, 358, 190);
    Tips->SetCredits(AboutCredits());
    Tips->SetCreditsFont(dialogFont);
    Tips->SetCreditsColor(QColor(255, 255, 0));
    Tips->SetBackgroundColor(Qt::black);
    Tips->SetBorderColor(Qt::black);
    // Kept still while being set up; FormCreate starts it after every setting is in place.
    Tips->SetAnimate(false);
    Tips->SetInterval(55);

    Logo = new QLabel(this);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(10, 200, 32, 32);
    Logo->setPixmap(SmallLogo());
    Logo->setCursor(Qt::PointingHandCursor);
    // The filter turns a left-button release on the label into LogoClick, since a QLabel has no
    // click signal of its own.
    Logo->installEventFilter(this);

    Label1 = new QLabel(AboutSlogan(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(50, 202, 230, 25);
    QFont sloganFont(QStringLiteral("DejaVu Sans"));
    sloganFont.setBold(true);
    sloganFont.setPixelSize(21);
    Label1->setFont(sloganFont);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setGeometry(500, 203, 80, 25);
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &TAbout::OkClick);

    // Runs last so the children it starts already exist.
    FormCreate();
}

TAbout::~TAbout() = default;

void TAbout::FormCreate()
{
    // Centres on the owner's frame; with no owner the position is left to Qt.
    if (parentWidget()) {
        QRect r(QPoint(), size());
        r.moveCenter(parentWidget()->frameGeometry().center());
        move(r.topLeft());
    }
    Flash1->Play();
    Tips->SetAnimate(true);
}

void TAbout::OkClick()
{
    // Both animations are stopped before accept() ends the modal run.
    Flash1->Stop();
    Tips->SetAnimate(false);
    accept();
}

void TAbout::LogoClick()
{
    // An empty callback makes the click do nothing.
    if (openSite_)
        openSite_();
}

void TAbout::keyPressEvent(QKeyEvent* e)
{
    // Escape goes through OkClick, so it stops the animations and accepts instead of taking
    // QDialog's reject path.
    if (e->key() == Qt::Key_Escape) {
        OkClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TAbout::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == Logo || watched == Label1) && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Like a button, the release counts only when the pointer is still over the label;
        // returning true keeps the event from reaching the label.
        if (me->button() == Qt::LeftButton && static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint())) {
            LogoClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace zv
