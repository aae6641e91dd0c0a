// voice_player.h — VoicePlayer: what the announcer needs of a sound player: play one file, say when it ended or failed.
#pragma once

#include <QObject>
#include <QString>

// Plays one file at a time. Exactly one of finished or failed follows every play, never from
// inside play itself, so a caller may start the next file from either signal.
class VoicePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VoicePlayer() override = default;

    virtual void play(const QString& path) = 0;
    // Stops what is playing; neither signal follows for it.
    virtual void stop() = 0;

Q_SIGNALS:
    void finished();
    void failed(const QString& reason);
};
