// pdf_reader.cpp — pdftotext and pdfinfo of poppler-utils, run on a printed file.
#include "support/pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// Points are 1/72 inch and an inch is 25.4 mm, so one point is about 0.353 mm; a page 595 points
// wide comes out near 210 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// A program that cannot start, runs past 30 seconds or exits non-zero gives an empty string, and
// that empty string is how every public function here reports failure.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext's -f and -l set the first and last page, so giving the same page to both limits it to
// that page; page 3 gives "-f 3 -l 3", and 0 or below reads the whole document.
QStringList pageArguments(int page) {
    if (page <= 0)
        return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
}

// NFKC folds presentation forms back to their base letters, and dropping Other_Format characters
// removes zero-width joiners and direction marks, so the result compares with plain strings.
QString readable(const QString& text) {
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    QString kept;
    kept.reserve(normal.size());
    for (QChar c : normal)
        if (c.category() != QChar::Other_Format)
            kept.append(c);
    return kept;
}

} // namespace

QString pdfText(const QString& path, int page) {
    QStringList arguments = pageArguments(page);
    // The output file "-" sends the text to standard output, where run collects it.
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
    return readable(run(QStringLiteral("pdftotext"), arguments));
}

QStringList pdfWords(const QString& path, int page) {
    return pdfText(path, page).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Each search starts just after the previous match, so words must come in the given order without
// overlapping: in "a b a", {"b", "a"} finds "b" at 2 and then "a" at 4. An empty list is true.
bool hasWordsInOrder(const QString& text, const QStringList& words, QString* missing) {
    qsizetype from = 0;
    for (const QString& word : words) {
        const qsizetype at = text.indexOf(word, from);
        if (at < 0) {
            if (missing)
                *missing = word;
            return false;
        }
        from = at + word.size();
    }
    return true;
}

PdfPages pdfPages(const QString& path) {
    PdfPages pages;
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // MultilineOption lets ^ match at each line of pdfinfo's output. Only the first "Page size"
    // line is matched, and a failed pdfinfo leaves every field at 0.
    const QRegularExpression count(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    if (const auto m = count.match(info); m.hasMatch())
        pages.count = m.captured(1).toInt();
    if (const auto m = size.match(info); m.hasMatch()) {
        pages.widthMm = m.captured(1).toDouble() * kMmPerPoint;
        pages.heightMm = m.captured(2).toDouble() * kMmPerPoint;
    }
    return pages;
}

QRectF pdfTextBox(const QString& path, int page) {
    QStringList arguments = pageArguments(page);
    // With -bbox, pdftotext writes HTML holding one word element per word, with its box in points.
    arguments << QStringLiteral("-bbox") << path << QStringLiteral("-");
    const QString html = run(QStringLiteral("pdftotext"), arguments);
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"));
    QRectF box;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QRectF r(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // The first word's box is taken as it is, so the union never reaches back to the origin.
        box = box.isNull() ? r : box.united(r);
    }
    // Every coordinate is scaled from points to millimetres; with no words the box stays null and
    // comes back as a zero rectangle.
    return QRectF(box.x() * kMmPerPoint, box.y() * kMmPerPoint, box.width() * kMmPerPoint,
                  box.height() * kMmPerPoint);
}
