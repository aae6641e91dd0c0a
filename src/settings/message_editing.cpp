#include "settings/message_editing.h"

#include "core/errors.h"
#include "core/session.h"
#include "store/data_module.h"
#include "store/store.h"

#include <QCollator>
#include <algorithm>

namespace {
QString s(const char* latin) { return QString::fromLatin1(latin); }
} // namespace

MessageEditing::MessageEditing(TDM& dm, const Session& session) : dm_(dm), session_(session) {}

void MessageEditing::reload() {
    DatasetModel& list = dm_.QMess();
    // An open query is reopened so rows added since are read; a closed one is opened.
    list.isOpen() ? list.reopen() : list.open();
    std::vector<MessageRow> rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        MessageRow row;
        row.MessID = list.value(r, s("MessID")).toInt();
        row.tartib = list.value(r, s("tartib")).toInt();
        row.MessTxt = list.value(r, s("MessTxt")).toString();
        row.checked = list.value(r, s("checked")).toBool();
        rows.push_back(row);
    }
    rows_.replace(std::move(rows));
    // replace clears the pending row, so any unsaved change is lost before the sort.
    sort(SortBy::Order, true);
}

MessageRow& MessageEditing::startChange(int row) {
    // The bounds check runs first, so a bad index throws out_of_range before anything is posted.
    rows_.at(row);
    if (rows_.pendingRow() != row)
        post();
    return rows_.change(row);
}

int MessageEditing::insert() {
    post();
    return rows_.append(MessageRow{});
}

void MessageEditing::setTartib(int row, int tartib) { startChange(row).tartib = tartib; }

void MessageEditing::setText(int row, const QString& text) { startChange(row).MessTxt = text; }

void MessageEditing::post() {
    if (!hasPending())
        return;
    MessageRow& row = rows_.at(rows_.pendingRow());
    // A new row nothing was typed into is dropped rather than stored as an empty message.
    if (!row.MessID && row.MessTxt.isEmpty() && row.tartib == rows_.before().tartib) {
        rows_.drop();
        return;
    }
    DatasetRules::MessageRecord record;
    record.MessID = row.MessID;
    record.MessTxt = row.MessTxt;
    record.checked = row.checked;
    record.tartib = row.tartib;
    // The key saveMessage returns turns a new row into a stored one, so a later drop restores it
    // instead of erasing it.
    row.MessID = dm_.saveMessage(record, session_);
    rows_.settle();
}

void MessageEditing::cancel() { rows_.drop(); }

void MessageEditing::remove(int row) {
    // Out-of-range indices are ignored here, unlike at(), which throws.
    if (row < 0 || row >= static_cast<int>(rows().size()))
        return;
    rows_.remove(row, [this](int MessID) {
        // The right is checked only for stored rows. An unsaved row leaves without it, and a
        // refusal thrown here keeps the row, since PendingRows erases only after the callback
        // returns.
        requireRight(session_, Right::tanzimat);
        dm_.Conn().exec(s("DELETE FROM RMess WHERE MessID = :k"), {{s(":k"), MessID}});
        if (dm_.QMess().isOpen())
            dm_.QMess().reopen();
    });
}

void MessageEditing::sort(SortBy by, bool ascending) {
    post();
    QCollator collator;
    auto less = [&](const MessageRow& a, const MessageRow& b) {
        if (by == SortBy::Order)
            return a.tartib != b.tartib ? a.tartib < b.tartib : a.MessID.value_or(0) < b.MessID.value_or(0);
        return collator.compare(a.MessTxt, b.MessTxt) < 0;
    };
    std::vector<MessageRow> sorted = rows();
    // Descending swaps the arguments of less; stable_sort keeps rows with equal keys, such as
    // equal texts, in their current order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const MessageRow& a, const MessageRow& b) {
        return ascending ? less(a, b) : less(b, a);
    });
    rows_.replace(std::move(sorted));
}
