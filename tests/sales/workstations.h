// workstations.h — test fixtures for tables and cash sessions: a session with a fixed working
// date and clock, the stored table names, and a second workstation that works on the same
// database from another thread.
#pragma once

#include "core/clock.h"
#include "core/session.h"
#include "core/tools.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"
#include "support/test_store.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

// The main tables and base rows of a fresh store.
inline void installMainStore(Store& store) {
    Schema::installMain(store);
    Schema::insertBaseRows(store);
}

// The names of the stored dining tables, sorted.
inline QStringList tableNames(Store& store) {
    QStringList names;
    QSqlQuery q = store.exec(QStringLiteral("SELECT tblName FROM RTables"));
    while (q.next())
        names << q.value(0).toString();
    names.sort();
    return names;
}

// A user working on a fixed day at a fixed time.
struct WorkingDay {
    explicit WorkingDay(const QString& date, const QString& user = QStringLiteral("کاربر"))
        : clock(QDateTime(QDate(2023, 8, 1), QTime(12, 30, 15))), tools(clock, QString()) {
        tools.setVirtualdate(date);
        session.userName = user;
        session.tools = &tools;
    }
    FixedClock clock;
    TTools tools;
    Session session;
};

// Another connection to the test's database, used on a thread of its own: it runs `work` and
// keeps what it threw, so a call that waits for a lock held by the test's own connection can be
// watched from outside.
class SecondWorkstation {
public:
    SecondWorkstation(TestStore& test, std::function<void(Store&)> work)
        : kind_(test.kind()), file_(test.store().file()), address_(test.address()) {
        thread_ = std::thread([this, work = std::move(work)] {
            try {
                std::unique_ptr<Store> store =
                    kind_ == StoreKind::Server ? Store::openServer(address_) : Store::openEmbedded(file_);
                work(*store);
            } catch (const ProgramError& e) {
                error_ = e.message();
            } catch (const std::exception& e) {
                error_ = QString::fromUtf8(e.what());
            }
        });
    }
    ~SecondWorkstation() { join(); }

    void join() {
        if (thread_.joinable())
            thread_.join();
    }
    // The message of what the work threw; empty when it finished.
    const QString& error() const { return error_; }

    // Returns once the other connection waits for a lock: on the server this is seen in its
    // activity view; an SQLite connection waits inside its busy handler, which nothing shows,
    // so it is given time to get there. False when the server never showed it waiting.
    static bool waitUntilBlocked(TestStore& test) {
        if (test.kind() != StoreKind::Server) {
            QThread::msleep(400);
            return true;
        }
        auto observer = Store::openServer(test.address());
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            const int waiting = observer
                                    ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                            "current_database() AND wait_event_type = 'Lock'"))
                                    .toInt();
            if (waiting > 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

private:
    StoreKind kind_;
    QString file_;
    ServerAddress address_;
    QString error_;
    std::thread thread_;
};

// Runs `theirs` on a second workstation while the test's transaction holds its locks, then ends
// that transaction (commit or rollback) and waits for the other. Fails the test when the other
// never waited for the lock or threw; the caller returns when QTest::currentTestFailed().
inline void raceAgainstHeldTransaction(TestStore& test, Transaction& held, bool commit,
                                       std::function<void(Store&)> theirs) {
    SecondWorkstation second(test, std::move(theirs));
    // Let the held transaction end before checking, so a failure never leaves the other thread
    // waiting for its lock.
    const bool waited = SecondWorkstation::waitUntilBlocked(test);
    if (commit)
        held.commit();
    else
        held.rollback();
    second.join();
    QVERIFY(waited);
    QCOMPARE(second.error(), QString());
}
