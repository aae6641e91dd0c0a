/*
 * Implements the "voices" admin command and the quiet voice top-up used by other commands. Both
 * find the voices folder inside the program folder and hand it to VoiceGenerator. run reads its
 * own arguments and turns generator errors into AdminFailure, so the admin front end reports them
 * with exit status 1. makeMissingVoices checks for the tools first and turns any ProgramError into
 * a note on the output, so it never fails its caller.
 */
#include "app/admin/voices_command.h"

#include "devices/announcer/voice_files.h"
#include "devices/announcer/voice_generator.h"

QString VoicesCommand::summary() const {
    return QStringLiteral("make the announcer's spoken numbers with espeak-ng");
}

QString VoicesCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] voices [--replace]\n"
        "\n"
        "Makes the recordings the number announcer plays, in numVoices/ of the program folder,\n"
        "with espeak-ng's Persian voice, trimmed of silence by sox. Files already there are kept\n"
        "(a restaurant's own recordings under the same names); --replace makes every file anew.\n"
        "Exit status 0 on success, 1 when espeak-ng or sox is missing or fails.\n");
}

int VoicesCommand::run(AdminContext& context, const QStringList& arguments) {
    bool replace = false;
    for (const QString& a : arguments) {
        // --replace is accepted once; a repeat, like any other argument, is a usage error, so
        // "voices --replace --replace" is rejected.
        if (a == QStringLiteral("--replace") && !replace)
            replace = true;
        else
            throw UsageError(QStringLiteral("unknown argument: ") + a);
    }
    const QString folder = VoiceFiles::folderIn(context.programFolder);
    try {
        const int made = VoiceGenerator().generate(folder, {}, replace);
        context.out << "Made " << made << " recordings in " << folder << "\n";
    } catch (const VoiceGenerationError& e) {
        // Rethrown as AdminFailure so main prints the generator's message and returns 1.
        throw AdminFailure(e.message());
    }
    return 0;
}

void makeMissingVoices(AdminContext& context) {
    if (!VoiceGenerator::toolsFound()) {
        context.out << "No announcer voices made: espeak-ng and sox are not installed; install them and run "
                       "\"tablora-admin voices\".\n";
        return;
    }
    try {
        const int made = VoiceGenerator().generate(VoiceFiles::folderIn(context.programFolder));
        // Nothing is printed when the generator made no file, so a folder already complete stays
        // quiet.
        if (made > 0)
            context.out << "Made " << made << " announcer recordings.\n";
    } catch (const ProgramError& e) {
        context.out << "No announcer voices made: " << e.message() << "\n";
    }
}
