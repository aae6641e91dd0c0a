// data_module.h — TDM: the connections and the standing lists that every window shares, the
// slip's working lines, and the saves whose lists must follow them.
#pragma once

#include "store/dataset_model.h"
#include "store/dataset_rules.h"
#include "store/pref_table.h"
#include "store/working_lines.h"

#include <QObject>
#include <memory>

class Interaction;
class Store;
struct Session;

class TDM : public QObject {
    Q_OBJECT
public:
    // conn: the main database; userConn: the users database; connBuySell: the companion
    // accounting database, nullptr when there is none. The stores outlive the data module.
    TDM(Store& conn, Store& userConn, Store* connBuySell, QObject* parent = nullptr);
    ~TDM() override;

    Store& Conn() { return *conn_; }
    Store& UserConn() { return *userConn_; }
    Store* ConnBuySell() { return connBuySell_; }
    // Moves every main-database list and the preference table to another main database
    // (archive viewing and back); the lists close. Call openNeededDataSets afterwards.
    void switchConn(Store& conn);
    // Closes every main-database list, so the main connection can be closed (a restore replaces
    // the store under it). switchConn and openNeededDataSets follow once it is open again.
    void closeMainLists();

    // The standing lists.
    DatasetModel& QSefaresh() { return *QSefaresh_; }
    DatasetModel& QSandoogh() { return *QSandoogh_; }
    DatasetModel& QSanTrans() { return *QSanTrans_; }
    DatasetModel& QFaktors() { return *QFaktors_; }
    DatasetModel& QCust() { return *QCust_; }
    DatasetModel& QCust2() { return *QCust2_; }
    DatasetModel& QCustRiz() { return *QCustRiz_; }
    DatasetModel& Qsh() { return *Qsh_; }
    DatasetModel& QTransKala() { return *QTransKala_; }
    DatasetModel& QTransGrp() { return *QTransGrp_; }
    DatasetModel& QFakNums() { return *QFakNums_; }
    DatasetModel& QMess() { return *QMess_; }
    DatasetModel& UQ() { return *UQ_; }
    DatasetModel& QLogDels() { return *QLogDels_; }
    DatasetModel& QOpenClose() { return *QOpenClose_; }
    DatasetModel& QAnbar() { return *QAnbar_; }
    DatasetModel& QProFormula() { return *QProFormula_; }
    DatasetModel& QFoods() { return *QFoods_; }
    DatasetModel& QTables() { return *QTables_; }
    DatasetModel& QPoems() { return *QPoems_; }
    DatasetModel& QGroupes() { return *QGroupes_; }
    DatasetModel& QGroupes2() { return *QGroupes2_; }

    // Every standing list, those of the users and companion databases included.
    const std::vector<DatasetModel*>& lists() const { return allLists_; }

    // The lines of the slip being edited and of that slip as it was stored.
    WorkingLines& clfakitm() { return *clfakitm_; }
    WorkingLines& oldCLFakItm() { return *oldCLFakItm_; }

    TPrefMngTbl& prefs() { return *prefs_; }

    // The standing query of the menu list (the menu window and the slip window restore it).
    QString sefareshSql() const;
    // One customer's ledger and its totals (debit, credit, balance) for QCustRiz and Qsh, within
    // the dates from and to (both included) when given, else over every date.
    void setCustomer(int personId, const QString& from = QString(), const QString& to = QString());

    // Opens the lists every session needs, points QFaktors at the working date's slips (not
    // opened), sets QPoems (not opened) and empties the working lines.
    void openNeededDataSets(const QString& workingDate);
    // Removes every line of a working-line list in one step.
    void clearADODataSet(WorkingLines& adoDataSet1);

    // Saves whose lists follow them: each applies the rules of dataset_rules.h, then reopens
    // the lists that show the row.
    int saveMenuItem(const DatasetRules::MenuItemRecord& item, Interaction& ui);
    int saveCashBox(std::optional<int> SID, const QString& Sname);
    int saveGroup(const DatasetRules::GroupRecord& group);
    // The rights these need are read from the session: messages the settings right, tables
    // the table management right (deleting them the delete-and-change right), formulas the
    // production right; without it the save is refused and nothing is written.
    int saveMessage(const DatasetRules::MessageRecord& message, const Session& session);
    int saveUser(const DatasetRules::UserRecord& user);
    DatasetRules::TableSaved saveTable(const DatasetRules::TableRecord& table, const Session& session);
    bool deleteTable(int TID, const Session& session, Interaction& ui);
    // A formula line of QFoods' current item.
    int saveFormula(std::optional<int> FID, int rawID, double amount, const Session& session);
    // Customers are saved by the customer service, which calls this afterwards.
    void customersSaved() { Q_EMIT customersChanged(); }

Q_SIGNALS:
    // The slip window refills its table list.
    void tableListChanged();
    // The customer chooser reopens its list.
    void customersChanged();

private:
    DatasetModel* make(std::unique_ptr<DatasetModel>& slot, const char* name, Store* store);
    void configure();
    void reopenIfOpen(DatasetModel& list);

    Store* conn_;
    Store* userConn_;
    Store* connBuySell_;
    std::unique_ptr<DatasetModel> QSefaresh_, QSandoogh_, QSanTrans_, QFaktors_, QCust_, QCust2_, QCustRiz_, Qsh_,
        QTransKala_, QTransGrp_, QFakNums_, QMess_, UQ_, QLogDels_, QOpenClose_, QAnbar_, QProFormula_, QFoods_,
        QTables_, QPoems_, QGroupes_, QGroupes2_;
    std::vector<DatasetModel*> mainLists_;
    std::vector<DatasetModel*> allLists_;
    std::unique_ptr<WorkingLines> clfakitm_, oldCLFakItm_;
    std::unique_ptr<TPrefMngTbl> prefs_;
};
