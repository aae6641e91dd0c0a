// customers.h — Customers: storing and deleting registered customers (RCust) with their checks,
// and the customer lists with and without balances.
#pragma once

#include <QString>
#include <optional>

class DatasetModel;
class Store;
struct Session;

// One customer as the customer dialog edits it.
struct CustomerRecord {
    std::optional<int> CID; // none: a new customer
    QString Cname;
    QString Cphone;
    QString CAddr;
    QString userCode; // the customer's own code, optional
};

// A customer's balance is what the customer owes: slip totals, less the money received from
// them (plus the money paid to them), less the discounts and other entries of no slip. Positive:
// the customer owes the restaurant; negative: the restaurant owes the customer.
class Customers {
public:
    // Both outlive the service; the session's rights govern changes and deletions.
    Customers(Store& store, const Session& session);

    // The longest texts the customer dialog lets the user type (the store's own widths).
    static constexpr int kNameLength = 50;
    static constexpr int kPhoneLength = 50;
    static constexpr int kAddressLength = 255;
    static constexpr int kUserCodeLength = 20;

    // The record as it is stored: Persian digits of the phone and the user code made Latin,
    // the ends of every text trimmed. Refusal: an empty name ("نام مشترك وارد نشده است"), or a
    // text longer than its column.
    CustomerRecord checked(const CustomerRecord& typed) const;

    // Stores a new customer (checked first) and returns its CID; nothing is written on a refusal.
    int newCust(const CustomerRecord& typed);
    // Changes a stored customer (checked first). Refusal without the delete-and-change right, or
    // when it is no longer there.
    void changeCust(const CustomerRecord& typed);
    // Refusal unless the user may change and delete stored data.
    void checkMayChange() const;
    // Refusal without the delete-and-change right, or when any slip, cash movement or
    // expense/income row names the customer (asked before the user is).
    void checkDeletable(int CID) const;
    // Deletes a customer, with the checks of checkDeletable made again inside the deletion;
    // nothing is deleted on a refusal.
    void deleteCust(int CID);

    // Points list at the customer chooser's rows of the store: CID, userCode, Cname, Cphone and
    // CAddr, by name in Persian order. The list reads them when it is opened.
    static void setChooserList(Store& store, DatasetModel& list);
    // Points list at every customer by name in Persian order with the balance column mondeh
    // (the plain list, the data module's QCust, has 0 there). One statement reads the balances
    // of all customers; a missing sum counts as 0.
    void setBalanceList(DatasetModel& list) const;

    // The text of the empty-name refusal.
    static QString noNameText();

    // The refusal of a deletion of a customer with rows in the ledger.
    static QString hasRowsText();

private:
    void refuseWhenInLedger(int CID) const;

    Store& store_;
    const Session& session_;
};
