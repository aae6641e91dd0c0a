// Menu groups: the lookup by number, names, pictures and deletion of groups in use.
#include "catalogue/menu_groups.h"
#include "core/errors.h"
#include "menu_store.h"
#include "store/data_module.h"
#include "support/refusals.h"

#include <QTest>

namespace {

// The refusal texts are compared whole, so each must match what MenuGroups raises character for
// character; an empty QString in a data row means that no refusal is expected.
const QString kDeleteDefaultGroup = QStringLiteral("امکان حذف گروه پیش فرض وجود ندارد");
const QString kGroupInUse = QStringLiteral("از این گروه در منوی غذا استفاده شده است. امکان حذف وجود ندارد.");
const QString kEmptyGroup = QStringLiteral("نام گروه را وارد نمایید");
const QString kGroupNameTaken = QStringLiteral("نام گروه تکراري مي باشد");

QString str(const char* latin) { return QString::fromLatin1(latin); }

// Base classes are built before members, so the schema and base rows are installed and dm exists
// before groups is constructed over it.
struct Fixture : MenuStore {
    MenuGroups groups{dm};

    explicit Fixture(TestStore& store) : MenuStore(store) {}
};

} // namespace

class TstMenuGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deletionKeepsGroupsInUse_data();
    void deletionKeepsGroupsInUse();
    void groupIsSavedUnderItsRules_data();
    void groupIsSavedUnderItsRules();
    void listsFollowAGroupChange();
    void databaseFailureReachesTheDialog();
    void lookupByNumber_data();
    void lookupByNumber();
};

void TstMenuGroups::deletionKeepsGroupsInUse_data() {
    // The group column picks the case: default is group 1, while used and free are both the seed
    // group looked up by name, with used given one item first.
    QTest::addColumn<QString>("group"); // "default", "used" or "free"
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("default group") << "default" << kDeleteDefaultGroup << false;
    QTest::newRow("group with an item") << "used" << kGroupInUse << false;
    QTest::newRow("group without items") << "free" << QString() << true;
}

void TstMenuGroups::deletionKeepsGroupsInUse() {
    QFETCH(QString, group);
    QFETCH(QString, refusal);
    QFETCH(bool, deleted);
    TEST_STORE(t);
    Fixture f(t);
    // The chooser's list is opened before the deletion, so the later findRow shows whether the
    // list drops a deleted group at once, with no reopen.
    f.dm.QGroupes2().open();
    // The default group is 1 whatever items it holds; the others are seed groups.
    const int gid = group == QLatin1String("default") ? 1 : f.groupId(QStringLiteral("دسر"));
    // Only this row puts an item in the group; free leaves it empty, so its deletion goes through.
    if (group == QLatin1String("used"))
        f.store().exec(str("INSERT INTO RSefaresh (Esm, idDeGroupe) VALUES (:n, :g)"),
                       {{str(":n"), QStringLiteral("بستنی")}, {str(":g"), gid}});
    const int before = f.groupCount();
    bool result = false;
    // refusalOf yields the refusal message raised inside the lambda, or an empty string, and
    // result is written only when deleteGroup returns normally.
    QCOMPARE(refusalOf([&] { result = f.groups.deleteGroup(gid); }), refusal);
    QCOMPARE(result, deleted);
    // The count drops by exactly one on a deletion and stays the same on a refusal: n groups
    // before gives n − 1 for free and n for the other rows.
    QCOMPARE(f.groupCount(), before - (deleted ? 1 : 0));
    QCOMPARE(TDirigerDeGRoupe::recordDeGroupeById(f.store(), gid).has_value(), !deleted);
    // The chooser's list follows at once.
    QCOMPARE(f.dm.QGroupes2().findRow(RowFilter::equals(str("GID"), gid)) >= 0, !deleted);
    // Deleting it again finds nothing to delete.
    if (deleted)
        QVERIFY(!f.groups.deleteGroup(gid));
}

void TstMenuGroups::groupIsSavedUnderItsRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("photo");
    QTest::addColumn<bool>("existing"); // rename the seed group "کباب" instead of adding one
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("storedPhoto");
    // Rows either add a group or, with existing set, save over the seed group; a typed picture 0
    // is stored as 1, and blanks around a Persian digit are trimmed and the digit stored as 2.
    QTest::newRow("new group") << QStringLiteral("ماهی") << 16 << false << QString() << QStringLiteral("ماهی") << 16;
    QTest::newRow("Persian digits and blanks") << QStringLiteral(" سالاد ۲ ") << 42 << false << QString()
                                               << QStringLiteral("سالاد 2") << 42;
    QTest::newRow("picture 0 becomes 1") << QStringLiteral("سوپ") << 0 << false << QString() << QStringLiteral("سوپ") << 1;
    QTest::newRow("empty name") << QStringLiteral("   ") << 5 << false << kEmptyGroup << QString() << 0;
    QTest::newRow("name of another group") << QStringLiteral("پیتزا") << 3 << false << kGroupNameTaken << QString() << 0;
    // Renaming to another group's name is refused, while the next rows show that keeping the
    // group's own name only changes its picture.
    QTest::newRow("rename to another group's name") << QStringLiteral("دسر") << 13 << true << kGroupNameTaken << QString() << 0;
    QTest::newRow("rename with a new picture") << QStringLiteral("کباب ترکی") << 12 << true << QString()
                                               << QStringLiteral("کباب ترکی") << 12;
    QTest::newRow("same name, new picture") << QStringLiteral("کباب") << 14 << true << QString() << QStringLiteral("کباب") << 14;
    // The apostrophe is stored exactly as typed, neither doubled nor stripped.
    QTest::newRow("apostrophe kept as typed") << QStringLiteral("O'Neil") << 1 << false << QString() << QStringLiteral("O'Neil") << 1;
}

void TstMenuGroups::groupIsSavedUnderItsRules() {
    QFETCH(QString, typed);
    QFETCH(int, photo);
    QFETCH(bool, existing);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    QFETCH(int, storedPhoto);
    TEST_STORE(t);
    Fixture f(t);
    // The seed group's id is fetched in every row, since on a refusal it is checked even when the
    // row adds a group.
    const int kebab = f.groupId(QStringLiteral("کباب"));
    const int before = f.groupCount();
    int gid = 0;
    QCOMPARE(refusalOf([&] {
                 if (existing) {
                     f.groups.saveGroup(kebab, typed, photo);
                     gid = kebab;
                 } else {
                     gid = f.groups.addGroup(typed, photo);
                 }
             }),
             refusal);
    // Only an accepted add grows the count; renames and refusals leave it as it was.
    QCOMPARE(f.groupCount(), before + (refusal.isEmpty() && !existing ? 1 : 0));
    if (!refusal.isEmpty()) {
        // On any refusal the seed group keeps its name and picture 13, so a refused rename or add
        // writes nothing over it.
        const auto kept = TDirigerDeGRoupe::recordDeGroupeById(f.store(), kebab);
        QVERIFY(kept);
        QCOMPARE(kept->nomDeGroupe, QStringLiteral("کباب"));
        QCOMPARE(kept->photo, 13);
        return;
    }
    const auto saved = TDirigerDeGRoupe::recordDeGroupeById(f.store(), gid);
    QVERIFY(saved);
    QCOMPARE(saved->nomDeGroupe, stored);
    QCOMPARE(saved->photo, storedPhoto);
}

// The item is put in the group directly and the menu list stood on it, so the save below must
// refresh the joined group columns without moving the list's current row.
void TstMenuGroups::listsFollowAGroupChange() {
    TEST_STORE(t);
    Fixture f(t);
    const int gid = f.groupId(QStringLiteral("نوشیدنی"));
    const int kid = f.store()
                        .scalar(str("INSERT INTO RSefaresh (Esm, idDeGroupe) VALUES (:n, :g) RETURNING KID"),
                                {{str(":n"), QStringLiteral("دوغ")}, {str(":g"), gid}})
                        .toInt();
    DatasetModel& menu = f.dm.QSefaresh();
    menu.open();
    menu.setCurrentRow(menu.findRow(RowFilter::equals(str("KID"), kid)));
    f.dm.QGroupes().open();
    f.dm.QGroupes2().open();

    f.groups.saveGroup(gid, QStringLiteral("نوشیدنی سرد"), 7);
    QCOMPARE(menu.currentValue(str("KID")).toInt(), kid);
    QCOMPARE(menu.currentValue(str("nomDeGroupe")).toString(), QStringLiteral("نوشیدنی سرد"));
    QCOMPARE(menu.currentValue(str("photo")).toInt(), 7);
    // saveGroup also leaves the group list standing on the saved group, and the chooser shows the
    // new name.
    QCOMPARE(f.dm.QGroupes().currentValue(str("GID")).toInt(), gid);
    const int inChooser = f.dm.QGroupes2().findRow(RowFilter::equals(str("GID"), gid));
    QVERIFY(inChooser >= 0);
    QCOMPARE(f.dm.QGroupes2().value(inChooser, str("nomDeGroupe")).toString(), QStringLiteral("نوشیدنی سرد"));
}

// The embedded store and the server store each get a trigger in their own syntax, both aborting
// any insert into RGroupes with the same message.
void TstMenuGroups::databaseFailureReachesTheDialog() {
    TEST_STORE(t);
    Fixture f(t);
    // The insert fails in the database itself; a trigger stands in for any such failure.
    if (f.store().kind() == StoreKind::Embedded)
        f.store().exec(str("CREATE TRIGGER taken BEFORE INSERT ON RGroupes "
                           "BEGIN SELECT RAISE(ABORT, 'name taken meanwhile'); END"));
    else
        f.store().execScript(str("CREATE FUNCTION taken() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                 "BEGIN RAISE EXCEPTION 'name taken meanwhile'; END $$; "
                                 "CREATE TRIGGER taken BEFORE INSERT ON RGroupes FOR EACH ROW EXECUTE FUNCTION taken()"));
    const int before = f.groupCount();
    // If a Refusal is caught instead, error stays empty, so the check below fails unless the
    // database failure reaches the caller as a StoreError carrying its message.
    QString error;
    try {
        f.groups.addGroup(QStringLiteral("ماهی"), 16);
    } catch (const StoreError& e) {
        error = e.message();
    } catch (const Refusal&) {
    }
    QVERIFY2(error.contains(QLatin1String("name taken meanwhile")), qPrintable(error));
    // The failed insert leaves no group behind.
    QCOMPARE(f.groupCount(), before);
}

void TstMenuGroups::lookupByNumber_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("gid");
    // Ids of 0 and below are read as the default group 1, while an id with no row gives an empty
    // result.
    QTest::newRow("default group") << 1 << true << 1;
    QTest::newRow("zero means the default group") << 0 << true << 1;
    QTest::newRow("negative means the default group") << -7 << true << 1;
    QTest::newRow("no such group") << 4242 << false << 0;
}

void TstMenuGroups::lookupByNumber() {
    QFETCH(int, id);
    QFETCH(bool, found);
    QFETCH(int, gid);
    TEST_STORE(t);
    Fixture f(t);
    const auto group = TDirigerDeGRoupe::recordDeGroupeById(f.store(), id);
    QCOMPARE(group.has_value(), found);
    if (found) {
        // GID is optional in the record; value_or(-1) turns a missing GID into a failed comparison
        // instead of a read of an empty optional.
        QCOMPARE(group->GID.value_or(-1), gid);
        QCOMPARE(group->nomDeGroupe, QStringLiteral("گروه پیش فرض"));
        QCOMPARE(group->photo, 1);
    }
}

QTEST_GUILESS_MAIN(TstMenuGroups)
#include "tst_menu_groups.moc"
