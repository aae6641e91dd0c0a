// media_voice_player.h — MediaVoicePlayer: the VoicePlayer of the program, on the system's media player and sound output.
#pragma once

#include "devices/announcer/voice_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

class MediaVoicePlayer final : public VoicePlayer {
    Q_OBJECT
public:
    explicit MediaVoicePlayer(QObject* parent = nullptr);

    void play(const QString& path) override;
    void stop() override;

private:
    void statusChanged(QMediaPlayer::MediaStatus status);
    void errorOccurred(QMediaPlayer::Error error, const QString& text);
    // Ends the file being played with one signal; later reports of the same file are dropped.
    void end(bool ok, const QString& reason = QString());

    QAudioOutput output_;
    QMediaPlayer player_;
    bool playing_ = false;
};
