/*
 * Makes the music player the look dialog uses: a set factory's player if there is one, otherwise
 * one built on QMediaPlayer. The Qt player creates its media player and audio output on the first
 * Play. It reports playback errors to its owner widget for as long as that widget exists.
 */
#include "editor/sector/forms/music_player.h"

#include "editor/core/forms/asker.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace zv {

namespace {

class QtMusicPlayer : public MusicPlayer {
public:
    explicit QtMusicPlayer(QWidget* owner) : owner_(owner) {}

    void Play(const QString& path) override
    {
        if (!player_) {
            // These objects are made once; later calls reuse them and only swap the source.
            player_ = std::make_unique<QMediaPlayer>();
            output_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(output_.get());
            QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                             [this](QMediaPlayer::Error, const QString& text) {
                                 // owner_ is a QPointer, so an error arriving after the owner
                                 // widget is gone is not shown.
                                 if (owner_)
                                     ShowError(owner_, text);
                             });
        }
        // Stopping first makes each Play start the new file from its beginning.
        player_->stop();
        player_->setSource(QUrl::fromLocalFile(path));
        player_->play();
    }
    bool Playing() const override { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }
    void Stop() override
    {
        if (player_)
            player_->stop();
    }
    void Close() override
    {
        if (player_)
            player_->setSource(QUrl());
    }

private:
    QPointer<QWidget> owner_;
    // The player goes first: it plays into the output.
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

MusicPlayerFactory& Factory()
{
    static MusicPlayerFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<MusicPlayer> MakeMusicPlayer(QWidget* owner)
{
    if (Factory())
        return Factory()(owner);
    return std::make_unique<QtMusicPlayer>(owner);
}

void SetMusicPlayerFactory(MusicPlayerFactory factory) { Factory() = std::move(factory); }

} // namespace zv
