// message_editing.h — MessageEditing: the slip footer messages as the settings dialog edits them,
// one row at a time: a change or a new row stays pending until it is saved or dropped.
#pragma once

#include "settings/pending_rows.h"

#include <QString>
#include <optional>
#include <vector>

class TDM;
struct Session;

struct MessageRow {
    std::optional<int> MessID; // none: not stored yet
    int tartib = 0;            // print order
    QString MessTxt;
    bool checked = false;
};

class MessageEditing {
public:
    enum class SortBy { Order, Text };

    // dm: its messages list is read and its save used; session: saving and deleting need the
    // settings right.
    MessageEditing(TDM& dm, const Session& session);

    // Reads the stored messages afresh, in print order; a pending change is dropped. StoreError.
    void reload();
    const std::vector<MessageRow>& rows() const { return rows_.rows(); }
    // The row with a pending change, -1 when there is none.
    int pendingRow() const { return rows_.pendingRow(); }
    bool hasPending() const { return rows_.hasPending(); }

    // Appends an empty row with a pending insert and returns it; a change pending on another
    // row is saved first (a refusal there stops the insert).
    int insert();
    // Changes one field; a change pending on another row is saved first.
    void setTartib(int row, int tartib);
    void setText(int row, const QString& text);
    // Saves the pending change; a new row left untouched is dropped instead. Refusal or
    // StoreError keep it pending.
    void post();
    // Drops the pending change: an edited row gets its stored values back, a new row goes.
    void cancel();
    // Deletes the row without asking; a row not stored yet only leaves the list.
    void remove(int row);
    // Orders the rows by one field; a pending change is saved first.
    void sort(SortBy by, bool ascending);

private:
    MessageRow& startChange(int row);

    TDM& dm_;
    const Session& session_;
    PendingRows<MessageRow, &MessageRow::MessID> rows_;
};
