/*
 * Keeps the users list that the settings page edits in a PendingRows list, and mirrors its one
 * pending change in draft_, the record the data module saves. Each setter goes through
 * startChange. That method first saves a change pending on another user and rebuilds the draft
 * from the row being changed. post checks the users right, saves the draft, takes the key it
 * returns and clears the pending state, while cancel drops both.
 */
#include "settings/user_editing.h"

#include "core/errors.h"
#include "store/data_module.h"
#include "store/users.h"

#include <QHash>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Copies the key, the name and every right under its column name; the password stays unset, which
// post treats as keeping the stored one.
DatasetRules::UserRecord recordOf(const UserRow& row) {
    DatasetRules::UserRecord record;
    record.UID = row.UID;
    record.Esm = row.Esm;
    for (int i = 0; i < kRightCount; ++i)
        record.rights.insert(QLatin1String(rightColumn(Right(i))), row.rights.has(Right(i)));
    return record;
}

} // namespace

UserEditing::UserEditing(TDM& dm, const Session& session) : dm_(dm), session_(session) {}

void UserEditing::reload() {
    Store& users = dm_.UserConn();
    const std::vector<Users::UserSummary> summaries = Users::listUsers(users);
    DatasetModel& list = dm_.UQ();
    // The picture dataset is opened or reopened so that it follows the store; a user with no
    // picture row gets an empty array from QHash::value, which means the default picture.
    list.isOpen() ? list.reopen() : list.open();
    QHash<int, QByteArray> pictures;
    for (int r = 0; r < list.rowCount(); ++r)
        pictures.insert(list.value(r, s("UID")).toInt(), list.value(r, s("Aks")).toByteArray());
    std::vector<UserRow> rows;
    for (const Users::UserSummary& summary : summaries)
        rows.push_back(UserRow{summary.UID, summary.Esm, summary.hasPassword, summary.rights, pictures.value(summary.UID)});
    rows_.replace(std::move(rows));
}

UserRow& UserEditing::startChange(int row) {
    rows_.at(row);
    if (rows_.pendingRow() != row) {
        post();
        draft_ = recordOf(rows_.at(row));
    }
    return rows_.change(row);
}

int UserEditing::insert() {
    post();
    draft_ = DatasetRules::newUser(QByteArray());
    UserRow row;
    for (int i = 0; i < kRightCount; ++i)
        row.rights.set(Right(i), draft_.rights.value(QLatin1String(rightColumn(Right(i))), false));
    return rows_.append(row);
}

void UserEditing::setName(int row, const QString& name) {
    startChange(row).Esm = name;
    draft_.Esm = name;
}

void UserEditing::setPassword(int row, const std::optional<QString>& password) {
    startChange(row);
    draft_.Passw = password;
}

void UserEditing::setPicture(int row, const QByteArray& picture) {
    startChange(row).Aks = picture;
    draft_.Aks = picture;
}

void UserEditing::setRight(int row, Right right, bool given) {
    startChange(row).rights.set(right, given);
    draft_.rights.insert(QLatin1String(rightColumn(right)), given);
}

void UserEditing::post() {
    if (!hasPending())
        return;
    requireRight(session_, Right::tanzimatK);
    UserRow& row = rows_.at(rows_.pendingRow());
    row.UID = dm_.saveUser(draft_);
    // hasPassword changes only when the draft carries a password: an empty text marks the user as
    // having none, and any other text as having one.
    if (draft_.Passw)
        row.hasPassword = !draft_.Passw->isEmpty();
    rows_.settle();
    draft_ = DatasetRules::UserRecord();
}

void UserEditing::cancel() {
    rows_.drop();
    draft_ = DatasetRules::UserRecord();
}

void UserEditing::remove(int row) {
    if (row < 0 || row >= static_cast<int>(rows().size()))
        return;
    // The deletion step receives the stored key. It checks the users right before deleting, then
    // reopens the picture dataset, when open, so the dataset drops the user.
    rows_.remove(row, [this](int UID) {
        requireRight(session_, Right::tanzimatK);
        Users::removeUser(dm_.UserConn(), UID);
        if (dm_.UQ().isOpen())
            dm_.UQ().reopen();
    });
}
