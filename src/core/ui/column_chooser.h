// column_chooser.h — Tfrmgridcols / Tfrmgridcols2: choosing which columns of a data grid are shown.
#pragma once

#include "core/ui/panel_dialog.h"

class QHeaderView;
class QListWidget;
class QTableView;

// A check list of the grid's column titles in display order, ticked when shown. OK shows the
// ticked columns and hides the others; a column shown again gets the width 100. Cancel changes
// nothing.
class Tfrmgridcols : public PanelDialog {
    Q_OBJECT
public:
    explicit Tfrmgridcols(QHeaderView& header, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }

protected:
    // skippedTitle: a column with this title is left out of the list and keeps its state.
    Tfrmgridcols(QHeaderView& header, const QString& skippedTitle, QWidget* parent);

private:
    void apply();

    QHeaderView& header_;
    QListWidget* list_;
};

// The chooser of the slip window's menu grid: the stock column "mj" is not offered.
class Tfrmgridcols2 final : public Tfrmgridcols {
    Q_OBJECT
public:
    explicit Tfrmgridcols2(QHeaderView& header, QWidget* parent = nullptr);
};

// Shows the chooser over the grid's columns; true when OK was pressed.
bool chooseGridColumns(QHeaderView& header, QWidget* parent = nullptr);
bool chooseGridColumns(QTableView& grid);
// The same, leaving out the column titled "mj".
bool chooseGridColumnsNoStock(QHeaderView& header, QWidget* parent = nullptr);
bool chooseGridColumnsNoStock(QTableView& grid);
