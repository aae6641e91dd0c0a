// table_list.h — TfrmTblList: the table list window where tables are named, generated and deleted.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DatasetModel;
class Interaction;
class QTableView;
class TableService;
class TDM;
class TPanelButton;
struct Session;

// The table list as the grid edits it: the shared table list's names and status words, and at
// most one new row not yet stored. An edited name goes to `save`; the row keeps its old name
// when `save` gives false.
class TableListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Status, ColumnCount };
    // TID: none for the new row. True when the name was stored.
    using Save = std::function<bool(std::optional<int> TID, const QString& name)>;

    TableListModel(DatasetModel& tables, Save save, QObject* parent = nullptr);

    void addPending();
    void dropPending();
    bool hasPending() const { return pending_; }
    bool isPending(int row) const;
    // The table of a row; none for the new row or no row.
    std::optional<int> TIDAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    DatasetModel& tables_;
    Save save_;
    bool pending_ = false;
};

// Caption "مديريت ميزها". An editable grid of the shared table list (name and status, the
// status cell coloured free/occupied) with "ميز جديد", "حذف ميز", "ذخيره", "انصراف", "به روز" and
// "توليد خودکار ميز". Names are saved through the data module (Persian digits made Latin, a
// duplicate name refused); deletion needs the delete right and two Yes answers; generation
// appends numbered tables. Every change reaches the slip window through the data module.
class TfrmTblList final : public QWidget {
    Q_OBJECT
public:
    // tables: the run's table service; it outlives the window.
    TfrmTblList(TDM& dm, const Session& session, TableService& tables, QWidget* parent = nullptr);
    ~TfrmTblList() override;

    // "به روز": reads the table list again (a pending new row is dropped).
    void refresh();
    // "ميز جديد": a new row at the end, its name being edited.
    void insertTable();
    // "حذف ميز": the current table, after the right and the two questions.
    void deleteCurrent();
    // "ذخيره": stores the name being edited.
    void post();
    // "انصراف": drops the edit and a pending new row.
    void cancelEdit();
    // "توليد خودکار ميز": asks how many and appends them.
    void generate();
    // Generates n tables without asking (the question's answer).
    void generateTables(int n);

    QTableView* grid() const { return grid_; }
    TableListModel& model() { return *model_; }
    void setInteraction(Interaction& ui) { ui_ = &ui; }

protected:
    void showEvent(QShowEvent* event) override;

private:

    TDM& dm_;
    const Session& session_;
    TableService& tables_;
    TableListModel* model_;
    QTableView* grid_;
    std::unique_ptr<Interaction> ownUi_;
    Interaction* ui_;
};
