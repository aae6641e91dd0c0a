// tablora-admin demo, check and bench run as programs: the made-up restaurant and its days, the
// check finding a damaged ledger or deletion log, the benchmark's history, and bad command lines.
#include "admin_folder.h"
#include "core/clock.h"
#include "core/tools.h"
#include "core/money.h"
#include "sales/slip_ledger.h"
#include "support/pdf_reader.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Short helper that turns a Latin-1 C string into a QString.
QString b(const char* latin) { return QString::fromLatin1(latin); }

// Runs a scalar query with the given bound values and returns the result as a 64-bit count.
qint64 count(Store& store, const QString& sql, Bindings values = {}) { return store.scalar(sql, values).toLongLong(); }

// True only when the whole line is digits. The demo prints each saved slip as such a line, apart
// from its "changed" and "deleting" lines.
bool isNumberLine(const QString& line) {
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    return number.match(line).hasMatch();
}

// Today's working date as the program fixes it on this store kind.
QString today(bool embedded) {
    // Builds TTools on the system clock with an empty string argument and the given store kind. It
    // returns Contoir, the working date that the demo's last day must match.
    SystemClock clock;
    TTools tools(clock, QString());
    tools.setAccessStore(embedded);
    return tools.Contoir();
}

} // namespace

class TstDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDemoFillsTheRestaurantAndItsDays();
    void aDeletePasswordLeavesSlipsAsSaved();
    void checkFindsWhatBreaksTheLedger_data();
    void checkFindsWhatBreaksTheLedger();
    void theBenchMeasuresOnAWholeHistory();
    void aStoredSlipPrintsAsItsPrinterWouldGetIt();
    void badCommandLinesFailClearly_data();
    void badCommandLinesFailClearly();
};

void TstDemo::aDemoFillsTheRestaurantAndItsDays() {
    AdminFolder f;
    QVERIFY(f.init());
    const int days = 14;
    // 400 slips spread over 14 days, with seed 11 and 150 customers.
    const AdminRun run = admin(f.at({b("demo"), b("--slips"), b("400"), b("--days"), QString::number(days), b("--seed"),
                                     b("11"), b("--customers"), b("150")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    int numbers = 0, changes = 0, deletions = 0;
    for (const QString& line : run.lines()) {
        // Each boolean adds 0 or 1 to its tally.
        numbers += isNumberLine(line);
        changes += line.startsWith(b("changed "));
        deletions += line.startsWith(b("deleting "));
    }
    // Exactly one number line for each of the 400 slips. Edits and deletions show up as separate
    // lines.
    QCOMPARE(numbers, 400);
    QVERIFY(changes > 0);
    QVERIFY(deletions > 0);

    auto store = f.openMain();
    Store& s = *store;
    // The restaurant.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RCust")), 150);
    // Twenty tables and two cash boxes, whatever the arguments were.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RTables")), 20);
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RSandoogh")), 2);
    QVERIFY(count(s, b("SELECT COUNT(*) FROM RSefaresh WHERE ghymat > 0")) >= 100);
    // No menu item name appears on more than one row.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM (SELECT Esm FROM RSefaresh GROUP BY Esm HAVING COUNT(*) > 1) d")), 0);
    // Every customer has a name, a phone number and an address.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RCust WHERE Cname = '' OR Cphone = '' OR CAddr = ''")), 0);
    // Its days: every one of them, ending today, within opening hours.
    const QString last = today(!f.server());
    QCOMPARE(count(s, b("SELECT COUNT(DISTINCT Tarikh) FROM RFaktors")), days);
    QCOMPARE(s.scalar(b("SELECT MAX(Tarikh) FROM RFaktors")).toString(), last);
    // With 14 days, the earliest date must be sb_t(last, 13), the first of 14 consecutive distinct
    // dates that end today.
    QCOMPARE(s.scalar(b("SELECT MIN(Tarikh) FROM RFaktors")).toString(), TTools::sb_t(last, days - 1));
    // No slip is timed before 11:30.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RFaktors WHERE Saat < '11:30:00'")), 0);
    // Its kinds of slips and lines.
    QVERIFY(count(s, b("SELECT COUNT(*) FROM RFaktors WHERE CID = 0 AND tblId = 0")) > 0);
    QVERIFY(count(s, b("SELECT COUNT(*) FROM RFaktors WHERE CID > 0")) > 0);
    QVERIFY(count(s, b("SELECT COUNT(*) FROM RFaktors WHERE Delivery <> ''")) > 0);
    QVERIFY(count(s, b("SELECT COUNT(*) FROM RFaktors WHERE tblId <> 0")) > 0);
    // Cash movements tied to a slip but carrying a zero amount.
    QVERIFY(count(s, b("SELECT COUNT(*) FROM RSanTrans WHERE fid <> 0 AND mablagh = 0")) > 0);
    // Each of the four charge kinds appears on at least one row, and a failure names the missing
    // kind.
    for (const QString& charge : {ChargeItem::discount(), ChargeItem::service(), ChargeItem::delivery(), ChargeItem::tax()})
        QVERIFY2(count(s, b("SELECT COUNT(*) FROM RHazinehDaramad WHERE HDName = :n"), {{b(":n"), charge}}) > 0,
                 qPrintable(charge));
    QVERIFY(count(s, b("SELECT COUNT(*) FROM RLogs")) > 0);
    // Every table was closed out.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RTables WHERE tblDesc <> 'close'")), 0);

    const AdminRun check = admin(f.at({b("check")}));
    // An intact ledger makes check exit 0 and print nothing.
    QVERIFY2(check.exitCode == 0 && check.out.isEmpty(), qPrintable(check.out + check.err));

    // A later run adds slips, not a second restaurant.
    const AdminRun again = admin(f.at({b("demo"), b("--slips"), b("5"), b("--customers"), b("30")}));
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RCust")), 150);
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RTables")), 20);
}

void TstDemo::aDeletePasswordLeavesSlipsAsSaved() {
    AdminFolder f;
    QVERIFY(f.init());
    // set-password reads the new deletion password from stdin. Closing the write channel gives it
    // end of input so it can finish.
    auto p = startAdmin(f.at({b("set-password"), b("del")}));
    p->write("Secret 1\n");
    p->closeWriteChannel();
    QCOMPARE(finish(*p).exitCode, 0);

    // Nobody can type the password, so nothing is changed or deleted; tables are still freed.
    const AdminRun run = admin(f.at({b("demo"), b("--slips"), b("120"), b("--days"), b("2"), b("--customers"), b("40")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // All 120 lines are slip numbers, with no "changed" or "deleting" lines.
    QCOMPARE(run.lines().size(), 120);
    for (const QString& line : run.lines())
        QVERIFY2(isNumberLine(line), qPrintable(line));
    auto store = f.openMain();
    QCOMPARE(count(*store, b("SELECT COUNT(*) FROM RFaktors")), 120);
    // With no deletions, the deletion log stays empty.
    QCOMPARE(count(*store, b("SELECT COUNT(*) FROM RLogs")), 0);
    QCOMPARE(count(*store, b("SELECT COUNT(*) FROM RTables WHERE tblDesc <> 'close'")), 0);
    const AdminRun check = admin(f.at({b("check")}));
    QVERIFY2(check.exitCode == 0 && check.out.isEmpty(), qPrintable(check.out + check.err));
}

void TstDemo::checkFindsWhatBreaksTheLedger_data() {
    QTest::addColumn<QString>("damage");   // a statement run on the demo's store
    QTest::addColumn<QString>("reported"); // a text every line of the report shows; empty: none
    // This row damages nothing, so check must exit 0 with no output.
    QTest::newRow("whole ledger") << QString() << QString();
    QTest::newRow("box balance moved by hand")
        << "UPDATE RSandoogh SET SMoojodi = SMoojodi + 10000 WHERE SID = (SELECT MIN(SID) FROM RSandoogh)"
        << "cash box";
    QTest::newRow("a slip's cash movement gone")
        << "DELETE FROM RSanTrans WHERE STID = (SELECT MAX(STID) FROM RSanTrans WHERE fid <> 0 AND mablagh <> 0)"
        << "movements";
    QTest::newRow("a line's price changed")
        << "UPDATE RFakItm SET ghymat = ghymat + 10000 WHERE IID = (SELECT MIN(IID) FROM RFakItm)"
        << "add up to";
    QTest::newRow("a slip header gone")
        << "DELETE FROM RFaktors WHERE FID = (SELECT MAX(f.FID) FROM RFaktors f JOIN RHazinehDaramad h ON h.fid = f.FID)"
        << "missing slip";
    QTest::newRow("a deletion log line edited")
        << "UPDATE RLogs SET sharh = 'x' WHERE Akey = (SELECT MIN(Akey) FROM RLogs)"
        << "deletion log line";
}

void TstDemo::checkFindsWhatBreaksTheLedger() {
    QFETCH(QString, damage);
    QFETCH(QString, reported);
    AdminFolder f;
    QVERIFY(f.init());
    const AdminRun demo = admin(f.at({b("demo"), b("--slips"), b("40"), b("--days"), b("2"), b("--customers"), b("20")}));
    QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
    if (!damage.isEmpty())
        f.openMain()->exec(damage);

    const AdminRun check = admin(f.at({b("check")}));
    // Damage means exit 1 and at least one report line, and every such line must contain the row's
    // reported text.
    QCOMPARE(check.exitCode, damage.isEmpty() ? 0 : 1);
    QCOMPARE(check.lines().isEmpty(), damage.isEmpty());
    for (const QString& line : check.lines())
        QVERIFY2(line.contains(reported), qPrintable(line));
}

void TstDemo::theBenchMeasuresOnAWholeHistory() {
    AdminFolder f;
    QVERIFY(f.init());
    // A history of 12000 slips, 20 saves for each measurement, and 5 slips per workstation in the
    // concurrent runs.
    const int large = 12000, saves = 20, together = 5;
    const AdminRun bench = admin(f.at({b("bench"), b("--large"), QString::number(large), b("--saves"),
                                       QString::number(saves), b("--reads"), b("3"), b("--together"),
                                       QString::number(together)}));
    QVERIFY2(bench.exitCode == 0, qPrintable(bench.err));
    const QStringList lines = bench.lines();
    const auto rowOf = [&](const QString& start) {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return line;
        return QString();
    };
    // The history size is printed with thousands separators.
    QVERIFY2(rowOf(b("history (slips)")).contains(b("12,000")), qPrintable(bench.out));
    // Every measured row has a figure for each of the three histories.
    for (const char* row : {"save service: slips/s", "floor (bare statements): slips/s", "a day's slip list",
                            "a customer's balance", "cash boxes' balances", "slip report over a month",
                            "slip report over a year", "item sales over a month", "sales per table over a year"}) {
        // The row is split on spaces. Its last three fields are the three histories' figures, and
        // each must be a positive number.
        const QStringList fields = rowOf(QString::fromUtf8(row)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(fields.size() >= 3, row);
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(fields.at(fields.size() - i).toDouble() > 0, qPrintable(rowOf(QString::fromUtf8(row))));
    }
    // The server store also measures one and four workstations saving at once, with a target.
    for (const char* row : {"1 workstation(s) at once: slips/s", "4 workstation(s) at once: slips/s"}) {
        const QStringList fields = rowOf(QString::fromUtf8(row)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The workstation rows appear only on a server store, and an embedded run must leave them
        // out entirely.
        QCOMPARE(!fields.isEmpty(), f.server());
        if (f.server())
            QVERIFY2(fields.last().toDouble() > 0, qPrintable(rowOf(QString::fromUtf8(row))));
    }
    // Seventeen targets on either store (saves, growth, reads, balances, ledger, and each of the
    // six reports against its floor and against 10,000 slips); the server adds the workstations' one.
    QCOMPARE(lines.filter(QRegularExpression(b("^  .*: (met|MISSED)$"))).size(), f.server() ? 18 : 17);

    // The fast history and the measured saves make one whole ledger: the history, at each of
    // the three points as many slips by the service as by the floor, and the concurrent saves.
    const int concurrent = f.server() ? (1 + 4) * together : 0;
    auto store = f.openMain();
    // Traced, this is 12000 + 3 * 2 * 20 + 25 = 12145 slips on a server and 12120 embedded. The
    // distinct FNum count equals the row count, so no two slips share a number.
    QCOMPARE(count(*store, b("SELECT COUNT(*) FROM RFaktors")), large + 3 * 2 * saves + concurrent);
    QCOMPARE(count(*store, b("SELECT COUNT(DISTINCT FNum) FROM RFaktors")), large + 3 * 2 * saves + concurrent);
    const AdminRun check = admin(f.at({b("check")}));
    QVERIFY2(check.exitCode == 0 && check.out.isEmpty(), qPrintable(check.out + check.err));

    // A store with slips is never filled with a benchmark's history.
    const AdminRun again = admin(f.at({b("bench"), b("--large"), QString::number(large)}));
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(b("fresh program folder")), qPrintable(again.err));
    QCOMPARE(count(*store, b("SELECT COUNT(*) FROM RFaktors")), large + 3 * 2 * saves + concurrent);
}

void TstDemo::aStoredSlipPrintsAsItsPrinterWouldGetIt() {
    AdminFolder f;
    QVERIFY(f.init());
    QCOMPARE(admin(f.at({b("demo"), b("--slips"), b("30"), b("--days"), b("2"), b("--seed"), b("5"), b("--customers"),
                         b("20")}))
                 .exitCode,
             0);
    auto store = f.openMain();
    // This takes the newest slip that has a customer, since the join drops slips whose CID matches
    // no customer.
    QSqlQuery q = store->exec(b("SELECT f.FID, f.FNum, c.Cname FROM RFaktors f JOIN RCust c ON c.CID = f.CID "
                                "ORDER BY f.FID DESC LIMIT 1"));
    QVERIFY(q.next());
    const QString fid = q.value(0).toString();
    const QString number = q.value(1).toString();
    const QString customer = q.value(2).toString();
    const QString total = QString::number(
        store->scalar(b("SELECT Ghymatkoly FROM RFaktors WHERE FID = :f"), {{b(":f"), fid.toInt()}}).toLongLong() / 10000);

    const QString pdf = QDir(f.home()).filePath(b("slip.pdf"));
    AdminRun r = admin(f.at({b("print"), b("--fid"), fid, b("--pdf"), pdf}));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The demo restaurant's header and footer files, the customer, the total with its unit.
    const QString text = pdfText(pdf);
    QString missing;
    // These words must appear in this order in the extracted PDF text, and missing reports what
    // was not found.
    QVERIFY2(hasWordsInOrder(text, {QStringLiteral("رستوران باغ سبز"), QStringLiteral("شماره"), number, customer, QStringLiteral("مجموع"),
                                    Money::fromStored(total.toLongLong() * 10000).toString(), QStringLiteral("تومان"),
                                    QStringLiteral("نوش جان")},
                             &missing),
             qPrintable(missing + b(" missing from: ") + text));

    // The kitchen kind shows the slip number but neither the total word nor the restaurant header.
    r = admin(f.at({b("print"), b("--fid"), fid, b("--kind"), b("kitchen"), b("--pdf"), pdf}));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString kitchen = pdfText(pdf);
    QVERIFY(kitchen.contains(number));
    QVERIFY(!kitchen.contains(QStringLiteral("مجموع")));
    QVERIFY(!kitchen.contains(QStringLiteral("رستوران باغ سبز")));

    // An unknown slip id exits 1, and the message names that id.
    r = admin(f.at({b("print"), b("--fid"), b("999999"), b("--pdf"), pdf}));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(b("no slip with id 999999")), qPrintable(r.err));
}

void TstDemo::badCommandLinesFailClearly_data() {
    QTest::addColumn<QStringList>("arguments"); // after --home DIR
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // on stderr
    // Exit code 2 marks a rejected command line. Exit code 1 marks a valid command run on a folder
    // that has not been through init.
    QTest::newRow("demo without a slip count") << QStringList{"demo"} << 2 << "--slips";
    QTest::newRow("demo with a negative count") << QStringList{"demo", "--slips", "-5"} << 2 << "whole number";
    QTest::newRow("demo with a count that is no number") << QStringList{"demo", "--slips", "many"} << 2 << "whole number";
    QTest::newRow("demo over no days") << QStringList{"demo", "--slips", "10", "--days", "0"} << 2 << "--days";
    QTest::newRow("demo with a seed that is no number") << QStringList{"demo", "--slips", "1", "--seed", "x1"} << 2 << "--seed";
    QTest::newRow("demo on an empty folder") << QStringList{"demo", "--slips", "10"} << 1 << "init";
    QTest::newRow("check with an argument") << QStringList{"check", "--all"} << 2 << "no arguments";
    QTest::newRow("check on an empty folder") << QStringList{"check"} << 1 << "init";
    // 500 is refused as the --large value, while 12000 above is accepted.
    QTest::newRow("bench with a small large history") << QStringList{"bench", "--large", "500"} << 2 << "--large";
    QTest::newRow("bench on an empty folder") << QStringList{"bench", "--quick"} << 1 << "init";
    QTest::newRow("print without a file") << QStringList{"print"} << 2 << "--pdf";
    QTest::newRow("print of an unknown kind") << QStringList{"print", "--pdf", "x.pdf", "--kind", "bar"} << 2 << "--kind";
    QTest::newRow("print on an empty folder") << QStringList{"print", "--pdf", "x.pdf"} << 1 << "init";
}

void TstDemo::badCommandLinesFailClearly() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir home;
    // The folder is a fresh temporary directory that was never initialised.
    const AdminRun r = admin(QStringList{b("--home"), home.path()} + arguments);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A failing command writes only to stderr.
    QVERIFY(r.out.isEmpty());
    // Nothing was made in the folder.
    QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
