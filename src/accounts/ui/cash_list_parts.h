// cash_list_parts.h — what the account lists (cash boxes, movements, customers, a customer's
// ledger) share: the grid over a standing list with its search, the search box with "~", and the
// grid's saved layout.
#pragma once

#include "catalogue/ui/catalogue_look.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class DatasetModel;
class GridSearch;
class QHBoxLayout;
class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;
class TPanelButton;
struct Settings;

// A command of a list window's bar, added at its end: the picture above the title, named for the
// tests, of the bar's size, never taking the focus (the grid keeps it); action runs on a click.
TPanelButton* addListCommand(QWidget* window, QHBoxLayout& bar, const char* name, const QString& title,
                             CataloguePicture picture, const std::function<void()>& action = {});

// Fills the chooser with the cash boxes of the list (opened when it is not), each holding its
// code, and keeps the box chosen before when it is still there.
void fillBoxChooser(QComboBox& chooser, DatasetModel& boxes);

// A read-only grid over the list through a search proxy: whole rows, sorted by a click on a
// column title, the row number first.
class CashListGrid final : public QObject {
    Q_OBJECT
public:
    // filterMode: the search hides the rows that do not match; otherwise it moves to them.
    CashListGrid(DatasetModel& list, bool filterMode, QWidget* parent);

    QTableView* grid() const { return grid_; }
    GridSearch* search() const { return search_; }
    QLineEdit* searchBox() const { return searchBox_; }
    TPanelButton* nextButton() const { return next_; }

    // Ends a window's command bar: a stretch, then the search box and its next button.
    void endBar(QHBoxLayout& bar) const;

    // The search looks at the words of this field only; by default at every column.
    void setSearchField(const QString& field);
    // The grid shows another standing list from now on.
    void setList(DatasetModel& list);
    DatasetModel& list() const { return *list_; }

    // Runs reread, which reads the list again and says whether it could, then goes back to the
    // row that was current, found by the value of its key field.
    void rereadKeepingRow(const QString& keyField, const std::function<bool()>& reread);

    // An entry of the grid's pop-up.
    void addPopUp(const QString& title, const std::function<void()>& action);
    // The columns of these fields stay hidden, also after the list is read again.
    void setHiddenFields(const QStringList& fields);
    // The window keeps the grid's layout in that file of the program folder: read with the list
    // font (and the date column widened to its dates) whenever the window is shown, written when
    // it closes. All outlive the grid.
    void keepLayout(const QString& programFolder, const QString& fileName, const Settings& settings);
    // The layout saved in that file of the program folder (a date column at least 97 pixels
    // wide), then the list font; a list not read yet takes the layout once it has its columns.
    void loadLayout(const QString& programFolder, const QString& fileName, const Settings& settings);
    // Saves the layout (a list never read has none to save); a failure is shown.
    void saveLayout(const QString& programFolder, const QString& fileName, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrangeColumns();
    void searchFor(const QString& text);
    void applyPendingLayout();

    DatasetModel* list_;
    QString searchField_;
    QWidget* window_;
    QString layoutFolder_;
    QString layoutFile_;
    const Settings* layoutSettings_ = nullptr;
    QString pendingLayoutFolder_;
    QString pendingLayoutFile_; // empty: no layout waits for the list's columns
    QStringList hiddenFields_;
    bool filterMode_;
    GridSearch* search_;
    QTableView* grid_;
    QLineEdit* searchBox_;
    TPanelButton* next_;
};
