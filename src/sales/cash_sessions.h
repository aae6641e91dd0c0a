// cash_sessions.h — CashSessions: the daily opening and closing of cash boxes and the rule that slips need a box opened today.
#pragma once

#include "core/money.h"

#include <QString>
#include <optional>
#include <vector>

class Interaction;
class SlipLedger;
class Store;
struct Session;

// One row of the openings and closings list.
struct OpenCloseRow {
    int sid = 0;
    QString sname;
    QString theDate;
    QString theTime;
    QString action; // "باز شد" or "بسته شد"
};

// A box is open while it has one more opening row (cashStatus 1) than closing rows (-1).
// "Today" is the working date of the session's tools.
//
// Every change first locks the box's row (FOR UPDATE on PostgreSQL; the write lock of the
// transaction on SQLite) and reads the state again, so two workstations opening one box at the
// same moment cannot both succeed, and closing takes out the balance as it stands then.
class CashSessions {
public:
    CashSessions(Store& store, const Session& session);

    // True when the box's openings and closings cancel out (also with no rows at all).
    bool isClose(int cashID) const;
    bool isOpen(int cashID) const;
    // Open, and its last row of today is an opening. A box opened on an earlier day and never
    // closed is open but not opened today.
    bool isOpenedToday(int cashID) const;
    // "بسته" when closed, "باز" when open.
    QString cashStatus(int cashID) const;
    // "اين صندوق در حال حاضر " + status word + " مي باشد", for the box list.
    QString statusLine(int cashID) const;

    // Inside the caller's transaction (StoreError outside one): record an opening / a closing
    // of the box now. Refusal when the box is already open / already closed, or does not exist;
    // nothing is written then.
    void open(int cashID);
    void closeCash(int cashID);

    // The box list's commands, each in a transaction of its own (the caller must not hold one);
    // ledger works on the same store and moves the balance. Both need the cash-box right.
    // Opening an open box first asks whether to close it automatically; No gives false and
    // changes nothing; Yes closes it (as closeBox) and opens it again in the same transaction.
    // Success is told through ui; the caller then runs the start-number command.
    bool openBox(int cashID, SlipLedger& ledger, Interaction& ui);
    // Records the closing and takes the box's whole balance, as read inside the transaction,
    // out of it with a cash movement "بستن صندوق". Returns the amount taken out (negative for a
    // box that was in debt). Success is told through ui; a failure changes nothing.
    Money closeBox(int cashID, SlipLedger& ledger, Interaction& ui);

    // The daily rule is on above security level 2.
    static bool dailyRuleOn(int securityLevel);
    // The slip save's check: with the daily rule on, refuses a slip without a box
    // (cashID <= 0) or into a box not opened today. Inside the save's transaction it locks the
    // box row first, so a closing on another workstation cannot slip in before the commit.
    void checkSlipBox(int securityLevel, int cashID) const;

    // The openings and closings, ordered by box, date and time; from/to restrict the dates
    // (inclusive), nothing lists every row.
    std::vector<OpenCloseRow> openCloseList(const std::optional<QString>& from = std::nullopt,
                                            const std::optional<QString>& to = std::nullopt) const;

private:
    // Locks the box row for the rest of the transaction and returns its balance; nothing when
    // the box does not exist.
    std::optional<Money> lockBox(int cashID) const;
    void requireTransaction() const;
    void record(int cashID, int status);
    Money closeAndWithdraw(int cashID, SlipLedger& ledger);
    QString today() const;
    QString now() const;

    Store& store_;
    const Session& session_;
};
