// The program's application object: an exception an event handler lets through is reported at
// the event loop's edge and the program goes on.
#include "core/errors.h"
#include "core/ui/guarded_application.h"

#include <QEvent>
#include <QTest>
#include <stdexcept>

namespace {

// Throws the chosen kind of exception from its event handler.
class Thrower final : public QObject {
public:
    QString kind;
    int handled = 0;

    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        if (kind == QLatin1String("refusal"))
            throw Refusal(QStringLiteral("رد شد"));
        if (kind == QLatin1String("program error"))
            throw FileError(QStringLiteral("فايل نوشته نشد"));
        if (kind == QLatin1String("standard"))
            throw std::runtime_error("out of range");
        if (kind == QLatin1String("anything"))
            throw 7;
        return true;
    }
};

} // namespace

class TstEventLoopGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapingExceptionsAreReported_data();
    void escapingExceptionsAreReported();
};

void TstEventLoopGuard::escapingExceptionsAreReported_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown"); // empty: nothing is reported
    QTest::newRow("nothing thrown") << "none" << QString();
    QTest::newRow("refusal") << "refusal" << QStringLiteral("رد شد");
    QTest::newRow("program error") << "program error" << unexpectedErrorText(QStringLiteral("فايل نوشته نشد"));
    QTest::newRow("standard exception") << "standard" << unexpectedErrorText(QStringLiteral("out of range"));
    QTest::newRow("anything else") << "anything" << unexpectedErrorText(QStringLiteral("unknown error"));
}

void TstEventLoopGuard::escapingExceptionsAreReported() {
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    auto* app = static_cast<GuardedApplication*>(QCoreApplication::instance());
    QStringList reported;
    app->setReporter([&](const QString& text) { reported << text; });
    Thrower thrower;
    thrower.kind = kind;

    // Posted, as a timer or a click arrives: through the event loop.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(thrower.handled, 1);
    QCOMPARE(reported, shown.isEmpty() ? QStringList() : QStringList{shown});

    // The loop goes on delivering.
    thrower.kind = QStringLiteral("none");
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(thrower.handled, 2);
    QCOMPARE(reported.size(), shown.isEmpty() ? 0 : 1);
    app->setReporter({});
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    TstEventLoopGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_event_loop_guard.moc"
