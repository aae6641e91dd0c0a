/*
 * Turns the item dialog's and grid's typed text into records for the data module, checking session
 * rights and the reserved-name rules first. read goes straight to RSefaresh. Every write ends in
 * saveMenuItem and then refresh, which reopens the menu list and stands on the item again.
 * applyFilter and sortByColumn replace the list's statement and remember it in lastSql_. A later
 * column sort keeps the in-stock choice only while the list still runs that remembered statement.
 */
#include "catalogue/menu_items.h"

#include "catalogue/group_pictures.h"
#include "catalogue/menu_groups.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/session.h"
#include "core/tools.h"
#include "store/data_module.h"
#include "store/dataset_rules.h"
#include "store/store.h"

namespace {

const QString kNoName = QStringLiteral("نام سفارش وارد نشده است");
const QString kBadName = QStringLiteral("نام سفارش مجاز نمي باشد");
const QString kNoRename = QStringLiteral("امکان تغيير نام سفارشات پيش فرض وجود ندارد");
const QString kInUse = QStringLiteral("اطلاعاتي از اين سفارش در برنامه موجود مي باشد\r\nامکان حذف آن وجود ندارد");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kNoGroup = QStringLiteral("بدون گروه");
const QString kNoStockRight = QStringLiteral("تعيين قيمت و موجودي براي کاربر فعلي غير فعال مي باشد");
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Gives up to 15 significant digits with no trailing zeros, so a stored 2.5 shows as "2.5" and 3
// as "3".
QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

// The dialog's name box as it will be stored; an empty one is refused.
QString typedName(const QString& typed) {
    const QString name = DatasetRules::normalizeItemName(TTools::convertNumsToEng(typed));
    if (name.isEmpty())
        throw Refusal(kNoName);
    return name;
}

} // namespace

// The row as read returns it; a null group reads as the default group 1.
struct MenuItems::Stored {
    QString Esm;
    Money ghymat;
    double moojodi = 0;
    double had = 0;
    int tartib = 1;
    int idDeGroupe = 1;
};

MenuItems::MenuItems(TDM& dm, const Session& session, Interaction& ui) : dm_(dm), session_(session), ui_(ui) {}

bool MenuItems::mayDeleteOrChange() const {
    return session_.mayDeleteOrChange();
}

bool MenuItems::maySetStockAndPrice() const {
    return session_.rights.has(Right::setmj);
}

void MenuItems::requireDeleteOrChange() const {
    if (!mayDeleteOrChange())
        throw Refusal(noDeleteRightText());
}

// A missing row throws Refusal rather than returning an empty item, so beginEdit and saveItem stop
// before any write.
MenuItems::Stored MenuItems::read(int KID) const {
    QSqlQuery q = dm_.Conn().exec(
        s("SELECT Esm, ghymat, moojodi, had, tartib, idDeGroupe FROM RSefaresh WHERE KID = :k"), {{s(":k"), KID}});
    if (!q.next())
        throw Refusal(kRowGone);
    Stored item;
    item.Esm = q.value(0).toString();
    item.ghymat = Money::fromStored(q.value(1).toLongLong());
    item.moojodi = q.value(2).toDouble();
    item.had = q.value(3).toDouble();
    item.tartib = q.value(4).toInt();
    item.idDeGroupe = q.value(5).isNull() ? 1 : q.value(5).toInt();
    return item;
}

ItemForm MenuItems::newItemForm() const {
    ItemForm form;
    form.ghymat = s("0");
    // Stock is filled with "0", so a form sent back unchanged passes addItem's stock-right check,
    // which refuses only a count that is not zero.
    form.moojodi = s("0");
    form.had = s("0");
    form.tartib = s("1");
    form.idDeGroupe = 1;
    return form;
}

ItemForm MenuItems::beginEdit(int KID) const {
    requireDeleteOrChange();
    const Stored item = read(KID);
    ItemForm form;
    form.Esm = item.Esm;
    form.ghymat = item.ghymat.toPlainString();
    form.moojodi = numberText(item.moojodi);
    form.had = numberText(item.had);
    form.tartib = QString::number(item.tartib);
    form.idDeGroupe = item.idDeGroupe;
    return form;
}

GroupShown MenuItems::groupShown(int idDeGroupe) const {
    const auto group = TDirigerDeGRoupe::recordDeGroupeById(dm_.Conn(), idDeGroupe);
    if (!group)
        return GroupShown{kNoGroup, 1};
    return GroupShown{group->nomDeGroupe, GroupPictures::pictureNumber(group->photo)};
}

namespace {

// The dialog's boxes as the values of a record; Persian digits become Latin first.
DatasetRules::MenuItemRecord recordOf(const QString& name, const ItemForm& form) {
    DatasetRules::MenuItemRecord record;
    record.Esm = name;
    record.ghymat = DatasetRules::parseItemPrice(TTools::convertNumsToEng(form.ghymat));
    // A form without stock leaves record.moojodi unset; saveItem's right check below depends on
    // telling these two cases apart.
    if (form.moojodi)
        record.moojodi = TTools::MyStrFloat(TTools::convertNumsToEng(*form.moojodi));
    record.had = TTools::MyStrFloat(TTools::convertNumsToEng(form.had));
    record.tartib = int(TTools::mystrint(TTools::convertNumsToEng(form.tartib)));
    record.idDeGroupe = form.idDeGroupe;
    return record;
}

} // namespace

int MenuItems::addItem(const ItemForm& form) {
    requireRight(session_, Right::mnu);
    const QString name = typedName(form.Esm);
    if (DatasetRules::isReservedItemName(name))
        throw Refusal(kBadName);
    // Only a nonzero typed count is refused here; a zero is accepted without the right.
    if (form.moojodi && !maySetStockAndPrice()) {
        // Without the right the stock box is disabled and a new item starts with none.
        if (TTools::MyStrFloat(TTools::convertNumsToEng(*form.moojodi)) != 0)
            throw Refusal(kNoStockRight);
    }
    const DatasetRules::MenuItemRecord record = recordOf(name, form);
    const int kid = dm_.saveMenuItem(record, ui_);
    refresh(kid);
    return kid;
}

void MenuItems::saveItem(int KID, const ItemForm& form) {
    requireDeleteOrChange();
    const QString name = typedName(form.Esm);
    const Stored before = read(KID);
    // The comparison uses the stored name, not the typed one, so a reserved item's name is fixed
    // while its other fields can still change.
    if (DatasetRules::isReservedItemName(before.Esm) && name != before.Esm)
        throw Refusal(kNoRename);
    // A second item under a reserved name would make the slip's charge lines ambiguous.
    if (!DatasetRules::isReservedItemName(before.Esm) && DatasetRules::isReservedItemName(name))
        throw Refusal(kBadName);
    DatasetRules::MenuItemRecord record = recordOf(name, form);
    // Without the right, a typed stock equal to the stored one is accepted and then dropped, so
    // the save leaves the stored count alone; any difference is refused.
    if (record.moojodi && !maySetStockAndPrice()) {
        if (*record.moojodi != before.moojodi)
            throw Refusal(kNoStockRight);
        record.moojodi.reset();
    }
    record.KID = KID;
    dm_.saveMenuItem(record, ui_);
    refresh(KID);
}

void MenuItems::setGridValue(int KID, GridField field, const QString& typed) {
    // Price and stock are refused before any parsing; the minimum and the display order need no
    // extra right here.
    if ((field == GridField::ghymat || field == GridField::moojodi) && !maySetStockAndPrice())
        throw Refusal(kNoStockRight);
    const QString text = TTools::convertNumsToEng(typed);
    // Only the typed field and the KID are set on the record; the other fields stay unset for
    // saveMenuItem.
    DatasetRules::MenuItemRecord record;
    record.KID = KID;
    switch (field) {
    case GridField::ghymat: record.ghymat = DatasetRules::parseItemPrice(text); break;
    case GridField::moojodi: record.moojodi = TTools::MyStrFloat(text); break;
    case GridField::had: record.had = TTools::MyStrFloat(text); break;
    case GridField::tartib: record.tartib = int(TTools::mystrint(text)); break;
    }
    dm_.saveMenuItem(record, ui_);
    refresh(KID);
}

bool MenuItems::deleteItem(int KID) {
    requireDeleteOrChange();
    Store& store = dm_.Conn();
    // An item that is gone, or a reserved one, returns false before any question is asked.
    const QVariant name = store.scalar(s("SELECT Esm FROM RSefaresh WHERE KID = :k"), {{s(":k"), KID}});
    if (!name.isValid())
        return false;
    if (DatasetRules::isReservedItemName(name.toString()))
        return false;
    const auto inUse = [&] {
        return store.scalar(s("SELECT 1 FROM RFakItm WHERE KID = :k"), {{s(":k"), KID}}).isValid();
    };
    // Asking about an item that cannot go would be a pointless question.
    if (inUse())
        throw Refusal(kInUse);
    if (!ui_.ask(QString(), kAskDelete, MessageKind::Question))
        return false;
    // The check and the delete are one statement: a slip saved meanwhile keeps its item.
    QSqlQuery q = store.exec(s("DELETE FROM RSefaresh WHERE KID = :k "
                               "AND NOT EXISTS (SELECT 1 FROM RFakItm WHERE KID = :k2)"),
                             {{s(":k"), KID}, {s(":k2"), KID}});
    // Zero rows means either a slip line appeared after the question or the item was removed; the
    // recheck tells them apart.
    if (q.numRowsAffected() == 0) {
        if (store.scalar(s("SELECT KID FROM RSefaresh WHERE KID = :k"), {{s(":k"), KID}}).isValid())
            throw Refusal(kInUse);
        return false; // another workstation deleted it first
    }
    // The remembered row is usually the deleted item, so findRow finds nothing and the list stays
    // where reopen put it. QFoods is reopened too when it is open.
    refresh();
    if (dm_.QFoods().isOpen())
        dm_.QFoods().reopen();
    return true;
}

void MenuItems::refresh(std::optional<int> KID) {
    DatasetModel& list = dm_.QSefaresh();
    if (!KID && list.isOpen() && list.currentRow() >= 0)
        KID = list.currentValue(s("KID")).toInt();
    list.reopen();
    if (!KID)
        return;
    const int row = list.findRow(RowFilter::equals(s("KID"), *KID));
    if (row >= 0)
        list.setCurrentRow(row);
}

bool MenuItems::inStockOnlyInForce() const {
    // The in-stock choice counts only while the list's statement is exactly the one last set here.
    // If other code gives the list a different statement, the next column sort shows every item.
    return inStockOnly_ && dm_.QSefaresh().sql() == lastSql_;
}

void MenuItems::applyFilter(bool inStockOnly, MenuRules::MenuSort sort) {
    DatasetModel& list = dm_.QSefaresh();
    // The statement and the flag are kept together so sortByColumn can rebuild with the same
    // in-stock choice.
    lastSql_ = MenuRules::filteredMenuSql(dm_.Conn().dialect(), inStockOnly, sort);
    inStockOnly_ = inStockOnly;
    list.setSql(lastSql_);
    list.open();
}

bool MenuItems::sortByColumn(const QString& field) {
    DatasetModel& list = dm_.QSefaresh();
    const bool inStockOnly = inStockOnlyInForce();
    // An unknown field returns false here, before the list or the remembered statement is touched.
    const auto sql = MenuRules::columnSortedMenuSql(dm_.Conn().dialect(), inStockOnly, field);
    if (!sql)
        return false;
    // The current KID is captured before setSql and open move the cursor, so the sort keeps the
    // user on the same item.
    const std::optional<int> KID =
        list.isOpen() && list.currentRow() >= 0 ? std::optional<int>(list.currentValue(s("KID")).toInt()) : std::nullopt;
    // The group filter stays: it is matched on the rows, not part of the statement.
    lastSql_ = *sql;
    inStockOnly_ = inStockOnly;
    list.setSql(lastSql_);
    list.open();
    if (KID) {
        const int row = list.findRow(RowFilter::equals(s("KID"), *KID));
        if (row >= 0)
            list.setCurrentRow(row);
    }
    return true;
}

void MenuItems::showGroup(int GID) {
    DatasetModel& list = dm_.QSefaresh();
    if (!list.isOpen())
        list.open();
    // A closed list is opened first so the row filter has loaded rows to match.
    list.setFilter(RowFilter::equals(s("idDeGroupe"), GID));
}

void MenuItems::showAllGroups() {
    dm_.QSefaresh().clearFilter();
}
