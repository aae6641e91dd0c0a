/*
 * Checks for and creates PostgreSQL databases through the server's maintenance database
 * "postgres", because the target database may not exist yet and so cannot be connected to.
 * createIfMissing validates the name, looks it up in pg_database and runs CREATE DATABASE. If that
 * statement fails, it checks again, so a database created at the same moment from elsewhere is not
 * an error. ensureMainDatabase turns any StoreError or Refusal from it into a FatalStartupError.
 */
#include "store/server_database.h"

#include "core/errors.h"

#include <QRegularExpression>

namespace {

// Every field is copied, so host, port, user and password stay those of the target; only the
// database name changes.
ServerAddress maintenanceOf(const ServerAddress& address) {
    ServerAddress maintenance = address;
    maintenance.database = QStringLiteral("postgres");
    return maintenance;
}

bool existsOn(Store& maintenance, const QString& name) {
    return maintenance
        .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :name"),
                {{QStringLiteral(":name"), name}})
        .toInt() > 0;
}

} // namespace

namespace ServerDatabase {

bool isValidName(const QString& name) {
    // The pattern is compiled once. The anchors and {1,63} reject an empty name and any name over
    // 63 characters: "shop_1" passes, while "Shop" and "a-b" fail.
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]{1,63}$"));
    return pattern.match(name).hasMatch();
}

QString badNameText(const QString& name) {
    return QStringLiteral("نام پایگاه داده «%1» پذیرفته نیست: فقط حروف کوچک لاتین، رقم و _ مجاز است").arg(name);
}

bool exists(const ServerAddress& address) {
    auto maintenance = Store::openServer(maintenanceOf(address));
    return existsOn(*maintenance, address.database);
}

bool createIfMissing(const ServerAddress& address) {
    if (!isValidName(address.database))
        throw Refusal(badNameText(address.database));
    auto maintenance = Store::openServer(maintenanceOf(address));
    if (existsOn(*maintenance, address.database))
        return false;
    // CREATE DATABASE takes no bound name; the name passed the check above and is quoted as an identifier.
    const QString create = QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8'").arg(address.database);
    try {
        maintenance->exec(create);
    } catch (const StoreError&) {
        // Another workstation may have created it in the meantime.
        if (existsOn(*maintenance, address.database))
            return false;
        // The original StoreError goes on to the caller only when the database is still absent
        // after the failed CREATE.
        throw;
    }
    return true;
}

QString connectFailedText(const QString& detail) {
    return QStringLiteral("خطاي اتصال به پايگاه داده\r\nبه صورت دستي بايستي \r\n به پايگاه داده متصل شويد\r\n") + detail;
}

bool ensureMainDatabase(const ServerAddress& address) {
    try {
        return createIfMissing(address);
    } catch (const StoreError& e) {
        throw FatalStartupError(connectFailedText(e.message()));
    } catch (const Refusal& r) {
        throw FatalStartupError(connectFailedText(r.message()));
    }
}

} // namespace ServerDatabase
