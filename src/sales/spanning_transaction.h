// spanning_transaction.h — SpanningTransaction: one write transaction over the main store and, when raw materials move, the companion database, settled together by two-phase commit; and the recovery of halves a crash left prepared.
#pragma once

#include "core/errors.h"
#include "store/transaction.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IniFile;
class Store;

// Without a companion it is an ordinary write transaction on the main store. With one, both
// databases (PostgreSQL) run their own transaction; commit() prepares both halves, records the
// decision in the main database and then commits the halves:
//
//   prepare companion -> prepare main -> decision "commit" recorded -> commit main -> commit companion
//
// A crash before the decision leaves halves that recovery rolls back; a crash after it leaves
// halves that recovery commits. The decision is a row with the transaction's name as its key:
// whoever writes it first (the committer "commit", a recoverer "abort") decides, so a recoverer
// and a slow committer can never settle one transaction two ways.
//
// Halves are named "tablora_<workstation>_<owner>_<random>_m" / "_c": only program-made parts.
// While a transaction is in flight its connection holds a shared advisory lock on <owner>, so
// recovery can tell a half whose process is gone from one still being committed.
//
// When commit() cannot finish once both halves are prepared, it throws UnsettledCommit: the
// halves are left to recovery, and the caller learns whether they will be committed.
class SpanningTransaction {
public:
    // Points of commit() where a test may stop it as a crash would.
    enum class Stage { BeforePrepare, BetweenPrepares, AfterPrepares, AfterDecision, BetweenCommits, Done };

    // Opens the transaction. companion: nullptr for an ordinary transaction. Both stores must be
    // PostgreSQL when a companion is given (StoreError otherwise). workstationId: letters and
    // digits (workstationId() below). lockTimeoutMs: the longest wait for a row lock (server store).
    SpanningTransaction(Store& main, Store* companion, const QString& workstationId, int lockTimeoutMs = kLockTimeoutMs);
    // Rolls back whatever was not committed; never throws.
    ~SpanningTransaction();
    SpanningTransaction(const SpanningTransaction&) = delete;
    SpanningTransaction& operator=(const SpanningTransaction&) = delete;

    bool spans() const { return companion_ != nullptr; }
    // The transaction's name (without the half suffix); empty for an ordinary transaction.
    const QString& name() const { return name_; }

    // Commits both halves. A failure before the decision rolls both back and throws StoreError.
    // A failure to record the decision is tried once more; when that fails too, or a half fails
    // to commit after the decision, UnsettledCommit is thrown and recovery settles the halves.
    void commit();
    // Rolls back now; a failure to do so is thrown (StoreError).
    void rollback();

    // Tests: called at each stage of commit(). A hook that calls abandon() and throws stops the
    // commit exactly where a crashed process would have stopped.
    void setStageHook(std::function<void(Stage)> hook) { hook_ = std::move(hook); }
    // Forgets the transaction without settling anything, as a crashed process would: prepared
    // halves stay prepared; unprepared work goes when its connection closes.
    void abandon();

    // How long a lock may be waited for inside a save before the statement fails, so a half left
    // prepared by a crashed workstation, holding the slip counter, cannot stall every till.
    static constexpr int kLockTimeoutMs = 5000;
    // The wait of a save's first attempt: a lock held longer is more likely a crashed
    // workstation's half, which the save then settles before its next attempt.
    static constexpr int kFirstLockTimeoutMs = 1000;
    // Decisions of other workstations whose halves are all settled are cleared when this old.
    static constexpr int kForeignHalfAgeSeconds = 300;

    struct PreparedHalf {
        QString gid;        // full name with suffix
        QString base;       // name without suffix
        QString workstation;
        qint64 owner = 0;
    };
    // This program's prepared halves in the store's own database (server store; none on SQLite).
    static std::vector<PreparedHalf> preparedHalves(Store& store);

    struct Recovery {
        int committed = 0;
        int rolledBack = 0;
        int skipped = 0;    // a half whose owner still runs
    };
    // Settles the halves whose owner's connection is gone, of any workstation and at any age
    // (by their decision, else rolled back), and never one whose owner still runs. Decisions left
    // behind are cleared: this workstation's at once, another's when older than
    // minForeignAgeSeconds. Run at start-up (and after a lock timeout) with no transaction open
    // on either store. companion may be nullptr.
    static Recovery recoverPreparedHalves(Store& main, Store* companion, const QString& workstationId,
                                          int minForeignAgeSeconds = kForeignHalfAgeSeconds);

    // Makes sure the main database (server store) has the decision table, which its installation
    // script creates; a store installed without it gets the missing structure.
    static void ensureDecisionTable(Store& main);

private:
    enum class State { Open, Preparing, Decided, Finished };
    void stage(Stage s);
    void rollbackPrepared() noexcept;
    void releaseOwner() noexcept;

    Store& main_;
    Store* companion_;
    QString name_;
    qint64 owner_ = 0;
    bool ownerLocked_ = false;
    std::optional<Transaction> mainTx_;
    std::optional<Transaction> companionTx_;
    bool mainPrepared_ = false;
    bool companionPrepared_ = false;
    State state_ = State::Open;
    std::function<void(Stage)> hook_;
};

// The id of this workstation, kept in the program ini file ("app"/"WorkstationId"): made once,
// lower-case letters and digits. When the file cannot be written the id lives for this run only.
QString workstationId(IniFile& programIni);

// A two-database commit that stopped after both halves were prepared, left to recovery.
// decided(): the decision to commit is recorded, so recovery commits the halves; otherwise
// whether it was recorded is unknown, and recovery commits or rolls back as it finds it.
class UnsettledCommit : public StoreError {
public:
    UnsettledCommit(const QString& message, bool decided) : StoreError(message), decided_(decided) {}
    bool decided() const { return decided_; }

private:
    bool decided_;
};
