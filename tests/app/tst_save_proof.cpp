// Slip saving under concurrency and crashes, on the running program: four workstations saving at
// once number their slips without gaps or twins and leave a whole ledger; a demo killed at random
// moments never leaves a broken ledger nor loses a slip it reported saved.
#include "admin_folder.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

QString b(const char* latin) { return QString::fromLatin1(latin); }

qint64 count(Store& store, const QString& sql, Bindings values = {}) { return store.scalar(sql, values).toLongLong(); }

// What a demo reported on its standard output.
struct Reported {
    QStringList saved;    // new slips, after their commit
    QStringList changed;  // changes, after their commit
    QSet<QString> deleted; // deletions, announced before they began
};

Reported parse(const QString& out) {
    Reported r;
    QStringList lines = out.split(QLatin1Char('\n'));
    lines.removeLast(); // what follows the last line end: empty, or a line cut short by a kill
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    for (const QString& line : lines) {
        if (number.match(line).hasMatch())
            r.saved << line;
        else if (line.startsWith(b("changed ")))
            r.changed << line.mid(8);
        else if (line.startsWith(b("deleting ")))
            r.deleted.insert(line.mid(9));
    }
    return r;
}

QStringList storedNumbers(Store& store) {
    QStringList numbers;
    QSqlQuery q = store.exec(b("SELECT FNum FROM RFaktors"));
    while (q.next())
        numbers << q.value(0).toString();
    return numbers;
}

bool byValue(const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); }

} // namespace

class TstSaveProof : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fourWorkstationsNumberTheirSlipsWithoutGapsOrTwins();
    void aDemoKilledAtAnyMomentLeavesAWholeLedger();
};

void TstSaveProof::fourWorkstationsNumberTheirSlipsWithoutGapsOrTwins() {
    AdminFolder f;
    QVERIFY(f.init());
    const int workstations = 4, each = 250;
    std::vector<std::unique_ptr<QProcess>> running;
    for (int w = 1; w <= workstations; ++w)
        running.push_back(startAdmin(f.at({b("demo"), b("--slips"), QString::number(each), b("--days"), b("7"),
                                           b("--seed"), QString::number(w), b("--customers"), b("300")})));
    Reported all;
    for (auto& p : running) {
        const AdminRun r = finish(*p, 240000);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const Reported one = parse(r.out);
        all.saved += one.saved;
        all.changed += one.changed;
        all.deleted += one.deleted;
    }

    // Every counter number once, none skipped.
    QStringList saved = all.saved;
    std::sort(saved.begin(), saved.end(), byValue);
    QCOMPARE(saved.size(), workstations * each);
    for (int i = 0; i < saved.size(); ++i)
        QCOMPARE(saved.at(i), QString::number(i + 1));

    auto store = f.openMain();
    QCOMPARE(store->scalar(b("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), saved.last());
    // The store holds exactly the reported slips that were not deleted, each once.
    QStringList expected;
    for (const QString& n : saved)
        if (!all.deleted.contains(n))
            expected << n;
    QStringList stored = storedNumbers(*store);
    std::sort(stored.begin(), stored.end(), byValue);
    QCOMPARE(stored, expected);
    // The first runs added one restaurant between them.
    QCOMPARE(count(*store, b("SELECT COUNT(*) FROM RCust")), 300);
    QCOMPARE(count(*store, b("SELECT COUNT(*) FROM RTables")), 20);

    const AdminRun check = admin(f.at({b("check")}));
    QVERIFY2(check.exitCode == 0 && check.out.isEmpty(), qPrintable(check.out + check.err));
    if (f.server()) {
        // Saves, changes and deletions lock in one order: the server never had to break a circle.
        store.reset();
        QVERIFY(f.serverConnectionsGone());
        auto observer = Store::openServer(f.mainAddress());
        QCOMPARE(count(*observer, b("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()")), 0);
    }
}

void TstSaveProof::aDemoKilledAtAnyMomentLeavesAWholeLedger() {
    AdminFolder f;
    QVERIFY(f.init());
    // On the server every save spans the main and the companion database, so a kill may also
    // fall between the two halves of a commit.
    if (f.server())
        f.setAppKeys(b("usePF=1\n"));
    qsizetype reported = 0;
    for (int round = 1; round <= 10; ++round) {
        const quint64 seed = QRandomGenerator::global()->generate64();
        const int after = int(QRandomGenerator::global()->bounded(200, 2600));
        const QString where = QStringLiteral("round %1, seed %2, killed after %3 ms").arg(round).arg(seed).arg(after);
        auto p = startAdmin(f.at({b("demo"), b("--slips"), b("100000"), b("--days"), b("30"), b("--seed"),
                                  QString::number(seed), b("--customers"), b("200")}));
        QVERIFY2(p->waitForStarted(10000), qPrintable(where));
        QVERIFY2(!p->waitForFinished(after), qPrintable(where + b(": ") + QString::fromUtf8(p->readAllStandardError())));
        p->kill();
        QVERIFY(p->waitForFinished(10000));
        const Reported r = parse(QString::fromUtf8(p->readAllStandardOutput()));
        QVERIFY2(f.serverConnectionsGone(), qPrintable(where));

        const AdminRun check = admin(f.at({b("check")}));
        QVERIFY2(check.exitCode == 0 && check.out.isEmpty(), qPrintable(where + b(": ") + check.out + check.err));

        auto store = f.openMain();
        for (const QString& n : r.saved + r.changed) {
            if (r.deleted.contains(n))
                continue;
            QVERIFY2(count(*store, b("SELECT COUNT(*) FROM RFaktors WHERE FNum = :n"), {{b(":n"), n}}) == 1,
                     qPrintable(where + b(": slip ") + n + b(" was reported saved but is not stored once")));
        }
        reported += r.saved.size();
    }
    // The kills fell while slips were being saved, not only before the first one.
    QVERIFY(reported > 0);
}

QTEST_GUILESS_MAIN(TstSaveProof)
#include "tst_save_proof.moc"
