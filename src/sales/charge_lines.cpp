/*
 * Adds the automatic charge lines (delivery, service, discount) and the tax line to a slip's
 * working lines, but only when that charge item is present in the menu table. addAutomaticLines
 * calls addCharge for each requested charge in a fixed order and then addVATVal. Each percentage
 * is taken on the slip total as it stands at that moment, so a later line is computed on a total
 * that already includes the earlier ones. A charge item missing from the menu is reported as a
 * warning through the Interaction and skipped, and the remaining lines are still added.
 */
#include "sales/charge_lines.h"

#include "core/interaction.h"
#include "sales/slip_entry.h"
#include "sales/slip_ledger.h"
#include "store/store.h"

#include <cmath>

namespace {

const QString kMissingDelivery = QStringLiteral("تحويل در منو يافت نشد");
const QString kMissingService = QStringLiteral("سرويس در منو يافت نشد");
const QString kMissingDiscount = QStringLiteral("تخفيف در منو يافت نشد");
const QString kMissingTax = QStringLiteral("ارزش افزوده در منو يافت نشد");

// Turns a fixed amount from the settings into stored Money units by scaling it by Money::kScale
// and rounding to the nearest integer, with halves away from zero as std::llround does, instead of
// truncating.
Money amountOf(double value) { return Money::fromStored(qint64(std::llround(value * Money::kScale))); }

} // namespace

ChargeLines::ChargeLines(Store& conn) : conn_(conn) {}

// The item counts as present when the lookup returns a valid QVariant; a name with no menu row
// gives an invalid one.
bool ChargeLines::chargeItemInMenu(const QString& name) const {
    return conn_.scalar(QStringLiteral("SELECT KID FROM RSefaresh WHERE Esm = :n"), {{QStringLiteral(":n"), name}})
        .isValid();
}

void ChargeLines::addCharge(WorkingLines& lines, const QString& name, const AutoCharge& option,
                            const QString& missingText, Interaction& ui) const {
    if (!chargeItemInMenu(name)) {
        ui.inform(QString(), missingText, MessageKind::Warning);
        return;
    }
    // An existing line of this charge is left as it is, so an amount typed by the cashier is not
    // overwritten by the automatic one.
    if (SlipEntry::hasCharge(lines, name))
        return;
    const Money total = SlipEntry::slipTotal(lines.allLines());
    // When percentAmount gives no value because the result is too large, the line is still added,
    // with a zero amount.
    const Money amount = option.asPercent ? SlipEntry::percentAmount(total, option.value).value_or(Money())
                                          : amountOf(option.value);
    SlipEntry::confirmAmount(lines, name, amount);
}

void ChargeLines::addAutomaticLines(WorkingLines& lines, const ChargeRates& rates, bool delivery, bool service,
                                    bool discount, Interaction& ui) const {
    if (delivery)
        addCharge(lines, ChargeItem::delivery(), rates.delivery, kMissingDelivery, ui);
    if (service)
        addCharge(lines, ChargeItem::service(), rates.service, kMissingService, ui);
    if (discount)
        addCharge(lines, ChargeItem::discount(), rates.discount, kMissingDiscount, ui);
    if (rates.vatEnabled)
        addVATVal(lines, rates.vatPercent, ui);
}

void ChargeLines::addVATVal(WorkingLines& lines, double vatPercent, Interaction& ui) const {
    if (!chargeItemInMenu(ChargeItem::tax())) {
        ui.inform(QString(), kMissingTax, MessageKind::Warning);
        return;
    }
    // Unlike addCharge, any old tax line is removed first so the total below excludes it;
    // otherwise the tax would be computed partly on itself.
    SlipEntry::removeCharge(lines, ChargeItem::tax());
    const Money total = SlipEntry::slipTotal(lines.allLines());
    SlipEntry::confirmAmount(lines, ChargeItem::tax(), SlipEntry::percentAmount(total, vatPercent).value_or(Money()));
}
