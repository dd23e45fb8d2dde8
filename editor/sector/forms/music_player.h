// The sector look dialog's music preview behind a small interface of ours: the
// program plays through Qt Multimedia (QMediaPlayer and QAudioOutput, made on the
// first play so that a dialog that plays nothing opens no audio device); tests put
// a recorder in its place, so they never touch sound.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zv {

class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    // Closes the file open before, opens `path` and plays it.
    virtual void Play(const QString& path) = 0;
    virtual bool Playing() const = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
};

// Makes the player of a dialog; `owner` is where a device error is reported.
using MusicPlayerFactory = std::function<std::unique_ptr<MusicPlayer>(QWidget* owner)>;
std::unique_ptr<MusicPlayer> MakeMusicPlayer(QWidget* owner);
// Replaces the factory (tests); an empty one restores Qt Multimedia.
void SetMusicPlayerFactory(MusicPlayerFactory factory);

} // namespace zv
