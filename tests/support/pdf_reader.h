// pdf_reader.h — reads back a PDF the program printed: its text as words (shaping forms and
// direction marks undone), its pages' size and where the text sits on them.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

// The text of every page (or of page `page`, from 1), normalised with NFKC and without format
// characters, so Persian words compare with the strings the program printed. Empty on failure.
QString pdfText(const QString& path, int page = 0);
// The same text cut into words.
QStringList pdfWords(const QString& path, int page = 0);

// Whether `text` holds each of `words` (a word or a run of words), each after the one before.
// Punctuation next to right-to-left words moves about in what pdftotext gives back, so compare
// words, not punctuation.
bool hasWordsInOrder(const QString& text, const QStringList& words, QString* missing = nullptr);

struct PdfPages {
    int count = 0;
    double widthMm = 0;  // of the first page
    double heightMm = 0;
};
PdfPages pdfPages(const QString& path);

// The box, in millimetres from the page's top-left corner, that holds every word of page `page`
// (from 1); empty when the page has no text.
QRectF pdfTextBox(const QString& path, int page = 1);
