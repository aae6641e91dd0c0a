// user_editing.h — UserEditing: the users, their rights and pictures as the settings dialog edits
// them, one user at a time: a change or a new user stays pending until it is saved or dropped.
#pragma once

#include "core/session.h"
#include "settings/pending_rows.h"
#include "store/dataset_rules.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class TDM;

struct UserRow {
    std::optional<int> UID; // none: not stored yet
    QString Esm;
    bool hasPassword = false;   // as stored; the password itself never leaves the store
    RightSet rights;
    QByteArray Aks;             // the picture as stored; empty: the default picture
};

class UserEditing {
public:
    // dm: its users database and save; session: saving and deleting need the users right.
    UserEditing(TDM& dm, const Session& session);

    // Reads the users afresh; a pending change is dropped. StoreError.
    void reload();
    const std::vector<UserRow>& rows() const { return rows_.rows(); }
    int pendingRow() const { return rows_.pendingRow(); }
    bool hasPending() const { return rows_.hasPending(); }
    // How the pending password changes: none keeps it, empty removes it, a text replaces it.
    const std::optional<QString>& pendingPassword() const { return draft_.Passw; }

    // Appends a new user with every right except table management and the default picture, as
    // a pending insert; a change pending on another user is saved first.
    int insert();
    // Each starts a change of that user (saving one pending on another user first).
    void setName(int row, const QString& name);
    void setPassword(int row, const std::optional<QString>& password);
    void setPicture(int row, const QByteArray& picture);
    void setRight(int row, Right right, bool given);
    // Saves the pending change; the password is stored only as its salted hash. Refusal (no
    // right, empty or too long name) or StoreError keep it pending.
    void post();
    // Drops the pending change: the user gets the stored values back, a new user goes.
    void cancel();
    // Deletes the user; a user not stored yet only leaves the list.
    void remove(int row);

private:
    UserRow& startChange(int row);

    TDM& dm_;
    const Session& session_;
    PendingRows<UserRow, &UserRow::UID> rows_;
    DatasetRules::UserRecord draft_; // the pending change as it is saved
};
