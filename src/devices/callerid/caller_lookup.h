// caller_lookup.h — CallerCustomerLookup: finds the registered customers whose phone matches a caller's number.
#pragma once

#include <QString>
#include <QStringList>

class Store;

// What a call window shows for a number.
struct CallerMatch {
    // The customer's CID; kNoMatch or kSeveral otherwise.
    int custId = kNoMatch;
    // One customer: name, code and user code; several: their names; none: the new-number text.
    QString text;
    static constexpr int kNoMatch = -1;
    static constexpr int kSeveral = -2;
    // A number was given and no customer has it: the window offers to register one.
    bool newNumber = false;
};

class CallerCustomerLookup {
public:
    explicit CallerCustomerLookup(Store& store);

    // Looks up the number: no query for an empty number; one customer, several, or none.
    CallerMatch find(const QString& phoneNO) const;

    // The number as it is searched: its digits (Persian ones made Latin) and "+", nothing else,
    // so what the device sends can never widen the pattern.
    static QString searchedNumber(const QString& phoneNO);
    // The LIKE patterns tried in order, until one matches: a mobile number (at least 10
    // characters whose last 10 begin with "9") by its last 10 digits once; any other number as a
    // whole and then without its first character, while longer than 6 characters.
    static QStringList patterns(const QString& phoneNO);

    // The text of a number no customer has.
    static QString newNumberText();

private:
    Store& store_;
};
