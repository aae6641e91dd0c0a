/*
 * Plays one sound file at a time through QMediaPlayer into its own QAudioOutput and turns the
 * player's end-of-media, invalid-media and error reports into a single finished or failed signal.
 * playing_ is set by play and cleared by stop or by the first end report, so a file that reports
 * both an invalid status and an error still gives one signal, and reports after stop give none.
 */
#include "devices/announcer/media_voice_player.h"

#include <QTimer>
#include <QUrl>

MediaVoicePlayer::MediaVoicePlayer(QObject* parent) : VoicePlayer(parent) {
    player_.setAudioOutput(&output_);
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, &MediaVoicePlayer::statusChanged);
    connect(&player_, &QMediaPlayer::errorOccurred, this, &MediaVoicePlayer::errorOccurred);
}

void MediaVoicePlayer::play(const QString& path) {
    // Set before setSource, since a report from inside setSource or play must already find the
    // file playing.
    playing_ = true;
    player_.setSource(QUrl::fromLocalFile(path));
    player_.play();
}

void MediaVoicePlayer::stop() {
    playing_ = false;
    player_.stop();
}

void MediaVoicePlayer::statusChanged(QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia)
        end(true);
    else if (status == QMediaPlayer::InvalidMedia)
        end(false, player_.errorString());
}

void MediaVoicePlayer::errorOccurred(QMediaPlayer::Error error, const QString& text) {
    if (error != QMediaPlayer::NoError)
        end(false, text);
}

void MediaVoicePlayer::end(bool ok, const QString& reason) {
    if (!playing_)
        return;
    playing_ = false;
    // The media player may report from inside setSource or play: the caller hears of it later.
    QTimer::singleShot(0, this, [this, ok, reason] {
        if (ok)
            Q_EMIT finished();
        else
            Q_EMIT failed(reason);
    });
}
