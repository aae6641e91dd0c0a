#include "core/legacy_text_files.h"

#include "core/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The code points of bytes 0x80 to 0xFF of windows-1256; the lower half is ASCII.
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688, // 0x88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, // 0x98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, // 0xB8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, // 0xC0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, // 0xC8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, // 0xD0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643, // 0xD8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, // 0xE8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7, // 0xF0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2, // 0xF8
};

struct LegacyFile {
    QLatin1StringView source;
    QLatin1StringView converted;
};

constexpr LegacyFile kLegacyFiles[] = {
    {QLatin1StringView("fitmdesc"), ProgramFiles::kItemDescriptions},
    {QLatin1StringView("Header.txt"), ProgramFiles::kHeaderText},
    {QLatin1StringView("Footer.txt"), ProgramFiles::kFooterText},
    {QLatin1StringView("CmbDlv"), ProgramFiles::kDeliveryPeople},
};

const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);

// A source someone already saved as UTF-8 says so with its byte-order mark; any other source is
// in the old code page (its Persian text is not reliably told apart from UTF-8 otherwise).
QString sourceText(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    return decodeWindows1256(bytes);
}

} // namespace

QString decodeWindows1256(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b < 0x80 ? QChar(b) : QChar(kUpperHalf[b - 0x80]));
    }
    return text;
}

QString withPersianLetters(QString text) {
    text.replace(QChar(0x064A), QChar(0x06CC));
    text.replace(QChar(0x0643), QChar(0x06A9));
    return text;
}

QStringList convertLegacyTextFiles(const QString& programFolder) {
    QStringList problems;
    const QDir folder(programFolder);
    for (const LegacyFile& file : kLegacyFiles) {
        const QString target = folder.filePath(file.converted);
        const QString sourcePath = folder.filePath(file.source);
        if (QFileInfo::exists(target) || !QFileInfo::exists(sourcePath))
            continue;
        QFile source(sourcePath);
        if (!source.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("فایل %1 خوانده نشد: %2").arg(file.source, source.errorString());
            continue;
        }
        const QString text = withPersianLetters(sourceText(source.readAll()));
        // Written whole or not at all: a cut-short copy would never be converted again.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
            problems << QStringLiteral("فایل %1 نوشته نشد: %2").arg(QString(file.converted), out.errorString());
    }
    return problems;
}
