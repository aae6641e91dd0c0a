// The deletion log list: its lines over a range of dates or all dates, refused without the log
// right; the window asks for the dates when it opens, keeps the list when that is cancelled, and
// its search hides the lines whose description does not hold the typed words until it is cleared.
#include "../sales/workstations.h"
#include "core/settings.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/panel_button.h"
#include "reports/deletion_log.h"
#include "reports/windows/deletion_log_window.h"
#include "store/data_module.h"
#include "store/dataset_model.h"
#include "store/log_chain.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/refusals.h"
#include "support/rights.h"
#include "support/test_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

QString str(const char* text) { return QString::fromUtf8(text); }

const QString kConfirm = QStringLiteral("تایید");
const QString kBack = QStringLiteral("بازگشت");

// Four log lines on three days, written as the ledger writes them.
struct LogWorld {
    explicit LogWorld(TestStore& t)
        : store(install(t.store())), day(str("1402/05/10")), dm(store, store, nullptr), log(dm, day.session) {
        add("1402/05/09", "18:00:00", "حذف هزينه نان", "مدیر");
        add("1402/05/01", "10:00:00", "حذف فيش 1 مشتري علي", "صندوقدار");
        add("1402/05/05", "11:00:00", "تغيير فيش 2", "صندوقدار");
        add("1402/05/01", "09:00:00", "حذف فيش 3 نان و پنير", "مدیر");
    }
    static Store& install(Store& s) {
        installMainStore(s);
        return s;
    }
    void add(const char* tarikh, const char* saat, const char* sharh, const char* user) {
        Transaction tx(store);
        LogChain::append(store, {str(tarikh), str(saat), str("حذف"), str(sharh), str(user)});
        tx.commit();
    }
    // The descriptions the list holds, in its order.
    QStringList listed() {
        QStringList out;
        DatasetModel& list = dm.QLogDels();
        for (int row = 0; row < list.rowCount(); ++row)
            out << list.text(row, str("sharh"));
        return out;
    }

    Store& store;
    WorkingDay day;
    TDM dm;
    DeletionLog log;
};

// The descriptions the grid shows (after its search), top to bottom.
QStringList shown(QTableView& grid) {
    QStringList out;
    const QAbstractItemModel& model = *grid.model();
    int column = -1;
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(str("sharh"), Qt::CaseInsensitive) == 0)
            column = c;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, column).data().toString();
    return out;
}

// Answers the next date dialog with a range, all dates (empty from), or a cancel (null from);
// answered is set once it did.
void answerDates(const QString& from, const QString& to, bool* answered = nullptr) {
    whenModal([](QWidget* w) { return qobject_cast<Tfrmtarikh*>(w) != nullptr; },
              [from, to, answered](QWidget* w) {
                  auto* dialog = qobject_cast<Tfrmtarikh*>(w);
                  if (answered)
                      *answered = true;
                  if (from.isNull()) {
                      buttonTitled(dialog, kBack)->click();
                      return;
                  }
                  dialog->rangeBox()->setChecked(!from.isEmpty());
                  dialog->fromField()->setText(from);
                  dialog->toField()->setText(to);
                  buttonTitled(dialog, kConfirm)->click();
              });
}

} // namespace

class TstDeletionLog : public QObject {
    Q_OBJECT
private slots:
    void linesOfARangeOrAllDates_data();
    void linesOfARangeOrAllDates();
    void refusedWithoutTheLogRight();
    void windowAsksDatesAndSearchesDescriptions();
    void cancellingTheDatesKeepsTheList();
};

void TstDeletionLog::linesOfARangeOrAllDates_data() {
    QTest::addColumn<QString>("from"); // empty: all dates
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("all dates") << QString() << QString()
                               << QStringList{str("حذف فيش 3 نان و پنير"), str("حذف فيش 1 مشتري علي"), str("تغيير فيش 2"),
                                              str("حذف هزينه نان")};
    QTest::newRow("both ends included") << str("1402/05/01") << str("1402/05/05")
                                        << QStringList{str("حذف فيش 3 نان و پنير"), str("حذف فيش 1 مشتري علي"), str("تغيير فيش 2")};
    QTest::newRow("one day") << str("1402/05/09") << str("1402/05/09") << QStringList{str("حذف هزينه نان")};
    QTest::newRow("no line in the range") << str("1402/06/01") << str("1402/06/30") << QStringList{};
    // Compared as text, never read as a statement: it sorts just after "1402/05/01".
    QTest::newRow("a date with an apostrophe") << str("1402/05/01' OR '1'='1") << str("1402/05/09")
                                               << QStringList{str("تغيير فيش 2"), str("حذف هزينه نان")};
}

void TstDeletionLog::linesOfARangeOrAllDates() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    TEST_STORE(t);
    LogWorld w(t);
    std::optional<DateRange> range;
    if (!from.isEmpty())
        range = DateRange{from, to};
    w.log.listLines(range);
    QCOMPARE(w.listed(), lines);

    // A line written meanwhile shows after a refresh, under the same conditions.
    w.add("1402/05/05", "23:00:00", "حذف فيش 9", "مدیر");
    w.log.refresh();
    if (from.isEmpty() || (from <= str("1402/05/05") && to >= str("1402/05/05")))
        lines.insert(lines.indexOf(str("تغيير فيش 2")) + 1, str("حذف فيش 9"));
    QCOMPARE(w.listed(), lines);
}

void TstDeletionLog::refusedWithoutTheLogRight() {
    TEST_STORE(t);
    LogWorld w(t);
    w.day.session.rights = rightsWithout({Right::Dels});
    QCOMPARE(refusalOf([&] { w.log.listLines({}); }), noCommandRightText());
    QCOMPARE(refusalOf([&] { w.log.refresh(); }), noCommandRightText());
    QVERIFY(!w.dm.QLogDels().isOpen());
    w.day.session.rights = rightsWithout({});
    QCOMPARE(refusalOf([&] { w.log.listLines({}); }), QString());
    QCOMPARE(w.dm.QLogDels().rowCount(), 4);
}

void TstDeletionLog::windowAsksDatesAndSearchesDescriptions() {
    TEST_STORE(t);
    LogWorld w(t);
    Settings settings;
    TFrmLogs window(w.dm, w.log, w.day.tools, settings, t.home(), nullptr);
    answerDates(str("1402/05/01"), str("1402/05/05"));
    window.show();
    QTRY_COMPARE(w.dm.QLogDels().rowCount(), 3);
    QTableView& grid = *child<QTableView>(window, "grid");
    auto* search = child<QLineEdit>(window, "search");

    search->setText(str("نان"));
    QCOMPARE(shown(grid), QStringList{str("حذف فيش 3 نان و پنير")});
    // Only the description is searched: a user's name finds nothing.
    search->setText(str("مدیر"));
    QCOMPARE(shown(grid), QStringList{});
    search->setText(QString());
    QCOMPARE(shown(grid), w.listed());
    QCOMPARE(shown(grid).size(), 3);

    // "تعیین تاریخ" over all dates lists every line, unfiltered.
    search->setText(str("حذف"));
    QCOMPARE(shown(grid), (QStringList{str("حذف فيش 3 نان و پنير"), str("حذف فيش 1 مشتري علي")}));
    answerDates(str(""), QString());
    child<TPanelButton>(window, "dates")->click();
    QCOMPARE(w.dm.QLogDels().rowCount(), 4);
    window.close();
}

void TstDeletionLog::cancellingTheDatesKeepsTheList() {
    TEST_STORE(t);
    LogWorld w(t);
    w.log.listLines(DateRange{str("1402/05/09"), str("1402/05/09")});
    Settings settings;
    TFrmLogs window(w.dm, w.log, w.day.tools, settings, t.home(), nullptr);
    bool answered = false;
    answerDates(QString(), QString(), &answered);
    window.show();
    QTRY_VERIFY(answered);
    QTest::qWait(50);
    QCOMPARE(w.listed(), QStringList{str("حذف هزينه نان")});
    window.close();
}

QTEST_MAIN(TstDeletionLog)
#include "tst_deletion_log.moc"
