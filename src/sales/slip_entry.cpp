#include "sales/slip_entry.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/tools.h"
#include "sales/slip_ledger.h"
#include "store/store.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const QString kQuantityNotPositive = QStringLiteral("تعداد وارد شده مساوي يا كوچكتر از صفر مي باشد");
const QString kNotInStock = QStringLiteral("تعداد وارد شده موجود نمي باشد");
const QString kAskPrice = QStringLiteral("لطفا قيمت مورد نظر را وارد نماييد");
const QString kStoppedByUser = QStringLiteral("عمليات توسط کاربر قطع شد");
const QString kPriceNotPositive = QStringLiteral("قيمت وارد شده بايستي بزرگتر از صفر باشد");
// The item was deleted from the menu by another workstation.
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");

// Beyond this a whole amount no longer fits the money type (fifteen digits would not either).
constexpr long double kLargestAmount = 922337203685477.0L;

QString s(const char* latin) { return QString::fromLatin1(latin); }

int findShown(const WorkingLines& lines, bool item, int kid, const QString& esm) {
    for (int row = 0; row < lines.count(); ++row) {
        const WorkingLine& l = lines.line(row);
        if (item ? (l.mj() && l.kid == kid) : (!l.mj() && l.esm == esm))
            return row;
    }
    return -1;
}

} // namespace

SlipEntry::SlipEntry(Store& store, Interaction& ui, bool checkItemStock, bool askPrice)
    : store_(store), ui_(ui), checkItemStock_(checkItemStock), askPrice_(askPrice) {}

void SlipEntry::confirmQuantity(WorkingLines& lines, const MenuItemRef& item, const QString& typedQuantity,
                                std::optional<Money> chg_oldPrice) {
    const double q = TTools::MyStrFloat(TTools::convertNumsToEng(typedQuantity));
    if (q <= 0)
        throw Refusal(kQuantityNotPositive);

    if (checkItemStock_) {
        // The stock as it stands now: another till may have sold the last portions meanwhile.
        const QVariant stock = store_.scalar(s("SELECT moojodi FROM RSefaresh WHERE KID = :k"), {{s(":k"), item.kid}});
        if (!stock.isValid())
            throw Refusal(kRowGone);
        if (q > stock.toDouble())
            throw Refusal(kNotInStock);
    }

    const int existing = findShown(lines, true, item.kid, QString());
    Money price = item.ghymat;
    if (chg_oldPrice) {
        price = *chg_oldPrice;
    } else if (askPrice_) {
        if (existing >= 0) {
            price = lines.line(existing).ghymat;
        } else {
            const std::optional<QString> typed = ui_.askText(QString(), kAskPrice, false);
            if (!typed || typed->trimmed().isEmpty())
                throw Refusal(kStoppedByUser);
            const std::optional<Money> asked = Money::parse(TTools::ch_m_n(*typed));
            if (!asked || *asked <= Money())
                throw Refusal(kPriceNotPositive);
            price = *asked;
        }
    }

    if (existing >= 0) {
        // The line keeps its first price, and the total follows the line.
        WorkingLine grown = lines.line(existing);
        grown.tedad += q;
        lines.replace(existing, grown);
        return;
    }
    WorkingLine added;
    added.kid = item.kid;
    added.esm = item.esm;
    added.tedad = q;
    added.ghymat = price;
    lines.append(added);
}

void SlipEntry::confirmAmount(WorkingLines& lines, const QString& chargeName, Money amount) {
    const int existing = findShown(lines, false, -1, chargeName);
    if (existing >= 0) {
        WorkingLine changed = lines.line(existing);
        changed.ghymat = amount;
        lines.replace(existing, changed);
        return;
    }
    WorkingLine added;
    added.kid = -1;
    added.esm = chargeName;
    added.tedad = 1;
    added.ghymat = amount;
    lines.append(added);
}

std::optional<Money> SlipEntry::percentAmount(Money total, double percent) {
    // An amount of 16 digits or more leaves the box empty; so does one too large to hold at all,
    // which is checked before it is computed.
    const long double estimate = std::fabs(static_cast<long double>(total.stored()) / Money::kScale * percent / 100.0L);
    if (!std::isfinite(static_cast<double>(estimate)) || estimate >= kLargestAmount)
        return std::nullopt;
    return total.percent(percent);
}

bool SlipEntry::removeCharge(WorkingLines& lines, const QString& chargeName) {
    const int existing = findShown(lines, false, -1, chargeName);
    if (existing < 0)
        return false;
    lines.remove(existing);
    return true;
}

bool SlipEntry::hasCharge(const WorkingLines& lines, const QString& chargeName) {
    return findShown(lines, false, -1, chargeName) >= 0;
}

Money SlipEntry::slipTotal(const std::vector<WorkingLine>& lines) {
    Money total;
    // A charge line counts its amount whatever its quantity, as it is stored.
    for (const WorkingLine& l : lines) {
        if (l.mj())
            total += l.ghymatkol();
        else if (l.esm == ChargeItem::discount())
            total -= l.ghymat;
        else
            total += l.ghymat;
    }
    return total;
}
