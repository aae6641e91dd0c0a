/*
 * Builds every list shared between windows, each bound to the main, users or companion store, and
 * gives it captions, field kinds, computed columns and a query. configure sets the statements,
 * using the main store's dialect for Persian ordering. setSql and setStore close a list, so after
 * configure or switchConn the lists stay closed until opened. switchConn moves only the lists in
 * mainLists_ and the preference table, then reruns configure. The save methods hand the write to
 * DatasetRules and then reopen only the lists that were already open.
 */
#include "store/data_module.h"

#include "core/errors.h"
#include "core/session.h"
#include "store/sql_dialect.h"
#include "store/store.h"

namespace {

// s reads Latin-1 and is used for field names and SQL. t reads UTF-8 and is used for captions,
// whose non-Latin text needs it.
QString s(const char* latin) { return QString::fromLatin1(latin); }
QString t(const char* utf8) { return QString::fromUtf8(utf8); }

const char* const kRowCaption = "رديف";

// kind defaults to Plain, so only Money and Boolean columns name a kind.
struct Caption {
    const char* field;
    const char* caption;
    FieldKind kind = FieldKind::Plain;
};

// The row-number field is appended to the list's computed columns, so it shows after every query
// column. Lists that pass false, such as the one-row totals, get no numbering column.
void describe(DatasetModel& list, std::initializer_list<Caption> captions, bool rowNumber = true) {
    for (const Caption& c : captions)
        list.describeField(s(c.field), t(c.caption), c.kind);
    if (rowNumber)
        list.addRowNumberField(t(kRowCaption));
}

// QSefaresh and QFoods both read RSefaresh, so they share one caption set and show the same
// headers.
const std::initializer_list<Caption> kSefareshCaptions = {
    {"KID", "كد"}, {"Esm", "نام سفارش"}, {"ghymat", "قيمت", FieldKind::Money}, {"moojodi", "موجودي"},
    {"had", "حداقل موجودي"}, {"tartib", "ترتيب نمايش /کد"}, {"idDeGroupe", "کد گروه"},
    {"nomDeGroupe", "گروه"}, {"photo", "تصویر"}, {"GID", "کد"}};
const std::initializer_list<Caption> kGroupCaptions = {{"GID", "کد"}, {"nomDeGroupe", "گروه"}, {"photo", "کد تصویر"}};
const std::initializer_list<Caption> kCustCaptions = {
    {"CID", "كد اشتراك"}, {"Cname", "نام مشترك"}, {"Cphone", "تلفن"}, {"CAddr", "آدرس"}, {"userCode", "کد کاربر"},
    {"mondeh", "مانده", FieldKind::Money}};

// kFree and kOccupied feed the computed table status. kOpened and kClosed are bound as parameters
// into the open/close query.
const char* const kFree = "آزاد";
const char* const kOccupied = "اشغال";
const char* const kOpened = "باز شد";
const char* const kClosed = "بسته شد";

} // namespace

TDM::TDM(Store& conn, Store& userConn, Store* connBuySell, QObject* parent)
    : QObject(parent), conn_(&conn), userConn_(&userConn), connBuySell_(connBuySell) {
    // Every list made here starts on the main store, and switchConn later re-points all of them.
    Store* main = conn_;
    make(QSefaresh_, "QSefaresh", main);
    make(QSandoogh_, "QSandoogh", main);
    make(QSanTrans_, "QSanTrans", main);
    make(QFaktors_, "QFaktors", main);
    make(QCust_, "QCust", main);
    make(QCust2_, "QCust2", main);
    make(QCustRiz_, "QCustRiz", main);
    make(Qsh_, "Qsh", main);
    make(QTransKala_, "QTransKala", main);
    make(QTransGrp_, "QTransGrp", main);
    make(QFakNums_, "QFakNums", main);
    make(QMess_, "QMess", main);
    make(QLogDels_, "QLogDels", main);
    make(QOpenClose_, "QOpenClose", main);
    make(QProFormula_, "QProFormula", main);
    make(QFoods_, "QFoods", main);
    make(QTables_, "QTables", main);
    make(QPoems_, "QPoems", main);
    make(QGroupes_, "QGroupes", main);
    make(QGroupes2_, "QGroupes2", main);
    // QAnbar gets connBuySell_, which may be null; opening it then throws the list's "no
    // connection" error.
    make(UQ_, "UQ", userConn_);
    make(QAnbar_, "QAnbar", connBuySell_);
    // Only the lists above UQ follow the main connection when it is switched.
    for (auto* list : {QSefaresh_.get(), QSandoogh_.get(), QSanTrans_.get(), QFaktors_.get(), QCust_.get(), QCust2_.get(),
                       QCustRiz_.get(), Qsh_.get(), QTransKala_.get(), QTransGrp_.get(), QFakNums_.get(), QMess_.get(),
                       QLogDels_.get(), QOpenClose_.get(), QProFormula_.get(), QFoods_.get(), QTables_.get(), QPoems_.get(),
                       QGroupes_.get(), QGroupes2_.get()})
        mainLists_.push_back(list);
    // allLists_ is what lists() returns: the main lists followed by UQ and QAnbar.
    allLists_ = mainLists_;
    allLists_.push_back(UQ_.get());
    allLists_.push_back(QAnbar_.get());

    // The working lines are not DatasetModels and sit in neither vector, so switchConn leaves them
    // alone.
    clfakitm_ = std::make_unique<WorkingLines>(s("clfakitm"));
    oldCLFakItm_ = std::make_unique<WorkingLines>(s("oldCLFakItm"));
    // prefs_ is bound to the main store here, and switchConn moves it along with the lists.
    prefs_ = std::make_unique<TPrefMngTbl>(conn);

    describe(*QSefaresh_, kSefareshCaptions);
    describe(*QFoods_, kSefareshCaptions);
    describe(*QSandoogh_, {{"SID", "كد"}, {"Sname", "نام صندوق"}, {"SMoojodi", "موجودي", FieldKind::Money}});
    describe(*QSanTrans_, {{"STID", "كد"}, {"CID", "كد مشترك"}, {"FID", "كد فيش"}, {"SID", "كد صندوق"},
                           {"SName", "نام صندوق"}, {"Tarikh", "تاريخ"}, {"Saat", "ساعت"}, {"Sharh", "شرح"},
                           {"bed", "اضافه", FieldKind::Money}, {"bes", "كسر", FieldKind::Money}, {"karbar", "كاربر"}});
    describe(*QFaktors_, {{"FID", "كد فيش"}, {"Tarikh", "تاريخ"}, {"Saat", "ساعت"}, {"FNum", "شماره"},
                          {"CID", "كد مشترك"}, {"Delivery", "توسط"}, {"Ghymatkoly", "مبلغ كل", FieldKind::Money},
                          {"Karbar", "كاربر"}, {"tblId", ""}, {"tblName", "ميز"}});
    describe(*QCust_, kCustCaptions);
    describe(*QCust2_, kCustCaptions);
    describe(*QCustRiz_, {{"nov", "نوع"}, {"sid", ""}, {"fid", ""}, {"cid", "كد مشترك"}, {"cname", "مشترك"},
                          {"tarikh", "تاريخ"}, {"saat", "ساعت"}, {"sharh", "شرح"}, {"DlvSan", "توسط/صندوق"},
                          {"sandooghID", "كد صندوق"}, {"bed", "بدهكار", FieldKind::Money},
                          {"bes", "بستانكار", FieldKind::Money}, {"Karbar", "كاربر"}});
    // Empty captions make the header fall back to the field name as the query spells it.
    describe(*Qsh_, {{"sumbed", "", FieldKind::Money}, {"sumbes", "", FieldKind::Money}, {"mondeh", "", FieldKind::Money}}, false);
    describe(*QTransKala_, {{"IID", ""}, {"FID", "كد فيش"}, {"Tarikh", "تاريخ"}, {"saat", "ساعت"},
                            {"fnum", "شماره"}, {"KID", "كد سفارش"}, {"Esm", "نام سفارش"},
                            {"ghymat", "قيمت", FieldKind::Money}, {"tedad", "تعداد"},
                            {"ghymatkol", "قيمت كل", FieldKind::Money}, {"CID", "كد شخص"}, {"delivery", "توسط/شرح"},
                            {"Karbar", "كاربر"}, {"tr", ""}});
    describe(*QTransGrp_, {{"kid", "کد"}, {"esm", "نام سفارش"}, {"sumtedad", "تعداد"},
                           {"summablagh", "قيمت", FieldKind::Money}});
    describe(*QFakNums_, {{"akey", ""}, {"fishno", ""}}, false);
    describe(*QMess_, {{"MessID", "کد"}, {"MessTxt", "متن پيام"}, {"checked", "", FieldKind::Boolean},
                       {"tartib", "ترتيب چاپ شدن"}});
    describe(*QLogDels_, {{"Akey", ""}, {"tarikh", "تاريخ"}, {"saat", "ساعت"}, {"nov", "نوع"},
                          {"sharh", "شرح"}, {"Karbar", "کاربر"}});
    describe(*QOpenClose_, {{"sid", "کد صندوق"}, {"sname", "نام صندوق"}, {"theDate", "تاريخ"}, {"theTime", "ساعت"},
                            {"nov", "نوع عمل"}});
    describe(*QAnbar_, {{"cod", ""}, {"kala", ""}, {"gooroh", ""}, {"vahed1", ""}, {"ghymat", "", FieldKind::Money}});
    describe(*QProFormula_, {{"FID", ""}, {"foodID", ""}, {"rawID", "کد ماده اوليه"}, {"amount", "مقدار"}}, false);
    describe(*QTables_, {{"TID", ""}, {"tblName", "شماره/نام ميز"}, {"tblDesc", ""}}, false);
    describe(*QPoems_, {{"pID", ""}, {"pText", ""}}, false);
    describe(*QGroupes_, kGroupCaptions);
    describe(*QGroupes2_, kGroupCaptions);
    describe(*UQ_, {{"UID", ""}, {"Esm", "نام کاربر"}}, false);
    // The rights are Boolean with no caption, so their cells show as check boxes with empty
    // display text.
    for (const QString& right : DatasetRules::userRightColumns())
        UQ_->describeField(right, QString(), FieldKind::Boolean);

    // Lookups of a formula line into the raw materials of the companion database.
    const auto lookup = [this](const char* field) {
        // The lambda takes the formula row's rawID and searches QAnbar's shown rows for the first
        // row whose cod equals it. It returns a null value when QAnbar is closed, is filtered past
        // the row, or has no match. Matching is numeric when both sides parse as numbers.
        return [this, field](const DatasetModel& list, int row) -> QVariant {
            const int at = QAnbar_->findRow(RowFilter::equals(s("cod"), list.sourceValue(row, s("rawID"))));
            return at < 0 ? QVariant() : QAnbar_->value(at, s(field));
        };
    };
    QProFormula_->addComputedField(s("lkAnbar"), t("نام ماده اوليه"), lookup("kala"));
    QProFormula_->addComputedField(s("lkVahed1"), t("واحد"), lookup("vahed1"));
    QTables_->addComputedField(s("tblCalcStatus"), t("وضعيت"), [](const DatasetModel& list, int row) {
        // The comparison with "close" is exact and case-sensitive, so any other tblDesc, empty
        // included, counts as occupied.
        return QVariant(t(list.sourceValue(row, s("tblDesc")).toString() == QLatin1String("close") ? kFree : kOccupied));
    });

    // The lists whose search boxes filter them start every opening unfiltered.
    for (DatasetModel* list : {QSanTrans_.get(), QCustRiz_.get(), QTransKala_.get(), QLogDels_.get()})
        list->setClearFilterOnOpen(true);

    // The formula list always shows the current item's lines.
    connect(QFoods_.get(), &DatasetModel::currentRowChanged, this, [this](int) {
        // The filter is stored even while QProFormula is closed, and QProFormula does not clear it
        // on open, so it applies when the list next loads. With no current item, the value is
        // invalid, and only rows whose foodID reads as empty text match.
        QProFormula_->setFilter(RowFilter::equals(s("foodID"), QFoods_->currentValue(s("KID"))));
    });
    // The per-item totals follow the line list to the same item.
    connect(QTransKala_.get(), &DatasetModel::currentRowChanged, this, [this](int) {
        // This runs on every reset of QTransKala too, because resetCurrent always emits.
        if (!QTransGrp_->isOpen() || QTransKala_->currentRow() < 0)
            return;
        // The match is made by name, not by kid, and findRow returns the first shown group row
        // with that name.
        const int at = QTransGrp_->findRow(RowFilter::equals(s("esm"), QTransKala_->currentValue(s("Esm"))));
        if (at >= 0)
            QTransGrp_->setCurrentRow(at);
    });

    // configure runs last because it sets the statements of lists that were made above.
    configure();
}

TDM::~TDM() = default;

// The name given here is the one the list reports in its "no connection" error.
DatasetModel* TDM::make(std::unique_ptr<DatasetModel>& slot, const char* name, Store* store) {
    slot = std::make_unique<DatasetModel>(s(name));
    slot->setStore(store);
    return slot.get();
}

// The left outer join keeps items that have no group, with null group columns. Rows sort by tartib
// and then by esm in the dialect's Persian order.
QString TDM::sefareshSql() const {
    return s("select * from RSefaresh a left outer join RGroupes b on a.idDeGroupe = b.GID order by tartib, ") +
           conn_->dialect().persianOrder(s("esm"));
}

// The standing statements; names sort in Persian order on either store.
void TDM::configure() {
    // Every setSql below closes its list, so none of them is open when configure returns.
    const SqlDialect& d = conn_->dialect();
    QSefaresh_->setSql(sefareshSql());
    QSandoogh_->setSql(s("select * from rsandoogh order by ") + d.persianOrder(s("sname")));
    QSanTrans_->setSql(s("select * from VSanTrans order by tarikh, saat"));
    QFaktors_->setSql(s("select RFaktors.*, RTables.tblName from RFaktors "
                        "left join RTables on RFaktors.tblId = RTables.TID order by tarikh, saat, fid"));
    // mondeh is a constant zero column described as Money, so open turns it into a Money value
    // like the stored amounts.
    const QString customers = s("select *, 0 as mondeh from rcust a order by ") + d.persianOrder(s("cname"));
    QCust_->setSql(customers);
    QCust2_->setSql(customers);
    // This binds person 0, so QCustRiz and Qsh hold a complete statement before any customer is
    // chosen.
    setCustomer(0);
    QTransKala_->setSql(s("select * from VTransKala"));
    QTransGrp_->setSql(s("select kid, esm, sum(tedad) as sumtedad, sum(ghymatkol) as summablagh "
                         "from VTransKala group by kid, esm"));
    QFakNums_->setSql(s("select * from rfishnos where akey = 1"));
    QMess_->setSql(s("select * from RMess"));
    QLogDels_->setSql(s("select Akey, tarikh, saat, nov, sharh, Karbar from RLogs order by tarikh, saat"));
    // The two captions are bound as parameters. A cashStatus of 1 or -1 picks one of them, and any
    // other value leaves nov null.
    QOpenClose_->setSql(s("select sid, sname, theDate, theTime, "
                          "case cashStatus when 1 then :opened when -1 then :closed end as nov "
                          "from RSandoogh a, ROpenClose b where a.sid = b.cashid order by cashID, theDate, theTime"),
                        {{s(":opened"), t(kOpened)}, {s(":closed"), t(kClosed)}});
    QProFormula_->setSql(s("select * from RProduce"));
    QFoods_->setSql(s("select * from RSefaresh order by tartib, ") + d.persianOrder(s("esm")));
    QTables_->setSql(s("select * from RTables order by ") + d.persianOrder(s("tblName")));
    QPoems_->setSql(s("select * from RPoems order by ") + d.persianOrder(s("pText")));
    const QString groups = s("select * from RGroupes order by ") + d.persianOrder(s("nomDeGroupe"));
    QGroupes_->setSql(groups);
    QGroupes2_->setSql(groups);
    // The password hash is no business of any list.
    UQ_->setSql(s("select UID, Esm, Aks, ") + DatasetRules::userRightColumns().join(s(", ")) + s(" from TUNames order by UID"));
    // Without a companion store, QAnbar keeps no statement.
    if (connBuySell_)
        QAnbar_->setSql(s("select * from anbar order by ") + connBuySell_->dialect().persianOrder(s("kala")));
}

// conn_ must change before configure, because configure reads the dialect from conn_. setStore
// closes each list it moves.
void TDM::switchConn(Store& conn) {
    conn_ = &conn;
    for (DatasetModel* list : mainLists_)
        list->setStore(conn_);
    prefs_->setStore(conn);
    configure();
}

// Store and SQL are left as they are, so a later open runs the same statement.
void TDM::closeMainLists() {
    for (DatasetModel* list : mainLists_)
        list->close();
}

// Both lists get the same where clause and bindings, so the totals cover exactly the ledger rows.
// The date range is added when either date is non-empty, and both bounds are then bound as passed.
void TDM::setCustomer(int personId, const QString& from, const QString& to) {
    std::vector<Binding> values{{s(":PersonID"), personId}};
    QString where = s(" where cid = :PersonID");
    if (!from.isEmpty() || !to.isEmpty()) {
        where += s(" and tarikh >= :from and tarikh <= :to");
        values.push_back({s(":from"), from});
        values.push_back({s(":to"), to});
    }
    // setSql closes QCustRiz and Qsh, and the caller reopens them.
    QCustRiz_->setSql(s("select * from VCustHesabRiz") + where + s(" order by tarikh, saat, nov"), values);
    Qsh_->setSql(s("select sum(bed) as sumbed, sum(bes) as sumbes, sum(bed) - sum(bes) as mondeh from VCustHesabRiz")
                     + where,
                 values);
}

// reopen opens a list even if it was closed, because close is a no-op then.
void TDM::openNeededDataSets(const QString& workingDate) {
    QSandoogh_->reopen();
    QMess_->reopen();
    QTables_->reopen();
    // This replaces the full slip statement from configure with that day's slips only, ordered
    // without fid, and leaves QFaktors closed.
    QFaktors_->setSql(s("select RFaktors.*, RTables.tblName from RFaktors "
                        "left join RTables on RFaktors.tblId = RTables.TID where tarikh = :tarikh order by tarikh, saat"),
                      {{s(":tarikh"), workingDate}});
    // QPoems gets the statement configure gives it, in the current store's dialect, and the call
    // closes the list.
    QPoems_->setSql(s("select * from RPoems order by ") + conn_->dialect().persianOrder(s("pText")));
    QGroupes_->reopen();
    clfakitm_->clearFilter();
    clearADODataSet(*clfakitm_);
    oldCLFakItm_->clearFilter();
    clearADODataSet(*oldCLFakItm_);
}

void TDM::clearADODataSet(WorkingLines& adoDataSet1) {
    adoDataSet1.clear();
}

// A closed list is left closed and loads fresh rows on its next open.
void TDM::reopenIfOpen(DatasetModel& list) {
    if (list.isOpen())
        list.reopen();
}

// Both menu lists read RSefaresh, so both are refreshed after the write.
int TDM::saveMenuItem(const DatasetRules::MenuItemRecord& item, Interaction& ui) {
    const int kid = DatasetRules::saveMenuItem(*conn_, item, ui);
    reopenIfOpen(*QSefaresh_);
    reopenIfOpen(*QFoods_);
    return kid;
}

int TDM::saveCashBox(std::optional<int> SID, const QString& Sname) {
    // SID comes in optional, and the returned sid comes from DatasetRules.
    const int sid = DatasetRules::saveCashBox(*conn_, SID, Sname);
    reopenIfOpen(*QSandoogh_);
    return sid;
}

int TDM::saveGroup(const DatasetRules::GroupRecord& group) {
    const int gid = DatasetRules::saveGroup(*conn_, group);
    reopenIfOpen(*QGroupes_);
    // The group chooser sees the change at once.
    QGroupes2_->reopen();
    return gid;
}

int TDM::saveMessage(const DatasetRules::MessageRecord& message, const Session& session) {
    requireRight(session, Right::tanzimat);
    const int id = DatasetRules::saveMessage(*conn_, message);
    reopenIfOpen(*QMess_);
    return id;
}

int TDM::saveUser(const DatasetRules::UserRecord& user) {
    // Users live in the users store, so this write uses userConn_, which switchConn never changes.
    const int uid = DatasetRules::saveUser(*userConn_, user);
    reopenIfOpen(*UQ_);
    return uid;
}

DatasetRules::TableSaved TDM::saveTable(const DatasetRules::TableRecord& table, const Session& session) {
    // The refusal is thrown before DatasetRules is called, so nothing is written or reopened.
    if (!session.mayManageTables())
        throw Refusal(noDeleteRightText());
    const DatasetRules::TableSaved saved = DatasetRules::saveTable(*conn_, table);
    reopenIfOpen(*QTables_);
    // tableListChanged is emitted only when DatasetRules reports that the list of tables changed.
    if (saved.listChanged)
        Q_EMIT tableListChanged();
    return saved;
}

bool TDM::deleteTable(int TID, const Session& session, Interaction& ui) {
    // When DatasetRules returns false, there is no reopen and no signal. The session's
    // delete-or-change right is passed to DatasetRules, which decides with it.
    if (!DatasetRules::deleteTable(*conn_, TID, session.mayDeleteOrChange(), ui))
        return false;
    reopenIfOpen(*QTables_);
    Q_EMIT tableListChanged();
    return true;
}

int TDM::saveFormula(std::optional<int> FID, int rawID, double amount, const Session& session) {
    requireRight(session, Right::production);
    DatasetRules::FormulaRecord line;
    line.FID = FID;
    // foodID is set only from an open QFoods with a current row; otherwise the record keeps its
    // default.
    if (QFoods_->isOpen() && QFoods_->currentRow() >= 0)
        line.foodID = QFoods_->currentValue(s("KID")).toInt();
    line.rawID = rawID;
    line.amount = amount;
    // connBuySell_ is passed as it is and may be null.
    const int fid = DatasetRules::saveFormula(*conn_, connBuySell_, line);
    reopenIfOpen(*QProFormula_);
    return fid;
}
