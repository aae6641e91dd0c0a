// The menu's pure rules: the low-stock highlight and the group picture library.
#include "catalogue/group_pictures.h"
#include "catalogue/menu_rules.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Data-driven checks of the low-stock colour rule and of the group picture files and library, run
// without a GUI through QTEST_GUILESS_MAIN.
class TstMenuRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lowStockRowsAreRed_data();
    void lowStockRowsAreRed();
    void pictureNumbersOutsideTheLibraryShowPictureOne_data();
    void pictureNumbersOutsideTheLibraryShowPictureOne();
    void shippedPicturesAreComplete_data();
    void shippedPicturesAreComplete();
    void missingPictureGivesAPlainTile();
};

// A row is expected red when stock is at or below the minimum and stock control is on. For
// example, 2 against 2 is red and 2.25 against 2 is not. With control off, even stock 0 against
// minimum 5 is not red.
void TstMenuRules::lowStockRowsAreRed_data() {
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("red");
    QTest::newRow("stock 2, minimum 2") << 2.0 << 2.0 << true << true;
    QTest::newRow("stock 2, minimum 1") << 2.0 << 1.0 << true << false;
    QTest::newRow("stock below minimum") << 1.5 << 3.0 << true << true;
    QTest::newRow("negative stock, minimum 0") << -1.0 << 0.0 << true << true;
    QTest::newRow("new item: stock 0, minimum 0") << 0.0 << 0.0 << true << true;
    QTest::newRow("stock just above minimum") << 2.25 << 2.0 << true << false;
    QTest::newRow("stock control off") << 0.0 << 5.0 << false << false;
}

void TstMenuRules::lowStockRowsAreRed() {
    QFETCH(double, stock);
    QFETCH(double, minimum);
    QFETCH(bool, control);
    QFETCH(bool, red);
    // stockRowColour returns an optional: it is empty when there is no highlight, and when a
    // colour is given it must be exactly Qt::red.
    const auto colour = MenuRules::stockRowColour(stock, minimum, control);
    QCOMPARE(colour.has_value(), red);
    if (red)
        QCOMPARE(*colour, QColor(Qt::red));
}

// Numbers 1 to 42 are shown as stored. Zero, negatives and 43 all fall back to picture 1.
void TstMenuRules::pictureNumbersOutsideTheLibraryShowPictureOne_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("first") << 1 << 1;
    QTest::newRow("last") << 42 << 42;
    QTest::newRow("seed salad") << 42 << 42;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -3 << 1;
    QTest::newRow("past the last") << 43 << 1;
}

void TstMenuRules::pictureNumbersOutsideTheLibraryShowPictureOne() {
    QFETCH(int, stored);
    QFETCH(int, shown);
    QCOMPARE(GroupPictures::pictureNumber(stored), shown);
}

// The large set is checked at 64×64 pixels and the small set at 48×48.
void TstMenuRules::shippedPicturesAreComplete_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("size");
    QTest::newRow("large") << true << 64;
    QTest::newRow("small") << false << 48;
}

void TstMenuRules::shippedPicturesAreComplete() {
    QFETCH(bool, large);
    QFETCH(int, size);
    // TABLORA_SOURCE_DATA_DIR is a build macro naming the source data folder, so the test reads
    // the shipped files and not installed copies.
    const QString data = QStringLiteral(TABLORA_SOURCE_DATA_DIR);
    GroupPictureLibrary library(data);
    QSet<QByteArray> distinct;
    // Picture numbers run from 1 to kCount inclusive.
    for (int n = 1; n <= GroupPictures::kCount; ++n) {
        const QString file = large ? GroupPictures::largeFile(data, n) : GroupPictures::smallFile(data, n);
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        const QImage read(file);
        QCOMPARE(read.size(), QSize(size, size));
        // The library must hand back a picture of the same size as the file on disk.
        const QImage& image = large ? library.getImage(n) : library.getPetiteImage(n);
        QCOMPARE(image.size(), QSize(size, size));
        // A picture, not a blank tile: its centre holds several colours.
        QSet<QRgb> colours;
        // The centre square runs from size/4 to 3·size/4, which is 16 to 47 for size 64. That is
        // 32×32 = 1024 pixels, of which more than 20 must be distinct colours.
        for (int y = size / 4; y < size * 3 / 4; ++y)
            for (int x = size / 4; x < size * 3 / 4; ++x)
                colours.insert(read.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(file));
        // Converting to ARGB32 first makes identical pictures stored in different formats hash
        // alike. The SHA-256 is taken over the raw pixel bytes.
        const QImage normal = read.convertToFormat(QImage::Format_ARGB32);
        distinct.insert(QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(normal.constBits()), normal.sizeInBytes()),
                                                 QCryptographicHash::Sha256));
    }
    // The set reaches kCount only if no two pictures have identical pixels.
    QCOMPARE(distinct.size(), GroupPictures::kCount);
}

// A library over an empty temporary folder must still give non-null tiles of the standard sizes.
// Number 0 also exercises the fallback to picture 1.
void TstMenuRules::missingPictureGivesAPlainTile() {
    QTemporaryDir empty;
    GroupPictureLibrary library(empty.path());
    QCOMPARE(library.getImage(5).size(), QSize(64, 64));
    QCOMPARE(library.getPetiteImage(0).size(), QSize(48, 48));
    QVERIFY(!library.getImage(5).isNull());
}

QTEST_GUILESS_MAIN(TstMenuRules)
#include "tst_menu_rules.moc"
