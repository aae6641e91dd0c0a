#include "sales/spanning_transaction.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "store/schema.h"
#include "store/sql_dialect.h"
#include "store/store.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <climits>
#include <map>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

const QString kPrefix = QStringLiteral("tablora");
const QString kMainSuffix = QStringLiteral("_m");
const QString kCompanionSuffix = QStringLiteral("_c");
// First key of the advisory locks that mark a transaction's owner as alive.
constexpr int kOwnerLockClass = 31409;

const QRegularExpression& safeName() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,190}$"));
    return re;
}

const QRegularExpression& safeWorkstation() {
    static const QRegularExpression re(QStringLiteral("^[a-z0-9]{1,16}$"));
    return re;
}

// COMMIT PREPARED / ROLLBACK PREPARED take the name in the statement text: only a name made of
// safe characters is ever written there.
QString settleStatement(const char* verb, const QString& gid) {
    if (!safeName().match(gid).hasMatch())
        throw StoreError(QStringLiteral("not a prepared transaction of this program: %1").arg(gid));
    return QStringLiteral("%1 PREPARED '%2'").arg(QLatin1String(verb), gid);
}

bool isUnknownPrepared(const StoreError& e) { return e.code() == QLatin1String("42704"); }

// Decides a transaction unless it is decided already; gives the decision ("C" or "A").
QString decide(Store& main, const QString& base, const QString& workstation, const char* wanted) {
    main.exec(s("INSERT INTO tablora_decisions (gid, outcome, workstation) VALUES (:g, :o, :w) "
                "ON CONFLICT (gid) DO NOTHING"),
              {{s(":g"), base}, {s(":o"), QString::fromLatin1(wanted)}, {s(":w"), workstation}});
    return main.scalar(s("SELECT outcome FROM tablora_decisions WHERE gid = :g"), {{s(":g"), base}}).toString().trimmed();
}

// True while a process still holds the owner's lock, i.e. may still be committing.
bool ownerAlive(Store& main, qint64 owner) {
    const bool free = main.scalar(s("SELECT pg_try_advisory_lock(:a, :b)"),
                                  {{s(":a"), kOwnerLockClass}, {s(":b"), int(owner)}})
                          .toBool();
    if (free)
        main.exec(s("SELECT pg_advisory_unlock(:a, :b)"), {{s(":a"), kOwnerLockClass}, {s(":b"), int(owner)}});
    return !free;
}

} // namespace

SpanningTransaction::SpanningTransaction(Store& main, Store* companion, const QString& workstationId,
                                         int lockTimeoutMs)
    : main_(main), companion_(companion) {
    if (companion_) {
        if (main_.kind() != StoreKind::Server || companion_->kind() != StoreKind::Server)
            throw StoreError(s("a transaction over two databases needs both on the server store"));
        if (!safeWorkstation().match(workstationId).hasMatch())
            throw StoreError(QStringLiteral("not a workstation id: %1").arg(workstationId));
        ensureDecisionTable(main_);
        owner_ = QRandomGenerator::global()->bounded(1, INT_MAX);
        name_ = QStringLiteral("%1_%2_%3_%4")
                    .arg(kPrefix, workstationId)
                    .arg(owner_)
                    .arg(QUuid::createUuid().toString(QUuid::Id128));
        main_.exec(s("SELECT pg_advisory_lock_shared(:a, :b)"), {{s(":a"), kOwnerLockClass}, {s(":b"), int(owner_)}});
        ownerLocked_ = true;
    }
    try {
        const int timeout = std::max(1, lockTimeoutMs);
        mainTx_.emplace(main_);
        main_.dialect().limitLockWait(main_, timeout);
        if (companion_) {
            companionTx_.emplace(*companion_);
            companion_->dialect().limitLockWait(*companion_, timeout);
        }
    } catch (...) {
        companionTx_.reset();
        mainTx_.reset();
        releaseOwner();
        throw;
    }
}

SpanningTransaction::~SpanningTransaction() {
    switch (state_) {
    case State::Open:
        break; // the Transaction members roll back
    case State::Preparing:
        rollbackPrepared();
        break;
    case State::Decided: {
        // Decided to commit: finish what can be finished; recovery does the rest.
        bool done = true;
        if (mainPrepared_)
            done = main_.tryExec(settleStatement("COMMIT", name_ + kMainSuffix)) && done;
        if (companionPrepared_ && companion_)
            done = companion_->tryExec(settleStatement("COMMIT", name_ + kCompanionSuffix)) && done;
        if (done)
            main_.tryExec(s("DELETE FROM tablora_decisions WHERE gid = :g"), {{s(":g"), name_}});
        break;
    }
    case State::Finished:
        break;
    }
    companionTx_.reset();
    mainTx_.reset();
    releaseOwner();
}

void SpanningTransaction::stage(Stage s) {
    if (hook_)
        hook_(s);
}

void SpanningTransaction::releaseOwner() noexcept {
    if (!ownerLocked_)
        return;
    ownerLocked_ = false;
    try {
        main_.tryExec(s("SELECT pg_advisory_unlock_shared(:a, :b)"), {{s(":a"), kOwnerLockClass}, {s(":b"), int(owner_)}});
    } catch (...) {
        // The lock goes with the connection anyway.
    }
}

void SpanningTransaction::rollbackPrepared() noexcept {
    try {
        if (companionPrepared_ && companion_)
            companion_->tryExec(settleStatement("ROLLBACK", name_ + kCompanionSuffix));
        if (mainPrepared_)
            main_.tryExec(settleStatement("ROLLBACK", name_ + kMainSuffix));
    } catch (...) {
        // Left for recovery: without a decision a half is rolled back there.
    }
    companionPrepared_ = mainPrepared_ = false;
    state_ = State::Finished;
}

void SpanningTransaction::commit() {
    if (state_ != State::Open)
        throw StoreError(s("the transaction is already settled"));
    if (!companion_) {
        mainTx_->commit();
        state_ = State::Finished;
        return;
    }
    stage(Stage::BeforePrepare);
    state_ = State::Preparing;
    companionTx_->prepare(name_ + kCompanionSuffix);
    companionPrepared_ = true;
    stage(Stage::BetweenPrepares);
    mainTx_->prepare(name_ + kMainSuffix);
    mainPrepared_ = true;
    stage(Stage::AfterPrepares);

    const QString workstation = name_.section(QLatin1Char('_'), 1, 1);
    QString outcome;
    try {
        outcome = decide(main_, name_, workstation, "C");
    } catch (const StoreError&) {
        // The decision is idempotent: asked again, the store tells what it holds, if it still answers.
        try {
            outcome = decide(main_, name_, workstation, "C");
        } catch (const StoreError& again) {
            // Whether the decision was written is unknown: recovery reads it and settles both.
            state_ = State::Finished;
            releaseOwner();
            throw UnsettledCommit(again.message(), false);
        }
    }
    if (outcome != QLatin1String("C")) {
        rollbackPrepared();
        releaseOwner();
        throw StoreError(s("the transaction was rolled back by the recovery of another workstation"));
    }
    state_ = State::Decided;
    try {
        stage(Stage::AfterDecision);
        main_.exec(settleStatement("COMMIT", name_ + kMainSuffix));
        mainPrepared_ = false;
        stage(Stage::BetweenCommits);
        companion_->exec(settleStatement("COMMIT", name_ + kCompanionSuffix));
        companionPrepared_ = false;
    } catch (const StoreError& e) {
        // Decided: whatever is left is committed by the destructor or by recovery.
        throw UnsettledCommit(e.message(), true);
    }
    state_ = State::Finished;
    main_.tryExec(s("DELETE FROM tablora_decisions WHERE gid = :g"), {{s(":g"), name_}});
    releaseOwner();
    stage(Stage::Done);
}

void SpanningTransaction::rollback() {
    const State was = state_;
    state_ = State::Finished;
    std::optional<StoreError> failure;
    const auto attempt = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const StoreError& e) {
            if (!failure)
                failure = e;
        }
    };
    if (was == State::Open || was == State::Preparing) {
        if (companionTx_ && !companionPrepared_)
            attempt([&] { companionTx_->rollback(); });
        if (mainTx_ && !mainPrepared_)
            attempt([&] { mainTx_->rollback(); });
        if (companionPrepared_)
            attempt([&] { companion_->exec(settleStatement("ROLLBACK", name_ + kCompanionSuffix)); });
        if (mainPrepared_)
            attempt([&] { main_.exec(settleStatement("ROLLBACK", name_ + kMainSuffix)); });
        companionPrepared_ = mainPrepared_ = false;
    }
    // A transaction decided to commit cannot be undone: the destructor or recovery finishes it.
    if (was == State::Decided)
        state_ = State::Decided;
    releaseOwner();
    if (failure)
        throw *failure;
}

void SpanningTransaction::abandon() {
    // Nothing is settled; the owner's lock stays until the connection closes, as after a crash.
    state_ = State::Finished;
    ownerLocked_ = false;
}

void SpanningTransaction::ensureDecisionTable(Store& main) {
    if (main.kind() != StoreKind::Server)
        return;
    static QMutex mutex;
    static QSet<QString> seen;
    {
        QMutexLocker lock(&mutex);
        if (seen.contains(main.describe()))
            return;
    }
    // The installation script makes the table; a store installed before it had one gets the
    // missing part of the structure now (the installation changes no data).
    if (!main.dialect().hasTable(main, s("tablora_decisions"))) {
        if (main.inTransaction())
            throw StoreError(s("the table of two-database decisions is missing"));
        Schema::installMain(main);
    }
    QMutexLocker lock(&mutex);
    seen.insert(main.describe());
}

std::vector<SpanningTransaction::PreparedHalf> SpanningTransaction::preparedHalves(Store& store) {
    std::vector<PreparedHalf> halves;
    for (const QString& gid : store.dialect().preparedTransactions(store)) {
        if (!gid.startsWith(kPrefix + QLatin1Char('_')))
            continue;
        PreparedHalf h;
        h.gid = gid;
        const QStringList parts = h.gid.split(QLatin1Char('_'));
        if (parts.size() != 5 || !safeName().match(h.gid).hasMatch())
            continue;
        h.workstation = parts[1];
        h.owner = parts[2].toLongLong();
        h.base = parts.mid(0, 4).join(QLatin1Char('_'));
        halves.push_back(h);
    }
    return halves;
}

SpanningTransaction::Recovery SpanningTransaction::recoverPreparedHalves(Store& main, Store* companion,
                                                                         const QString& workstationId,
                                                                         int minForeignAgeSeconds) {
    Recovery done;
    if (main.kind() != StoreKind::Server)
        return done;
    if (main.inTransaction() || (companion && companion->inTransaction()))
        throw StoreError(s("prepared halves are recovered with no transaction open"));
    ensureDecisionTable(main);

    std::vector<Store*> stores{&main};
    if (companion && companion->kind() == StoreKind::Server)
        stores.push_back(companion);
    for (Store* store : stores) {
        for (const PreparedHalf& h : preparedHalves(*store)) {
            // The owner's lock goes with its connection, so a half without it has no one left
            // to finish it, however young it is.
            if (ownerAlive(main, h.owner)) {
                ++done.skipped;
                continue;
            }
            const QString outcome = decide(main, h.base, h.workstation, "A");
            const bool commit = outcome == QLatin1String("C");
            try {
                store->exec(settleStatement(commit ? "COMMIT" : "ROLLBACK", h.gid));
                ++(commit ? done.committed : done.rolledBack);
            } catch (const StoreError& e) {
                if (!isUnknownPrepared(e)) // settled meanwhile by someone else
                    throw;
            }
        }
    }

    // Decisions are kept while a half of theirs may still need them; the companion's halves are
    // visible only through its own connection, so without it nothing is cleared.
    if (stores.size() == 2) {
        QSet<QString> pending;
        for (Store* store : stores)
            for (const PreparedHalf& h : preparedHalves(*store))
                pending.insert(h.base);
        std::vector<QString> stale;
        QSqlQuery q = main.exec(s("SELECT gid, workstation, CAST(EXTRACT(EPOCH FROM (now() - decided)) AS integer) "
                                  "FROM tablora_decisions"));
        while (q.next()) {
            const QString gid = q.value(0).toString();
            const bool mine = q.value(1).toString() == workstationId;
            if (!pending.contains(gid) && (mine || q.value(2).toInt() >= minForeignAgeSeconds))
                stale.push_back(gid);
        }
        for (const QString& gid : stale)
            main.exec(s("DELETE FROM tablora_decisions WHERE gid = :g"), {{s(":g"), gid}});
    }
    return done;
}

QString workstationId(IniFile& programIni) {
    const QString section = s("app");
    const QString key = s("WorkstationId");
    programIni.reload();
    const QString stored = programIni.readString(section, key);
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9]{4,16}$"));
    if (valid.match(stored).hasMatch())
        return stored;
    const QString made = QUuid::createUuid().toString(QUuid::Id128).left(12);
    try {
        programIni.writeString(section, key, made);
    } catch (const FileError&) {
        // This run works under the id all the same.
    }
    return made;
}
