/*
 * Makes recording files by running espeak-ng and then sox as separate processes, one word at a
 * time. recordings() pairs each TNumToVoice file name with the TNumToText word at the same
 * position, with the intro first. generate filters that list and calls makeOne for each entry it
 * keeps. makeOne synthesises into a temporary folder, trims and normalises the sound there, and
 * copies the result into place through QSaveFile.
 */
#include "devices/announcer/voice_generator.h"

#include "devices/announcer/number_words.h"
#include "devices/announcer/voice_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSynthesiser = u"espeak-ng"_s;
const QString kConverter = u"sox"_s;
// The word said before every number ("number").
const QString kIntroWords = u"شماره"_s;

// A calm pace and a full but unclipped level suit a loudspeaker over a busy counter.
const QStringList kVoiceOptions{u"-v"_s, u"fa"_s, u"-s"_s, u"135"_s, u"-a"_s, u"160"_s};
// Trims the silence before and after the word and brings every word to the same loudness.
const QStringList kTrimOptions{u"silence"_s, u"1"_s,       u"0.02"_s,    u"0.5%"_s, u"reverse"_s, u"silence"_s,
                               u"1"_s,       u"0.02"_s,    u"0.5%"_s,    u"reverse"_s, u"norm"_s,  u"-3"_s};
constexpr int kToolTimeoutMs = 60000;

// Output and error channels are merged, so the failure message includes the tool's error text. A
// tool that runs longer than 60 seconds is killed and waited for before the error is thrown.
void run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw VoiceGenerationError(u"could not start %1: %2"_s.arg(program, process.errorString()));
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw VoiceGenerationError(u"%1 did not finish"_s.arg(program));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw VoiceGenerationError(
            u"%1 failed: %2"_s.arg(program, QString::fromLocal8Bit(process.readAll()).trimmed()));
}

// Looks the tool up on the PATH and throws when it is not found.
QString toolPath(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        throw VoiceGenerationError(u"%1 is not installed (Debian package %1)"_s.arg(name));
    return path;
}

} // namespace

std::vector<VoiceRecording> VoiceGenerator::recordings() {
    const TNumToText words;
    const TNumToVoice files;
    std::vector<VoiceRecording> list{{QString(VoiceFiles::kIntro), kIntroWords}};
    // Pairs entries by index: the i-th file name gets the i-th spoken word of the same category.
    const auto pair = [&list](const QStringList& names, const QStringList& said) {
        for (qsizetype i = 0; i < names.size(); ++i)
            list.push_back({names.at(i), said.at(i)});
    };
    pair(files.unitsWords(), words.unitsWords());
    pair(files.tensWords(), words.tensWords());
    pair(files.tensAndWords(), words.tensAndWords());
    pair(files.hundredsWords(), words.hundredsWords());
    pair(files.hundredsAndWords(), words.hundredsAndWords());
    return list;
}

bool VoiceGenerator::toolsFound() {
    return !QStandardPaths::findExecutable(kSynthesiser).isEmpty() &&
           !QStandardPaths::findExecutable(kConverter).isEmpty();
}

int VoiceGenerator::generate(const QString& folder, const QStringList& only, bool replace) const {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw FileError(u"cannot create the folder %1"_s.arg(folder));
    int written = 0;
    for (const VoiceRecording& r : recordings()) {
        if (!only.isEmpty() && !only.contains(r.file))
            continue;
        // An existing file is left alone and not counted unless replace is set.
        if (!replace && QFileInfo::exists(QDir(folder).filePath(r.file)))
            continue;
        // An exception from makeOne stops the loop; the files already written stay.
        makeOne(folder, r);
        ++written;
    }
    return written;
}

void VoiceGenerator::makeOne(const QString& folder, const VoiceRecording& recording) const {
    // Both tools are looked up for each recording, before any temporary work is done.
    const QString synthesiser = toolPath(kSynthesiser);
    const QString converter = toolPath(kConverter);
    QTemporaryDir work;
    if (!work.isValid())
        throw FileError(u"cannot make a temporary folder: %1"_s.arg(work.errorString()));
    const QString spoken = work.filePath(u"spoken.wav"_s);
    // The converter's output type comes from the target's extension, lower-cased. For example,
    // "number.wav" gives "wav" and the work file "made.wav".
    const QString suffix = QFileInfo(recording.file).suffix().toLower();
    const QString made = work.filePath(u"made."_s + suffix);
    // espeak-ng writes a WAV file with the voice options, and the words to say are the last
    // argument.
    run(synthesiser, kVoiceOptions + QStringList{u"-w"_s, spoken, recording.words});
    // sox reads the spoken file, writes it with the chosen type, then applies the trim and
    // loudness effects.
    run(converter, QStringList{spoken, u"-t"_s, suffix, made} + kTrimOptions);

    // Written through a save file, so a failure leaves the old recording as it was.
    QFile source(made);
    if (!source.open(QIODevice::ReadOnly))
        throw FileError(u"cannot read %1"_s.arg(made));
    QSaveFile target(QDir(folder).filePath(recording.file));
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit())
        throw FileError(u"cannot write %1: %2"_s.arg(target.fileName(), target.errorString()));
}
