/*
 * Reads and stores the value-added tax switch and its two rates through TPrefMng and makes sure
 * RSefaresh holds the tax item. save checks the rates, asks through Interaction, adds the item
 * when switching on and only then writes the rates and the switch; totalText and checkRates touch
 * no store.
 */
#include "settings/tax_settings.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/pref_mng.h"
#include "core/tools.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/transaction.h"

namespace {

const QString kTaxItem = QStringLiteral("ارزش افزوده");
const QString kFillEverything = QStringLiteral("لطفا تمامي اطلاعات را با دقت وارد نماييد");
const QString kBadNumbers = QStringLiteral("اعداد وارد شده صحيح نمي باشند\r\nلطفا تمامي اطلاعات را با دقت وارد نماييد");
const QString kConfirmRates = QStringLiteral("درستي اطلاعات وارد شده را تاييد مي نماييد؟");
const QString kConfirmOff = QStringLiteral("ماليات بر ارزش افزوده غير فعال خواهد شد.\r\nآيا ادامه مي دهيد؟");
const QString kItemFailed = QStringLiteral("خطا در افزودن ارزش افزوده به پايگاه داده");

// Two workstations switching the tax on at once add the item one after the other.
constexpr qint64 kTaxItemLockKey = 0x7461627661742d; // "tabvat-"

// Persian digits are made Latin and spaces trimmed before MyStrFloat parses; its Refusal on bad
// text passes to the caller.
double rate(const QString& typed) { return TTools::MyStrFloat(TTools::convertNumsToEng(typed).trimmed()); }

// Twelve significant digits, so 9 shows as "9" and 0.5 as "0.5".
QString decimalText(double value) { return QString::number(value, 'g', 12); }

} // namespace

TaxSettings::TaxSettings(Store& conn, TPrefMng& prefs, Interaction& ui) : conn_(conn), prefs_(prefs), ui_(ui) {}

QString TaxSettings::itemName() { return kTaxItem; }

TaxSettings::Shown TaxSettings::load() const {
    return Shown{decimalText(prefs_.getVAT()), decimalText(prefs_.getMunicipal()), prefs_.getVATEnabled()};
}

QString TaxSettings::totalText(const QString& vat, const QString& municipal) {
    const auto read = [](const QString& typed) {
        try {
            return rate(typed);
        } catch (const Refusal&) {
            return 0.0;
        }
    };
    return decimalText(read(vat) + read(municipal));
}

void TaxSettings::checkRates(const QString& vat, const QString& municipal) {
    const QString v = TTools::convertNumsToEng(vat).trimmed();
    const QString m = TTools::convertNumsToEng(municipal).trimmed();
    if (v.isEmpty() || m.isEmpty())
        throw Refusal(kFillEverything);
    double tax = 0, duty = 0;
    try {
        tax = rate(v);
        duty = rate(m);
    } catch (const Refusal&) {
        throw Refusal(kBadNumbers);
    }
    const double total = tax + duty;
    // Example: 9 and 3 pass with a total of 12; 0.5 and 0 fail on the tax below 1; 50 and 45 fail
    // on the total of 95.
    if (tax < 1 || tax > 90 || duty < 0 || duty > 90 || total < 1 || total > 90)
        throw Refusal(kBadNumbers);
}

void TaxSettings::ensureTaxItem(Store& conn) {
    Transaction tx(conn);
    // SQLite's write transaction already keeps the other workstation out; on the server the
    // select and the insert of two workstations would otherwise interleave.
    conn.dialect().lockUntilTransactionEnds(conn, kTaxItemLockKey);
    const bool present =
        conn.scalar(QStringLiteral("SELECT KID FROM RSefaresh WHERE Esm = :n"), {{QStringLiteral(":n"), kTaxItem}}).isValid();
    if (!present)
        conn.exec(QStringLiteral("INSERT INTO RSefaresh (Esm, moojodi, tartib) VALUES (:n, :m, :t)"),
                  {{QStringLiteral(":n"), kTaxItem}, {QStringLiteral(":m"), 1.0}, {QStringLiteral(":t"), 2}});
    tx.commit();
}

bool TaxSettings::save(bool enabled, const QString& vat, const QString& municipal) {
    if (enabled) {
        checkRates(vat, municipal);
        // A no to the question returns false with nothing stored, so the window stays open.
        if (!ui_.ask(QString(), kConfirmRates, MessageKind::Question))
            return false;
        try {
            // The item is added before any rate is saved, so a store failure, turned into a
            // Refusal carrying its message, leaves the stored rates and switch unchanged.
            ensureTaxItem(conn_);
        } catch (const StoreError& e) {
            throw Refusal(kItemFailed + QStringLiteral("\r\n") + e.message());
        }
        prefs_.saveVAT(rate(vat));
        prefs_.saveMunicipal(rate(municipal));
    } else {
        if (!ui_.ask(QString(), kConfirmOff, MessageKind::Question))
            return false;
        // Switching off zeroes both rates rather than keeping them for later.
        prefs_.saveVAT(0);
        prefs_.saveMunicipal(0);
    }
    prefs_.saveVATEnabled(enabled);
    return true;
}
