// The slip report: the slips of a range or of every date, of one box and of one kind, with their
// total worked out by hand below; its titles; the filters it refuses; a slip deleted from it with
// its lines and movement, refused for an open table or without the delete right; and its window.
#include "../accounts/customer_world.h"
#include "core/settings.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/panel_button.h"
#include "reports/slip_report.h"
#include "reports/windows/slip_report_window.h"
#include "sales/slip_removal.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/refusals.h"
#include "support/rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

namespace {

// Every Persian literal in this file goes through here so that its UTF-8 bytes become a proper
// QString.
QString str(const char* text) { return QString::fromUtf8(text); }
Money units(qint64 n) { return Money::fromUnits(n); }

// This text is expected when neither customers' nor walk-in slips are asked for.
const QString kNoKind = str("حداقل يکي از گزينه هاي فیش هاي مشترکين يا متفرقه بايستي انتخاب شود");
// This text is expected when only one box is asked for but no box is given.
const QString kNoBox = str("صندوق مورد نظر را انتخاب نماييد");
// This is the start of every report title; the title rows below append dates, the box name and the
// kind to it.
const QString kTitle = str("گزارش فیش ها");

// Five slips on four days, two boxes, two customers' and three walk-in slips:
//   A  1402/05/01  walk-in   first box   kebab 120,000 + service 5,000 = 125,000
//   B  1402/05/01  customer  second box  2 pizzas                     = 190,000
//   C  1402/05/03  walk-in   second box  pizza, at the table          =  95,000
//   D  1402/05/05  customer  first box   2 kebabs                     = 240,000
//   E  1402/05/09  walk-in   first box   kebab + pizza                = 215,000
struct SlipReportWorld : CustomerWorld {
    // The report lists into dm.QFaktors() under the day's session, so listed() reads its results
    // from that same dataset. The five slips add up to 865,000. In addSlip, customer 0 marks a
    // walk-in slip, and the trailing arguments place slip C at the table and slips B and C in
    // box2.
    explicit SlipReportWorld(TestStore& t)
        : CustomerWorld(t), report(dm.QFaktors(), day.session), removal(dm, ledger, tables, QStringLiteral("till1")) {
        reza = addCustomer(str("رضا"));
        const WorkingLine kebabLine = item(kebab, str("کباب"), 1, 120000);
        const WorkingLine pizzaLine = item(pizza, str("پیتزا"), 1, 95000);
        slip[u'A'] = addSlip(0, str("1402/05/01"), {kebabLine, charge(ChargeItem::service(), 5000)}, true);
        slip[u'B'] = addSlip(reza, str("1402/05/01"), {item(pizza, str("پیتزا"), 2, 95000)}, true, 0, box2);
        slip[u'C'] = addSlip(0, str("1402/05/03"), {pizzaLine}, true, table, box2);
        slip[u'D'] = addSlip(reza, str("1402/05/05"), {item(kebab, str("کباب"), 2, 120000)}, false);
        slip[u'E'] = addSlip(0, str("1402/05/09"), {kebabLine, pizzaLine}, true);
    }
    // The listed slips by their letters, in the list's order.
    QString listed() {
        QString out;
        DatasetModel& list = dm.QFaktors();
        for (int row = 0; row < list.rowCount(); ++row)
            out += slip.key(list.value(row, str("FID")).toInt(), u'?');
        return out;
    }

    SlipReport report;
    SlipRemoval removal;
    int reza = 0;
    QMap<QChar, int> slip;
};

// An empty from leaves the range unset, meaning every date. Box 0 means every box. A negative box
// sets onlyBox with no box chosen, which the refused-filter row uses. A positive box sets both
// onlyBox and the box id.
SlipReportFilter filterOf(const QString& from, const QString& to, int box, bool customers, bool walkIns) {
    SlipReportFilter filter;
    if (!from.isEmpty())
        filter.range = DateRange{from, to};
    filter.onlyBox = box != 0;
    if (box > 0)
        filter.box = box;
    filter.customers = customers;
    filter.walkIns = walkIns;
    return filter;
}

} // namespace

class TstSlipReport : public QObject {
    Q_OBJECT
private slots:
    void slipsAndTotalUnderTheConditions_data();
    void slipsAndTotalUnderTheConditions();
    void titleTellsDatesBoxAndKind_data();
    void titleTellsDatesBoxAndKind();
    void refusedFilters_data();
    void refusedFilters();
    void refreshShowsAChangeAndTheTotalIgnoresTheSearch();
    void deletingASlip_data();
    void deletingASlip();
    void windowCommandsAndFilterPanel();
};

void TstSlipReport::slipsAndTotalUnderTheConditions_data() {
    // An empty from gives filterOf no range, so every date is listed regardless of to.
    QTest::addColumn<QString>("from"); // empty: every date
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("box");      // 0: every box, 1: the first, 2: the second
    QTest::addColumn<bool>("customers");
    QTest::addColumn<bool>("walkIns");
    QTest::addColumn<QString>("slips");
    // A total of -1 stands for listSlips returning an empty optional, as it does when no slip
    // matches.
    QTest::addColumn<qint64>("total"); // -1: nothing
    QTest::newRow("every date") << QString() << QString() << 0 << true << true << "ABCDE" << qint64(865000);
    // The range includes both end dates: 1402/05/01 takes A and B, and 1402/05/05 takes D. Only E,
    // on the 9th, is left out.
    QTest::newRow("a range, both ends included") << str("1402/05/01") << str("1402/05/05") << 0 << true << true
                                                 << "ABCD" << qint64(125000 + 190000 + 95000 + 240000);
    QTest::newRow("one day") << str("1402/05/01") << str("1402/05/01") << 0 << true << true << "AB"
                             << qint64(125000 + 190000);
    QTest::newRow("a range, second box") << str("1402/05/01") << str("1402/05/05") << 2 << true << true << "BC"
                                         << qint64(190000 + 95000);
    QTest::newRow("a range, customers' slips only") << str("1402/05/01") << str("1402/05/05") << 0 << true << false
                                                    << "BD" << qint64(190000 + 240000);
    QTest::newRow("a range, walk-in slips only") << str("1402/05/01") << str("1402/05/05") << 0 << false << true
                                                 << "AC" << qint64(125000 + 95000);
    QTest::newRow("every date, first box") << QString() << QString() << 1 << true << true << "ADE"
                                           << qint64(125000 + 240000 + 215000);
    QTest::newRow("every date, first box, walk-ins") << QString() << QString() << 1 << false << true << "AE"
                                                     << qint64(125000 + 215000);
    QTest::newRow("every date, customers") << QString() << QString() << 0 << true << false << "BD"
                                           << qint64(190000 + 240000);
    QTest::newRow("every date, second box, customers") << QString() << QString() << 2 << true << false << "B"
                                                       << qint64(190000);
    QTest::newRow("no slip in the range") << str("1402/05/06") << str("1402/05/08") << 0 << true << true << ""
                                          << qint64(-1);
    // Compared as text, never read as a statement: it sorts just after "1402/05/03".
    QTest::newRow("a date with an apostrophe") << str("1402/05/03' OR '1'='1") << str("1402/05/09") << 0 << true
                                               << true << "DE" << qint64(240000 + 215000);
}

void TstSlipReport::slipsAndTotalUnderTheConditions() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, box);
    QFETCH(bool, customers);
    QFETCH(bool, walkIns);
    QFETCH(QString, slips);
    QFETCH(qint64, total);
    TEST_STORE(t);
    SlipReportWorld w(t);
    // Rows say 1 or 2 for the world's two boxes, which are turned here into their real ids before
    // the filter is built.
    const int sid = box == 1 ? w.box : box == 2 ? w.box2 : 0;
    const std::optional<Money> sum = w.report.listSlips(filterOf(from, to, sid, customers, walkIns));
    QCOMPARE(w.listed(), slips);
    QCOMPARE(sum, total < 0 ? std::optional<Money>() : std::optional<Money>(units(total)));
    // The table's name comes with the slip at a table.
    DatasetModel& list = w.dm.QFaktors();
    for (int row = 0; row < list.rowCount(); ++row)
        QCOMPARE(list.text(row, str("tblName")), list.value(row, str("FID")).toInt() == w.slip[u'C'] ? str("01") : QString());
}

void TstSlipReport::titleTellsDatesBoxAndKind_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("onlyBox");
    QTest::addColumn<bool>("customers");
    QTest::addColumn<bool>("walkIns");
    QTest::addColumn<QString>("title");
    // From these rows, one date appears once when both ends are equal, two dates are joined with
    // "از" and "تا", the box name follows when onlyBox is set, and the kind word is added only
    // when one kind is left.
    const QString a = str("1402/05/01");
    const QString b = str("1402/05/05");
    QTest::newRow("every date") << QString() << QString() << false << true << true << kTitle;
    QTest::newRow("the same date twice") << a << a << false << true << true << kTitle + str(" ") + a;
    QTest::newRow("two dates") << a << b << false << true << true << kTitle + str(" از ") + a + str(" تا ") + b;
    QTest::newRow("one box") << a << a << true << true << true << kTitle + str(" ") + a + str(" صندوق دوم");
    QTest::newRow("customers only") << QString() << QString() << false << true << false << kTitle + str(" مشترکين");
    QTest::newRow("walk-ins only") << a << b << true << false << true
                                   << kTitle + str(" از ") + a + str(" تا ") + b + str(" صندوق دوم") + str(" متفرقه");
}

void TstSlipReport::titleTellsDatesBoxAndKind() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, onlyBox);
    QFETCH(bool, customers);
    QFETCH(bool, walkIns);
    QFETCH(QString, title);
    TEST_STORE(t);
    SlipReportWorld w(t);
    // The title takes the box name from the filter's boxName field, which is set by hand below,
    // rather than from the box id.
    SlipReportFilter filter = filterOf(from, to, onlyBox ? w.box2 : 0, customers, walkIns);
    filter.boxName = str("صندوق دوم");
    QCOMPARE(SlipReport::titleOf(filter), title);
    // The report has no title until a listing succeeds. listSlips then stores the same text that
    // titleOf gives for its filter.
    QCOMPARE(w.report.title(), QString());
    w.report.listSlips(filter);
    QCOMPARE(w.report.title(), title);
}

void TstSlipReport::refusedFilters_data() {
    QTest::addColumn<bool>("customers");
    QTest::addColumn<bool>("walkIns");
    QTest::addColumn<int>("box"); // -1: only one box, none chosen
    QTest::addColumn<bool>("reportRight");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("neither kind") << false << false << 0 << true << kNoKind;
    QTest::newRow("one box without a box") << true << true << -1 << true << kNoBox;
    QTest::newRow("no slip-report right") << true << true << 0 << false << noCommandRightText();
}

void TstSlipReport::refusedFilters() {
    QFETCH(bool, customers);
    QFETCH(bool, walkIns);
    QFETCH(int, box);
    QFETCH(bool, reportRight);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    SlipReportWorld w(t);
    // A first, valid listing of the 9th alone leaves E listed and a one-date title. This is what
    // the refused call must leave untouched.
    w.report.listSlips(filterOf(str("1402/05/09"), str("1402/05/09"), 0, true, true));
    if (!reportRight)
        w.day.session.rights = rightsWithout({Right::repfish});
    // Each row is refused for a different reason, and refusalOf returns the text of that refusal.
    QCOMPARE(refusalOf([&] { w.report.listSlips(filterOf(QString(), QString(), box, customers, walkIns)); }), refusal);
    // The list and the title stay those of the last listing.
    QCOMPARE(w.listed(), str("E"));
    QCOMPARE(w.report.title(), kTitle + str(" 1402/05/09"));
}

void TstSlipReport::refreshShowsAChangeAndTheTotalIgnoresTheSearch() {
    TEST_STORE(t);
    SlipReportWorld w(t);
    // Before any listing, refresh has no filter to repeat: it returns no total and leaves the
    // dataset closed.
    QCOMPARE(w.report.refresh(), std::optional<Money>()); // nothing listed yet
    QVERIFY(!w.dm.QFaktors().isOpen());
    w.report.listSlips(filterOf(str("1402/05/01"), str("1402/05/03"), 0, false, true));
    QCOMPARE(w.listed(), str("AC"));
    // A walk-in slip of the range written meanwhile, and a customer's that the filter leaves out.
    w.slip[u'F'] = w.addSlip(0, str("1402/05/02"), {CustomerWorld::item(w.kebab, str("کباب"), 3, 120000)}, true);
    w.addSlip(w.reza, str("1402/05/02"), {CustomerWorld::item(w.kebab, str("کباب"), 1, 120000)}, true);
    // Whatever the grid hides, the total is that of every slip under the conditions.
    w.dm.QFaktors().setFilter(RowFilter::equals(str("FID"), w.slip[u'A']));
    // refresh repeats the last filter. Its total counts A, F and C even though the grid's own row
    // filter shows only A.
    QCOMPARE(w.report.refresh(), units(125000 + 360000 + 95000));
    QCOMPARE(w.listed(), str("A"));
    w.dm.QFaktors().clearFilter();
    // With the grid filter cleared, F sits between A and C, which follows the date order.
    QCOMPARE(w.listed(), str("AFC"));
}

void TstSlipReport::deletingASlip_data() {
    QTest::addColumn<bool>("tableOpen");
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("deleted") << false << true << QString();
    QTest::newRow("its table still open") << true << true
                                          << str("ميز 01\r\n بسته نشده است. با استفاده از دکمه\r\n\"چاپ و بستن فیش مشتري\"\r\nميز را ببنديد.");
    QTest::newRow("no delete right") << false << false << noDeleteRightText();
}

void TstSlipReport::deletingASlip() {
    QFETCH(bool, tableOpen);
    QFETCH(bool, deleteRight);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    SlipReportWorld w(t);
    const int fid = w.slip[u'C'];
    // The table's tblDesc set to "open" or "close" decides whether removing C is refused for an
    // open table.
    w.store.exec(str("UPDATE RTables SET tblDesc = :d WHERE TID = :t"),
                 {{str(":d"), tableOpen ? str("open") : str("close")}, {str(":t"), w.table}});
    if (!deleteRight)
        w.day.session.rights = rightsWithout({Right::hazf});
    // The second box's balance and the log count are taken beforehand. A successful delete must
    // take C's 95,000 off box2 and add exactly one log row, while a refused one changes neither.
    const Money second = w.balance(w.box2);
    const qint64 logged = w.count(str("SELECT COUNT(*) FROM RLogs"));
    const Bindings slip{{str(":f"), fid}};

    QCOMPARE(refusalOf([&] { w.removal.removeSlip(fid); }), refusal);
    // Whether the removal succeeds or is refused, no transaction may stay open after it.
    QVERIFY(!w.store.inTransaction());
    const bool deleted = refusal.isEmpty();
    // C has one slip row, one item line and one movement row, so each count is 1 when kept and 0
    // when deleted.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RFaktors WHERE FID = :f"), slip), deleted ? 0 : 1);
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RFakItm WHERE FID = :f"), slip), deleted ? 0 : 1);
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSanTrans WHERE fid = :f"), slip), deleted ? 0 : 1);
    QCOMPARE(w.balance(w.box2), deleted ? second - units(95000) : second);
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RLogs WHERE nov = :n"), {{str(":n"), str("حذف")}}),
             logged + (deleted ? 1 : 0));
    // Listing every date afterwards gives 865,000 less C's 95,000, which is 770,000, only when C
    // was deleted.
    QCOMPARE(w.report.listSlips(filterOf(QString(), QString(), 0, true, true)),
             units(deleted ? 865000 - 95000 : 865000));
}

void TstSlipReport::windowCommandsAndFilterPanel() {
    TEST_STORE(t);
    SlipReportWorld w(t);
    Settings settings;
    QList<int> opened;
    // The callback records each FID the window asks to open and returns false.
    TRFrmRepfish window(w.dm, w.report, w.removal, w.day.tools, settings, t.home(), nullptr,
                        [&](int FID) { opened << FID; return false; });
    window.show();
    QCOMPARE(window.windowTitle(), str("گزارش فيش ها"));
    for (const char* name : {"dates", "print", "edit", "delete", "filter", "refresh"})
        QVERIFY2(child<TPanelButton>(window, name)->isVisible(), name);
    auto* panel = child<QFrame>(window, "filterPanel");
    // The filter panel stays hidden until the filter button is pressed. It opens with both kinds
    // ticked, onlyBox unticked and the box chooser disabled.
    QVERIFY(!panel->isVisible());
    child<TPanelButton>(window, "filter")->click();
    QVERIFY(panel->isVisible());
    auto* customers = child<QCheckBox>(window, "customers");
    auto* walkIns = child<QCheckBox>(window, "walkIns");
    QVERIFY(customers->isChecked() && walkIns->isChecked());
    QVERIFY(!child<QCheckBox>(window, "onlyBox")->isChecked());
    QVERIFY(!child<QComboBox>(window, "boxChooser")->isEnabled());

    // Neither kind ticked: refused before any date is asked.
    customers->setChecked(false);
    walkIns->setChecked(false);
    {
        ModalScript refused({ModalScript::press(str("تاييد"))});
        buttonTitled(panel, str("تایید"))->click();
        QTRY_VERIFY(refused.allAnswered());
        QCOMPARE(refused.shown, QStringList{kNoKind});
        QVERIFY(refused.problems.isEmpty());
    }
    // The refused filter never opens the slip dataset, so nothing was listed.
    QVERIFY(!w.dm.QFaktors().isOpen());

    // Walk-ins over every date: listed, with their total; the search only moves to a row.
    walkIns->setChecked(true);
    {
        // The date dialog's first checkbox is unticked before confirming, and the expected ACE
        // shows this lists walk-ins over every date.
        ModalScript dates({ModalScript::act([](QWidget* d) { d->findChild<QCheckBox*>()->setChecked(false); }),
                           ModalScript::press(str("تایید"))});
        buttonTitled(panel, str("تایید"))->click();
        QTRY_VERIFY(dates.allAnswered());
    }
    QCOMPARE(w.listed(), str("ACE"));
    auto* total = child<QLineEdit>(window, "total");
    QCOMPARE(total->text(), units(125000 + 95000 + 215000).toString());
    child<QLineEdit>(window, "search")->setText(str("1402/05/09"));
    // Typing a date into the search leaves the total unchanged.
    QCOMPARE(total->text(), units(125000 + 95000 + 215000).toString());
    child<TPanelButton>(window, "edit")->click();
    // The edit command opens E, the slip dated 1402/05/09, which is the row the search moved to.
    QCOMPARE(opened, QList<int>{w.slip[u'E']});

    // "بازگشت" hides the panel; deleting asks first and lists again afterwards.
    buttonTitled(panel, str("بازگشت"))->click();
    QVERIFY(!panel->isVisible());
    {
        // The confirmation is answered with yes, so the current row, E, is deleted and the list is
        // shown again as A and C with a total of 220,000.
        ModalScript asked({ModalScript::press(str("بله"))});
        child<TPanelButton>(window, "delete")->click();
        QTRY_VERIFY(asked.allAnswered());
        QCOMPARE(asked.shown, QStringList{str("آيا رديف انتخاب شده حذف شود؟")});
    }
    QCOMPARE(w.listed(), str("AC"));
    QCOMPARE(total->text(), units(125000 + 95000).toString());
    window.close();
}

QTEST_MAIN(TstSlipReport)
#include "tst_slip_report.moc"
