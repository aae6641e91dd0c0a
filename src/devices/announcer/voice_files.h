// voice_files.h — where the announcer's recordings and its lock are: the names, spelled once.
#pragma once

#include <QLatin1StringView>
#include <QString>

namespace VoiceFiles {
// The recordings, in the program folder.
inline constexpr QLatin1StringView kFolder{"numVoices"};
// The word that opens every announcement.
inline constexpr QLatin1StringView kIntro{"number.wav"};
// The lock every running copy of the program takes to speak, so announcements never overlap.
inline constexpr QLatin1StringView kLockName{"Ikhrnqksgtwv-YthnQilsoxb-72536623-3336-11-439.lock"};

// The recordings' folder of a program folder, with a trailing "/".
QString folderIn(const QString& programFolder);
// The lock file in the user's runtime folder, shared by every copy of the program the user runs.
QString lockPath();
} // namespace VoiceFiles
