// users.h — the users table below the login windows: the rights a row gives, the main-menu
// commands each right governs, the checks of the user picker and of the name-and-password
// window, and the patch that brings a users table of an older version up to date.
#pragma once

#include "core/interaction.h"
#include "core/session.h"
#include "store/dataset_rules.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QSqlRecord;
class Store;

namespace Users {

// SetLimit: the rights of one row of the users table. A right whose column is missing or empty
// is not given.
RightSet SetLimit(const QSqlRecord& row);
// DelLimit: every right, for when no users are defined.
RightSet DelLimit();

// The right whose users-table column has that name (any letter case).
std::optional<Right> rightByColumn(const QString& column);

// How a right acts on a main-menu command.
enum class CommandEffect { Enabled, Visible };
struct RightCommand {
    QString command;          // the main-menu command (MnuSv, N37, mnuTblMng, ...)
    CommandEffect effect;
    std::vector<Right> anyOf; // on when the user holds any of these
};
// Every main-menu command a right governs; the panel buttons follow their commands. Rights that
// are only flags (hazf, setmj) govern no command.
const std::vector<RightCommand>& rightCommands();
// Each governed command, on or off, under a set of rights.
QMap<QString, bool> commandStates(const RightSet& rights);

// What the users grid shows in the password column: a fixed mask when a password is set (its
// length tells nothing), nothing when there is none.
QString passwordMask(const QString& storedPassw);
QString passwordMask(bool hasPassword);

// Brings a users table made by an older version up to date: adds the rights columns tanzimatK,
// production and tblMng when they are missing (errors of those additions are ignored), widens a
// narrow password column, and replaces passwords stored as typed by their salted hash.
void patchUsersTable(Store& users);

// ---- logging in ----

// The password as the user picker's box gives it: letters in lower case, Persian digits as Latin.
QString pickerTyped(const QString& typed);
// Whether the picker can give this password at all: one with capital letters never matches there.
bool typableInPicker(const QString& password);

enum class LoginStep {
    LoggedIn,    // the session holds the user and rights; the window closes
    AskPassword, // the picker opens its password panel
    Refused,     // show the message and stay
    EndProgram,  // show the message (when there is one) and end the program
};
struct LoginOutcome {
    LoginStep step = LoginStep::Refused;
    QString message;
    MessageKind kind = MessageKind::Information;
};

struct PickerEntry {
    int UID = 0;
    QString Esm;
    QByteArray Aks; // the picture as stored
};

// The user picker below its window. Creating it patches the users table.
class UserPicker {
public:
    explicit UserPicker(Store& users);

    // The users in stored order; the last one starts selected.
    std::vector<PickerEntry> entries();
    // Closing the picker. uid: the selected user, none when no users were listed. typed: the
    // password panel's text, none while the panel is closed; its letters are taken in lower case
    // and its Persian digits as Latin.
    LoginOutcome close(std::optional<int> uid, const std::optional<QString>& typed, Session& session);

private:
    Store& users_;
};

// The name-and-password window below the window: the exact typed name and password against
// every user of that name. Three failures since start() end the program. Creating it patches
// the users table, as the picker's creation does.
class NamePasswordLogin {
public:
    static constexpr int kMaxFailures = 3;

    explicit NamePasswordLogin(Store& users);
    // The window is shown: the failure count starts again.
    void start() { failures_ = 0; }
    int failures() const { return failures_; }
    LoginOutcome submit(const QString& name, const QString& password, Session& session);

private:
    Store& users_;
    int failures_ = 0;
};

// ---- administration ----

struct UserSummary {
    int UID = 0;
    QString Esm;
    bool hasPassword = false;
    RightSet rights;
};
std::vector<UserSummary> listUsers(Store& users);
// The users with exactly that name (Persian digits taken as Latin, as names are stored).
std::vector<UserSummary> usersNamed(Store& users, const QString& name);
// A user as a record to save again: name and rights as stored; password and picture kept.
// Refusal when there is no such user.
DatasetRules::UserRecord loadUser(Store& users, int UID);
// Deletes one user; false when there was none.
bool removeUser(Store& users, int UID);

} // namespace Users
