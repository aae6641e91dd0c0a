// pending_update.h — whether an update newer than this program was downloaded and waits to be installed.
#pragma once

#include <QString>
#include <optional>

// Reads "gen"/"lastDownloadedVersion" of "updateInfo.ini" in the program folder (a missing file
// or a value that is not a number counts as 0) as ten-thousandths. Gives that version when it is
// newer than this program's, otherwise nothing.
std::optional<qint64> pendingUpdateVersion(const QString& programFolder);

// The one line start-up reports a pending update with.
QString pendingUpdateNotice(qint64 version);
