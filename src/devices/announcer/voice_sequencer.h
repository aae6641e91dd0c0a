// voice_sequencer.h — VoiceSequencer: plays queued announcements one after another, one running copy of the program at a time.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>

class VoicePlayer;

// Lives on the window thread and is driven by the player's signals, so the window never waits
// for a sound and the queue has one owner. Between running copies of the program the lock file
// decides who speaks; a copy that finds it held tries again a little later.
class VoiceSequencer final : public QObject {
    Q_OBJECT
public:
    struct Timing {
        // How often a copy that found the lock held tries again.
        std::chrono::milliseconds lockRetry{250};
        // A file the player neither ends nor fails within this long is given up, so a stuck
        // player cannot silence every copy of the program.
        std::chrono::milliseconds fileLimit{20000};
    };

    // soundFolder: where the recordings are (with a trailing "/"); lockPath: the lock file
    // shared by every copy of the program.
    VoiceSequencer(VoicePlayer& player, QString soundFolder, const QString& lockPath, Timing timing,
                   QObject* parent = nullptr);
    VoiceSequencer(VoicePlayer& player, QString soundFolder, const QString& lockPath, QObject* parent = nullptr)
        : VoiceSequencer(player, std::move(soundFolder), lockPath, Timing{}, parent) {}
    ~VoiceSequencer() override;

    // Queues one announcement, its recordings' names separated by "*"; the intro word is played
    // before them.
    void playVoiceStr(const QString& filesStr);

    // Announcements queued and not yet begun.
    int waiting() const { return queue_.size(); }
    // An announcement is being played (the lock is held).
    bool speaking() const { return speaking_; }

Q_SIGNALS:
    // The queue is empty and nothing plays.
    void idle();

private:
    void startNext();
    void playNextFile();
    void fileFailed();
    void endAnnouncement();

    VoicePlayer& player_;
    QString folder_;
    QLockFile lock_;
    Timing timing_;
    QStringList queue_;
    QStringList files_; // what is left of the announcement being played
    bool speaking_ = false;
    QTimer retry_;
    QTimer fileLimit_;
};
