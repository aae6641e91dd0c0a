// The offer at start-up to install a downloaded update: its lines, and Escape as "later".
#include "online/ui/install_offer_window.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the text the offer builds from files in the home folder, and the result each button or
// key gives.
class TstInstallOffer : public QObject {
    Q_OBJECT
private slots:
    void showsTheVersionAndItsChanges_data();
    void showsTheVersionAndItsChanges();
    void escapeMeansLater();
};

// info is written to updateInfo.ini and changes to updates/latest_updates.txt. An empty value
// means that file is not written at all.
void TstInstallOffer::showsTheVersionAndItsChanges_data() {
    QTest::addColumn<QByteArray>("info");    // updateInfo.ini
    QTest::addColumn<QByteArray>("changes"); // updates/latest_updates.txt; empty: none
    QTest::addColumn<QString>("shown");
    // With no updateInfo.ini, the version reads 0 and no list of changes follows the rule line.
    QTest::newRow("no version recorded") << QByteArray() << QByteArray() << u"ويرايش جديد: 0\n---------------------------"_s;
    // Each line of the changes file is shown with a leading "* ", and the trailing newline adds no
    // empty bullet.
    QTest::newRow("with changes") << QByteArray("[gen]\nlastDownloadedVersion=10.5\n")
                                  << u"چاپ سريعتر\nfewer clicks\n"_s.toUtf8()
                                  << u"ويرايش جديد: 10.5\n---------------------------\nآخرين تغييرات ايجاد شده:\n* چاپ سريعتر\n* fewer clicks"_s;
}

void TstInstallOffer::showsTheVersionAndItsChanges() {
    QFETCH(QByteArray, info);
    QFETCH(QByteArray, changes);
    QFETCH(QString, shown);
    QTemporaryDir home;
    const auto write = [&home](const QString& name, const QByteArray& bytes) {
        // The updates folder is created on every write so that the changes file has a place to go.
        QDir(home.path()).mkpath(u"updates"_s);
        QFile f(home.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    if (!info.isEmpty())
        write(u"updateInfo.ini"_s, info);
    if (!changes.isEmpty())
        write(u"updates/latest_updates.txt"_s, changes);
    // The text is filled in by the constructor, so it is checked without showing the dialog.
    TfrmInstallUpdate offer(home.path());
    QCOMPARE(offer.findChild<QPlainTextEdit*>(u"lstChanges"_s)->toPlainText(), shown);
}

void TstInstallOffer::escapeMeansLater() {
    QTemporaryDir home;
    TfrmInstallUpdate offer(home.path());
    offer.show();
    // Waits until the dialog is on screen so that the key click reaches it.
    QVERIFY(QTest::qWaitForWindowExposed(&offer));
    QTest::keyClick(&offer, Qt::Key_Escape);
    // Escape rejects the dialog, meaning "later".
    QCOMPARE(offer.result(), int(QDialog::Rejected));
    // A fresh dialog is needed, since the first has already finished with its result.
    TfrmInstallUpdate again(home.path());
    again.show();
    again.findChild<QPushButton*>(u"btnInstallNow"_s)->click();
    QCOMPARE(again.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TstInstallOffer)
#include "tst_install_offer.moc"
