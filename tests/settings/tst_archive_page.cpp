// The settings dialog's archive tab: archiving through the page (cut-off of each store, the
// questions, the archive file, the program asked to end), the ways it stops, opening an archive
// for viewing on each store (the live data untouched, writes refused) and going back to normal.
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "settings/ui/archive_page.h"
#include "store/archive_viewing.h"
#include "store/backup.h"
#include "store/maintenance.h"
#include "store/schema.h"
#include "store/server_database.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

// The whole text the back-to-normal case expects as its only message; the same words also end the
// message shown after a successful archiving.
const QString kStartAgain = u"مجددا وارد نرم افزار شويد"_s;

// Every slip gets the same time, number, customer, delivery and user; only its date text and total
// change, and slips() reads back exactly the date, total and user.
void addSlip(Store& store, const QString& date, qint64 total) {
    store.exec(u"INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar) "
               "VALUES (:t, '12:00:00', '1', 0, '', :g, 'علی')"_s,
               {{u":t"_s, date}, {u":g"_s, total}});
}

// One line per slip as "date total user", for example "1402/05/10 1000 علی". Ordering by the date
// text matches date order because the dates are zero-padded year/month/day.
QStringList slips(Store& store) {
    QStringList out;
    QSqlQuery q = store.exec(u"SELECT Tarikh, Ghymatkoly, Karbar FROM RFaktors ORDER BY Tarikh"_s);
    while (q.next())
        out << u"%1 %2 %3"_s.arg(q.value(0).toString()).arg(q.value(1).toLongLong()).arg(q.value(2).toString());
    return out;
}

// The page over a store, with its file dialogs answered by the test and the main window's part
// (viewing, ending) recorded.
struct PageWorld {
    // The store pointer starts at the live store and is moved to the archive by viewArchive; the
    // ini file sits in the home folder.
    PageWorld(Store& live, const QString& home) : store(&live), folder(home), ini(QDir(home).filePath(u"tablora.ini"_s)) {}

    // Every service captures this and reads store on each call, so once an archive is viewed both
    // the connection and the backup reach the archive rather than the live store. The page is held
    // in the last member, so it is destroyed before everything its lambdas use.
    ArchivePage* make() {
        ArchiveServices services;
        services.conn = [this]() -> Store& { return *store; };
        services.makeBackUp = [this] { return TBackUp::getBackUpInstance(*store); };
        services.session = &session;
        services.programIni = &ini;
        services.programFolder = folder;
        services.ui = &ui;
        // Opens the archive with the world's own session, takes ownership of the result in viewed
        // and points store at it; checkViewed reads these afterwards.
        services.viewArchive = [this](const std::function<std::unique_ptr<Store>(Session&)>& open, const QString& path) {
            viewed = open(session);
            store = viewed.get();
            viewedPath = path;
        };
        services.endProgram = [this] { ++endRequests; };
        ArchiveFileDialogs dialogs;
        // Each save dialog adds three entries to asked: folder, proposed name and filter. A null
        // saveAnswer returns the proposed name inside the offered folder; an empty but non-null
        // answer comes back as it is, which the page takes as a cancelled dialog.
        dialogs.saveAs = [this](QWidget*, const QString& dir, const QString& proposed, const QString& filter) {
            asked << dir << proposed << filter;
            return saveAnswer.isNull() ? QDir(dir).filePath(proposed) : saveAnswer;
        };
        // Each open dialog adds two entries, folder and filter, which is why the filter is read
        // from asked.last().
        dialogs.open = [this](QWidget*, const QString& dir, const QString& filter) {
            asked << dir << filter;
            return openAnswer;
        };
        // The working date is fixed at 1402/07/15 and the viewed path is read from viewedPath when
        // the page asks, so a value set before make() shows at once; loadPage fills the fields.
        page = std::make_unique<ArchivePage>(services, [] { return u"1402/07/15"_s; }, [this] { return viewedPath; },
                                             nullptr, dialogs);
        page->loadPage();
        return page.get();
    }
    // A failed QVERIFY2 returns only from this helper, so a missing button is never clicked, but
    // the calling test goes on unless it checks for the failure itself.
    void press(const char* button) {
        auto* b = page->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY2(b, button);
        b->click();
    }

    Store* store;
    QString folder;
    IniFile ini;
    Session session;
    ScriptedInteraction ui;
    QStringList asked;
    QString saveAnswer;  // null: the proposed name in the offered folder
    QString openAnswer;  // empty: cancelled
    // Declared before page, so the page goes first and never outlives the archive store it may be
    // using.
    std::unique_ptr<Store> viewed;
    QString viewedPath;
    int endRequests = 0;
    std::unique_ptr<ArchivePage> page;
};

// The archive file is viewed in place of the live store: one slip archived, the session viewing
// without the delete-and-change right, its path shown and its folder kept, every write refused.
void checkViewed(PageWorld& w, const QString& file) {
    // These checks return only from this helper on failure, which is why its callers test
    // QTest::currentTestFailed before going on.
    QVERIFY(w.viewed);
    QVERIFY(w.session.archiveViewing);
    QVERIFY(!w.session.mayDeleteOrChange());
    QCOMPARE(w.page->findChild<QLineEdit*>(u"edtViewedArchive"_s)->text(), file);
    // The folder of the chosen archive is kept under app/baypath.
    QCOMPARE(w.ini.readString(u"app"_s, u"baypath"_s, QString()), QFileInfo(file).absolutePath());
    // Only the slip made before the archive was taken appears in it; a second slip is always added
    // to the live store afterwards.
    QCOMPARE(slips(*w.viewed), QStringList{u"1402/05/10 1000 علی"_s});
    // A write to the viewed archive raises StoreError rather than changing it.
    QVERIFY_THROWS_EXCEPTION(StoreError, w.viewed->exec(u"DELETE FROM RFaktors"_s));
}

} // namespace

class TstArchivePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageShowsTheWorkingDateAndItsStoresButton();
    void archivingThroughThePageEndsTheProgram();
    void archivingStops_data();
    void archivingStops();
    void embeddedArchiveIsViewedReadOnly();
    void serverArchiveIsRestoredAndViewed();
    void backToNormalEndsTheProgram();
};

// The restore button shown depends on the store kind: btnRestoreAcc for the embedded store,
// BitBtn10 for the server store. Visibility is only true after show(), which is why the page is
// shown first.
void TstArchivePage::pageShowsTheWorkingDateAndItsStoresButton() {
    TEST_STORE(t);
    PageWorld w(t.store(), t.home());
    w.viewedPath = u"/x/a.mdb"_s;
    ArchivePage* page = w.make();
    page->show();
    auto* date = page->findChild<QLineEdit*>(u"edtArchiveDate"_s);
    QCOMPARE(date->text(), u"1402/07/15"_s);
    QCOMPARE(page->findChild<QLineEdit*>(u"edtViewedArchive"_s)->text(), u"/x/a.mdb"_s);
    const bool embedded = t.kind() == StoreKind::Embedded;
    QCOMPARE(page->findChild<QPushButton*>(u"btnRestoreAcc"_s)->isVisible(), embedded);
    QCOMPARE(page->findChild<QPushButton*>(u"BitBtn10"_s)->isVisible(), !embedded);
    // The text is deselected first, so a full selection after the click proves that the click
    // selected it.
    date->deselect();
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(date->selectedText(), u"1402/07/15"_s);
}

// The date is typed in Persian digits, so the page must read those too; one question answered yes
// leads to one save dialog and then a success message.
void TstArchivePage::archivingThroughThePageEndsTheProgram() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    addSlip(t.store(), u"1402/05/10"_s, 1000);
    addSlip(t.store(), u"1402/05/20"_s, 500);
    addSlip(t.store(), u"1402/07/14"_s, 700);
    PageWorld w(t.store(), t.home());
    w.ui.answers = {true};
    ArchivePage* page = w.make();
    page->findChild<QLineEdit*>(u"edtArchiveDate"_s)->setText(u"۱۴۰۲/۰۷/۱۵"_s);
    page->findChild<QCheckBox*>(u"chkBalances"_s)->setChecked(true);
    w.press("btnArchive");

    const bool embedded = t.kind() == StoreKind::Embedded;
    // The expected cut-off depends on the store kind, and it also names the archive file.
    const QString cutOff = embedded ? u"1402/07/12"_s : u"1402/06/31"_s;
    const QString folder = QDir(t.home()).filePath(u"Baygani"_s);
    // cutOff is const, so mid(0) makes a copy that remove can change: 1402/06/31 becomes 14020631,
    // followed by .brs or .mdb.
    const QString file = QDir(folder).filePath(cutOff.mid(0).remove(u'/') + (embedded ? u".mdb"_s : u".brs"_s));
    QCOMPARE(w.asked, (QStringList{folder, cutOff.mid(0).remove(u'/'),
                                   embedded ? u"ذخيره رستوران (*.mdb)"_s : u"ذخيره رستوران (*.brs)"_s}));
    // Two messages: the question, which names the cut-off, and the success message.
    QCOMPARE(w.ui.shown.size(), 2);
    QVERIFY2(w.ui.shown.at(0).contains(cutOff + u" فقط از طريق فايل بايگاني"_s), qPrintable(w.ui.shown.at(0)));
    QCOMPARE(w.ui.shown.at(1), u"اطلاعات با موفقيت فشرده و بايگاني شدند\r\nمجددا وارد نرم افزار شويد"_s);
    QVERIFY(QFile::exists(file));
    QCOMPARE(w.endRequests, 1);
    QCOMPARE(w.ini.readString(u"app"_s, u"baypath"_s, QString()), folder);
    QCOMPARE(page->findChild<QProgressBar*>(u"pbArchive"_s)->value(), 100);
    // One summary slip for the archived month; the slip after the cut-off stays as it was.
    QCOMPARE(slips(t.store()), (QStringList{u"1402/05/01 1500 بايگاني"_s, u"1402/07/14 700 علی"_s}));
    // Only the embedded archive can be opened directly as a file; it holds all three slips as they
    // were before archiving.
    if (embedded) {
        auto archive = Store::openEmbeddedReadOnly(file);
        QCOMPARE(archive->scalar(u"SELECT COUNT(*) FROM RFaktors"_s).toInt(), 3);
    }
}

// shownFirst is the start of the one message each case shows. Month 13 is an invalid date. In the
// last two rows the question itself is that message: either it is answered no, or the save dialog
// is cancelled after a yes.
void TstArchivePage::archivingStops_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<bool>("answer");     // to the archiving question
    QTest::addColumn<bool>("cancelFile"); // the save dialog cancelled
    QTest::addColumn<QString>("shownFirst");
    QTest::newRow("bad date") << u"1402/13/01"_s << false << true << false << u"تاريخ وارد شده صحيح نمي باشد"_s;
    QTest::newRow("while viewing") << u"1402/07/15"_s << true << true << false << archiveViewingRefusalText();
    QTest::newRow("question answered no") << u"1402/07/15"_s << false << false << false << u"کليه اطلاعات"_s;
    QTest::newRow("save dialog cancelled") << u"1402/07/15"_s << false << true << true << u"کليه اطلاعات"_s;
}

// Each way of stopping leaves things as they were: one message, no request to end, the slip
// unchanged and no file in Baygani. QDir lists nothing for a folder that does not exist.
void TstArchivePage::archivingStops() {
    QFETCH(QString, date);
    QFETCH(bool, viewing);
    QFETCH(bool, answer);
    QFETCH(bool, cancelFile);
    QFETCH(QString, shownFirst);
    TEST_STORE(t);
    Schema::installMain(t.store());
    addSlip(t.store(), u"1402/05/10"_s, 1000);
    PageWorld w(t.store(), t.home());
    w.session.archiveViewing = viewing;
    w.ui.answers = {answer};
    // An empty but non-null string, so saveAs returns it instead of the proposed path.
    if (cancelFile)
        w.saveAnswer = u""_s;
    ArchivePage* page = w.make();
    page->findChild<QLineEdit*>(u"edtArchiveDate"_s)->setText(date);
    w.press("btnArchive");
    QCOMPARE(w.ui.shown.size(), 1);
    QVERIFY2(w.ui.shown.first().startsWith(shownFirst), qPrintable(w.ui.shown.first()));
    QCOMPARE(w.endRequests, 0);
    QCOMPARE(slips(t.store()), QStringList{u"1402/05/10 1000 علی"_s});
    QVERIFY(QDir(QDir(t.home()).filePath(u"Baygani"_s)).entryList(QDir::Files).isEmpty());
}

void TstArchivePage::embeddedArchiveIsViewedReadOnly() {
    TEST_STORE(t);
    if (t.kind() != StoreKind::Embedded)
        QSKIP("the server store restores its archives: serverArchiveIsRestoredAndViewed");
    Schema::installMain(t.store());
    addSlip(t.store(), u"1402/05/10"_s, 1000);
    // The file is put under "old" rather than Baygani, so the baypath check shows that the folder
    // comes from the chosen file.
    const QString file = QDir(t.home()).filePath(u"old/14020631.mdb"_s);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // SQLite's VACUUM INTO copies the database, with its one slip, into the file.
    t.store().exec(u"VACUUM INTO :f"_s, {{u":f"_s, file}});
    addSlip(t.store(), u"1402/07/10"_s, 300);
    PageWorld w(t.store(), t.home());
    w.openAnswer = file;
    w.make();
    w.press("btnRestoreAcc");
    QCOMPARE(w.asked.last(), u"ذخيره رستوران (*.mdb)"_s);
    checkViewed(w, file);
    if (QTest::currentTestFailed())
        return;
    // Viewing leaves the live data alone: it keeps both slips.
    QCOMPARE(slips(t.store()).size(), 2);
    // While viewing, archiving is refused before any question.
    w.press("btnArchive");
    QCOMPARE(w.ui.shown.last(), archiveViewingRefusalText());
}

// Runs only when the server store is requested. The live database gets a random hex name so that
// runs do not collide.
void TstArchivePage::serverArchiveIsRestoredAndViewed() {
    if (TestStore::requestedKind() != u"postgres"_s)
        QSKIP("the server store restores its archives");
    const auto server = TestStore::serverAddress();
    QVERIFY(server);
    // The main location names the live database as a server store's name does.
    ServerAddress live = *server;
    live.database = u"rdbsql_p%1"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
    // The destructor drops both the live and the archive database when the test leaves this scope,
    // whether it ends normally, through a failed check or through an exception.
    struct Drop {
        ServerAddress a, b;
        ~Drop() {
            TestStore::dropServerDatabase(a);
            TestStore::dropServerDatabase(b);
        }
    } dropLater{live, ArchiveViewing::archiveDatabaseFor(live)};
    QTemporaryDir home;
    try {
        ServerDatabase::createIfMissing(live);
        auto store = Store::openServer(live);
        Schema::installMain(*store);
        addSlip(*store, u"1402/05/10"_s, 1000);
        const QString file = QDir(home.path()).filePath(u"14020631.brs"_s);
        // The backup is taken before the second slip is added, so the archive holds only the first
        // slip.
        TBackUp::getBackUpInstance(*store)->saveTo(file);
        addSlip(*store, u"1402/07/10"_s, 300);
        QFile main(QDir(home.path()).filePath(u"DataBase.txt"_s));
        QVERIFY(main.open(QIODevice::WriteOnly));
        // Host, port, database, user and password of the live database fill one connection line
        // ending in CRLF.
        main.write(u"Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=\"%5\"\r\n"_s
                       .arg(live.host)
                       .arg(live.port)
                       .arg(live.database, live.user, live.password)
                       .toUtf8());
        main.close();

        PageWorld w(*store, home.path());
        // A path that does not exist first: nothing is viewed, the session stays normal, and the
        // message starts with the error heading and a CRLF.
        w.openAnswer = u"/no/such/archive.brs"_s;
        w.make();
        w.press("BitBtn10");
        QVERIFY(!w.viewed);
        QVERIFY(!w.session.archiveViewing);
        QVERIFY2(w.ui.shown.value(0).startsWith(u"خطا\r\n"_s), qPrintable(w.ui.shown.value(0)));

        w.openAnswer = file;
        w.press("BitBtn10");
        QCOMPARE(w.asked.last(), u"ذخيره رستوران (*.brs)"_s);
        checkViewed(w, file);
        if (QTest::currentTestFailed())
            return;
        // The viewed store is the archive database derived from the live address, not the live
        // database.
        QCOMPARE(w.viewed->database().databaseName(), ArchiveViewing::archiveDatabaseFor(live).database);
        QCOMPARE(slips(*store), (QStringList{u"1402/05/10 1000 علی"_s, u"1402/07/10 300 علی"_s}));
    } catch (const ProgramError& e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TstArchivePage::backToNormalEndsTheProgram() {
    TEST_STORE(t);
    PageWorld w(t.store(), t.home());
    ArchivePage* page = w.make();
    // The dialog holding the page closes too.
    QDialog dialog;
    // While parented, the page can close the dialog that holds it.
    page->setParent(&dialog);
    dialog.show();
    w.press("btnBackToNormal");
    QCOMPARE(w.ui.shown, QStringList{kStartAgain});
    QCOMPARE(w.endRequests, 1);
    QVERIFY(!dialog.isVisible());
    // The dialog is destroyed before w and would otherwise delete the page, which w.page deletes
    // again.
    page->setParent(nullptr);
}

QTEST_MAIN(TstArchivePage)
#include "tst_archive_page.moc"
