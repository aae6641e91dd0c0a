// fake_voice_player.h — a VoicePlayer for tests: every file "plays" at once, onto a loudspeaker several players can share.
#pragma once

#include "devices/announcer/voice_player.h"

#include <QFileInfo>
#include <QStringList>
#include <QTimer>

// What came out of the loudspeaker, and how many files ever sounded at the same time.
struct FakeSpeaker {
    QStringList heard; // "copy:file", in order
    int sounding = 0;
    int mostAtOnce = 0;
};

class FakeVoicePlayer final : public VoicePlayer {
public:
    FakeVoicePlayer(FakeSpeaker& speaker, QString copy = QStringLiteral("a")) : speaker_(speaker), copy_(std::move(copy)) {}

    QStringList played;  // the file names this player was given, in order
    QStringList failing; // file names it cannot play

    void play(const QString& path) override {
        const QString name = QFileInfo(path).fileName();
        played << name;
        speaker_.heard << copy_ + QLatin1Char(':') + name;
        speaker_.mostAtOnce = std::max(speaker_.mostAtOnce, ++speaker_.sounding);
        const bool fails = failing.contains(name);
        const int ticket = ++ticket_;
        // The end comes later, from the event loop, as from a real player.
        QTimer::singleShot(1, this, [this, fails, ticket] {
            if (ticket != ticket_)
                return; // stopped meanwhile
            --speaker_.sounding;
            if (fails)
                Q_EMIT failed(QStringLiteral("cannot play"));
            else
                Q_EMIT finished();
        });
    }
    void stop() override {
        if (speaker_.sounding > 0)
            --speaker_.sounding;
        ++ticket_;
    }

private:
    FakeSpeaker& speaker_;
    QString copy_;
    int ticket_ = 0;
};
