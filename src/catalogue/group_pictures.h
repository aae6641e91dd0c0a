// group_pictures.h — the library of 42 menu-group pictures, large (64 x 64) and small (48 x 48),
// read from the program folder's "groups" folder.
#pragma once

#include <QImage>
#include <QString>
#include <array>

namespace GroupPictures {

inline constexpr int kCount = 42;
inline constexpr int kLargeSize = 64;
inline constexpr int kSmallSize = 48;

// A stored picture number as a picture of the library: a number below 1, or above the last
// picture, is picture 1.
int pictureNumber(int stored);
// The file of a picture (number as pictureNumber gives it) under a program folder.
QString largeFile(const QString& programFolder, int n);
QString smallFile(const QString& programFolder, int n);

} // namespace GroupPictures

// The pictures, read once from the program folder and kept. A missing or unreadable file gives
// a plain tile of the same size, so a damaged folder never leaves a hole in a list.
class GroupPictureLibrary {
public:
    explicit GroupPictureLibrary(QString programFolder);

    const QImage& getImage(int n);
    const QImage& getPetiteImage(int n);

private:
    QString folder_;
    std::array<QImage, GroupPictures::kCount> large_;
    std::array<QImage, GroupPictures::kCount> small_;
};
