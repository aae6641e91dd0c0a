// tst_slip_print_lookups.cpp — what the customer slip reads from the store: the customer's own
// code, and the saying at its foot taken in turn.
#include "core/pref_mng.h"
#include "core/settings.h"
#include "reports/printers.h"
#include "reports/report_output.h"
#include "sales/receipt_poems.h"
#include "sales/slip_printer.h"
#include "store/schema.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QTemporaryDir>
#include <QtTest>
#include <deque>

namespace {

// Inserts a customer and returns the CID that the store generates, through RETURNING. The user
// code is a QVariant so that an empty code can be stored.
int addCustomer(Store& store, const QString& name, const QVariant& userCode) {
    return store.scalar(QStringLiteral("insert into RCust (Cname, userCode) values (:n, :u) returning CID"),
                        {{QStringLiteral(":n"), name}, {QStringLiteral(":u"), userCode}})
        .toInt();
}

} // namespace

class TstSlipPrintLookups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // useOwnCode is the saved preference, and codeIsCid chooses whether the job's code is the
    // customer's real CID. The slip prints the customer's own code only when the preference is on,
    // the code matches a customer and that customer has a non-empty own code. In every other row
    // the job's code is printed unchanged.
    void customerCodeOnTheSlip_data() {
        QTest::addColumn<bool>("useOwnCode");
        QTest::addColumn<QVariant>("userCode");
        QTest::addColumn<bool>("codeIsCid");
        QTest::addColumn<QString>("printedCode"); // empty: the code given
        QTest::newRow("own code") << true << QVariant(QStringLiteral("O'Neil-7")) << true << QStringLiteral("O'Neil-7");
        QTest::newRow("own code not wanted") << false << QVariant(QStringLiteral("A-7")) << true << QString();
        QTest::newRow("no own code") << true << QVariant(QString()) << true << QString();
        QTest::newRow("no such customer") << true << QVariant(QStringLiteral("A-7")) << false << QString();
    }
    void customerCodeOnTheSlip() {
        QFETCH(bool, useOwnCode);
        QFETCH(QVariant, userCode);
        QFETCH(bool, codeIsCid);
        QFETCH(QString, printedCode);
        TEST_STORE(t);
        Schema::installMain(t.store());
        const int cid = addCustomer(t.store(), QStringLiteral("رضا"), userCode);
        TPrefMng prefs(t.home());
        prefs.savePrintUserCustCode(useOwnCode);
        // Receipt poems are switched off so that only the customer lookup reads from the store.
        prefs.savePrintPoem(false);
        Settings settings;
        PrinterItemLists lists;
        ScriptedInteraction ui;
        QTemporaryDir out;
        PdfReportOutput output(out.path());
        FixedPrinterCatalogue catalogue({QStringLiteral("cash")});
        Store* store = &t.store();
        // The printer receives the store through a function returning a pointer, so it reads the
        // same store that the test filled.
        ReportSlipPrinter printer(settings, lists, prefs, [store] { return store; }, ui, output, catalogue);
        SlipPrintJob job;
        job.customerShown = true;
        job.customerName = QStringLiteral("رضا");
        // A code that is not a customer's number goes to no statement and prints as it is.
        job.customerCode = codeIsCid ? QString::number(cid) : QStringLiteral("1 or 1=1");
        const QString expected = printedCode.isEmpty() ? job.customerCode : printedCode;
        // customerSlipContent builds the slip's texts without printing, and the customer block
        // must end with the label followed directly by the code.
        const QString block = printer.customerSlipContent(job).customerBlock;
        QVERIFY2(block.endsWith(QStringLiteral("اشتراک:") + expected), qPrintable(block));
        // A failed lookup must not show the user any message.
        QVERIFY(ui.shown.isEmpty());
    }

    // Each step is the stride that the injected function returns for one getPoem call. The poems
    // come out in alphabetical order (آب, باد, خاک), and the "/" stored in the text prints as a
    // line break. Reaching or passing the last poem gives the last one and the count starts again
    // from the top. With strides of 2, for example: b, then a stride past the end gives c, then b
    // again.
    void poemsTakenInTurn_data() {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QStringList>("poems");
        const QString a = QStringLiteral("آب\nروان"), b = QStringLiteral("باد"), c = QStringLiteral("خاک");
        QTest::newRow("one by one, then from the top") << QList<int>{1, 1, 1, 1} << QStringList{a, b, c, a};
        QTest::newRow("past the end stops at the last") << QList<int>{2, 2, 2} << QStringList{b, c, b};
        QTest::newRow("large strides") << QList<int>{5, 5} << QStringList{c, c};
    }
    void poemsTakenInTurn() {
        QFETCH(QList<int>, steps);
        QFETCH(QStringList, poems);
        TEST_STORE(t);
        Schema::installMain(t.store());
        // Inserted out of alphabetical order, so the expected order shows that the poems are
        // sorted when read.
        for (const QString& text : {QStringLiteral("خاک"), QStringLiteral("آب/روان"), QStringLiteral("باد")})
            t.store().exec(QStringLiteral("insert into RPoems (pText) values (:t)"), {{QStringLiteral(":t"), text}});
        // The deque feeds the strides in turn; getPoem runs once per step, so front() is never
        // called on an empty deque.
        std::deque<int> script(steps.begin(), steps.end());
        ReceiptPoems receipts([&script] {
            const int s = script.front();
            script.pop_front();
            return s;
        });
        QStringList taken;
        for (int i = 0; i < steps.size(); ++i)
            taken << receipts.getPoem(t.store());
        QCOMPARE(taken, poems);
    }

    void noPoemsPrintNone() {
        TEST_STORE(t);
        Schema::installMain(t.store());
        // With no poems in the table, getPoem must return an empty string whatever the stride.
        ReceiptPoems receipts([] { return 1; });
        QCOMPARE(receipts.getPoem(t.store()), QString());
    }
};

QTEST_MAIN(TstSlipPrintLookups)
#include "tst_slip_print_lookups.moc"
