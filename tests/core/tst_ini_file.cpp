// The ini file: names ignore case, defaults for what is missing, 1/0 booleans, UTF-8 values, and
// writes that keep other programs' keys and never leave a broken file.
#include "core/errors.h"
#include "core/ini_file.h"
#include "read_only_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test slot gets its own empty temporary folder from init, so no file or section written by
// one test is seen by the next.
class TstIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readsStrings_data();
    void readsStrings();
    void readsBooleans_data();
    void readsBooleans();
    void readsNumbers_data();
    void readsNumbers();
    void writesBooleansAsOneAndZero();
    void persianValuesRoundTripAsUtf8();
    void writeKeepsSpellingAndOtherLines();
    void keyOfAnotherWriterSurvives();
    void failedWriteLeavesTheFile();
    void refusesLineBreaks_data();
    void refusesLineBreaks();

private:
    // All IniFile objects in a test point at this one file in the current temporary folder; the
    // file name also matters for the file-list check in failedWriteLeavesTheFile.
    QString path() const { return QDir(dir_->path()).filePath(QStringLiteral("tablora.ini")); }
    // Writes the bytes exactly as given, with no encoding or line-end conversion, so rows can
    // plant byte order marks, CR LF line ends and raw UTF-8.
    void writeRaw(const QByteArray& bytes) const {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns an empty array when the file cannot be opened, so a missing file also fails any
    // comparison against expected bytes.
    QByteArray readRaw() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<QTemporaryDir> dir_;
};

// Qt Test runs this before every test function; replacing the pointer destroys the previous
// QTemporaryDir, which removes its folder by default.
void TstIniFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TstIniFile::readsStrings_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the default is "def"
    // The Fish header is spelled with a capital, its value has spaces around and after it, and the
    // app section holds a value stored as raw multi-byte UTF-8.
    const QByteArray content = "[Fish]\nLeftAlign = yes \n[app]\nmoneytype=\xd8\xaa\xd9\x88\xd9\x85\xd8\xa7\xd9\x86\n";
    QTest::newRow("no file") << QByteArray() << "app" << "x" << "def";
    QTest::newRow("no section") << content << "prn" << "LeftAlign" << "def";
    QTest::newRow("no key") << content << "fish" << "other" << "def";
    // The stored line is "LeftAlign = yes " yet the expected value is yes, so spaces around the
    // key and value are trimmed as well as case ignored.
    QTest::newRow("section and key ignore case") << content << "FISH" << "leftalign" << "yes";
    QTest::newRow("utf-8 value") << content << "App" << "MoneyType" << QStringLiteral("تومان");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[gen]\nk=v\n") << "gen" << "k" << "v";
    QTest::newRow("windows line ends") << QByteArray("[gen]\r\nk=v\r\n") << "gen" << "k" << "v";
    // [A] repeats [a] in another case and y is still found under it, so headers that differ only
    // by case count as one section.
    QTest::newRow("section written twice") << QByteArray("[a]\nx=1\n[A]\ny=2\n") << "a" << "y" << "2";
    // X is the same key as x once case is ignored, and the earlier line wins.
    QTest::newRow("first of two keys") << QByteArray("[a]\nx=1\nX=2\n") << "a" << "x" << "1";
    // A line starting with ; is a comment, so even asking for the literal key ;x yields the
    // default.
    QTest::newRow("comment is no key") << QByteArray("[a]\n;x=1\n") << "a" << ";x" << "def";
}

void TstIniFile::readsStrings() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Rows with empty bytes write nothing, which covers the missing-file path.
    if (!file.isEmpty())
        writeRaw(file);
    QCOMPARE(IniFile(path()).readString(section, key, QStringLiteral("def")), expected);
}

void TstIniFile::readsBooleans_data() {
    QTest::addColumn<QByteArray>("value"); // empty: key missing
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");
    // 1, -1 and the words True and false are all read, while yes counts as unreadable and falls
    // back to the default.
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("-1 as the table writes it") << QByteArray("-1") << false << true;
    QTest::newRow("True") << QByteArray("True") << false << true;
    QTest::newRow("false") << QByteArray("false") << true << false;
    QTest::newRow("missing gives default true") << QByteArray() << true << true;
    QTest::newRow("missing gives default false") << QByteArray() << false << false;
    QTest::newRow("garbage gives default") << QByteArray("yes") << true << true;
}

void TstIniFile::readsBooleans() {
    QFETCH(QByteArray, value);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    // An empty value leaves a [prn] section with no prw key, so the missing rows test a missing
    // key rather than a missing file.
    writeRaw("[prn]\n" + (value.isEmpty() ? QByteArray() : "prw=" + value + "\n"));
    QCOMPARE(IniFile(path()).readBool(QStringLiteral("prn"), QStringLiteral("prw"), def), expected);
}

void TstIniFile::readsNumbers_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("asInt");    // default 7
    QTest::addColumn<double>("asFloat");  // default 7.5
    QTest::newRow("whole") << QByteArray("12") << 12LL << 12.0;
    QTest::newRow("negative") << QByteArray("-1") << -1LL << -1.0;
    // 10.49 is no whole number, so readInt gives its default 7 while readFloat reads it; with a
    // comma as the decimal mark the float is read the same.
    QTest::newRow("decimal") << QByteArray("10.49") << 7LL << 10.49;
    QTest::newRow("decimal comma") << QByteArray("10,49") << 7LL << 10.49;
    QTest::newRow("not a number") << QByteArray("abc") << 7LL << 7.5;
    QTest::newRow("empty") << QByteArray("") << 7LL << 7.5;
}

void TstIniFile::readsNumbers() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, asInt);
    QFETCH(double, asFloat);
    writeRaw("[prn]\nn=" + value + "\n");
    const IniFile ini(path());
    QCOMPARE(ini.readInt(QStringLiteral("prn"), QStringLiteral("n"), 7), asInt);
    QCOMPARE(ini.readFloat(QStringLiteral("prn"), QStringLiteral("n"), 7.5), asFloat);
}

void TstIniFile::writesBooleansAsOneAndZero() {
    IniFile ini(path());
    ini.writeBool(QStringLiteral("prn"), QStringLiteral("prw"), true);
    ini.writeBool(QStringLiteral("prn"), QStringLiteral("HorL"), false);
    // The exact bytes show the written format: LF line ends, no spaces around =, no byte order
    // mark, the section created by the first write and the second key appended under it.
    QCOMPARE(readRaw(), QByteArray("[prn]\nprw=1\nHorL=0\n"));
}

void TstIniFile::persianValuesRoundTripAsUtf8() {
    // The value holds an = with spaces, so reading it back whole shows a line is split only at its
    // first =.
    const QString value = QStringLiteral("رستوران «کوچک» ۱۲۳ = یک");
    IniFile(path()).writeString(QStringLiteral("app"), QStringLiteral("title"), value);
    QVERIFY(readRaw().contains(value.toUtf8()));
    QCOMPARE(IniFile(path()).readString(QStringLiteral("APP"), QStringLiteral("Title")), value);
}

void TstIniFile::writeKeepsSpellingAndOtherLines() {
    writeRaw("; kept\n[Fish]\nLeftAlign=0\n\n[bg]\npath=0\n");
    IniFile ini(path());
    // Names come in other cases, yet the expected file keeps the spellings [Fish] and LeftAlign;
    // the new key localno goes at the end of that section before its blank line, and the new
    // section dgh is added at the end after a blank line.
    ini.writeBool(QStringLiteral("fish"), QStringLiteral("leftalign"), true);
    ini.writeString(QStringLiteral("FISH"), QStringLiteral("localno"), QStringLiteral("12"));
    ini.writeString(QStringLiteral("dgh"), QStringLiteral("rizh"), QStringLiteral("185"));
    QCOMPARE(readRaw(), QByteArray("; kept\n[Fish]\nLeftAlign=1\nlocalno=12\n\n[bg]\npath=0\n\n[dgh]\nrizh=185\n"));
}

// second writes before first does; the later write by first and its removal of a key that does not
// exist both leave second's key in the file.
void TstIniFile::keyOfAnotherWriterSurvives() {
    IniFile first(path());
    IniFile second(path());
    second.writeString(QStringLiteral("gen"), QStringLiteral("oldCountFASNums"), QStringLiteral("3"));
    first.writeString(QStringLiteral("app"), QStringLiteral("CVer"), QStringLiteral("10.49"));
    first.removeKey(QStringLiteral("app"), QStringLiteral("missing"));
    const IniFile fresh(path());
    QCOMPARE(fresh.readString(QStringLiteral("gen"), QStringLiteral("oldCountFASNums")), QStringLiteral("3"));
    QCOMPARE(fresh.readString(QStringLiteral("app"), QStringLiteral("CVer")), QStringLiteral("10.49"));
    // first was built before second wrote, yet sees its key, so reads are not answered from a copy
    // taken at construction.
    QCOMPARE(first.readString(QStringLiteral("gen"), QStringLiteral("oldCountFASNums")), QStringLiteral("3"));
}

void TstIniFile::failedWriteLeavesTheFile() {
    writeRaw("[app]\nSec_u=1\n");
    IniFile ini(path());
    {
        ReadOnlyFolder readOnly(dir_->path());
        QVERIFY(readOnly.active());
        QVERIFY_THROWS_EXCEPTION(FileError, ini.writeString(QStringLiteral("app"), QStringLiteral("Sec_u"), QStringLiteral("3")));
    }
    // After the failure the file holds its old bytes, and the same object still reads the old
    // value 1.
    QCOMPARE(readRaw(), QByteArray("[app]\nSec_u=1\n"));
    QCOMPARE(ini.readInt(QStringLiteral("app"), QStringLiteral("Sec_u"), 0), 1LL);
    // Only the ini file is left in the folder, hidden files included, so the failed write left no
    // extra file behind.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tablora.ini")});
}

// Each row puts a line break, an = in the key or a ] in the section name; written as is, the value
// row alone would add the lines [app] and Sec_u=3.
void TstIniFile::refusesLineBreaks_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("value") << "app" << "k" << "a\n[app]\nSec_u=3";
    QTest::newRow("key") << "app" << "k\nSec_u" << "3";
    QTest::newRow("key with =") << "app" << "Sec_u=3" << "x";
    QTest::newRow("section") << "app]\n[x" << "k" << "v";
}

void TstIniFile::refusesLineBreaks() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeRaw("[app]\nSec_u=0\n");
    IniFile ini(path());
    // Every such write throws FileError and the file stays byte for byte as before.
    QVERIFY_THROWS_EXCEPTION(FileError, ini.writeString(section, key, value));
    QCOMPARE(readRaw(), QByteArray("[app]\nSec_u=0\n"));
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_ini_file.moc"
