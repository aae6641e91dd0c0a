/*
 * Builds the paths of the numbered group pictures and serves the pictures from a cache that fills
 * on first use. Each getter first clamps the number with pictureNumber, so the index k - 1 stays
 * within 0 to 41. load reads a file only while its slot is empty. It scales a wrong-sized image to
 * the exact square, and draws a plain tile when the file cannot be read.
 */
#include "catalogue/group_pictures.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

namespace {

// The number passes through pictureNumber here as well, so n of 0 or 43 names 1.png; size "small"
// with n 7 gives groups/small/7.png.
QString pictureFile(const QString& programFolder, const char* size, int n) {
    return QDir(programFolder).filePath(QStringLiteral("groups/%1/%2.png").arg(QLatin1String(size)).arg(GroupPictures::pictureNumber(n)));
}

QImage plainTile(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size * 0.2, size * 0.2);
    p.fillPath(path, QColor(0xEE, 0xEE, 0xEE));
    p.setPen(QColor(0xCC, 0xCC, 0xCC));
    p.drawPath(path);
    return image;
}

// A null slot means not loaded yet. A failed read is replaced by a tile, so a filled slot is never
// null and each file is read at most once per library.
const QImage& load(QImage& slot, const QString& file, int size) {
    if (slot.isNull()) {
        QImage image(file);
        if (image.isNull())
            image = plainTile(size);
        else if (image.size() != QSize(size, size))
            image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        slot = image;
    }
    return slot;
}

} // namespace

namespace GroupPictures {

int pictureNumber(int stored) {
    return stored < 1 || stored > kCount ? 1 : stored;
}

QString largeFile(const QString& programFolder, int n) {
    return pictureFile(programFolder, "large", n);
}

QString smallFile(const QString& programFolder, int n) {
    return pictureFile(programFolder, "small", n);
}

} // namespace GroupPictures

GroupPictureLibrary::GroupPictureLibrary(QString programFolder) : folder_(std::move(programFolder)) {}

const QImage& GroupPictureLibrary::getImage(int n) {
    const int k = GroupPictures::pictureNumber(n);
    return load(large_[k - 1], GroupPictures::largeFile(folder_, k), GroupPictures::kLargeSize);
}

const QImage& GroupPictureLibrary::getPetiteImage(int n) {
    const int k = GroupPictures::pictureNumber(n);
    return load(small_[k - 1], GroupPictures::smallFile(folder_, k), GroupPictures::kSmallSize);
}
