// voice_generator.h — VoiceGenerator: makes the announcer's recordings with the speech synthesiser, for a restaurant that has none of its own.
#pragma once

#include "core/errors.h"

#include <QString>
#include <QStringList>
#include <vector>

// The synthesiser or the sound converter is missing, or one of them failed.
class VoiceGenerationError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// One recording: its file name and the Persian words it says.
struct VoiceRecording {
    QString file;
    QString words;
};

class VoiceGenerator {
public:
    // Every recording an announcement can name, with the intro word first.
    static std::vector<VoiceRecording> recordings();
    // Whether the synthesiser and the converter are installed.
    static bool toolsFound();

    // Writes the recordings into folder (made when missing). only: these file names, or every
    // recording when empty. A file already there is kept unless replace, so a restaurant's own
    // recordings survive. Each file appears whole or not at all. Gives the number written.
    int generate(const QString& folder, const QStringList& only = {}, bool replace = false) const;

private:
    void makeOne(const QString& folder, const VoiceRecording& recording) const;
};
