// admin_folder.h — test fixtures that run tablora-admin as a program on a fresh program folder of this run's store kind, with the server databases dropped afterwards.
#pragma once

#include "store/store.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

struct AdminRun {
    int exitCode = -1; // -1: did not start or did not end normally in time
    QString out;
    QString err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline QProcessEnvironment adminEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TABLORA_HOME"));
    return env;
}

inline std::unique_ptr<QProcess> startAdmin(const QStringList& arguments,
                                            const QProcessEnvironment& env = adminEnvironment()) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(TABLORA_ADMIN), arguments);
    return p;
}

inline AdminRun finish(QProcess& p, int timeoutMs = 300000) {
    AdminRun r;
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline AdminRun admin(const QStringList& arguments, int timeoutMs = 300000,
                      const QProcessEnvironment& env = adminEnvironment()) {
    auto p = startAdmin(arguments, env);
    if (!p->waitForStarted(10000))
        return AdminRun();
    return finish(*p, timeoutMs);
}

// Runs tablora-admin with `input` as all of its standard input: the channel is closed after it, so
// a prompt reads the end of input instead of waiting.
inline AdminRun admin(const QStringList& arguments, const QByteArray& input, int timeoutMs = 300000,
                      const QProcessEnvironment& env = adminEnvironment()) {
    auto p = startAdmin(arguments, env);
    if (!p->waitForStarted(10000))
        return AdminRun();
    p->write(input);
    p->closeWriteChannel();
    return finish(*p, timeoutMs);
}

// A program folder set up by "init" on this run's store kind; on the server it has a companion
// database too. The server databases are dropped when the fixture goes.
class AdminFolder {
public:
    ~AdminFolder() {
        for (const ServerAddress& a : databases_)
            TestStore::dropServerDatabase(a);
    }

    bool server() const { return TestStore::requestedKind() == QLatin1String("postgres"); }
    QString home() const { return dir_.filePath(QStringLiteral("shop")); }
    QStringList at(const QStringList& command) const { return QStringList{QStringLiteral("--home"), home()} + command; }
    const ServerAddress& mainAddress() const { return main_; }
    const ServerAddress& companionAddress() const { return companion_; }

    // Runs init; false (with the test failed) when it did not succeed.
    bool init() {
        QStringList arguments = at({QStringLiteral("init")});
        if (server()) {
            auto address = TestStore::serverAddress();
            if (!address)
                return false;
            const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 16);
            main_ = *address;
            main_.database = QStringLiteral("rdbsql_d") + suffix;
            companion_ = *address;
            companion_.database = QStringLiteral("db_d") + suffix;
            databases_ = {main_, companion_};
            arguments << QStringLiteral("--server") << line(main_, QStringLiteral("RDBSQL_D") + suffix.toUpper())
                      << QStringLiteral("--companion") << line(companion_, companion_.database);
        }
        const AdminRun r = admin(arguments);
        if (r.exitCode != 0) {
            QTest::qFail(qPrintable(QStringLiteral("init failed: ") + r.err), __FILE__, __LINE__);
            return false;
        }
        return true;
    }

    // Adds keys to the "app" section of the program ini file.
    void setAppKeys(const QString& lines) {
        QFile f(QDir(home()).filePath(QStringLiteral("tablora.ini")));
        QString text;
        if (f.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(f.readAll());
        f.close();
        text.replace(QStringLiteral("[app]\n"), QStringLiteral("[app]\n") + lines);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }

    std::unique_ptr<Store> openMain() const {
        return server() ? Store::openServer(main_) : Store::openEmbedded(QDir(home()).filePath(QStringLiteral("rdb.mdb")));
    }

    // On the server: waits until no connection of a program run is left on the folder's databases
    // (a killed program's connections end a moment after it). False when they did not end.
    bool serverConnectionsGone() const {
        if (!server())
            return true;
        auto observer = Store::openServer(*TestStore::serverAddress());
        for (int i = 0; i < 500; ++i) {
            const int left = observer
                                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname IN (:m, :c)"),
                                          {{QStringLiteral(":m"), main_.database}, {QStringLiteral(":c"), companion_.database}})
                                 .toInt();
            if (left == 0)
                return true;
            QTest::qWait(20);
        }
        return false;
    }

private:
    static QString line(const ServerAddress& a, const QString& catalog) {
        return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=unused")
            .arg(a.host)
            .arg(a.port)
            .arg(catalog, a.user);
    }

    QTemporaryDir dir_;
    std::vector<ServerAddress> databases_;
    ServerAddress main_;
    ServerAddress companion_;
};
