// The delete and date-change passwords: only salted hashes reach the ini file, empty means none,
// clear-text values of older versions still work once and are then replaced by their hash.
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/protected_passwords.h"
#include "core/secret_hash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>
#include <unistd.h>

// Registers ProtectedPassword with Qt's meta-type system, so QTest::addColumn and QFETCH can carry
// it as a column of data-driven rows.
Q_DECLARE_METATYPE(ProtectedPassword)

class TstProtectedPasswords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void storesOnlyAHash_data();
    void storesOnlyAHash();
    void emptyMeansNone_data();
    void emptyMeansNone();
    void legacyClearTextIsHashedAtFirstCheck_data();
    void legacyClearTextIsHashedAtFirstCheck();
    void startUpHashesLegacyValues();
    void hashWithoutItsMemoryIsAProgramError();

private:
    // The ini file sits in the per-test temporary folder, so every test function starts with no
    // file at all.
    QString path() const { return QDir(dir_->path()).filePath(QStringLiteral("tablora.ini")); }
    // Reads the file's bytes directly, without IniFile, so a test can check that no clear text
    // reached the disk. A missing file reads as an empty array.
    QByteArray raw() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<QTemporaryDir> dir_;
};

// Runs before each test function. The new QTemporaryDir replaces the previous one, whose
// destructor deletes the old folder together with its ini file.
void TstProtectedPasswords::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Each row stores a password, types an equivalent form of it, and tries a near miss. Latin and
// Persian digits are paired in both directions, so a digit compares equal in either script.
void TstProtectedPasswords::storesOnlyAHash_data() {
    QTest::addColumn<ProtectedPassword>("which");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("delete, latin digits") << ProtectedPassword::Delete << "passfordel" << "4821" << "4821" << "4822";
    QTest::newRow("date, persian digits typed later") << ProtectedPassword::Date << "passforTarikh" << "4821"
                                                      << QStringLiteral("۴۸۲۱") << "4812";
    QTest::newRow("persian digits stored") << ProtectedPassword::Delete << "passfordel" << QStringLiteral("۹۰۱")
                                           << "901" << QStringLiteral("۹۰۲");
    QTest::newRow("persian letters") << ProtectedPassword::Date << "passforTarikh" << QStringLiteral("رمز")
                                     << QStringLiteral("رمز") << QStringLiteral("رمر");
}

void TstProtectedPasswords::storesOnlyAHash() {
    QFETCH(ProtectedPassword, which);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, wrong);
    IniFile ini(path());
    storeProtectedPassword(ini, which, stored);

    // A second IniFile reads what the first one wrote, so the check sees the file's content rather
    // than anything held in the memory of ini.
    const QString inFile = IniFile(path()).readString(QStringLiteral("app"), key);
    QVERIFY(SecretHash::isHash(inFile));
    QVERIFY(!raw().contains(stored.toUtf8()));
    QVERIFY(hasProtectedPassword(ini, which));
    QVERIFY(checkProtectedPassword(ini, which, typed));
    QVERIFY(!checkProtectedPassword(ini, which, wrong));
    // Once a password exists, an empty typed value is refused.
    QVERIFY(!checkProtectedPassword(ini, which, QString()));
    // The other password is untouched.
    const auto other = which == ProtectedPassword::Delete ? ProtectedPassword::Date : ProtectedPassword::Delete;
    // Storing one password must not create the other key.
    QVERIFY(!hasProtectedPassword(ini, other));
}

// Covers three ways of having no password: no file, keys present with empty values, and values
// cleared by storing an empty string.
void TstProtectedPasswords::emptyMeansNone_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("storeEmpty");
    QTest::newRow("no ini file") << QByteArray() << false;
    QTest::newRow("empty value") << QByteArray("[app]\npassfordel=\npassforTarikh=\n") << false;
    QTest::newRow("removed by storing empty") << QByteArray("[app]\npassfordel=1\npassforTarikh=2\n") << true;
}

void TstProtectedPasswords::emptyMeansNone() {
    QFETCH(QByteArray, file);
    QFETCH(bool, storeEmpty);
    // An empty file column means the ini file is never created.
    if (!file.isEmpty()) {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    IniFile ini(path());
    if (storeEmpty) {
        storeProtectedPassword(ini, ProtectedPassword::Delete, QString());
        storeProtectedPassword(ini, ProtectedPassword::Date, QString());
    }
    for (auto which : {ProtectedPassword::Delete, ProtectedPassword::Date}) {
        QVERIFY(!hasProtectedPassword(ini, which));
        // With no password stored, any typed text passes the check.
        QVERIFY(checkProtectedPassword(ini, which, QStringLiteral("anything")));
    }
    // loadDatePassword reports false for every one of these empty states. The legacy test below
    // shows it reports true for a clear-text value.
    QVERIFY(!loadDatePassword(ini));
}

void TstProtectedPasswords::legacyClearTextIsHashedAtFirstCheck_data() {
    QTest::addColumn<QString>("legacy");
    QTest::addColumn<QString>("firstTyped");
    QTest::addColumn<bool>("firstAccepted");
    // The legacy value is held in the clear. The rows put Latin or Persian digits on either side
    // and include one wrong first attempt.
    QTest::newRow("right password") << "1357" << "1357" << true;
    QTest::newRow("persian digits typed") << "1357" << QStringLiteral("۱۳۵۷") << true;
    QTest::newRow("stored with persian digits") << QStringLiteral("۱۳۵۷") << "1357" << true;
    QTest::newRow("wrong password") << "1357" << "1358" << false;
}

void TstProtectedPasswords::legacyClearTextIsHashedAtFirstCheck() {
    QFETCH(QString, legacy);
    QFETCH(QString, firstTyped);
    QFETCH(bool, firstAccepted);
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes the clear value straight into the file, the way an older version's ini holds it,
        // without going through storeProtectedPassword.
        f.write("[app]\npassforTarikh=" + legacy.toUtf8() + "\n");
    }
    IniFile ini(path());
    QVERIFY(loadDatePassword(ini));
    // Whether or not this first attempt matches, the value is rewritten as a hash, as the checks
    // below show.
    QCOMPARE(checkProtectedPassword(ini, ProtectedPassword::Date, firstTyped), firstAccepted);

    QVERIFY(SecretHash::isHash(IniFile(path()).readString(QStringLiteral("app"), QStringLiteral("passforTarikh"))));
    QVERIFY(!raw().contains(legacy.toUtf8()));
    // The hash was built from the stored password, not from the typed attempt. So after a wrong
    // first try the right password still matches and the near miss does not.
    QVERIFY(checkProtectedPassword(ini, ProtectedPassword::Date, QStringLiteral("1357")));
    QVERIFY(!checkProtectedPassword(ini, ProtectedPassword::Date, QStringLiteral("1358")));
}

void TstProtectedPasswords::startUpHashesLegacyValues() {
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The section and key differ in letter case from "app" and "passfordel", yet they are
        // found. The empty date value must stay empty rather than be hashed.
        f.write("[APP]\nPassForDel=del9\npassforTarikh=\n");
    }
    IniFile ini(path());
    // Hashes every clear value it finds, without any typed check, so start-up can rewrite the file
    // in one pass.
    hashLegacyProtectedPasswords(ini);
    QVERIFY(!raw().contains("del9"));
    // The key keeps its original spelling, and its new value carries the argon2id prefix.
    QVERIFY(raw().contains("PassForDel=$argon2id$"));
    QVERIFY(checkProtectedPassword(ini, ProtectedPassword::Delete, QStringLiteral("del9")));
    QVERIFY(!hasProtectedPassword(ini, ProtectedPassword::Date));
}

void TstProtectedPasswords::hashWithoutItsMemoryIsAProgramError() {
    // The hash needs tens of megabytes: an address-space limit a little above what the process
    // holds now refuses them.
    QFile statm(QStringLiteral("/proc/self/statm"));
    QVERIFY(statm.open(QIODevice::ReadOnly));
    // The first field of /proc/self/statm is the process's total virtual size, counted in pages.
    const rlim_t pages = statm.readAll().split(' ').value(0).toULongLong();
    QVERIFY(pages > 0);
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_AS, &before) == 0);
    rlimit tight = before;
    // Sets the soft limit to the current size plus 8 MiB. For example, 50000 pages of 4096 bytes
    // give 204800000 + 8388608 = 213188608 bytes. That leaves room for small allocations but not
    // for the hash.
    tight.rlim_cur = pages * rlim_t(getpagesize()) + 8 * 1024 * 1024;
    QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
    QString message;
    bool otherError = false;
    // Any exception type other than ProgramError only sets a flag. Nothing propagates, so the old
    // limit is always restored below.
    try {
        SecretHash::hash(QStringLiteral("kelid"));
    } catch (const ProgramError& e) {
        message = e.message();
    } catch (...) {
        otherError = true;
    }
    // The limit is restored before any assertion on the outcome. A failing QVERIFY returns early
    // and would otherwise leave the limit in force for the later tests.
    QVERIFY(setrlimit(RLIMIT_AS, &before) == 0);
    QVERIFY(!otherError);
    QCOMPARE(message, QStringLiteral("حافظه لازم براي رمزنگاري کلمه عبور فراهم نشد"));
    // With the memory back the same hash works.
    QVERIFY(SecretHash::isHash(SecretHash::hash(QStringLiteral("kelid"))));
}

QTEST_GUILESS_MAIN(TstProtectedPasswords)
#include "tst_protected_passwords.moc"
