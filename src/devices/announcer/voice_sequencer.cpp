#include "devices/announcer/voice_sequencer.h"

#include "devices/announcer/voice_files.h"
#include "devices/announcer/voice_player.h"

#include <QFileInfo>

namespace {
// An announcement is a few seconds; a lock older than this belongs to a copy that hung.
constexpr std::chrono::milliseconds kStaleLock{60000};
} // namespace

VoiceSequencer::VoiceSequencer(VoicePlayer& player, QString soundFolder, const QString& lockPath, Timing timing,
                               QObject* parent)
    : QObject(parent), player_(player), folder_(std::move(soundFolder)), lock_(lockPath), timing_(timing) {
    lock_.setStaleLockTime(kStaleLock);
    retry_.setSingleShot(true);
    retry_.setInterval(timing_.lockRetry);
    connect(&retry_, &QTimer::timeout, this, &VoiceSequencer::startNext);
    fileLimit_.setSingleShot(true);
    fileLimit_.setInterval(timing_.fileLimit);
    connect(&fileLimit_, &QTimer::timeout, this, [this] {
        player_.stop();
        fileFailed();
    });
    connect(&player_, &VoicePlayer::finished, this, [this] {
        if (speaking_)
            playNextFile();
    });
    connect(&player_, &VoicePlayer::failed, this, [this] {
        if (speaking_)
            fileFailed();
    });
}

VoiceSequencer::~VoiceSequencer() {
    if (speaking_) {
        player_.stop();
        lock_.unlock();
    }
}

void VoiceSequencer::playVoiceStr(const QString& filesStr) {
    queue_.append(filesStr);
    if (!speaking_ && !retry_.isActive())
        startNext();
}

void VoiceSequencer::startNext() {
    if (queue_.isEmpty()) {
        Q_EMIT idle();
        return;
    }
    // Another copy of the program is speaking: try again shortly rather than wait here. A lock
    // file that cannot be made at all (an unwritable runtime folder) must not silence the
    // announcer: it then speaks without taking turns.
    if (!lock_.tryLock(0) && lock_.error() == QLockFile::LockFailedError) {
        retry_.start();
        return;
    }
    speaking_ = true;
    files_ = (QString(VoiceFiles::kIntro) + QLatin1Char('*') + queue_.takeFirst()).split(QLatin1Char('*'), Qt::SkipEmptyParts);
    playNextFile();
}

void VoiceSequencer::playNextFile() {
    fileLimit_.stop();
    if (files_.isEmpty()) {
        endAnnouncement();
        return;
    }
    const QString path = folder_ + files_.takeFirst();
    if (!QFileInfo(path).isFile()) {
        fileFailed();
        return;
    }
    fileLimit_.start();
    player_.play(path);
}

// A recording that is missing or will not play ends its announcement; the next one still plays.
void VoiceSequencer::fileFailed() {
    fileLimit_.stop();
    files_.clear();
    endAnnouncement();
}

void VoiceSequencer::endAnnouncement() {
    speaking_ = false;
    lock_.unlock();
    startNext();
}
