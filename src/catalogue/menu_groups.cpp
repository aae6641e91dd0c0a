/*
 * Writes the group list's changes and keeps the data module's lists in step. save normalizes the
 * name and picture, checks the name against the other groups, then hands the record to the data
 * module. deleteGroup removes only an unused group other than 1, in one statement. After either
 * change, listsChanged reopens the group list and the menu list, keeping each one's current row
 * where it can.
 */
#include "catalogue/menu_groups.h"

#include "catalogue/group_pictures.h"
#include "core/errors.h"
#include "core/tools.h"
#include "store/data_module.h"
#include "store/store.h"

namespace {

const QString kDeleteDefaultGroup = QStringLiteral("امکان حذف گروه پیش فرض وجود ندارد");
const QString kGroupInUse = QStringLiteral("از این گروه در منوی غذا استفاده شده است. امکان حذف وجود ندارد.");
const QString kGroupNameTaken = QStringLiteral("نام گروه تکراري مي باشد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Does nothing without an id or when the row is no longer listed, leaving the list wherever reopen
// put it.
void standOn(DatasetModel& list, const char* key, std::optional<int> id) {
    if (!id)
        return;
    const int row = list.findRow(RowFilter::equals(s(key), *id));
    if (row >= 0)
        list.setCurrentRow(row);
}

} // namespace

std::optional<DatasetRules::GroupRecord> TDirigerDeGRoupe::recordDeGroupeById(Store& store, int id) {
    // A number below 1 is looked up as group 1, so 0 or -5 returns the default group; a null photo
    // reads as picture 1.
    QSqlQuery q = store.exec(s("SELECT GID, nomDeGroupe, photo FROM RGroupes WHERE GID = :g"), {{s(":g"), id < 1 ? 1 : id}});
    if (!q.next())
        return std::nullopt;
    DatasetRules::GroupRecord group;
    group.GID = q.value(0).toInt();
    group.nomDeGroupe = q.value(1).toString();
    group.photo = q.value(2).isNull() ? 1 : q.value(2).toInt();
    return group;
}

MenuGroups::MenuGroups(TDM& dm) : dm_(dm) {}

int MenuGroups::save(std::optional<int> GID, const QString& typedName, int photo) {
    DatasetRules::GroupRecord group;
    group.GID = GID;
    // The name is compared after Latin digits and trimming. An empty name skips the duplicate
    // check and goes to the data module as it is. For a new group GID is none and compares as 0,
    // so every existing group counts as a clash.
    group.nomDeGroupe = TTools::convertNumsToEng(typedName).trimmed();
    group.photo = GroupPictures::pictureNumber(photo);
    // The unique index is the real guard; this gives the usual case a message a user understands.
    if (!group.nomDeGroupe.isEmpty()
        && dm_.Conn()
               .scalar(s("SELECT GID FROM RGroupes WHERE nomDeGroupe = :n AND GID <> :g"),
                       {{s(":n"), group.nomDeGroupe}, {s(":g"), GID.value_or(0)}})
               .isValid())
        throw Refusal(kGroupNameTaken);
    const int gid = dm_.saveGroup(group);
    listsChanged(gid, false);
    return gid;
}

int MenuGroups::addGroup(const QString& typedName, int photo) {
    return save(std::nullopt, typedName, photo);
}

void MenuGroups::saveGroup(int GID, const QString& typedName, int photo) {
    save(GID, typedName, photo);
}

bool MenuGroups::deleteGroup(int GID) {
    if (GID == 1)
        throw Refusal(kDeleteDefaultGroup);
    Store& store = dm_.Conn();
    // The check and the delete are one statement: an item put into the group meanwhile keeps it.
    QSqlQuery q = store.exec(s("DELETE FROM RGroupes WHERE GID = :g "
                               "AND NOT EXISTS (SELECT 1 FROM RSefaresh WHERE idDeGroupe = :g2)"),
                             {{s(":g"), GID}, {s(":g2"), GID}});
    // Zero rows means either an item still uses the group or the group is gone; the lookup that
    // follows tells these apart.
    if (q.numRowsAffected() == 0) {
        if (TDirigerDeGRoupe::recordDeGroupeById(store, GID))
            throw Refusal(kGroupInUse);
        return false; // another workstation deleted it first
    }
    listsChanged(std::nullopt, true);
    return true;
}

void MenuGroups::refresh(std::optional<int> GID) {
    DatasetModel& list = dm_.QGroupes();
    // Without a given group, the row the user stands on is remembered before reopen moves the
    // cursor.
    if (!GID && list.isOpen() && list.currentRow() >= 0)
        GID = list.currentValue(s("GID")).toInt();
    list.reopen();
    standOn(list, "GID", GID);
}

void MenuGroups::listsChanged(std::optional<int> GID, bool deleted) {
    refresh(GID);
    // A save has the data module reopen the chooser's list; a delete does it here.
    if (deleted)
        dm_.QGroupes2().reopen();
    // The menu list carries each item's group name and picture.
    DatasetModel& menu = dm_.QSefaresh();
    if (menu.isOpen()) {
        // The current item's KID is taken before reopen so the user stays on it; with no current
        // row nothing is restored.
        const QVariant KID = menu.currentRow() >= 0 ? menu.currentValue(s("KID")) : QVariant();
        menu.reopen();
        if (KID.isValid())
            standOn(menu, "KID", KID.toInt());
    }
}
