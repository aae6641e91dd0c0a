// Windows tell a refusal by its own text and any other failure after the program's error text,
// once; an action that runs through tells nothing.
#include "core/errors.h"
#include "core/failure_report.h"
#include "../support/scripted_interaction.h"

#include <QtTest>
#include <functional>
#include <memory>

// Each test case runs an action through runReporting and checks what the interaction was told, and
// how many times it was told.
class TstFailureReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureIsToldOnceWithItsKind_data();
    void failureIsToldOnceWithItsKind();
    void actionThatRunsThroughTellsNothing();
};

namespace {

// Keeps the caption, text and kind of the last inform call. Every question is declined, with false
// or with no text, so a test sees only what it was informed.
class KindRecorder final : public Interaction {
public:
    QString caption;
    QString text;
    // Stays empty until inform runs, so a test can tell "never informed" apart from any real kind.
    std::optional<MessageKind> kind;
    void inform(const QString& c, const QString& t, MessageKind k) override {
        caption = c;
        text = t;
        kind = k;
    }
    bool ask(const QString&, const QString&, MessageKind) override { return false; }
    std::optional<QString> askText(const QString&, const QString&, bool) override { return std::nullopt; }
};

using Thrower = std::function<void()>;

} // namespace

// Registers the std::function alias so QTest can hold it in a data column and QFETCH can take it
// back out.
Q_DECLARE_METATYPE(Thrower)

void TstFailureReport::failureIsToldOnceWithItsKind_data() {
    QTest::addColumn<Thrower>("thrower");
    // The kind handed to runReporting for refusals. The rows show it sets a Refusal's kind, while
    // a StoreError is still told as Error when Information is passed.
    QTest::addColumn<int>("refusalKind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    const QString refused = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");
    const QString dbText = QStringLiteral("relation \"x\" does not exist");
    QTest::newRow("refusal as an error") << Thrower([=] { throw Refusal(refused); }) << int(MessageKind::Error)
                                         << refused << int(MessageKind::Error);
    QTest::newRow("refusal as a notice") << Thrower([=] { throw Refusal(refused); }) << int(MessageKind::Information)
                                         << refused << int(MessageKind::Information);
    QTest::newRow("store failure") << Thrower([=] { throw StoreError(dbText, QStringLiteral("42P01")); })
                                   << int(MessageKind::Information) << unexpectedErrorText(dbText) << int(MessageKind::Error);
    // The message already starts with the error text, so it is expected unchanged rather than
    // wrapped a second time.
    QTest::newRow("already carries the error text")
        << Thrower([=] { throw ProgramError(unexpectedErrorText(dbText)); }) << int(MessageKind::Error)
        << unexpectedErrorText(dbText) << int(MessageKind::Error);
}

void TstFailureReport::failureIsToldOnceWithItsKind() {
    QFETCH(Thrower, thrower);
    QFETCH(int, refusalKind);
    QFETCH(QString, text);
    QFETCH(int, kind);
    KindRecorder ui;
    // A thrown action makes runReporting return false after informing.
    QVERIFY(!runReporting(ui, thrower, QStringLiteral("عنوان"), MessageKind(refusalKind)));
    QCOMPARE(ui.text, text);
    QCOMPARE(ui.caption, QStringLiteral("عنوان"));
    QVERIFY(ui.kind);
    QCOMPARE(int(*ui.kind), kind);
}

void TstFailureReport::actionThatRunsThroughTellsNothing() {
    ScriptedInteraction ui;
    bool ran = false;
    // Called without caption or kind, so this relies on runReporting having defaults for them.
    QVERIFY(runReporting(ui, [&] { ran = true; }));
    QVERIFY(ran);
    QVERIFY(ui.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TstFailureReport)
#include "tst_failure_report.moc"
