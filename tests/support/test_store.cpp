/*
 * Gives each test its own store, either an embedded file in a temporary folder or a new database
 * on a PostgreSQL server, as the environment asks. create() picks the kind with requestedKind();
 * the server path goes through createServerDatabase(), which reads the connection line with
 * serverAddress() and runs CREATE DATABASE over the maintenance database. The destructor closes
 * the store and only then drops a server database. Failures are reported with QTest::qFail and an
 * empty result, not with exceptions.
 */
#include "support/test_store.h"

#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>

namespace {

// An unset variable reads as an empty string.
QString env(const char* name) { return QProcessEnvironment::systemEnvironment().value(QLatin1String(name)); }

} // namespace

QString TestStore::requestedKind() {
    // Any value but "postgres", an unknown one included, makes create() open the embedded file
    // store.
    const QString kind = env("TABLORA_TEST_STORE");
    return kind.isEmpty() ? QStringLiteral("sqlite") : kind;
}

std::optional<ServerAddress> TestStore::serverAddress() {
    // "host=127.0.0.1 port=5544 user=postgres", as scripts/test writes it.
    const QString line = env("TABLORA_TEST_PG");
    if (line.isEmpty()) {
        QTest::qFail("TABLORA_TEST_PG is not set: the PostgreSQL test server is missing", __FILE__, __LINE__);
        return std::nullopt;
    }
    ServerAddress a;
    // The line has no key for the database, so the address always names the maintenance database
    // "postgres".
    a.database = QStringLiteral("postgres");
    // Pairs are split on spaces. Unknown keys are ignored, a missing key keeps the ServerAddress
    // default, and a value keeps any further '=' it holds ("password=a=b" gives "a=b").
    for (const QString& part : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            a.host = value;
        else if (key == QLatin1String("port"))
            a.port = value.toInt();
        else if (key == QLatin1String("user"))
            a.user = value;
        else if (key == QLatin1String("password"))
            a.password = value;
    }
    return a;
}

std::optional<ServerAddress> TestStore::createServerDatabase() {
    auto maintenance = serverAddress();
    if (!maintenance)
        return std::nullopt;
    ServerAddress fresh = *maintenance;
    // The name is "t_" followed by up to 16 hex digits of 64 random bits, so separate runs on one
    // server are very unlikely to collide.
    fresh.database = QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    try {
        // The admin connection lives only inside the try, so it is closed before the new address
        // is returned.
        auto admin = Store::openServer(*maintenance);
        // The name is made here from hex digits only, so it is safe as an identifier.
        admin->exec(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8'").arg(fresh.database));
    } catch (const StoreError& e) {
        QTest::qFail(qPrintable(QStringLiteral("cannot create a test database: ") + e.message()), __FILE__, __LINE__);
        return std::nullopt;
    }
    return fresh;
}

void TestStore::dropServerDatabase(const ServerAddress& address) {
    auto maintenance = serverAddress();
    if (!maintenance)
        return;
    try {
        auto admin = Store::openServer(*maintenance);
        // WITH (FORCE) ends any other sessions on the database. A failed drop only logs a warning,
        // so teardown does not fail the test.
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(address.database));
    } catch (const StoreError& e) {
        qWarning("could not drop test database %s: %s", qPrintable(address.database), qPrintable(e.message()));
    }
}

std::unique_ptr<TestStore> TestStore::create() {
    std::unique_ptr<TestStore> t(new TestStore);
    // This is checked first because the embedded store's file lives in this folder.
    if (!t->home_.isValid()) {
        QTest::qFail("cannot make a temporary program folder", __FILE__, __LINE__);
        return nullptr;
    }
    try {
        if (requestedKind() == QLatin1String("postgres")) {
            auto address = createServerDatabase();
            if (!address)
                return nullptr;
            // address_ is filled only for server stores; the destructor and secondConnection read
            // it back.
            t->address_ = *address;
            t->store_ = Store::openServer(*address);
        } else {
            t->store_ = Store::openEmbedded(t->home_.filePath(QStringLiteral("rdb.mdb")));
        }
    } catch (const StoreError& e) {
        QTest::qFail(qPrintable(QStringLiteral("cannot open the test store: ") + e.message()), __FILE__, __LINE__);
        return nullptr;
    }
    return t;
}

TestStore::~TestStore() {
    // The kind is read while store_ still exists; resetting it closes the test's own connection
    // before the drop.
    const bool server = store_ && store_->kind() == StoreKind::Server;
    store_.reset();
    if (server)
        dropServerDatabase(address_);
}

std::unique_ptr<Store> secondConnection(TestStore& t) {
    // The embedded case reopens the file path the store reports, so both Store objects work on one
    // database file.
    return t.kind() == StoreKind::Server ? Store::openServer(t.address()) : Store::openEmbedded(t.store().file());
}
