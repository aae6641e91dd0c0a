// Unpacking an update package: folders, methods, CRC checks, and the entries that must never be written.
#include "core/errors.h"
#include "online/unzip_mng.h"
#include "online/zip_reader.h"
#include "support/zip_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Builds archives in memory with ZipBuilder, writes them as updates/res105.zip, and unpacks them
// with TUnZipMng.
class TstUnzip : public QObject {
    Q_OBJECT
private slots:
    void unpacksIntoTheFolderNamedAfterThePackage();
    void refusedArchivesWriteNothing_data();
    void refusedArchivesWriteNothing();

private:
    // Uses qFatal rather than QVERIFY, because QVERIFY returns without a value and this helper
    // must return the path.
    static QString writePackage(const QTemporaryDir& dir, const QByteArray& bytes) {
        QDir(dir.path()).mkpath(u"updates"_s);
        const QString path = dir.filePath(u"updates/res105.zip"_s);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the package");
        return path;
    }
    // A missing file reads as "<missing>", so it cannot be mistaken for an empty file in a
    // comparison.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

void TstUnzip::unpacksIntoTheFolderNamedAfterThePackage() {
    QTemporaryDir dir;
    // 2000 copies of one line, large and repetitive enough for compression to matter.
    const QByteArray big = QByteArray("a line of the program that packs well\n").repeated(2000);
    // The entries cover a bare folder entry, a stored file (false), compressed files, an entry
    // with Unix mode 0100755, and a UTF-8 name.
    const QString package = writePackage(dir, ZipBuilder()
                                                  .file("data/", {})
                                                  .file("data/fonts/a.ttf", "font bytes", false)
                                                  .file("tablora", big)
                                                  .add({"renovo", "#!/bin/sh\n", true, 0100755})
                                                  .file(u"help/راهنما.htm"_s.toUtf8(), "<html></html>")
                                                  .build());
    // The unpack folder is the package path without ".zip", plus a trailing slash.
    const TUnZipMng unzip(package);
    const QString folder = dir.filePath(u"updates/res105/"_s);
    QCOMPARE(unzip.getUnzipFolderPath(), folder);
    // An existing folder of that name is emptied first; its subfolders stay.
    QVERIFY(QDir().mkpath(folder + u"old/deeper"_s));
    QFile stale(folder + u"old/deeper/stale.txt"_s);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    unzip.doUnzip();
    QCOMPARE(readFile(folder + u"data/fonts/a.ttf"_s), QByteArray("font bytes"));
    QCOMPARE(readFile(folder + u"tablora"_s), big);
    QCOMPARE(readFile(folder + u"help/راهنما.htm"_s), QByteArray("<html></html>"));
    // Files of the old folder are removed, but its folders stay.
    QVERIFY(!QFileInfo::exists(folder + u"old/deeper/stale.txt"_s));
    QVERIFY(QFileInfo(folder + u"old/deeper"_s).isDir());
    // Mode 0100755 keeps the execute bits, while tablora, added without a mode, is not executable.
    QVERIFY(QFileInfo(folder + u"renovo"_s).isExecutable());
    QVERIFY(!QFileInfo(folder + u"tablora"_s).isExecutable());
}

// In add, a third field of true means compressed and false means stored, and a fifth field of true
// stores a wrong CRC. 0120777 is the mode of a symbolic link.
void TstUnzip::refusedArchivesWriteNothing_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("message"); // part of the error's text
    const QByteArray good = "some bytes";
    // The good entry comes before the bad one, yet it must not be written either.
    QTest::newRow("crc mismatch") << ZipBuilder().file("ok.txt", good).add({"bad.dll", good, true, 0100644, true}).build()
                                  << u"CRC Error in \"bad.dll\"."_s;
    QTest::newRow("stored crc mismatch")
        << ZipBuilder().add({"bad.txt", good, false, 0100644, true}).build() << u"CRC Error in \"bad.txt\"."_s;
    QTest::newRow("parent folder") << ZipBuilder().file("ok.txt", good).file("../evil.sh", good).build()
                                   << u"outside the folder"_s;
    // Starts in a real folder but climbs two levels, which ends one level above the unpack folder.
    QTest::newRow("parent deeper") << ZipBuilder().file("data/../../evil.sh", good).build() << u"outside the folder"_s;
    QTest::newRow("absolute") << ZipBuilder().file("/tmp/evil.sh", good).build() << u"outside the folder"_s;
    // A backslash counts as a separator, so this path climbs out too.
    QTest::newRow("backslash") << ZipBuilder().file("..\\evil.sh", good).build() << u"outside the folder"_s;
    // A drive-letter prefix is refused, just like an absolute path.
    QTest::newRow("drive") << ZipBuilder().file("C:evil.sh", good).build() << u"outside the folder"_s;
    // A link entry pointing at /etc is refused as a link.
    QTest::newRow("link") << ZipBuilder().add({"data", "/etc", false, 0120777}).build() << u"is a link"_s;
    // Starts with the ZIP signature bytes but is too short to hold an archive.
    QTest::newRow("not an archive") << QByteArray("PK but nothing more than a few bytes of text") << u"not a ZIP"_s;
    QByteArray cut = ZipBuilder().file("a.txt", good.repeated(100)).build();
    // Removing 15 bytes near the start shifts every offset that follows.
    cut.remove(20, 15); // the directory now points past the data
    QTest::newRow("damaged") << cut << u"damaged"_s;
}

void TstUnzip::refusedArchivesWriteNothing() {
    QFETCH(QByteArray, archive);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const TUnZipMng unzip(writePackage(dir, archive));
    try {
        unzip.doUnzip();
        QFAIL("unpacked");
    } catch (const ZipError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // After any refusal the unpack folder does not exist at all, so the archive is judged before
    // anything is written.
    QVERIFY(!QFileInfo::exists(unzip.getUnzipFolderPath()));
    // No escaping entry created a file in the parent folder or at the absolute path.
    QVERIFY(!QFileInfo::exists(dir.filePath(u"evil.sh"_s)));
    QVERIFY(!QFileInfo::exists(u"/tmp/evil.sh"_s));
}

QTEST_GUILESS_MAIN(TstUnzip)
#include "tst_unzip.moc"
