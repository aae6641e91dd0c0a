/*
 * Implements the chart window's questions with the standard Qt dialogs: a save dialog filtered to
 * .bmp files, an open dialog whose filter lists every format QImageReader reports, and a colour
 * dialog whose cancel becomes an empty optional.
 */
#include "reports/windows/chart_choices.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImageReader>

QString DialogChartChoices::pictureToSave(const QString& folder, QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QString(), folder, QStringLiteral("عكس هاي نوع Bitmaps (*.bmp)"));
}

QString DialogChartChoices::backgroundPicture(const QString& folder, QWidget* parent) {
    QStringList patterns;
    // Each reported format becomes one pattern, all joined by spaces into a single filter.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QFileDialog::getOpenFileName(parent, QString(), folder, QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
}

std::optional<QColor> DialogChartChoices::colour(const QColor& current, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(current, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}
