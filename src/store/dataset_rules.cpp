/*
 * Applies the save rules of the data-entry lists. Each save checks its record, throws Refusal with
 * the text to show when a rule fails, then writes with one bound INSERT … RETURNING or one UPDATE
 * by key. insertReturning gives the new key, and updateOne turns an update that touched no row
 * into the row-gone refusal. saveMenuItem and saveCashBox run inside withStandardErrorText, so
 * their database failures reach the caller as StoreError with the standard text. saveTable turns
 * its failures into the duplicate-name refusal, and the other saves let StoreError pass unchanged.
 * TextWidths::check runs before the write, so an over-long text is refused before anything is
 * stored.
 */
#include "store/dataset_rules.h"

#include "core/session.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/secret_hash.h"
#include "core/tools.h"
#include "store/store.h"
#include "store/text_widths.h"

#include <QSqlQuery>
#include <vector>

namespace {

// Texts handed to Refusal, ui.inform or ui.ask by the functions below, each used by one rule.
const QString kReservedStock = QStringLiteral("موجودي مجاز براي سفارشات پيش فرض 1 ميباشد");
const QString kEmptyGroup = QStringLiteral("نام گروه را وارد نمایید");
const QString kApostrophe = QStringLiteral("امکان استفاده از ' وجود ندارد");
const QString kEmptyUser = QStringLiteral("نام کاربر وارد نشده است\r\nامکان ادامه دادن وجود ندارد");
const QString kDuplicateTable = QStringLiteral("لطفا نام ميز را بررسي نماييد\r\nنام ميز نبايستي تکراري باشد\r\n");
const QString kAskDeleteTable = QStringLiteral("آيا ميز انتخاب شده حذف شود؟");
const QString kAskDeleteTable2 = QStringLiteral("در صورت حذف ميز، امکان پيگيري فیش هاي مربوط به آن نيز از بين خواهد رفت. \r\nآيا ادامه مي دهيد؟");
const QString kNoFood = QStringLiteral("غذا/سفارش مورد نظر را انتخاب نماييد\r\nابتدا سفارشات را در قسمت منو تعريف نماييد");
const QString kBadRaw = QStringLiteral("ماده سازنده صحيح انتخاب نشده است\r\nکد وارد شده صحيح نمي باشد");
const QString kBadAmount = QStringLiteral("مقدار وارد شده منفي يا صفر مي باشد");
// Field names in the refusal of a text longer than its column.
const QString kItemNameCaption = QStringLiteral("نام سفارش");
const QString kBoxNameCaption = QStringLiteral("نام صندوق");
const QString kGroupNameCaption = QStringLiteral("نام گروه");
const QString kMessageCaption = QStringLiteral("متن پيام");
const QString kUserNameCaption = QStringLiteral("نام کاربر");
const QString kTableNameCaption = QStringLiteral("نام ميز");
// Another workstation deleted the row being saved.
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");

// Turns the ASCII bind names and column names used below into QString.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// Runs an INSERT ending in "RETURNING key" and gives the new key.
int insertReturning(Store& store, const QString& sql, const std::vector<Binding>& values) {
    // The statement must produce a row; an INSERT without RETURNING, or one that inserts nothing,
    // ends in the StoreError below rather than a made-up key.
    QSqlQuery q = store.exec(sql, values);
    if (!q.next())
        throw StoreError(QStringLiteral("no key returned: ") + sql);
    return q.value(0).toInt();
}

// Runs an UPDATE of one row by its key; a row that is gone is refused.
void updateOne(Store& store, const QString& sql, const std::vector<Binding>& values) {
    QSqlQuery q = store.exec(sql, values);
    // Zero affected rows means the key matched nothing, for example after another workstation
    // deleted the row, so the caller gets the row-gone refusal instead of a silent success.
    if (q.numRowsAffected() == 0)
        throw Refusal(kRowGone);
}

// The stored form of a database failure for the lists whose failures used to vanish.
template <typename Body>
auto withStandardErrorText(Body body) {
    // Only StoreError is rewritten; Refusal and any other exception pass through unchanged. The
    // return type is the body's, so the save functions return their key through it.
    try {
        return body();
    } catch (const StoreError& e) {
        throw StoreError(unexpectedErrorText(e.message()));
    }
}

} // namespace

namespace DatasetRules {

// ---- menu items ----

const QStringList& reservedItemNames() {
    static const QStringList names = {QStringLiteral("تخفیف"), QStringLiteral("سرویس"),
                                      QStringLiteral("تحویل"), QStringLiteral("ارزش افزوده")};
    return names;
}

// The match is exact and case-sensitive against the four names, so a name with extra spaces only
// matches after normalizeItemName has trimmed it.
bool isReservedItemName(const QString& name) {
    return reservedItemNames().contains(name);
}

QString normalizeItemName(const QString& typed) {
    QString name = typed;
    // Each quote character becomes a backtick before trimming, so "  a'b " is stored as "a`b".
    name.replace(QLatin1Char('\''), QLatin1Char('`')).replace(QLatin1Char('"'), QLatin1Char('`'));
    return name.trimmed();
}

Money parseItemPrice(const QString& typed) {
    // TTools::ch_m_n prepares the typed text before Money::parse, and an empty optional from the
    // parse becomes the bad-number refusal.
    const auto m = Money::parse(TTools::ch_m_n(typed));
    if (!m)
        throw Refusal(TTools::badNumberText());
    return *m;
}

int saveMenuItem(Store& store, const MenuItemRecord& item, Interaction& ui) {
    return withStandardErrorText([&] {
        std::optional<QString> name;
        if (item.Esm)
            name = normalizeItemName(*item.Esm);
        std::optional<double> stock = item.moojodi;

        // The rule looks at the item as it will be stored: typed values over stored ones.
        QString effectiveName = name.value_or(QString());
        // A new item with no typed stock counts as 0 here, the value its INSERT stores.
        double effectiveStock = stock.value_or(0);
        if (item.KID) {
            // On an update the stored row is read first, so a deleted item is refused before any
            // check or write, and the reserved-name rule can see a name or stock that this edit
            // leaves untouched.
            QSqlQuery q = store.exec(QStringLiteral("SELECT Esm, moojodi FROM RSefaresh WHERE KID = :k"),
                                     {{s(":k"), *item.KID}});
            if (!q.next())
                throw Refusal(kRowGone);
            if (!name)
                effectiveName = q.value(0).toString();
            if (!stock)
                effectiveStock = q.value(1).toDouble();
        }
        // Only a typed name is width-checked; a stored name is not written again.
        if (name)
            TextWidths::check(store, s("RSefaresh"), {{s("Esm"), kItemNameCaption, *name}});
        // Example: an update that only sets moojodi to 3 on an item whose stored name is reserved
        // gives effectiveStock 3, so the user is told and stock becomes 1. The UPDATE then writes
        // moojodi = 1 even though the typed value was 3.
        if (isReservedItemName(effectiveName) && effectiveStock != 1) {
            ui.inform(QString(), kReservedStock, MessageKind::Information);
            stock = 1.0;
        }

        // A new item binds every column, and each field left empty takes its default value.
        if (!item.KID) {
            return insertReturning(
                store,
                QStringLiteral("INSERT INTO RSefaresh (Esm, ghymat, moojodi, had, tartib, idDeGroupe) "
                               "VALUES (:e, :g, :m, :h, :t, :i) RETURNING KID"),
                {{s(":e"), name.value_or(QString())},
                 {s(":g"), item.ghymat.value_or(Money())},
                 {s(":m"), stock.value_or(0.0)},
                 {s(":h"), item.had.value_or(0.0)},
                 {s(":t"), item.tartib.value_or(1)},
                 {s(":i"), item.idDeGroupe.value_or(1)}});
        }

        QStringList sets;
        std::vector<Binding> values;
        // Appends "column = :name" and its binding together, so the SET list and the bound values
        // always match one to one. Column names come only from the literals below.
        const auto set = [&](const char* column, const Binding& b) {
            sets << QStringLiteral("%1 = %2").arg(QLatin1String(column), b.name);
            values.push_back(b);
        };
        if (name) set("Esm", {s(":e"), *name});
        if (item.ghymat) set("ghymat", {s(":g"), *item.ghymat});
        if (stock) set("moojodi", {s(":m"), *stock});
        if (item.had) set("had", {s(":h"), *item.had});
        if (item.tartib) set("tartib", {s(":t"), *item.tartib});
        if (item.idDeGroupe) set("idDeGroupe", {s(":i"), *item.idDeGroupe});
        // When nothing was given, no UPDATE runs and the key is returned as it came; the SELECT
        // above has already confirmed that the row exists.
        if (!sets.isEmpty()) {
            values.push_back({s(":k"), *item.KID});
            updateOne(store, QStringLiteral("UPDATE RSefaresh SET %1 WHERE KID = :k").arg(sets.join(QStringLiteral(", "))),
                      values);
        }
        return *item.KID;
    });
}

// ---- cash boxes ----

int saveCashBox(Store& store, std::optional<int> SID, const QString& Sname) {
    return withStandardErrorText([&] {
        // The name is checked before either branch, so a too-long name is refused for new and
        // existing boxes alike.
        TextWidths::check(store, s("RSandoogh"), {{s("Sname"), kBoxNameCaption, Sname}});
        if (!SID)
            return insertReturning(store, QStringLiteral("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, :m) RETURNING SID"),
                                   {{s(":n"), Sname}, {s(":m"), Money()}});
        updateOne(store, QStringLiteral("UPDATE RSandoogh SET Sname = :n WHERE SID = :k"), {{s(":n"), Sname}, {s(":k"), *SID}});
        return *SID;
    });
}

// ---- groups ----

int saveGroup(Store& store, const GroupRecord& group) {
    // A name made only of spaces counts as empty. This function is not wrapped in
    // withStandardErrorText, so database failures keep their own message.
    if (group.nomDeGroupe.trimmed().isEmpty())
        throw Refusal(kEmptyGroup);
    TextWidths::check(store, s("RGroupes"), {{s("nomDeGroupe"), kGroupNameCaption, group.nomDeGroupe}});
    if (!group.GID)
        return insertReturning(store, QStringLiteral("INSERT INTO RGroupes (nomDeGroupe, photo) VALUES (:n, :p) RETURNING GID"),
                               {{s(":n"), group.nomDeGroupe}, {s(":p"), group.photo}});
    updateOne(store, QStringLiteral("UPDATE RGroupes SET nomDeGroupe = :n, photo = :p WHERE GID = :k"),
              {{s(":n"), group.nomDeGroupe}, {s(":p"), group.photo}, {s(":k"), *group.GID}});
    return *group.GID;
}

// ---- messages ----

int saveMessage(Store& store, const MessageRecord& message) {
    // The apostrophe is refused before the width check, so a text that breaks both rules gets the
    // apostrophe message.
    if (message.MessTxt.contains(QLatin1Char('\'')))
        throw Refusal(kApostrophe);
    TextWidths::check(store, s("RMess"), {{s("MessTxt"), kMessageCaption, message.MessTxt}});
    // One value list serves both statements; the UPDATE copies it and appends the key, so the
    // INSERT never carries an unused :k.
    const std::vector<Binding> values = {{s(":t"), message.MessTxt},
                                         {s(":c"), message.checked ? 1 : 0},
                                         {s(":o"), message.tartib}};
    if (!message.MessID)
        return insertReturning(store, QStringLiteral("INSERT INTO RMess (MessTxt, checked, tartib) VALUES (:t, :c, :o) RETURNING MessID"),
                               values);
    std::vector<Binding> withKey = values;
    withKey.push_back({s(":k"), *message.MessID});
    updateOne(store, QStringLiteral("UPDATE RMess SET MessTxt = :t, checked = :c, tartib = :o WHERE MessID = :k"), withKey);
    return *message.MessID;
}

// ---- users ----

const QStringList& userRightColumns() {
    // Seventeen rights columns. saveUser writes them in this order and binds each one under its
    // lower-cased name.
    static const QStringList columns = {
        s("Sve"), s("lod"), s("mnu"), s("newfish"), s("repfish"), s("san"), s("repsan"), s("mooshtarak"), s("tanzimat"),
        s("tarikh"), s("hazf"), s("setmj"), s("Dels"), s("reports"), s("tanzimatK"), s("production"), s("tblMng")};
    return columns;
}

UserRecord newUser(const QByteArray& defaultPicture) {
    UserRecord user;
    for (const QString& right : userRightColumns())
        user.rights.insert(right, true);
    // Every right is set to true first, and then tblMng alone is switched off.
    user.rights.insert(s("tblMng"), false);
    user.Aks = defaultPicture;
    return user;
}

int saveUser(Store& users, const UserRecord& user) {
    // Persian digits become Latin before the empty check and the width check, so both judge the
    // text that is stored.
    const QString name = TTools::convertNumsToEng(user.Esm);
    if (name.trimmed().isEmpty())
        throw Refusal(kEmptyUser);
    TextWidths::check(users, s("TUNames"), {{s("Esm"), kUserNameCaption, name}});

    QStringList columns = {s("Esm")};
    std::vector<Binding> values = {{s(":esm"), name}};
    // A new user always gets a Passw value: the hash of the typed text, or of empty text when none
    // was given. An existing user's hash is only rewritten when a password was typed.
    if (user.Passw || !user.UID) {
        columns << s("Passw");
        values.push_back({s(":passw"), SecretHash::hash(TTools::convertNumsToEng(user.Passw.value_or(QString())))});
    }
    if (user.Aks) {
        columns << s("Aks");
        values.push_back({s(":aks"), *user.Aks});
    }
    // Every right is written on each save. A right missing from the map is stored as 0, so a
    // partly filled map turns the other rights off.
    for (const QString& right : userRightColumns()) {
        columns << right;
        values.push_back({QStringLiteral(":") + right.toLower(), user.rights.value(right, false) ? 1 : 0});
    }
    // names is collected before :uid is appended, so names[i] is the bind name of columns[i]. For
    // example, "tanzimatK" pairs with ":tanzimatk".
    QStringList names;
    for (const Binding& b : values)
        names << b.name;

    if (!user.UID)
        return insertReturning(users,
                               QStringLiteral("INSERT INTO TUNames (%1) VALUES (%2) RETURNING UID")
                                   .arg(columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                               values);
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i)
        sets << columns[i] + QStringLiteral(" = ") + names[i];
    values.push_back({s(":uid"), *user.UID});
    updateOne(users, QStringLiteral("UPDATE TUNames SET %1 WHERE UID = :uid").arg(sets.join(QStringLiteral(", "))), values);
    return *user.UID;
}

// ---- dining tables ----

TableSaved saveTable(Store& store, const TableRecord& table) {
    const QString name = TTools::convertNumsToEng(table.tblName);
    // The width check stands outside the try below, so its refusal keeps its own text rather than
    // the duplicate-name one.
    TextWidths::check(store, s("RTables"), {{s("tblName"), kTableNameCaption, name}});
    try {
        if (!table.TID) {
            const int tid = insertReturning(store, QStringLiteral("INSERT INTO RTables (tblName, tblDesc) VALUES (:n, :d) RETURNING TID"),
                                            {{s(":n"), name}, {s(":d"), s("close")}});
            return TableSaved{tid, true};
        }
        // The old name is read first, both to refuse a table that is gone and to find out whether
        // the name changes. An invalid QVariant means no row matched.
        const QVariant before = store.scalar(QStringLiteral("SELECT tblName FROM RTables WHERE TID = :k"), {{s(":k"), *table.TID}});
        if (!before.isValid())
            throw Refusal(kRowGone);
        updateOne(store, QStringLiteral("UPDATE RTables SET tblName = :n WHERE TID = :k"), {{s(":n"), name}, {s(":k"), *table.TID}});
        // listChanged is false only when the typed name equals the stored one, for example when an
        // unchanged name is saved again.
        return TableSaved{*table.TID, before.toString() != name};
    } catch (const StoreError& e) {
        // Every StoreError raised inside the try gets this text, whatever its cause; the
        // database's own message follows it.
        throw Refusal(kDuplicateTable + e.message());
    }
}

bool deleteTable(Store& store, int TID, bool deleteRight, Interaction& ui) {
    // The right is checked before any question, so a user without it is never asked.
    if (!deleteRight)
        throw Refusal(noDeleteRightText());
    if (!ui.ask(QString(), kAskDeleteTable, MessageKind::Question))
        return false;
    if (!ui.ask(QString(), kAskDeleteTable2, MessageKind::Question))
        return false;
    // The DELETE does not check affected rows; a TID that is already gone still returns true.
    store.exec(QStringLiteral("DELETE FROM RTables WHERE TID = :k"), {{s(":k"), TID}});
    return true;
}

// ---- production formulas ----

int saveFormula(Store& store, Store* companion, const FormulaRecord& line) {
    if (!line.foodID)
        throw Refusal(kNoFood);
    // With no companion database, no material code can be confirmed, so every line is refused as a
    // bad material.
    if (!companion
        || !companion->scalar(QStringLiteral("SELECT cod FROM anbar WHERE cod = :c"), {{s(":c"), line.rawID}}).isValid())
        throw Refusal(kBadRaw);
    // Written as !(amount > 0), so 0, negative amounts and NaN are all refused.
    if (!(line.amount > 0))
        throw Refusal(kBadAmount);
    const std::vector<Binding> values = {{s(":f"), *line.foodID}, {s(":r"), line.rawID}, {s(":a"), line.amount}};
    if (!line.FID)
        return insertReturning(store, QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:f, :r, :a) RETURNING FID"),
                               values);
    std::vector<Binding> withKey = values;
    withKey.push_back({s(":k"), *line.FID});
    updateOne(store, QStringLiteral("UPDATE RProduce SET foodID = :f, rawID = :r, amount = :a WHERE FID = :k"), withKey);
    return *line.FID;
}

} // namespace DatasetRules
