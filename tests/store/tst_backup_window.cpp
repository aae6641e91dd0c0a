// The backup window and its commands: the file list shows only the store's backup files, the
// restore and rename refusals, the restore's question and upgrade, pasting over a file.
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "store/backup_commands.h"
#include "store/schema.h"
#include "store/ui/backup_window.h"
#include "support/file_bytes.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>

namespace {

// Expected texts are compared whole against what the scripted interaction showed; kWrongExtension
// is matched only as a prefix.
const QString kNoneSelected = QStringLiteral("هيچ فايلي انتخاب نشده");
const QString kSeveralSelected =
    QStringLiteral("بيش از يك فايل را انتخاب كرده ايد\r\nفقط يك فايل را انتخاب كنيد؛مجددا سعي كنيد");
const QString kWrongExtension = QStringLiteral("فايل انتخاب شده فايل پشتيبان اين نوع پايگاه داده نيست");
const QString kReplaceAll =
    QStringLiteral("در صورت ادامه دادن ، كليه اطلاعات با اطلاعات فايل  انتخاب شده\r\nجايگزين مي شوند ، آيا ادامه مي دهيد؟");

// The commands over the test's store; counts the upgrades they run.
struct Commands {
    // Each time the commands need a backup, the factory builds a new TBackUp over the store; the
    // upgrade callback only counts. ui and upgrades are declared before commands, so both exist
    // when commands is built with them.
    explicit Commands(TestStore& t)
        : commands(t.kind(), [&t] { return TBackUp::getBackUpInstance(t.store()); }, [this] { ++upgrades; }, ui) {}
    ScriptedInteraction ui;
    int upgrades = 0;
    BackupFileCommands commands;
};

// The extension of the other store kind, for files that the window and the restore must not take.
QString otherExtension(StoreKind kind) {
    return TBackUp::extensionFor(kind == StoreKind::Embedded ? StoreKind::Server : StoreKind::Embedded);
}

// The backup window opened on folder.
struct OpenWindow {
    // The folder is written to the program ini under explorer/path before the window is built, so
    // the window opens on it.
    OpenWindow(TestStore& t, Commands& c, const QString& folder)
        : ini(QDir(t.home()).filePath(ProgramFiles::kProgramIni)) {
        ini.writeString(QStringLiteral("explorer"), QStringLiteral("path"), folder);
        window = std::make_unique<Tfrmexplorer>(c.commands, c.ui, ini, t.home(), QStringLiteral("1403/05/01"));
        window->show();
        list = window->findChild<QListView*>(QStringLiteral("fileList"));
    }
    // Reads the rows under the list's root index and sorts them, so the model's order does not
    // matter.
    QStringList names() const {
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
        shown.sort();
        return shown;
    }
    // Selects the first count rows; a count of 0 selects nothing.
    void select(int count) {
        for (int row = 0; row < count; ++row)
            list->selectionModel()->select(list->model()->index(row, 0, list->rootIndex()), QItemSelectionModel::Select);
    }
    // Finds the action by its object name, so the test runs the same command as the window's menu.
    void trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }

    IniFile ini;
    std::unique_ptr<Tfrmexplorer> window;
    QListView* list = nullptr;
};

} // namespace

class TstBackupWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileListShowsOnlyTheStoresBackups();
    void fileCommandsRefuseAWrongSelection_data();
    void fileCommandsRefuseAWrongSelection();
    void restoreRefusesAFileOfAnotherKind();
    void restoreAsksThenReplacesAndUpgrades_data();
    void restoreAsksThenReplacesAndUpgrades();
    void pasteAsksBeforeReplacingAFile_data();
    void pasteAsksBeforeReplacingAFile();
    void proposedNameCarriesTheDate();
};

void TstBackupWindow::fileListShowsOnlyTheStoresBackups() {
    TEST_STORE(t);
    Commands c(t);
    const QString folder = QDir(t.home()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString ext = TBackUp::extensionFor(t.kind());
    // Four files: two with this kind's extension, one with the other kind's, and one text file.
    for (const QString& name : {QStringLiteral("a") + ext, QStringLiteral("b") + otherExtension(t.kind()),
                                QStringLiteral("c.txt"), QStringLiteral("d") + ext})
        writeFile(QDir(folder).filePath(name), "x");
    OpenWindow w(t, c, folder);
    // QTRY_COMPARE retries, since the list may fill only after the window is shown.
    QTRY_COMPARE(w.names(), (QStringList{QStringLiteral("a") + ext, QStringLiteral("d") + ext}));
}

void TstBackupWindow::fileCommandsRefuseAWrongSelection_data() {
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("restore without a file") << QByteArray("actRestore") << 0 << kNoneSelected;
    QTest::newRow("restore of two files") << QByteArray("actRestore") << 2 << kSeveralSelected;
    QTest::newRow("rename without a file") << QByteArray("actRename") << 0 << kNoneSelected;
    QTest::newRow("rename of two files") << QByteArray("actRename") << 2 << kSeveralSelected;
}

void TstBackupWindow::fileCommandsRefuseAWrongSelection() {
    QFETCH(QByteArray, action);
    QFETCH(int, selected);
    QFETCH(QString, message);
    TEST_STORE(t);
    Commands c(t);
    const QString ext = TBackUp::extensionFor(t.kind());
    writeFile(QDir(t.home()).filePath(QStringLiteral("one") + ext), "1");
    writeFile(QDir(t.home()).filePath(QStringLiteral("two") + ext), "2");
    OpenWindow w(t, c, t.home());
    // Waits until both files are listed, before selecting.
    QTRY_COMPARE(w.names().size(), 2);
    w.select(selected);
    w.trigger(action.constData());
    // Exactly the one refusal is shown, no upgrade runs, and file "one" keeps its content.
    QCOMPARE(c.ui.shown, QStringList{message});
    QCOMPARE(c.upgrades, 0);
    QCOMPARE(readFile(QDir(t.home()).filePath(QStringLiteral("one") + ext)), QByteArray("1"));
}

void TstBackupWindow::restoreRefusesAFileOfAnotherKind() {
    TEST_STORE(t);
    Commands c(t);
    const QString file = QDir(t.home()).filePath(QStringLiteral("other") + otherExtension(t.kind()));
    writeFile(file, "x");
    try {
        // The extension check throws Refusal before anything is shown or asked.
        c.commands.restore({file});
        QFAIL("a file of another kind was taken");
    } catch (const Refusal& r) {
        QVERIFY2(r.message().startsWith(kWrongExtension), qPrintable(r.message()));
    }
    QVERIFY(c.ui.shown.isEmpty());
    QCOMPARE(c.upgrades, 0);
}

void TstBackupWindow::restoreAsksThenReplacesAndUpgrades_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstBackupWindow::restoreAsksThenReplacesAndUpgrades() {
    QFETCH(bool, yes);
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    Commands c(t);
    // The backup is taken before the customer row is added, so a restore that goes through removes
    // that row.
    c.commands.save(t.home(), QStringLiteral("empty"));
    t.store().exec(QStringLiteral("INSERT INTO RCust (Cname, Cphone) VALUES (:n, :p)"),
                   {{QStringLiteral(":n"), QStringLiteral("علی")}, {QStringLiteral(":p"), QStringLiteral("0912")}});
    // The scripted answer to the single question the restore asks.
    c.ui.answers = {yes};
    const bool replaced =
        c.commands.restore({QDir(t.home()).filePath(QStringLiteral("empty") + TBackUp::extensionFor(t.kind()))});
    QCOMPARE(replaced, yes);
    // The first message follows the save, the second is the question and, on yes, a third ends the
    // restore.
    QCOMPARE(c.ui.shown.at(1), kReplaceAll);
    QCOMPARE(c.upgrades, yes ? 1 : 0);
    QCOMPARE(c.ui.shown.size(), yes ? 3 : 2); // saved, the question and, on yes, the end of the restore
    // A new connection reads the store itself, apart from the commands.
    auto again = t.kind() == StoreKind::Embedded ? Store::openEmbedded(t.store().file()) : Store::openServer(t.address());
    QCOMPARE(again->scalar(QStringLiteral("SELECT COUNT(*) FROM RCust")).toInt(), yes ? 0 : 1);
}

void TstBackupWindow::pasteAsksBeforeReplacingAFile_data() {
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("there");    // the pasted file's content afterwards
    QTest::addColumn<bool>("originalLeft");
    QTest::newRow("copy, replace") << false << true << QByteArray("new") << true;
    QTest::newRow("copy, keep") << false << false << QByteArray("old") << true;
    QTest::newRow("cut, replace") << true << true << QByteArray("new") << false;
    QTest::newRow("cut, keep") << true << false << QByteArray("old") << true;
}

void TstBackupWindow::pasteAsksBeforeReplacingAFile() {
    QFETCH(bool, move);
    QFETCH(bool, yes);
    QFETCH(QByteArray, there);
    QFETCH(bool, originalLeft);
    TEST_STORE(t);
    Commands c(t);
    const QDir home(t.home());
    QVERIFY(home.mkpath(QStringLiteral("to")));
    // The source file holds "new" and the file it would replace in "to" holds "old".
    writeFile(home.filePath(QStringLiteral("x.rbk")), "new");
    writeFile(home.filePath(QStringLiteral("to/x.rbk")), "old");
    // remember marks the file for copying or, with move true, for cutting; canPaste is true until
    // a paste uses it.
    c.commands.remember({home.filePath(QStringLiteral("x.rbk"))}, move);
    QVERIFY(c.commands.canPaste());
    c.ui.answers = {yes};
    c.commands.paste(home.filePath(QStringLiteral("to")));
    QCOMPARE(readFile(home.filePath(QStringLiteral("to/x.rbk"))), there);
    // Only a cut that was answered yes removes the source; a cut refused keeps it.
    QCOMPARE(QFile::exists(home.filePath(QStringLiteral("x.rbk"))), originalLeft);
    QVERIFY(!c.commands.canPaste());
    // Pasting into the folder it came from keeps the file.
    writeFile(home.filePath(QStringLiteral("y.rbk")), "y");
    c.commands.remember({home.filePath(QStringLiteral("y.rbk"))}, move);
    // Pasted into its own folder with no answer scripted, the file keeps its content.
    c.commands.paste(t.home());
    QCOMPARE(readFile(home.filePath(QStringLiteral("y.rbk"))), QByteArray("y"));
}

void TstBackupWindow::proposedNameCarriesTheDate() {
    // The proposed name is a fixed prefix followed by the day, with each slash turned into an
    // underscore.
    QCOMPARE(BackupFileCommands::proposedName(QStringLiteral("1403/05/01")), QStringLiteral("Dazevederu_1403_05_01"));
}

QTEST_MAIN(TstBackupWindow)
#include "tst_backup_window.moc"
