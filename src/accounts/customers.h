// customers.h — Customers: storing registered customers (RCust) with their checks.
#pragma once

#include <QString>
#include <optional>

class DatasetModel;
class Store;

// One customer as the customer dialog edits it.
struct CustomerRecord {
    std::optional<int> CID; // none: a new customer
    QString Cname;
    QString Cphone;
    QString CAddr;
    QString userCode; // the customer's own code, optional
};

class Customers {
public:
    explicit Customers(Store& store);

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
    // Changes a stored customer (checked first). Refusal when it is no longer there.
    void changeCust(const CustomerRecord& typed);

    // Points list at the customer chooser's rows of this store: CID, userCode, Cname, Cphone and
    // CAddr, by name in Persian order. The list reads them when it is opened.
    void setChooserList(DatasetModel& list) const;

    // The text of the empty-name refusal.
    static QString noNameText();

private:
    Store& store_;
};
