// pending_rows.h — PendingRows: the rows a settings page edits one at a time; a change or a new
// row stays pending until it is saved (settle) or dropped.
#pragma once

#include <stdexcept>
#include <vector>

// Key: the row's stored key, an optional that is empty while the row is not stored.
template <class Row, auto Key>
class PendingRows {
public:
    const std::vector<Row>& rows() const { return rows_; }
    int pendingRow() const { return pending_; }
    bool hasPending() const { return pending_ >= 0; }
    // The pending row as it was before the change.
    const Row& before() const { return before_; }

    // Every row afresh; nothing is pending.
    void replace(std::vector<Row> rows) {
        rows_ = std::move(rows);
        pending_ = -1;
    }
    Row& at(int row) {
        if (row < 0 || row >= static_cast<int>(rows_.size()))
            throw std::out_of_range("row");
        return rows_[row];
    }
    // The row becomes the pending one (the caller settles another pending row first).
    Row& change(int row) {
        Row& changed = at(row);
        if (pending_ != row) {
            pending_ = row;
            before_ = changed;
        }
        return changed;
    }
    // A new row at the end, pending.
    int append(Row row) {
        rows_.push_back(row);
        pending_ = static_cast<int>(rows_.size()) - 1;
        before_ = row;
        return pending_;
    }
    // The pending change was saved.
    void settle() { pending_ = -1; }
    // Drops the pending change: a stored row gets its values back, a new row goes.
    void drop() {
        if (!hasPending())
            return;
        if (before_.*Key)
            rows_[pending_] = before_;
        else
            rows_.erase(rows_.begin() + pending_);
        pending_ = -1;
    }
    // Removes a row; a stored one is first deleted by deleteStored(key), whose failure keeps it.
    // A pending change of the row is dropped first: a new row then just goes.
    template <class DeleteStored>
    void remove(int row, DeleteStored deleteStored) {
        at(row);
        if (pending_ == row) {
            const bool stored = (before_.*Key).has_value();
            drop();
            if (!stored)
                return;
        }
        if (const auto key = rows_[row].*Key)
            deleteStored(*key);
        rows_.erase(rows_.begin() + row);
        if (pending_ > row)
            --pending_;
    }

private:
    std::vector<Row> rows_;
    int pending_ = -1;
    Row before_{};
};
