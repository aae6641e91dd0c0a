// slip_table_row.h — SlipTableRow: the slip window's table row: the table box and its state, reprint, add food and close out.
#pragma once

#include <QWidget>

class Interaction;
class QComboBox;
class QLabel;
class TDM;
class TPanelButton;
class TableService;

class SlipTableRow final : public QWidget {
    Q_OBJECT
public:
    // dm: the table list the box shows; tables: a table's state; ui: where failures are told.
    SlipTableRow(TDM& dm, TableService& tables, Interaction& ui, QWidget* parent = nullptr);

    // Refills the box from the table list, keeping the chosen table.
    void fillCmbTableNames();
    QString tableName() const;
    // Chooses the table of that name (none for an empty one) and shows its state.
    void selectTableName(const QString& name);
    // No table chosen, its state unknown.
    void clearTable();
    // The status label shows the chosen table's state.
    void showTableState();
    // Reprint for a stored slip; add food and close out for a new one.
    void showMode(bool change);
    bool addFoodEnabled() const;
    bool closeOutEnabled() const;
    QWidget* tableBox() const;

Q_SIGNALS:
    void reprintClicked();
    void addFoodClicked();
    void closeOutClicked();
    // Enter in the table box: the cashier moves on to the search.
    void tableConfirmed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDM& dm_;
    TableService& tables_;
    Interaction& ui_;
    QComboBox* tableBox_;
    QLabel* tableStatus_;
    TPanelButton* btnReprint_;
    TPanelButton* btnAddFood_;
    TPanelButton* btnCloseOut_;
};
