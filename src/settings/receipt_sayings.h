// receipt_sayings.h — ReceiptSayings: the list of sayings printed at the foot of the receipts, as
// the sayings window edits it.
#pragma once

#include <QString>
#include <vector>

class Store;

class ReceiptSayings {
public:
    explicit ReceiptSayings(Store& conn);

    struct Saying {
        int pID = 0;
        QString pText;
    };

    // Every saying in the order the receipts take them (Persian alphabetical order of the text).
    std::vector<Saying> list() const;
    // Stores a new saying and returns its key. An empty text is refused (Refusal).
    int add(const QString& pText);
    // Changes a saying's text. An empty text is refused; a saying that is gone is refused.
    void change(int pID, const QString& pText);
    // Deletes a saying (one that is already gone is no error).
    void remove(int pID);

    // The longest saying the table holds.
    static constexpr int kMaxLength = 255;

private:
    Store& conn_;
};
