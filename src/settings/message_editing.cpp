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
    rows_ = std::move(rows);
    pending_ = -1;
    sort(SortBy::Order, true);
}

MessageRow& MessageEditing::startChange(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        throw std::out_of_range("message row");
    if (pending_ != row) {
        if (hasPending())
            post();
        pending_ = row;
        before_ = rows_[row];
    }
    return rows_[row];
}

int MessageEditing::insert() {
    if (hasPending())
        post();
    rows_.push_back(MessageRow{});
    pending_ = static_cast<int>(rows_.size()) - 1;
    before_ = rows_.back();
    return pending_;
}

void MessageEditing::setTartib(int row, int tartib) { startChange(row).tartib = tartib; }

void MessageEditing::setText(int row, const QString& text) { startChange(row).MessTxt = text; }

void MessageEditing::post() {
    if (!hasPending())
        return;
    MessageRow& row = rows_[pending_];
    DatasetRules::MessageRecord record;
    record.MessID = row.MessID;
    record.MessTxt = row.MessTxt;
    record.checked = row.checked;
    record.tartib = row.tartib;
    row.MessID = dm_.saveMessage(record, session_);
    pending_ = -1;
}

void MessageEditing::cancel() {
    if (!hasPending())
        return;
    if (before_.MessID)
        rows_[pending_] = before_;
    else
        rows_.erase(rows_.begin() + pending_);
    pending_ = -1;
}

void MessageEditing::remove(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    if (pending_ == row) {
        const bool stored = before_.MessID.has_value();
        cancel();
        if (!stored)
            return; // a new row: gone with the cancel
    }
    if (const std::optional<int> id = rows_[row].MessID) {
        requireRight(session_, Right::tanzimat);
        dm_.Conn().exec(s("DELETE FROM RMess WHERE MessID = :k"), {{s(":k"), *id}});
        if (dm_.QMess().isOpen())
            dm_.QMess().reopen();
    }
    rows_.erase(rows_.begin() + row);
    if (pending_ > row)
        --pending_;
}

void MessageEditing::sort(SortBy by, bool ascending) {
    if (hasPending())
        post();
    QCollator collator;
    auto less = [&](const MessageRow& a, const MessageRow& b) {
        if (by == SortBy::Order)
            return a.tartib != b.tartib ? a.tartib < b.tartib : a.MessID.value_or(0) < b.MessID.value_or(0);
        return collator.compare(a.MessTxt, b.MessTxt) < 0;
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const MessageRow& a, const MessageRow& b) {
        return ascending ? less(a, b) : less(b, a);
    });
}
