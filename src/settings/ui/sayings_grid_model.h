// sayings_grid_model.h — SayingsGridModel: the sayings as the sayings window's grid edits them:
// the rows read from the store, and at most one row being typed into, stored on post.
#pragma once

#include "settings/receipt_sayings.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

class SayingsGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SayingsGridModel(ReceiptSayings& sayings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Reads the sayings again; an edit not stored is dropped. StoreError when the read fails.
    void reload();
    // Adds an empty row after the current one (or at the end) to be typed into; returns its row.
    // A row being edited is stored first (Refusal or StoreError when it cannot be).
    int insertAfter(int row);
    // Deletes the saying of the row (a new row not stored yet just goes).
    void remove(int row);
    // Stores the row being edited or added, then reads the list again. The row where the stored
    // saying now stands; nothing when no row was being edited. Refusal or StoreError: the edit stays.
    std::optional<int> post();
    // Drops the edit: a new row goes, a changed one shows its stored text again.
    void cancel();
    bool editing() const { return editing_.has_value(); }
    int editingRow() const { return editing_.value_or(-1); }

private:
    struct Row {
        std::optional<int> pID; // none: added, not stored yet
        QString pText;
    };

    ReceiptSayings& sayings_;
    std::vector<Row> rows_;
    std::optional<int> editing_;
    QString storedText_; // the text of the row being edited as it was stored
};
