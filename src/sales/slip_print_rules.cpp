// slip_print_rules.cpp — the texts and line selections of the slip prints.
#include "sales/slip_print_rules.h"

#include "sales/slip_devices.h"

#include <map>
#include <variant>

namespace {

const QString kTable = QStringLiteral("ميز: ");
const QString kCustomerName = QStringLiteral("نام مشترک : ");
const QString kCodeGap = QStringLiteral("      ");
const QString kCustomerCode = QStringLiteral("اشتراک:");
const QString kRemarks = QStringLiteral("توضيحات:");
const QString kAddress = QStringLiteral("آدرس:");
const QString kPhone = QStringLiteral(" تلفن:");
const QString kDelivery = QStringLiteral("پيک: ");
const QString kTotal = QStringLiteral("مجموع : ");
const QString kReducedFooter = QStringLiteral("از فیش قبلي اين ميز اقلامي حذف شده اند، لطفا با صندوق هماهنگ نماييد");

// Items by code, charge lines by name.
using LineKey = std::variant<int, QString>;
// Lines where mj() holds are keyed by item code and the others by name, so lines of the same item,
// or charges with the same name, are summed together.
LineKey keyOf(const WorkingLine& line) {
    if (line.mj())
        return line.kid;
    return line.esm;
}

// Line breaks of the files (CR LF) and of the window (CR) as plain "\n".
QString plainBreaks(QString text) {
    // CR LF is replaced first, so each pair becomes one break and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

KitchenDifference kitchenDifference(const std::vector<WorkingLine>& lines, const std::vector<WorkingLine>& oldLines) {
    // Quantities are summed per key over all lines, because one item can sit on several lines, for
    // example with different notes.
    std::map<LineKey, double> oldTotal, newTotal;
    for (const WorkingLine& l : oldLines)
        oldTotal[keyOf(l)] += l.tedad;
    for (const WorkingLine& l : lines)
        newTotal[keyOf(l)] += l.tedad;

    KitchenDifference d;
    // A key that was in the old lines but is missing from the new ones means the item was removed.
    for (const auto& [key, quantity] : oldTotal)
        if (!newTotal.count(key))
            d.reduced = true;

    std::map<LineKey, double> toAbsorb; // the old quantity still to take off the first lines
    for (const auto& [key, quantity] : oldTotal)
        if (newTotal.count(key))
            toAbsorb[key] = quantity;
    for (const auto& [key, quantity] : newTotal) {
        const auto old = oldTotal.find(key);
        if (old != oldTotal.end() && quantity < old->second)
            d.reduced = true;
    }

    // Example: the old slip has 2 of an item, and the new slip has a line of 1 and a later line of
    // 3. The first line is absorbed, leaving 1 to absorb; the second line is printed as 3 − 1 = 2,
    // which is exactly the 4 − 2 added.
    for (const WorkingLine& l : lines) {
        const LineKey key = keyOf(l);
        const auto old = oldTotal.find(key);
        if (old == oldTotal.end()) {
            d.lines.push_back(l);
            continue;
        }
        if (newTotal[key] <= old->second)
            continue; // nothing was added to this item
        double& absorb = toAbsorb[key];
        // Lines that fit entirely inside the old quantity are skipped and use up that much of it.
        if (l.tedad <= absorb) {
            absorb -= l.tedad;
            continue;
        }
        WorkingLine added = l;
        added.tedad = l.tedad - absorb;
        absorb = 0;
        d.lines.push_back(added);
    }
    return d;
}

void applyKitchenDifference(SlipPrintJob& job) {
    // Only table slips that have loaded old lines are changed. Emptying oldLines means a second
    // call sees no old lines and leaves the lines as they are.
    if (job.tableName.trimmed().isEmpty() || job.oldLines.empty())
        return;
    KitchenDifference d = kitchenDifference(job.lines, job.oldLines);
    job.lines = std::move(d.lines);
    job.reduced = d.reduced;
    job.oldLines.clear();
}

bool passesItemList(const QStringList& itemList, int kid) {
    // Entry 0 is the mode and the other entries are item codes. With fewer than two entries, or
    // mode "-3", there is nothing to filter on.
    if (itemList.size() < 2 || itemList.first().trimmed() == QLatin1String("-3"))
        return true;
    bool listed = false;
    for (qsizetype i = 1; i < itemList.size() && !listed; ++i) {
        bool ok = false;
        const int code = itemList[i].trimmed().toInt(&ok);
        // Entries that are not integers never match a code.
        listed = ok && code == kid;
    }
    // Example: {"-1","5"} lets only kid 5 through; {"-2","5"} lets every item through except 5.
    return itemList.first().trimmed() == QLatin1String("-1") ? listed : !listed;
}

std::vector<WorkingLine> filterByItemList(const std::vector<WorkingLine>& lines, const QStringList& itemList) {
    std::vector<WorkingLine> kept;
    for (const WorkingLine& l : lines)
        if (passesItemList(itemList, l.kid))
            kept.push_back(l);
    return kept;
}

QString shortDateTime(const QString& dateTime) {
    if (dateTime.size() <= 5)
        return QString();
    // Drops the first two characters and the last three: the 19-character "1402/05/10-14:22:31"
    // gives mid(2, 14) = "02/05/10-14:22". A text of five characters or fewer gives an empty
    // result.
    QString s = dateTime.mid(2, dateTime.size() - 5);
    s.remove(QLatin1Char(' '));
    return s;
}

SlipHeadings splitHeaderText(const QString& headerText) {
    QStringList lines = plainBreaks(headerText).split(QLatin1Char('\n'));
    // Trailing blank lines are removed so they do not end up in the second heading; a blank first
    // line is still taken as the first heading.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    SlipHeadings h;
    if (lines.isEmpty())
        return h;
    h.first = lines.takeFirst();
    h.second = lines.join(QLatin1Char('\n'));
    return h;
}

QString customerBlockText(const CustomerBlock& b) {
    QStringList lines;
    if (!b.tableName.isEmpty())
        lines << kTable + b.tableName;
    QString customer;
    if (!b.customerName.isEmpty())
        customer = kCustomerName + b.namePrefix + QLatin1Char(' ') + b.customerName;
    if (!b.customerCode.isEmpty())
        customer += kCodeGap + kCustomerCode + b.customerCode;
    if (!customer.isEmpty())
        lines << customer;
    if (!b.remarks.isEmpty())
        lines << kRemarks + b.remarks;
    if (!b.address.isEmpty())
        lines << kAddress + b.address;
    if (!b.delivery.isEmpty())
        lines << b.delivery;
    return lines.join(QLatin1Char('\n'));
}

QString addressText(const QString& address, const QString& phone, bool printAddress, bool printPhone) {
    QString text;
    if (printAddress && !address.trimmed().isEmpty())
        text = address;
    if (printPhone && !phone.trimmed().isEmpty())
        text += kPhone + phone;
    return text;
}

QString deliveryLine(const QString& delivery) {
    return delivery.trimmed().isEmpty() ? QString() : kDelivery + delivery;
}

QString customerFooter(const QStringList& messages, const QString& note, const QString& footerFile) {
    QString text;
    for (const QString& m : messages)
        text += m + QLatin1Char('\n');
    // The note always adds a line break, even when it is empty. For example, messages {"A"} with
    // an empty note give "A\n\n", and without a footer file the chop below leaves "A\n".
    text += note + QLatin1Char('\n');
    const QString file = plainBreaks(footerFile);
    if (!file.isEmpty())
        return text + file;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString kitchenFooter(const QStringList& messages, const QString& note, bool reduced) {
    QStringList lines = messages;
    // An empty note is left out here, unlike in the customer footer.
    if (!note.isEmpty())
        lines << note;
    if (reduced)
        lines << kReducedFooter;
    return lines.join(QLatin1Char('\n'));
}

QString totalText(Money total, const QString& moneyWord) {
    return kTotal + total.roundedToUnit().toString() + QLatin1Char(' ') + moneyWord;
}
