// slip_lines_panel.h — SlipLinesPanel: the slip window's lines grid and what it does: removing a line, changing its quantity, the line notes and the total.
#pragma once

#include "core/money.h"
#include "sales/slip_devices.h"

#include <QObject>
#include <QStringList>
#include <vector>

class DescriptionDelegate;
class Interaction;
class QModelIndex;
class QTableView;
class SlipEntries;
class SlipLinesModel;
class TDM;

class SlipLinesPanel final : public QObject {
    Q_OBJECT
public:
    // dm: the working lines and the menu list; entries: a changed quantity's confirm;
    // programFolder: the note pick list and the grid's layout. window: the questions' parent.
    SlipLinesPanel(TDM& dm, const SlipEntries& entries, Interaction& ui, const QString& programFolder,
                   QWidget* window, QWidget* gridParent);

    QTableView* grid() const { return linesGrid_; }
    // Tells the total of the lines as they now stand.
    void refreshTotal();
    void selectLastLine();
    // F2 and "حذف(F2)": the current line, or the last one.
    void removeLine();
    // Stores a note still being typed.
    void postPendingEdit();
    // Reads the note pick list again from its file.
    void reloadDescriptions();
    // Writes the note pick list; a failure is shown.
    void saveDescriptions();
    // The grid's columns as the cashier arranged them, for the prints.
    std::vector<SlipGridColumn> printedColumns() const;
    void loadLayout();
    // FileError when the layout cannot be written.
    void saveLayout();
    void applyFont(const QFont& font);

Q_SIGNALS:
    void totalChanged(Money total);
    // A changed quantity looks its item up in the whole menu: the menu's search is dropped.
    void menuUnfiltered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changeLine(const QModelIndex& index);

    TDM& dm_;
    const SlipEntries& entries_;
    Interaction& ui_;
    QString programFolder_;
    QWidget* window_;
    QStringList descriptions_;
    SlipLinesModel* linesModel_;
    QTableView* linesGrid_;
    DescriptionDelegate* descDelegate_;
};
