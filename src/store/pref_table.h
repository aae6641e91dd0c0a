// pref_table.h — TPrefMngTbl: settings kept as text in the table Pref_Mng of the main database.
#pragma once

#include "core/pref_source.h"

class Store;

namespace PrefKeys {
inline constexpr const char* kMoneyType = "moneytype";
inline constexpr const char* kPreName = "preName";
inline constexpr const char* kAutoShowGroup = "PK_Y_AUTO_SHOW_GROUP";
inline constexpr const char* kGroupWidth = "PK_Y_GROUP_WIDTH";
inline constexpr const char* kCustUpdated = "PK_Y_CUST_UPDATED";
inline constexpr const char* kSefareshUpdate = "PK_Y_SEFARESH_UPDATE";
} // namespace PrefKeys

// Every value is text: booleans "-1" (true) and "0" (false), integers in decimal. Keys and values
// are bound, never written into the statement, so any text is stored as typed. Database failures
// reach the caller as StoreError.
class TPrefMngTbl final : public PrefSource {
public:
    static constexpr int kMaxKeyLength = 20;    // the width of akey
    static constexpr int kMaxValueLength = 255; // the width of aValue

    explicit TPrefMngTbl(Store& store) : store_(&store) {}
    // The data module moves the table to another main database (archive viewing).
    void setStore(Store& store) { store_ = &store; }

    // A key without a row gives def. A key longer than kMaxKeyLength is refused (Refusal).
    QString readString(const QString& key, const QString& def) const override;
    // "-1", "0", "True" and "False" (any letter case), and any whole number (not 0 is true);
    // another text gives def.
    bool readBoolean(const QString& key, bool def) const override;
    // A text that is not a whole number gives def.
    qint64 readInt(const QString& key, qint64 def) const override;

    // Updates the key's row or adds it, in one statement. A key longer than kMaxKeyLength or a
    // value longer than kMaxValueLength is refused (Refusal) and nothing is written.
    void writeString(const QString& key, const QString& value);
    void writeBoolean(const QString& key, bool value);
    void writeInt(const QString& key, qint64 value);

private:
    Store* store_;
};
