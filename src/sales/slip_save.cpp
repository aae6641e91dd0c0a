#include "sales/slip_save.h"

#include "core/interaction.h"
#include "core/pref_mng.h"
#include "core/session.h"
#include "core/tools.h"
#include "sales/cash_sessions.h"
#include "sales/slip_entry.h"
#include "sales/slip_numbering.h"
#include "sales/slip_print_rules.h"
#include "sales/spanning_transaction.h"
#include "sales/tables.h"
#include "store/lock_conflict.h"
#include "store/store.h"
#include "store/text_widths.h"
#include "store/transaction.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace {

const QString kDateGuard = QStringLiteral("لطفا از برنامه خارج شويد و مجددا وارد برنامه شويد\r\nخطا در بررسي تاريخ، کد 7700234");
const QString kBadCustomer = QStringLiteral("مشترک بدرستي انتخاب نشده است\r\nدر صورتي که فیش متفرقه ميباشد، اطلاعات مشترک را پنهان نماييد");
const QString kNoBox = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");
const QString kSettleAsk = QStringLiteral("فیش تسويه ");
const QString kWill = QStringLiteral("خواهد");
const QString kWillNot = QStringLiteral("نخواهد");
const QString kBe = QStringLiteral(" شد");
const QString kGoOn = QStringLiteral("آيا ادامه مي دهيد؟");
const QString kMustSettle = QStringLiteral("فیش بايد تسويه شود");
const QString kZeroTotal = QStringLiteral("مبلغ فیش صفر يا منفي مي باشد");
const QString kOldTableMustBeOpen = QStringLiteral("امکان تغيير ميز وجود ندارد\r\nميز قديمي بايستي باز باشد");
const QString kNewTableMustBeFree = QStringLiteral("امکان تغيير ميز وجود ندارد\r\nميز جديد بايستي بسته باشد");
const QString kNotPaid = QStringLiteral("عمليات پرداخت انجام نشد");
const QString kNoTerminal = QStringLiteral("دستگاه پوز تعريف نشده است");
const QString kAccessSpan = QStringLiteral("خطا در ايجاد تراکنش وابسته: اکسس");
const QString kSavedNotPrinted = QStringLiteral("فیش مورد نظر با موفقيت ثبت شد");
const QString kRawCheckFailed = QStringLiteral("خطا در بررسي باقي مانده مواد خام\r\nلطفا باقي مانده را به صورت دستي بررسي نماييد\r\n");
const QString kErrorCaption = QStringLiteral("--  **  --");
const QString kDeliveryCaption = QStringLiteral("نام پيک");
const QString kSaveFailed = QStringLiteral("خطا 100200300456\r\n");
const QString kRollbackFailed = QStringLiteral("خطايي در روند کار پيش آمد. کد خطا 000159852\r\n");
const QString kAbortFailed = QStringLiteral("خطايي در روند کار پيش آمد. کد خطا 202038666\r\n");
const QString kChangeNov = QStringLiteral("تغيير");
// A two-database commit that stopped after both halves were prepared; %1 is the slip number and
// %2 its total, which tell the slip from another that may take the number if this one was not kept.
const QString kOutcomeUnknown = QStringLiteral(
    "ثبت فیش شماره %1 به مبلغ %2 کامل نشد و معلوم نيست ثبت شده است يا نه.\r\n"
    "اين فیش را دوباره وارد نکنيد: پس از اجراي دوباره برنامه، فیش شماره %1 را جستجو کنيد و تنها اگر با همين مبلغ يافت نشد آن را دوباره ثبت کنيد.");
const QString kSavedUnfinished = QStringLiteral(
    "فیش شماره %1 به مبلغ %2 ثبت شد ولي پايان کار آن به اجراي دوباره برنامه ماند.\r\n"
    "اين فیش را دوباره وارد نکنيد: پس از اجراي دوباره برنامه، فیش شماره %1 را ببينيد.");
// The card was charged but the slip is not stored: the cashier must settle it by hand.
const QString kCardNote = QStringLiteral("مبلغ %1 با پوز پرداخت شده است ولي فیش ثبت نشد\r\nشماره مرجع پرداخت پوز: %2");
const QString kCardNov = QStringLiteral("پوز");

QString occupiedText(const QString& table) {
    return QStringLiteral("ميز ") + table + QStringLiteral("\r\n") + QStringLiteral(" بسته نشده است. با استفاده از دکمه هاي")
           + QStringLiteral("\r\n") + QStringLiteral("\"اضافه کردن غذا به ميز\" ") + QStringLiteral(" يا ")
           + QStringLiteral("\r\n") + QStringLiteral("\"چاپ و بستن فیش مشتري\"") + QStringLiteral("\r\n")
           + QStringLiteral("فیش را تعيين وضعيت نماييد.");
}

QString s(const char* latin) { return QString::fromLatin1(latin); }

int customerCodeOf(const QString& text) {
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok ? code : 0;
}

} // namespace

SaveSettings SaveSettings::fromSettings(const Settings& settings, const TPrefMng& prefs, bool companion,
                                        const QString& loginDate) {
    SaveSettings out;
    out.securityLevel = settings.app.securityLevel;
    out.ledger.checkItemStock = settings.app.checkItemStock;
    out.ledger.rawMaterialDeduction = settings.app.useProductionFormulas && companion;
    out.service = settings.service;
    out.discount = settings.discount;
    out.delivery = settings.delivery;
    out.vatEnabled = prefs.getVATEnabled();
    out.vatPercent = prefs.getTotalVAT();
    out.rawWarningWindow = settings.app.rawMaterialWarning;
    out.markRawItems = settings.app.colourRawMaterialItems;
    out.loginDate = loginDate;
    return out;
}

// What the checks settle before the transaction, and what the transaction produced.
struct SlipSave::Prepared {
    WorkingLines lines{QStringLiteral("clfakitm")};
    Money total;
    int custId = 0;
    int tblId = 0;
    int cashBox = 0;
    bool typedByCashier = false; // the cashier changed the proposed number
    bool numberFromBox = false;  // typed, or local numbering
    bool local = false;
    bool spans = false;
    std::optional<DeleteAuthorisation> authorisation;
    bool cardPaid = false;
    QString cardReference;
    // Written by the transaction.
    int FID = 0;
    QString number;
    QString tarikh;
    QString saat;
};

SlipSave::SlipSave(Store& conn, Store* connBuySell, const Session& session, Interaction& ui, IniFile& programIni,
                   SaveSettings settings, QString workstationId, CardTerminal* terminal, SlipPrinter* printer)
    : conn_(conn), connBuySell_(connBuySell), session_(session), ui_(ui), programIni_(programIni),
      settings_(std::move(settings)), workstationId_(std::move(workstationId)), terminal_(terminal),
      printer_(printer), charges_(conn),
      ledger_(std::make_unique<SlipLedger>(conn, connBuySell, session, ui, programIni, settings_.ledger)) {}

SlipSave::~SlipSave() = default;

SlipSave::Outcome SlipSave::save(SlipOnScreen& slip, SaveButton button, SaveResult& result) {
    if (running_)
        return Outcome::Ignored;
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    try {
        return run(slip, button, result);
    } catch (const SaveRefusal&) {
        throw;
    } catch (const Refusal& r) {
        throw SaveRefusal(r.message());
    } catch (const SaveFailed&) {
        throw;
    } catch (const ProgramError& e) {
        // Whatever else stops a save reaches the save's last handler, which ends the program.
        throw SaveFailed(kSaveFailed + e.message());
    }
}

SlipSave::Outcome SlipSave::run(SlipOnScreen& slip, SaveButton button, SaveResult& result) {
    if (!session_.rights.has(Right::newfish))
        throw SaveRefusal(noSlipRightText());
    if (!session_.tools)
        throw ProgramError(unexpectedErrorText(s("the session has no working date")));
    const TTools& tools = *session_.tools;
    TableService tables(conn_, session_);
    CashSessions cash(conn_, session_);
    SlipNumbering numbering(conn_, programIni_);
    Prepared p;

    slip.number = TTools::convertNumsToEng(slip.number);
    slip.customerCode = TTools::convertNumsToEng(slip.customerCode);

    // A workstation left running past midnight on the server store would date slips wrongly.
    if (conn_.kind() == StoreKind::Server && !settings_.loginDate.isEmpty()
        && tools.realContoir() != settings_.loginDate)
        throw SaveFailed(kSaveFailed + kDateGuard);

    p.custId = customerCodeOf(slip.customerCode);
    if (slip.customerShown && p.custId <= 0 && !slip.customerName.trimmed().isEmpty())
        throw SaveRefusal(kBadCustomer, SaveRefusal::Focus::CustomerCode);

    if (CashSessions::dailyRuleOn(settings_.securityLevel)) {
        if (!slip.cashBox || *slip.cashBox <= 0)
            throw SaveRefusal(kNoBox, SaveRefusal::Focus::CashBox);
        try {
            cash.checkSlipBox(settings_.securityLevel, *slip.cashBox);
        } catch (const Refusal& r) {
            throw SaveRefusal(r.message());
        }
    }

    // The automatic lines go onto a copy: a save refused later leaves the window's lines as they were.
    for (const WorkingLine& l : slip.lines)
        p.lines.append(l);
    if (slip.tableName.trimmed().isEmpty())
        charges_.addAutomaticLines(p.lines, settings_.charges(), slip.addDelivery, slip.addService, slip.addDiscount, ui_);

    if (!slip.settleEnabled) {
        slip.settle = true;
    } else if (slip.settleCounter > 0) {
        --slip.settleCounter;
        const QString question = kSettleAsk + (slip.settle ? kWill : kWillNot) + kBe + QStringLiteral("\r\n") + kGoOn;
        if (!ui_.ask(QString(), question, MessageKind::Question))
            return Outcome::Cancelled;
    }

    // A slip of no customer has nobody to owe it.
    if (p.custId <= 0 && !slip.settle)
        throw SaveRefusal(kMustSettle);
    if (!slip.cashBox || *slip.cashBox <= 0)
        throw SaveRefusal(kNoBox, SaveRefusal::Focus::CashBox);
    p.cashBox = *slip.cashBox;

    p.total = SlipEntry::slipTotal(p.lines.allLines());
    if (p.total <= Money())
        throw SaveRefusal(kZeroTotal);

    try {
        p.tblId = tables.getTableId(slip.tableName.trimmed());
    } catch (const Refusal& r) {
        throw SaveFailed(kSaveFailed + r.message());
    }
    try {
        if (slip.mode == SlipMode::New && p.tblId != 0 && tables.isTableOpen(p.tblId))
            throw SaveRefusal(occupiedText(slip.tableName.trimmed()));
        if (slip.mode == SlipMode::Change && p.tblId != slip.loadedTableId) {
            if (slip.loadedTableId != 0 && !tables.isTableOpen(slip.loadedTableId))
                throw SaveRefusal(kOldTableMustBeOpen);
            if (p.tblId != 0 && tables.isTableOpen(p.tblId))
                throw SaveRefusal(kNewTableMustBeFree);
        }
    } catch (const SaveRefusal&) {
        throw;
    } catch (const Refusal& r) {
        throw SaveRefusal(r.message());
    }

    p.local = numbering.localNumbering();
    p.typedByCashier = slip.bolUserSetNum;
    p.numberFromBox = slip.bolUserSetNum || p.local || slip.mode == SlipMode::Change;
    if (p.numberFromBox && (slip.number.trimmed().isEmpty() || slip.number.size() > SlipNumbers::kMaxLength))
        throw SaveRefusal(TTools::badNumberText());
    TextWidths::check(conn_, s("RFaktors"), {{s("Delivery"), kDeliveryCaption, slip.delivery}});

    p.spans = ledger_->rawMaterialsMove();
    // Known before the card is charged: the embedded store cannot share a transaction.
    if (p.spans && conn_.kind() == StoreKind::Embedded)
        throw SaveFailed(kSaveFailed + kAccessSpan);

    if (slip.mode == SlipMode::Change) {
        // Asked now, never while the transaction holds its locks. Only the change of a table's
        // slip may go on without the delete right.
        const bool tableSlip = slip.loadedTableId != 0 && p.tblId != 0;
        try {
            p.authorisation = ledger_->authoriseDelete(tableSlip ? DeleteExemption::TableSlipChange
                                                                 : DeleteExemption::None);
        } catch (const Refusal& r) {
            throw SaveRefusal(r.message());
        }
    }

    if (button == SaveButton::Terminal) {
        if (!terminal_)
            throw SaveRefusal(CardTerminal::windowFailedText() + kNoTerminal);
        CardPayment payment;
        try {
            payment = terminal_->pay(p.total, p.total.toString(), slip.number);
        } catch (const ProgramError& e) {
            throw SaveRefusal(CardTerminal::windowFailedText() + e.message());
        } catch (const std::exception& e) {
            throw SaveRefusal(CardTerminal::windowFailedText() + QString::fromUtf8(e.what()));
        }
        if (!payment.paid)
            throw SaveRefusal(kNotPaid);
        p.cardPaid = true;
        p.cardReference = payment.reference;
    }

    if (beforeTransaction_)
        beforeTransaction_();

    try {
        retryOnLockConflict(
            kMaxAttempts, [&](int attempt) { saveOnce(slip, p, result, attempt); },
            [&](const StoreError& e, int) {
                // A half that a crashed workstation left prepared may be what holds the lock.
                if (!isLockTimeout(e))
                    return;
                try {
                    SpanningTransaction::recoverPreparedHalves(conn_, connBuySell_, workstationId_);
                } catch (const ProgramError&) {
                }
            });
    } catch (const SaveFailed&) {
        throw;
    } catch (const Refusal&) {
        throw;
    } catch (const ProgramError& e) {
        logCardPayment(p);
        ui_.inform(kErrorCaption, e.message() + cardNote(p), MessageKind::Error);
        throw SaveFailed(kSaveFailed + e.message() + cardNote(p));
    }

    // Saved. What the window shows next.
    result = SaveResult();
    result.FID = p.FID;
    result.number = p.number;
    result.tarikh = p.tarikh;
    result.saat = p.saat;
    result.total = p.total;
    result.savedLines = p.lines.allLines();
    try {
        if (slip.mode == SlipMode::Change) {
            result.lastNumber = numbering.lastNumber();
            result.nextNumber = SlipNumbers::nextNumber(result.lastNumber);
        } else if (p.local) {
            if (p.typedByCashier) {
                result.lastNumber = numbering.lastNumber();
            } else {
                numbering.recordLocalNumber(p.number);
                result.lastNumber = p.number;
            }
            result.nextNumber = SlipNumbers::nextNumber(result.lastNumber);
        } else {
            // A typed number does not move the shared counter.
            result.lastNumber = p.typedByCashier ? numbering.lastNumber() : p.number;
            result.nextNumber = SlipNumbers::nextNumber(result.lastNumber);
        }
    } catch (const ProgramError& e) {
        // The slip is stored; only the proposal for the next one is in doubt.
        ui_.inform(QString(), unexpectedErrorText(e.message()), MessageKind::Error);
        result.nextNumber = SlipNumbers::nextNumber(p.number);
    }
    result.addService = settings_.service.enabled;
    result.addDiscount = settings_.discount.enabled;
    result.addDelivery = settings_.delivery.enabled;

    if (button != SaveButton::Save)
        print(slip, result);
    if (settings_.rawWarningWindow || settings_.markRawItems)
        rawMaterialWarning(result);
    return Outcome::Saved;
}

void SlipSave::saveOnce(const SlipOnScreen& slip, Prepared& p, SaveResult& result, int attempt) {
    std::optional<QString> rollbackFailure;
    try {
        // The first attempt waits less: a lock held longer is most likely a crashed
        // workstation's half, which is settled before the next attempt.
        SpanningTransaction tx(conn_, p.spans ? connBuySell_ : nullptr, workstationId_,
                               attempt == 1 ? SpanningTransaction::kFirstLockTimeoutMs
                                            : SpanningTransaction::kLockTimeoutMs);
        try {
            if (inTransaction_)
                inTransaction_(attempt);
            if (commitStage_)
                tx.setStageHook(commitStage_);
            record(slip, p, result);
            tx.commit();
        } catch (...) {
            try {
                tx.rollback();
            } catch (const StoreError& e) {
                rollbackFailure = e.message();
            }
            throw;
        }
    } catch (const Refusal& r) {
        if (rollbackFailure)
            throw SaveFailed((p.spans ? kAbortFailed : kRollbackFailed) + *rollbackFailure);
        const auto* saveRefusal = dynamic_cast<const SaveRefusal*>(&r);
        logCardPayment(p);
        throw SaveRefusal(r.message() + cardNote(p), saveRefusal ? saveRefusal->focus() : SaveRefusal::Focus::None);
    } catch (const UnsettledCommit& e) {
        // Both halves were prepared and recovery settles them: the cashier must not enter
        // the slip again before looking it up.
        ui_.inform(kErrorCaption, e.message(), MessageKind::Error);
        if (e.decided())
            throw SaveFailed(kSavedUnfinished.arg(p.number, p.total.toString()));
        logCardPayment(p);
        throw SaveFailed(kOutcomeUnknown.arg(p.number, p.total.toString()) + cardNote(p));
    } catch (const SaveFailed&) {
        throw;
    } catch (const ProgramError&) {
        // A transaction that could not be rolled back is told as such, conflict or not.
        if (rollbackFailure)
            throw SaveFailed((p.spans ? kAbortFailed : kRollbackFailed) + *rollbackFailure);
        throw;
    }
}

void SlipSave::record(const SlipOnScreen& slip, Prepared& p, SaveResult&) {
    TableService tables(conn_, session_);
    CashSessions cash(conn_, session_);
    SlipNumbering numbering(conn_, programIni_);

    // The table is claimed by a conditional change: of two tills taking one table at the same
    // moment, the second finds it taken here.
    if (slip.mode == SlipMode::New && p.tblId != 0 && !tables.claimTable(p.tblId))
        throw SaveRefusal(occupiedText(slip.tableName.trimmed()));
    if (slip.mode == SlipMode::Change && p.tblId != slip.loadedTableId) {
        if (slip.loadedTableId != 0 && !tables.releaseTable(slip.loadedTableId))
            throw SaveRefusal(kOldTableMustBeOpen);
        if (p.tblId != 0 && !tables.claimTable(p.tblId))
            throw SaveRefusal(kNewTableMustBeFree);
    }
    // Rows are locked in the same order by every save (table, slip, items, counter, box), so two
    // saves never wait for each other in a circle; the counter and the box, which every save
    // shares, are taken last, so each save holds them only until its commit.
    const bool sharedNumber = slip.mode == SlipMode::New && !p.numberFromBox;
    if (slip.mode == SlipMode::New) {
        p.tarikh = session_.tools->Contoir();
        p.saat = session_.tools->Time24hour();
        p.number = sharedNumber ? QString() : slip.number;
    } else {
        const DeletedSlip old = ledger_->DelFish(*p.authorisation, slip.fishfid, kChangeNov, false, &p.lines.allLines());
        p.tarikh = old.tarikh;
        p.saat = old.saat;
        p.number = slip.number;
    }

    NewSlip header;
    header.FNum = p.number;
    header.CustID = p.custId;
    header.Delivery = slip.delivery;
    header.ghymatkoly = p.total;
    header.SanID = p.cashBox;
    header.tarikh = p.tarikh;
    header.saat = p.saat;
    header.Tas = slip.settle;
    header.tblId = p.tblId;
    p.FID = ledger_->NewFish(header, p.lines.allLines(), [&] {
        if (sharedNumber)
            p.number = numbering.takeSharedNumber();
        // The box may have been closed on another workstation since the check before the transaction.
        cash.checkSlipBox(settings_.securityLevel, p.cashBox);
        return p.number;
    });
}

QString SlipSave::cardNote(const Prepared& p) const {
    if (!p.cardPaid)
        return QString();
    return QStringLiteral("\r\n") + kCardNote.arg(p.total.toString(), p.cardReference);
}

void SlipSave::logCardPayment(const Prepared& p) {
    if (!p.cardPaid)
        return;
    // Outside the rolled-back transaction, so the charge leaves a trace whatever happened.
    try {
        Transaction tx(conn_);
        ledger_->writeLog(kCardNov, kCardNote.arg(p.total.toString(), p.cardReference).replace(QStringLiteral("\r\n"), QStringLiteral(" - ")));
        tx.commit();
    } catch (const ProgramError& e) {
        qWarning("the card payment of a failed save could not be logged: %s", qPrintable(e.message()));
    }
}

SlipPrintJob slipPrintJob(const SlipOnScreen& slip, const QString& number, const QString& dateTime) {
    SlipPrintJob job;
    job.FID = slip.fishfid;
    job.number = number;
    job.dateTime = dateTime;
    job.changeMode = slip.mode == SlipMode::Change;
    job.customerShown = slip.customerShown;
    job.customerCode = slip.customerCode;
    job.customerName = slip.customerName;
    job.customerPhone = slip.customerPhone;
    job.customerAddress = slip.customerAddress;
    job.printAddress = slip.printAddress;
    job.printPhone = slip.printPhone;
    job.customerOnKitchen = slip.customerOnKitchen;
    job.delivery = slip.delivery;
    job.tableName = slip.tableName.trimmed();
    job.total = SlipEntry::slipTotal(slip.lines);
    job.settled = slip.settle;
    job.lines = slip.lines;
    job.oldLines = slip.oldLines;
    job.footerMessages = slip.footerMessages;
    job.footerNote = slip.footerNote;
    job.gridColumns = slip.gridColumns;
    return job;
}

void SlipSave::print(const SlipOnScreen& slip, const SaveResult& result) {
    if (!printer_)
        return;
    SlipPrintJob job = slipPrintJob(slip, result.number, result.tarikh + QLatin1Char('-') + result.saat);
    job.FID = result.FID;
    job.total = result.total;
    job.lines = result.savedLines;
    // A table slip loaded from storage prints only what was added, on the kitchen slip and on
    // the item lists alike (also when no kitchen printer is set up).
    applyKitchenDifference(job);
    try {
        if (!job.tableName.isEmpty()) {
            // A table's customer slip is printed when the table is closed out.
            printer_->printKitchenSlip(job);
            printer_->printItemList(3, job, true);
            printer_->printItemList(4, job, false);
            return;
        }
        if (!printer_->printCustomerSlip(job)) {
            ui_.inform(QString(), kSavedNotPrinted, MessageKind::Information);
            return;
        }
        printer_->printKitchenSlip(job);
        printer_->printItemList(3, job, true);
        printer_->printItemList(4, job, true);
    } catch (const ProgramError& e) {
        // The slip is stored; a print failure never undoes it.
        ui_.inform(QString(), e.message(), MessageKind::Error);
    } catch (const std::exception& e) {
        ui_.inform(QString(), QString::fromUtf8(e.what()), MessageKind::Error);
    }
}

void SlipSave::rawMaterialWarning(SaveResult& result) {
    result.lowRawMaterials.clear();
    result.unavailableFoods.clear();
    if (!connBuySell_ || ledger_->rawMaterialsMove())
        return;
    try {
        const QString t = session_.tools->Contoir();
        // The two sides live in two databases, so they are joined here: materials received and
        // sold today, kept when what remains is at or under the material's floor.
        std::map<int, double> sold;
        {
            QSqlQuery q = conn_.exec(s("SELECT p.rawID, SUM(a.tedad * p.amount) FROM RFaktors b "
                                       "JOIN RFakItm a ON a.FID = b.FID JOIN RProduce p ON p.foodID = a.KID "
                                       "WHERE b.Tarikh >= :t1 AND b.Tarikh <= :t2 GROUP BY p.rawID"),
                                     {{s(":t1"), t}, {s(":t2"), t}});
            while (q.next())
                sold[q.value(0).toInt()] = q.value(1).toDouble();
        }
        QSqlQuery q = connBuySell_->exec(s("SELECT KId, kala, gooroh, totalRawTransed, saghf FROM FTotalRawTransed(:t1, :t2)"),
                                         {{s(":t1"), t}, {s(":t2"), t}});
        while (q.next()) {
            const auto found = sold.find(q.value(0).toInt());
            if (found == sold.end())
                continue; // nothing sold today: no remainder to compare
            RawMaterialRow row;
            row.kid = q.value(0).toInt();
            row.kala = q.value(1).toString();
            row.gooroh = q.value(2).toString();
            row.totalRawTransed = q.value(3).toDouble();
            row.totalRawSold = found->second;
            row.remain = row.totalRawTransed - row.totalRawSold;
            row.saghf = q.value(4).toDouble();
            if (row.remain <= row.saghf)
                result.lowRawMaterials.push_back(row);
        }
        QCollator persian{QLocale(QLocale::Persian, QLocale::Iran)};
        std::stable_sort(result.lowRawMaterials.begin(), result.lowRawMaterials.end(),
                         [&](const RawMaterialRow& a, const RawMaterialRow& b) { return persian.compare(a.kala, b.kala) < 0; });
        if (settings_.markRawItems && !result.lowRawMaterials.empty()) {
            QString list;
            std::vector<Binding> values;
            for (size_t i = 0; i < result.lowRawMaterials.size(); ++i) {
                const QString name = QStringLiteral(":r%1").arg(i);
                list += (i ? QStringLiteral(", ") : QString()) + name;
                values.emplace_back(name, result.lowRawMaterials[i].kid);
            }
            QSqlQuery foods = conn_.exec(s("SELECT DISTINCT foodID FROM RProduce WHERE rawID IN (") + list + s(") ORDER BY foodID"), values);
            while (foods.next())
                result.unavailableFoods.push_back(foods.value(0).toInt());
        }
    } catch (const ProgramError& e) {
        result.lowRawMaterials.clear();
        result.unavailableFoods.clear();
        ui_.inform(QString(), kRawCheckFailed + e.message(), MessageKind::Error);
    }
}
