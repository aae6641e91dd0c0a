/*
 * Reads and maintains the users table TUNames for logging in and for administration. SetLimit()
 * turns a row's integer right columns into a RightSet, and commandStates() maps a RightSet onto
 * the main-menu commands listed by rightCommands(). Both login classes run patchUsersTable() when
 * they are created, so the added right columns exist and stored passwords are hashes before any
 * SecretHash::verify comparison. The picker and the name-and-password window answer with a
 * LoginOutcome and fill the Session only when logging in succeeds. The administration functions
 * read rows into UserSummary or UserRecord and delete users by UID.
 */
#include "store/users.h"

#include "core/errors.h"
#include "core/secret_hash.h"
#include "core/tools.h"
#include "store/store.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Messages returned in a LoginOutcome or raised as a Refusal by the functions below.
const QString kUserNotFound = QStringLiteral("کاربر مورد نظر يافت نشد");
const QString kWrongPassword = QStringLiteral("کلمه عبور اشتباه است");
const QString kNoUsersDefined = QStringLiteral("هيچ کاربري تعريف نشده\r\nفقط دکمه وارد شدن به برنامه را بفشاريد");
const QString kWrongLogin = QStringLiteral("نام کاربري يا کلمه عبور اشتباه مي باشد");
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");

// Every SQL text and column name in this file is Latin-1, so this helper builds them.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// Decides whether submit() takes the no-users path or checks the name and password.
bool hasUsers(Store& users) {
    return users.scalar(s("SELECT UID FROM TUNames")).isValid();
}

// A user's session gets the row's name and rights; the no-users session below gets an empty name
// and every right.
void logIn(Session& session, const QSqlRecord& row) {
    session.userName = row.value(s("Esm")).toString();
    session.rights = Users::SetLimit(row);
}

void logInWithoutUsers(Session& session) {
    session.userName.clear();
    session.rights = Users::DelLimit();
}

Users::LoginOutcome outcome(Users::LoginStep step, const QString& message = QString(),
                            MessageKind kind = MessageKind::Information) {
    return Users::LoginOutcome{step, message, kind};
}

Users::UserSummary summaryOf(const QSqlRecord& row) {
    Users::UserSummary user;
    user.UID = row.value(s("UID")).toInt();
    user.Esm = row.value(s("Esm")).toString();
    // Only emptiness is checked, so a hashed password and a plain one both count as set.
    user.hasPassword = !row.value(s("Passw")).toString().isEmpty();
    user.rights = Users::SetLimit(row);
    return user;
}

std::vector<Users::UserSummary> summaries(QSqlQuery& q) {
    std::vector<Users::UserSummary> users;
    while (q.next())
        users.push_back(summaryOf(q.record()));
    return users;
}

} // namespace

namespace Users {

// Each right's column is looked up by name. A missing column (an unpatched table), NULL, or 0
// leaves the right off: tblMng = 1 gives tblMng, while tblMng NULL does not.
RightSet SetLimit(const QSqlRecord& row) {
    RightSet rights;
    for (int i = 0; i < kRightCount; ++i) {
        const Right right = Right(i);
        const int at = row.indexOf(QLatin1String(rightColumn(right)));
        rights.set(right, at >= 0 && !row.isNull(at) && row.value(at).toInt() != 0);
    }
    return rights;
}

RightSet DelLimit() {
    return RightSet::all();
}

// The comparison ignores case, so "TANZIMATK" finds tanzimatK; a name that matches no right gives
// nullopt.
std::optional<Right> rightByColumn(const QString& column) {
    for (int i = 0; i < kRightCount; ++i)
        if (column.compare(QLatin1String(rightColumn(Right(i))), Qt::CaseInsensitive) == 0)
            return Right(i);
    return std::nullopt;
}

const std::vector<RightCommand>& rightCommands() {
    using E = CommandEffect;
    // Built once on first use. MnuPref is on with either tanzimat or tanzimatK, and mnuTblMng
    // alone has its visibility governed rather than its enabled state.
    static const std::vector<RightCommand> commands = {
        {s("MnuSv"), E::Enabled, {Right::Sve}},
        {s("MnuLd"), E::Enabled, {Right::lod}},
        {s("mnuShrink"), E::Enabled, {Right::Sve}},
        {s("MnuSefaresh"), E::Enabled, {Right::mnu}},
        {s("MnuFish"), E::Enabled, {Right::newfish}},
        {s("MnuRepRizFish"), E::Enabled, {Right::repfish}},
        {s("MnuRepFish"), E::Enabled, {Right::repfish}},
        {s("MnuLstsan"), E::Enabled, {Right::san}},
        {s("N37"), E::Enabled, {Right::san}},
        {s("MnuRepSan"), E::Enabled, {Right::repsan}},
        {s("MnuCusts"), E::Enabled, {Right::mooshtarak}},
        {s("MnuPref"), E::Enabled, {Right::tanzimat, Right::tanzimatK}},
        {s("MnuT1"), E::Enabled, {Right::tarikh}},
        {s("MnuT2"), E::Enabled, {Right::tarikh}},
        {s("MnuDels"), E::Enabled, {Right::Dels}},
        {s("MnuRep"), E::Enabled, {Right::reports}},
        {s("mnuProduction"), E::Enabled, {Right::production}},
        {s("mnuTblMng"), E::Visible, {Right::tblMng}},
    };
    return commands;
}

// A command is on when the rights hold any one of its anyOf rights. The effect is not applied
// here; callers read it from rightCommands().
QMap<QString, bool> commandStates(const RightSet& rights) {
    QMap<QString, bool> states;
    for (const RightCommand& c : rightCommands()) {
        bool on = false;
        for (Right r : c.anyOf)
            on = on || rights.has(r);
        states.insert(c.command, on);
    }
    return states;
}

// Always six stars, whatever the stored text's length.
QString passwordMask(const QString& storedPassw) { return passwordMask(!storedPassw.isEmpty()); }

QString passwordMask(bool hasPassword) { return hasPassword ? s("******") : QString(); }

void patchUsersTable(Store& users) {
    // WHERE 1 = 0 returns no rows, but the record still carries every column name, so missing
    // columns are found without reading any data.
    const QSqlRecord columns = users.exec(s("SELECT * FROM TUNames WHERE 1 = 0")).record();
    // The rights added by later versions; the names are the program's own, never input.
    for (const char* column : {"tanzimatK", "production", "tblMng"}) {
        // Column names cannot be bound, so the fixed name goes into the text. DEFAULT 0 gives
        // existing users the new right switched off, and CHECK keeps the value at 0 or 1.
        if (columns.indexOf(QLatin1String(column)) < 0)
            users.tryExec(QStringLiteral("ALTER TABLE TUNames ADD COLUMN %1 INTEGER NOT NULL DEFAULT 0 CHECK (%1 IN (0, 1))")
                              .arg(QLatin1String(column)));
    }
    // A hash needs more room than a typed password had; SQLite does not hold text to its length.
    if (users.kind() == StoreKind::Server) {
        // Both names are compared in lower case, so the table is found however its name was cased
        // when created. A NULL length, as for a column with no limit, leaves the column alone.
        const QVariant length = users.scalar(
            s("SELECT character_maximum_length FROM information_schema.columns "
              "WHERE table_schema = current_schema() AND lower(table_name) = :t AND lower(column_name) = :c"),
            {{s(":t"), s("tunames")}, {s(":c"), s("passw")}});
        if (length.isValid() && !length.isNull() && length.toInt() < 255)
            users.exec(s("ALTER TABLE TUNames ALTER COLUMN Passw TYPE varchar(255)"));
    }
    // Passwords kept as typed become hashes of exactly that text, so each still opens what it
    // opened before and none stays readable.
    QSqlQuery q = users.exec(s("SELECT UID, Passw FROM TUNames"));
    // Rows that need hashing are collected, and the query is finished, before any update runs.
    std::vector<std::pair<int, QString>> plain;
    while (q.next()) {
        const QString stored = q.value(1).toString();
        // Empty stays empty (no password) and hashes are skipped, so running the patch again
        // changes nothing.
        if (!stored.isEmpty() && !SecretHash::isHash(stored))
            plain.emplace_back(q.value(0).toInt(), stored);
    }
    q.finish();
    // "Passw = :old" limits each update to a row that still holds that same plain text.
    for (const auto& [uid, stored] : plain)
        users.exec(s("UPDATE TUNames SET Passw = :h WHERE UID = :u AND Passw = :old"),
                   {{s(":h"), SecretHash::hash(stored)}, {s(":u"), uid}, {s(":old"), stored}});
}

// ---- the user picker ----

QString pickerTyped(const QString& typed) {
    // Persian digits become Latin and letters become lower case, so "AbC۱" gives "abc1".
    return TTools::convertNumsToEng(typed).toLower();
}

// True only when lower-casing changes nothing: "Pass1" gives false, while "pass۱" gives true
// because both sides become "pass1".
bool typableInPicker(const QString& password) {
    return pickerTyped(password) == TTools::convertNumsToEng(password);
}

UserPicker::UserPicker(Store& users) : users_(users) {
    patchUsersTable(users_);
}

std::vector<PickerEntry> UserPicker::entries() {
    std::vector<PickerEntry> list;
    QSqlQuery q = users_.exec(s("SELECT UID, Esm, Aks FROM TUNames ORDER BY UID"));
    while (q.next())
        list.push_back(PickerEntry{q.value(0).toInt(), q.value(1).toString(), q.value(2).toByteArray()});
    return list;
}

// With no uid, the user logs in with every right. An unknown uid ends the program. With no typed
// text, a user who has a password gets AskPassword. Typed text is normalised by pickerTyped()
// before verify, so a password set with capitals never matches here.
LoginOutcome UserPicker::close(std::optional<int> uid, const std::optional<QString>& typed, Session& session) {
    if (!uid) {
        logInWithoutUsers(session);
        return outcome(LoginStep::LoggedIn);
    }
    QSqlQuery q = users_.exec(s("SELECT * FROM TUNames WHERE UID = :u"), {{s(":u"), *uid}});
    if (!q.next())
        return outcome(LoginStep::EndProgram, kUserNotFound, MessageKind::Information);
    const QSqlRecord row = q.record();
    const QString stored = row.value(s("Passw")).toString();
    if (!typed) {
        if (!stored.isEmpty())
            return outcome(LoginStep::AskPassword);
        logIn(session, row);
        return outcome(LoginStep::LoggedIn);
    }
    if (!SecretHash::verify(stored, pickerTyped(*typed)))
        return outcome(LoginStep::Refused, kWrongPassword, MessageKind::Error);
    logIn(session, row);
    return outcome(LoginStep::LoggedIn);
}

// ---- the name-and-password window ----

NamePasswordLogin::NamePasswordLogin(Store& users) : users_(users) {
    // A password still kept as typed could never match the hashed comparison below.
    patchUsersTable(users_);
}

// With no users defined, only an empty name and an empty password enter, and they enter with every
// right.
LoginOutcome NamePasswordLogin::submit(const QString& name, const QString& password, Session& session) {
    if (!hasUsers(users_)) {
        if (name.isEmpty() && password.isEmpty()) {
            logInWithoutUsers(session);
            return outcome(LoginStep::LoggedIn);
        }
        return outcome(LoginStep::Refused, kNoUsersDefined, MessageKind::Information);
    }
    // Names are not unique: the password is tried against every user of that name, as typed.
    QSqlQuery q = users_.exec(s("SELECT * FROM TUNames WHERE Esm = :n ORDER BY UID"),
                              {{s(":n"), name}});
    // The first row in UID order whose hash verifies wins, and its rights are the ones given.
    while (q.next()) {
        const QSqlRecord row = q.record();
        if (SecretHash::verify(row.value(s("Passw")).toString(), password)) {
            logIn(session, row);
            return outcome(LoginStep::LoggedIn);
        }
    }
    // Only a failed match counts. The third failure since start() gives EndProgram instead of
    // Refused, and only start() resets the count.
    ++failures_;
    return outcome(failures_ >= kMaxFailures ? LoginStep::EndProgram : LoginStep::Refused, kWrongLogin, MessageKind::Error);
}

// ---- administration ----

std::vector<UserSummary> listUsers(Store& users) {
    QSqlQuery q = users.exec(s("SELECT * FROM TUNames ORDER BY UID"));
    return summaries(q);
}

// Only the name's digits are converted; otherwise the match is exact.
std::vector<UserSummary> usersNamed(Store& users, const QString& name) {
    QSqlQuery q = users.exec(s("SELECT * FROM TUNames WHERE Esm = :n ORDER BY UID"),
                             {{s(":n"), TTools::convertNumsToEng(name)}});
    return summaries(q);
}

// Rights are keyed by column name, and every right is present as true or false.
DatasetRules::UserRecord loadUser(Store& users, int UID) {
    QSqlQuery q = users.exec(s("SELECT * FROM TUNames WHERE UID = :u"), {{s(":u"), UID}});
    if (!q.next())
        throw Refusal(kRowGone);
    const UserSummary stored = summaryOf(q.record());
    DatasetRules::UserRecord user;
    user.UID = UID;
    user.Esm = stored.Esm;
    for (int i = 0; i < kRightCount; ++i)
        user.rights.insert(QLatin1String(rightColumn(Right(i))), stored.rights.has(Right(i)));
    return user;
}

bool removeUser(Store& users, int UID) {
    // Zero rows affected means no user had that UID.
    return users.exec(s("DELETE FROM TUNames WHERE UID = :u"), {{s(":u"), UID}}).numRowsAffected() > 0;
}

} // namespace Users
