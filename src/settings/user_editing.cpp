#include "settings/user_editing.h"

#include "core/errors.h"
#include "store/data_module.h"
#include "store/users.h"

#include <QHash>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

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
    list.isOpen() ? list.reopen() : list.open();
    QHash<int, QByteArray> pictures;
    for (int r = 0; r < list.rowCount(); ++r)
        pictures.insert(list.value(r, s("UID")).toInt(), list.value(r, s("Aks")).toByteArray());
    std::vector<UserRow> rows;
    for (const Users::UserSummary& summary : summaries)
        rows.push_back(UserRow{summary.UID, summary.Esm, summary.hasPassword, summary.rights, pictures.value(summary.UID)});
    rows_ = std::move(rows);
    pending_ = -1;
}

UserRow& UserEditing::startChange(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        throw std::out_of_range("user row");
    if (pending_ != row) {
        if (hasPending())
            post();
        pending_ = row;
        before_ = rows_[row];
        draft_ = recordOf(rows_[row]);
    }
    return rows_[row];
}

int UserEditing::insert() {
    if (hasPending())
        post();
    draft_ = DatasetRules::newUser(QByteArray());
    UserRow row;
    for (int i = 0; i < kRightCount; ++i)
        row.rights.set(Right(i), draft_.rights.value(QLatin1String(rightColumn(Right(i))), false));
    rows_.push_back(row);
    pending_ = static_cast<int>(rows_.size()) - 1;
    before_ = row;
    return pending_;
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
    UserRow& row = rows_[pending_];
    row.UID = dm_.saveUser(draft_);
    if (draft_.Passw)
        row.hasPassword = !draft_.Passw->isEmpty();
    else if (!before_.UID)
        row.hasPassword = false;
    pending_ = -1;
    draft_ = DatasetRules::UserRecord();
}

void UserEditing::cancel() {
    if (!hasPending())
        return;
    if (before_.UID)
        rows_[pending_] = before_;
    else
        rows_.erase(rows_.begin() + pending_);
    pending_ = -1;
    draft_ = DatasetRules::UserRecord();
}

void UserEditing::remove(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    if (pending_ == row) {
        const bool stored = before_.UID.has_value();
        cancel();
        if (!stored)
            return; // a new user: gone with the cancel
    }
    if (const std::optional<int> uid = rows_[row].UID) {
        requireRight(session_, Right::tanzimatK);
        Users::removeUser(dm_.UserConn(), *uid);
        if (dm_.UQ().isOpen())
            dm_.UQ().reopen();
    }
    rows_.erase(rows_.begin() + row);
    if (pending_ > row)
        --pending_;
}
