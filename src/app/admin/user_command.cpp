/*
 * Runs the "user" subcommands against the users store that sits beside the main store. run picks
 * the subcommand and opens that store through openUsers. namedUser turns NAME or --uid N into one
 * UserSummary and passes the remaining arguments on. newPassword reads a password line and checks
 * it. add, passwd and rights fill a DatasetRules::UserRecord and write it with saveUser. An empty
 * user list means everybody works with every right.
 */
#include "app/admin/user_command.h"

#include "app/admin/password_input.h"
#include "core/session.h"
#include "store/connection_sequence.h"
#include "store/dataset_rules.h"
#include "store/location.h"
#include "store/users.h"


namespace {

// The names of the rights the set holds, in Right order, joined with spaces; "(none)" when it
// holds none. rightColumn gives each right's column name.
QString rightNames(const RightSet& rights) {
    QStringList names;
    for (int i = 0; i < kRightCount; ++i)
        if (rights.has(Right(i)))
            names << QLatin1String(rightColumn(Right(i)));
    return names.isEmpty() ? QStringLiteral("(none)") : names.join(QLatin1Char(' '));
}

QString allRightNames() {
    return rightNames(RightSet::all());
}

// The users store's location is derived from the main store's, so the main location is required
// first. patchUsersTable runs on every open, before any subcommand reads the table.
std::unique_ptr<Store> openUsers(const AdminContext& context) {
    const QString folder = context.programFolder;
    requireMainLocation(folder);
    const StoreLocation main = Location::mainStore(folder);
    auto users = openUsersStore(Location::usersStore(folder, main), false);
    Users::patchUsersTable(*users);
    return users;
}

// The user an argument list names: "NAME" or "--uid N"; the arguments after it are left in rest.
Users::UserSummary namedUser(Store& users, const QStringList& arguments, QStringList& rest) {
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("give the user's name (or --uid N)"));
    // --uid must be the first argument. For example, "passwd --uid 7" leaves nothing in rest. A
    // non-number after --uid fails toInt, and the id is matched by scanning listUsers.
    if (arguments.first() == QLatin1String("--uid")) {
        bool ok = false;
        const int uid = arguments.value(1).toInt(&ok);
        if (!ok)
            throw UsageError(QStringLiteral("--uid needs a user number (see \"user list\")"));
        rest = arguments.mid(2);
        for (const Users::UserSummary& u : Users::listUsers(users))
            if (u.UID == uid)
                return u;
        throw AdminFailure(QStringLiteral("there is no user number %1").arg(uid));
    }
    const QString name = arguments.first();
    rest = arguments.mid(1);
    const std::vector<Users::UserSummary> found = Users::usersNamed(users, name);
    if (found.empty())
        throw AdminFailure(QStringLiteral("there is no user named \"%1\"").arg(name));
    // Names need not be unique. For example, two users named "cashier" with numbers 3 and 9 fail
    // with "numbers 3, 9", so the caller can retry with --uid.
    if (found.size() > 1) {
        QStringList numbers;
        for (const Users::UserSummary& u : found)
            numbers << QString::number(u.UID);
        throw AdminFailure(QStringLiteral("several users are named \"%1\" (numbers %2): name one with --uid N")
                               .arg(name, numbers.join(QStringLiteral(", "))));
    }
    return found.front();
}

QString newPassword(AdminContext& context) {
    const auto line = readPasswordLine(context, QStringLiteral("Password (an empty line means none): "));
    if (!line)
        throw AdminFailure(QStringLiteral("no password on standard input: give one line (an empty line means no password)"));
    // The check comes before any save, so a password that cannot be typed at login never reaches
    // the store.
    if (!Users::typableInPicker(*line))
        throw AdminFailure(QStringLiteral("the password has capital letters, which can never be typed at login: the user "
                                          "picker types every letter in lower case; give the password in lower case"));
    return *line;
}

// passwd and remove use this to refuse anything after the user.
void requireNoMore(const QStringList& rest, const char* command) {
    if (!rest.isEmpty())
        throw UsageError(QStringLiteral("user %1 takes only the user").arg(QLatin1String(command)));
}

int list(AdminContext& context, Store& users) {
    QTextStream& out = context.out;
    const std::vector<Users::UserSummary> all = Users::listUsers(users);
    if (all.empty()) {
        out << "No users are defined: everybody works with every right.\n";
        return 0;
    }
    out << "UID\tName\tPassword\tRights\n";
    for (const Users::UserSummary& u : all)
        out << u.UID << '\t' << u.Esm << '\t' << (u.hasPassword ? "yes" : "no") << '\t' << rightNames(u.rights) << '\n';
    return 0;
}

int add(AdminContext& context, Store& users, const QStringList& arguments) {
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("user add takes one name"));
    // add refuses a name already in use; passwd, rights and remove still reach users with shared
    // names through --uid.
    const std::vector<Users::UserSummary> existing = Users::usersNamed(users, arguments.first());
    if (!existing.empty())
        throw AdminFailure(QStringLiteral("a user named \"%1\" already exists (number %2); use passwd or rights to change it")
                               .arg(arguments.first())
                               .arg(existing.front().UID));
    DatasetRules::UserRecord user = DatasetRules::newUser(QByteArray());
    user.Esm = arguments.first();
    // Checked before the password is asked for, so a bad name costs no typing.
    if (user.Esm.trimmed().isEmpty())
        throw UsageError(QStringLiteral("the name is empty"));
    user.Passw = newPassword(context);
    // saveUser returns the new user's number. listUsers is read again so the message shows the
    // rights the stored user really got.
    const int uid = DatasetRules::saveUser(users, user);
    for (const Users::UserSummary& u : Users::listUsers(users))
        if (u.UID == uid)
            context.out << "Added user " << uid << " (" << u.Esm << ") with the rights " << rightNames(u.rights) << ".\n";
    return 0;
}

int passwd(AdminContext& context, Store& users, const QStringList& arguments) {
    QStringList rest;
    const Users::UserSummary who = namedUser(users, arguments, rest);
    requireNoMore(rest, "passwd");
    DatasetRules::UserRecord user = Users::loadUser(users, who.UID);
    // An empty line stores an empty password, and the message below reports it as removed.
    user.Passw = newPassword(context);
    DatasetRules::saveUser(users, user);
    context.out << "The password of user " << who.UID << " (" << who.Esm << ") was "
                << (user.Passw->isEmpty() ? "removed" : "set (stored as a salted hash)") << ".\n";
    return 0;
}

int rights(AdminContext& context, Store& users, const QStringList& arguments) {
    QStringList changes;
    const Users::UserSummary who = namedUser(users, arguments, changes);
    RightSet rights = who.rights;
    // Changes are applied in the order given. For example, "+all -X" leaves every right except X,
    // while "-X +all" leaves every right.
    for (const QString& change : changes) {
        const bool give = change.startsWith(QLatin1Char('+'));
        if (!give && !change.startsWith(QLatin1Char('-')))
            throw UsageError(QStringLiteral("a change is +RIGHT or -RIGHT, not \"%1\"").arg(change));
        const QString name = change.mid(1);
        // "all" is matched without regard to case.
        if (name.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            for (int i = 0; i < kRightCount; ++i)
                rights.set(Right(i), give);
            continue;
        }
        const std::optional<Right> right = Users::rightByColumn(name);
        if (!right)
            throw UsageError(QStringLiteral("unknown right \"%1\"; the rights are: %2 (or all)").arg(name, allRightNames()));
        rights.set(*right, give);
    }
    // With no changes nothing is written, and the user's current rights are only shown. Otherwise
    // the record is reloaded and every right is written into it, given or not, before saving.
    if (!changes.isEmpty()) {
        DatasetRules::UserRecord user = Users::loadUser(users, who.UID);
        for (int i = 0; i < kRightCount; ++i)
            user.rights.insert(QLatin1String(rightColumn(Right(i))), rights.has(Right(i)));
        DatasetRules::saveUser(users, user);
    }
    context.out << "User " << who.UID << " (" << who.Esm << ") has the rights " << rightNames(rights) << ".\n";
    return 0;
}

int remove(AdminContext& context, Store& users, const QStringList& arguments) {
    QStringList rest;
    const Users::UserSummary who = namedUser(users, arguments, rest);
    requireNoMore(rest, "remove");
    Users::removeUser(users, who.UID);
    context.out << "Removed user " << who.UID << " (" << who.Esm << ").\n";
    // The list is read again after the removal to tell whether the last user went.
    if (Users::listUsers(users).empty())
        context.out << "No users are left: everybody now works with every right.\n";
    return 0;
}

} // namespace

QString UserCommand::summary() const {
    return QStringLiteral("list, add and remove users; set their passwords and rights");
}

QString UserCommand::usage() const {
    return QStringLiteral(
               "Usage: tablora-admin [--home DIR] user list\n"
               "       tablora-admin [--home DIR] user add NAME\n"
               "       tablora-admin [--home DIR] user passwd NAME\n"
               "       tablora-admin [--home DIR] user rights NAME [+RIGHT|-RIGHT ...]\n"
               "       tablora-admin [--home DIR] user remove NAME\n"
               "\n"
               "Manages the users of the program folder's users database. Names need not be unique:\n"
               "where several users share one, name the user by its number with --uid N instead of NAME.\n"
               "  list     every user with its number, whether it has a password, and its rights\n"
               "  add      adds a user with every right except tblMng; the password is read as one line\n"
               "           from standard input (not echoed on a terminal; an empty line means none)\n"
               "  passwd   sets the user's password from standard input (an empty line removes it)\n"
               "  rights   gives (+) or takes away (-) rights, \"all\" meaning every right; without\n"
               "           changes it shows the user's rights\n"
               "  remove   deletes the user; with no users left everybody works with every right\n"
               "Passwords are stored as salted hashes, never as typed. A password with capital letters\n"
               "is refused: the user picker types every letter in lower case. The rights are:\n  ")
           + allRightNames() + QStringLiteral("\n");
}

int UserCommand::run(AdminContext& context, const QStringList& arguments) {
    const QString action = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (action == QLatin1String("list")) {
        if (!rest.isEmpty())
            throw UsageError(QStringLiteral("user list takes no arguments"));
        // The store is opened only once the subcommand is known, so a wrong word fails without
        // opening anything. The returned pointer is a temporary that lives until the full call
        // ends, so the store stays open while the subcommand runs.
        return list(context, *openUsers(context));
    }
    if (action == QLatin1String("add"))
        return add(context, *openUsers(context), rest);
    if (action == QLatin1String("passwd"))
        return passwd(context, *openUsers(context), rest);
    if (action == QLatin1String("rights"))
        return rights(context, *openUsers(context), rest);
    if (action == QLatin1String("remove"))
        return remove(context, *openUsers(context), rest);
    throw UsageError(action.isEmpty() ? QStringLiteral("give one of list, add, passwd, rights, remove")
                                      : QStringLiteral("unknown user command \"%1\"").arg(action));
}
