/*
 * Runs the main window's whole-store commands. Each guarded command first refuses during archive
 * viewing and checks a right where it needs one, then asks its questions through Interaction, and
 * only then changes the store. deleteAllData gets the user's answers and the access code through
 * confirmDeleteAll, which calls checkDeleteAllCode against the program ini file. It then runs
 * wipeMainData inside one Transaction, and only after the commit does it reset the stored version
 * and compact the store. The free functions take the connection, ini file or Interaction they need
 * as arguments and share no state.
 */
#include "store/maintenance.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "core/pref_mng.h"
#include "core/secret_hash.h"
#include "core/session.h"
#include "core/tools.h"
#include "store/backup.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"
#include "store/schema.h"
#include "store/schema_upgrade.h"
#include "store/store.h"
#include "store/transaction.h"
#include "store/sql_dialect.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Returned by archiveViewingRefusalText, so other commands can refuse with the same text.
const QString kArchiveViewing = QStringLiteral("هنگام مشاهده اطلاعات بايگاني اين عمل مجاز نمي باشد");

const QString kReleaseQuestion = QStringLiteral("تمامي ميزها آزاد خواهند شد، آيا ادامه مي دهيد؟");
// The tblDesc value releaseAllTables writes into every RTables row to mark the table free.
const QString kFreeTable = QStringLiteral("close");

const QString kDeleteCaption = QStringLiteral("حذف اطلاعات");
const QString kDeleteQuestion = QStringLiteral("در صورت ادامه دادن كليه اطلاعات حذف مي شوند\r\nآيا ادامه مي دهيد؟");
const QString kCodePrompt = QStringLiteral("كلمه عبور را وارد كنيد");
const QString kWrongCode = QStringLiteral("كلمه عبور اشتباه است");
const QString kNoRecovery = QStringLiteral("امکان بازيابي اطلاعات پس از حذف وجود ندارد\r\nآيا ادامه مي دهيد؟");
const QString kNoRecoveryWarning = QStringLiteral("امکان بازيابي اطلاعات پس از حذف شدن وجود ندارد");
const QString kCloseOthers = QStringLiteral("قبل از انجام عمليات حذف تمامي برنامه هاي در حال اجرا برروي شبکه بايستي بسته باشند\r\nدر صورتي که چنين مي باشد تاييد را انتخاب کنيد");
const QString kDeletedEmbedded = QStringLiteral("عمليات حذف با موفقت انجام شد\r\nمجددا وارد نرم افزار شويد");
const QString kDeletedServer = QStringLiteral("تمامي اطلاعات حذف شدند\r\nپايگاه داده فشرده خواهد شد");
const QString kDoneServer = QStringLiteral("اتمام عمليات\r\nمجددا وارد نرم افزار شويد");

const QString kCodeSection = QStringLiteral("app");
// Ini section and key of the delete-all code: storeDeleteAllCode writes or removes it, and
// checkDeleteAllCode reads it.
const QString kCodeKey = QStringLiteral("delAllCode");
// The code the program ships with, until the administrator sets another.
const QString kShippedCode = QStringLiteral("4719265047");

const QString kOperationEnded = QStringLiteral("پايان عمليات");
const QString kShrinkQuestion = QStringLiteral("اطلاعات فشرده خواهند شد\r\nآيا ادامه مي دهيد؟");

const QString kTooLarge = QStringLiteral("حجم اطلاعات زياد مي باشد \r\nبايستي اطلاعات را بايگاني کنيد");

const QString kStockWarning = QStringLiteral("تغيير دادن اين گزينه بايستي به صورت حساب شده باشد.\r\nآيا ادامه مي دهيد؟\r\n*جهت اطمينان از صحت عمل خود با واحد پشتيباني تماس حاصل فرماييد*");
const QString kStockOffQuestion = QStringLiteral("در صورت ادامه دادن موجودي مواد اوليه به صورت اتوماتيک کنترل نخواهد شد.\r\nموجودي مواد اوليه بايستي در ويرايش خريد و فروش، توسط خود شما از طريق منوي \"رستوران\" کنترل شود.\r\nآيا ادامه مي دهيد؟");
const QString kStockOffNotice = QStringLiteral("منوي \"باقي مانده\" در ويرايش رستوران فعال خواهد شد.\r\nاز طريق اين منو موجودي مواد اوليه قابل حسابرسي مي باشد.");
const QString kStockOnQuestion = QStringLiteral("کنترل اتوماتيک موجودي فعال خواهد شد و\r\n منوي \"باقي مانده\" غير فعال مي شود.\r\nآيا ادامه مي دهيد؟");
const QString kStockConfirm = QStringLiteral("در صورتي که از اعمال کردن تغييرات اطمينان داريد، دکمه \"بلي\" و در غير اينصورت دکمه \"خير\" را انتخاب نماييد.");

const QString kUpgradeDone = QStringLiteral("عمليات به پايان رسيد");

// A server transaction waits this long for other workstations' locks before it gives up.
constexpr int kServerLockTimeoutMs = 15000;

} // namespace

QString archiveViewingRefusalText() { return kArchiveViewing; }

Maintenance::Maintenance(Store& conn, const Session& session, Interaction& ui)
    : conn_(conn), session_(session), ui_(ui) {}

// Called first by the guarded commands, so the refusal comes before any question is asked or
// anything is written.
void Maintenance::refuseInArchiveViewing() const {
    if (session_.archiveViewing)
        throw Refusal(kArchiveViewing);
}

void Maintenance::rebuildBaseRows() {
    refuseInArchiveViewing();
    Schema::insertBaseRows(conn_);
}

bool Maintenance::shrinkStore(TBackUp& backup) {
    refuseInArchiveViewing();
    // Shrinking holds the whole store for a while: it goes with the backup right.
    requireRight(session_, Right::Sve);
    // A No leaves the store untouched and returns false, so the caller reopens nothing.
    if (!ui_.ask(QString(), kShrinkQuestion, MessageKind::Question))
        return false;
    backup.shrinkDB();
    ui_.inform(QString(), kOperationEnded, MessageKind::Information);
    return true;
}

bool Maintenance::releaseAllTables() {
    if (!ui_.ask(QString(), kReleaseQuestion, MessageKind::Question))
        return false;
    // There is no WHERE clause, so every RTables row gets the free value whatever it held.
    conn_.exec(QStringLiteral("UPDATE RTables SET tblDesc = :d"), {{QStringLiteral(":d"), kFreeTable}});
    return true;
}

// Returns false at the first No, or at a cancelled or empty code, and nothing has changed by then.
// Only a wrong code throws (Refusal). After the code, three more Yes answers are needed around one
// warning, and the last of them answers kCloseOthers.
bool Maintenance::confirmDeleteAll(IniFile& programIni) {
    if (!ui_.ask(kDeleteCaption, kDeleteQuestion, MessageKind::Question))
        return false;
    const auto code = ui_.askText(kDeleteCaption, kCodePrompt, true);
    // A cancelled dialog (no value) and an empty entry both stop quietly; neither counts as a
    // wrong code.
    if (!code || code->isEmpty())
        return false;
    if (!checkDeleteAllCode(programIni, *code))
        throw Refusal(kWrongCode);
    if (!ui_.ask(kDeleteCaption, kNoRecovery, MessageKind::Error))
        return false;
    if (!ui_.ask(kDeleteCaption, kDeleteQuestion, MessageKind::Error))
        return false;
    ui_.inform(kDeleteCaption, kNoRecoveryWarning, MessageKind::Warning);
    if (!ui_.ask(kDeleteCaption, kDeleteQuestion, MessageKind::Error))
        return false;
    return ui_.ask(kDeleteCaption, kCloseOthers, MessageKind::Error);
}

// The refusals come before any dialog: archive viewing first, then the delete-and-change right.
// After that the dialogs can still stop with nothing changed.
Maintenance::DeleteAllResult Maintenance::deleteAllData(IniFile& programIni) {
    refuseInArchiveViewing();
    if (!session_.mayDeleteOrChange())
        throw Refusal(noDeleteRightText());
    if (!confirmDeleteAll(programIni))
        return DeleteAllResult::Stopped;

    {
        // If wipeMainData throws, tx leaves this scope uncommitted and the error propagates before
        // any of the later steps run.
        Transaction tx(conn_);
        wipeMainData(conn_);
        tx.commit();
    }

    // The data is gone now; what follows cannot bring it back, so its failures are only reported.
    try {
        // Version 0 makes the next start run the whole upgrade. A FileError is only shown, because
        // the delete has already been committed.
        TPrefMng::saveVersion(programIni, 0);
    } catch (const FileError& e) {
        ui_.inform(kDeleteCaption, unexpectedErrorText(e.message()), MessageKind::Error);
    }
    if (conn_.kind() == StoreKind::Embedded) {
        // VACUUM cannot run inside a transaction on SQLite or PostgreSQL, so it comes after the
        // transaction scope above has closed.
        conn_.tryExec(QStringLiteral("VACUUM"));
        ui_.inform(kDeleteCaption, kDeletedEmbedded, MessageKind::Information);
    } else {
        // On the server the notice is shown before VACUUM and a second message after it. The
        // embedded store compacts first and shows a single message.
        ui_.inform(kDeleteCaption, kDeletedServer, MessageKind::Information);
        conn_.tryExec(QStringLiteral("VACUUM"));
        ui_.inform(kDeleteCaption, kDoneServer, MessageKind::Information);
    }
    return DeleteAllResult::Deleted;
}

void Maintenance::wipeMainData(Store& conn) {
    // Refuses to start outside a transaction, so the emptied tables and the rebuilt base rows are
    // committed together or not at all.
    if (!conn.inTransaction())
        throw StoreError(QStringLiteral("all data is deleted inside one transaction"));
    // Table names come from the schema's own list, never from input.
    const QStringList tables = Schema::mainTables();
    // The wait limit is set before any table is touched, so waiting for another workstation's lock
    // is bounded.
    conn.dialect().limitLockWait(conn, kServerLockTimeoutMs);
    conn.dialect().emptyTables(conn, tables);
    // Runs in the same transaction, so a committed wipe always leaves the slip counter, the charge
    // items, a cash box and the groups in place.
    Schema::insertBaseRows(conn);
}

void storeDeleteAllCode(IniFile& programIni, const QString& code) {
    // Persian digits become Latin before hashing, so the same code verifies whichever digits were
    // typed. An empty result removes the key, and the check falls back to the shipped code.
    const QString latin = TTools::convertNumsToEng(code);
    if (latin.isEmpty())
        programIni.removeKey(kCodeSection, kCodeKey);
    else
        programIni.writeString(kCodeSection, kCodeKey, SecretHash::hash(latin));
}

bool checkDeleteAllCode(IniFile& programIni, const QString& typed) {
    // Rereads the file, so a value written since it was opened, for example by another process, is
    // used.
    programIni.reload();
    const QString given = TTools::convertNumsToEng(typed);
    if (given.isEmpty())
        return false;
    const QString stored = programIni.readString(kCodeSection, kCodeKey);
    // With no stored value, only the shipped code is accepted.
    if (stored.isEmpty())
        return given == kShippedCode;
    // A stored hash is verified through SecretHash; it is never compared as text.
    if (SecretHash::isHash(stored))
        return SecretHash::verify(stored, given);
    // Written in the clear by hand: answer from it, and keep only its hash from now on.
    const QString plain = TTools::convertNumsToEng(stored);
    try {
        storeDeleteAllCode(programIni, plain);
    } catch (const FileError&) {
        // The folder cannot be written now; the next check tries again.
    }
    // Both sides are normalised first: a stored value in Persian digits matches the same code
    // typed with Latin ones.
    return plain == given;
}

void reconnect(std::unique_ptr<Store>& conn, TDM& dm, const StoreLocation& where, const QString& workingDate,
               Interaction& ui) {
    // The new connection is opened first, so a store that cannot be reached leaves the old one working.
    std::unique_ptr<Store> fresh = openLocation(where, false);
    // The data module is switched before the move. Move-assigning conn then destroys the old
    // Store, which nothing uses any more.
    dm.switchConn(*fresh);
    conn = std::move(fresh);
    // Runs only after conn owns the new connection, so a throw here comes after the old one has
    // already been closed.
    dm.openNeededDataSets(workingDate);
    ui.inform(QString(), kOperationEnded, MessageKind::Information);
}

qint64 fileSizeKB(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("فایل %1 خوانده نشد: %2").arg(file, f.errorString()));
    // Integer division rounds down: 1,535 bytes gives 1 and a file under 1,024 bytes gives 0.
    return f.size() / 1024;
}

bool doArchive(StoreKind kind, const QString& databaseFile, qint64 maxSizeKB, Interaction& ui) {
    if (kind != StoreKind::Embedded)
        return false;
    // Only a file strictly larger than the limit gets the advice: with a limit of 2048, a 2048 KB
    // file returns false.
    if (fileSizeKB(databaseFile) <= maxSizeKB)
        return false;
    ui.inform(QString(), kTooLarge, MessageKind::Information);
    return true;
}

// Turning the switch off takes the warning, the off question, a notice and the final confirmation.
// Turning it on takes the warning, the on question and the confirmation. Any No returns nothing,
// and Yes throughout returns the opposite of current.
std::optional<bool> switchAutoStockControl(bool current, Interaction& ui) {
    if (!ui.ask(QString(), kStockWarning, MessageKind::Question))
        return std::nullopt;
    if (current) {
        if (!ui.ask(QString(), kStockOffQuestion, MessageKind::Question))
            return std::nullopt;
        ui.inform(QString(), kStockOffNotice, MessageKind::Information);
    } else if (!ui.ask(QString(), kStockOnQuestion, MessageKind::Question)) {
        return std::nullopt;
    }
    if (!ui.ask(QString(), kStockConfirm, MessageKind::Question))
        return std::nullopt;
    return !current;
}

void runSchemaUpgradeCommand(Store& conn, Store* companion, const IniFile& programIni, Interaction& ui) {
    // QFileInfo::absolutePath drops the file name (C:/prog/app.ini gives C:/prog). companion may
    // be null.
    upgradeSchema(conn, TPrefMng::readVersion(programIni),
                  {ui, QFileInfo(programIni.path()).absolutePath(), companion});
    ui.inform(QString(), kUpgradeDone, MessageKind::Information);
}
