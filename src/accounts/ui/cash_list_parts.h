// cash_list_parts.h — what the cash box list and the movement report share: the grid over a
// standing list with its search, the search box with "~", and the grid's saved layout.
#pragma once

#include "catalogue/ui/catalogue_look.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class DatasetModel;
class GridSearch;
class QHBoxLayout;
class QLineEdit;
class QTableView;
class QWidget;
class TPanelButton;
struct Settings;

// A command of a list window's bar, added at its end: the picture above the title, named, of the
// bar's size, never taking the focus (the grid keeps it).
TPanelButton* addListCommand(QWidget& window, QHBoxLayout& bar, const char* name, const QString& title,
                             CataloguePicture picture);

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

    // An entry of the grid's pop-up.
    void addPopUp(const QString& title, const std::function<void()>& action);
    // The search looks in that field only (all its words), instead of in every column.
    void searchOnlyField(const QString& field) { searchField_ = field; }
    // The columns of these fields stay hidden, also after the list is read again.
    void setHiddenFields(const QStringList& fields);
    // The layout saved in that file of the program folder (a date column at least 97 pixels
    // wide), then the list font; a list not read yet takes the layout once it has its columns.
    void loadLayout(const QString& programFolder, const QString& fileName, const Settings& settings);
    // Saves the layout (a list never read has none to save); a failure is shown.
    void saveLayout(const QString& programFolder, const QString& fileName, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& text);
    void arrangeColumns();
    void applyPendingLayout();

    DatasetModel& list_;
    QStringList hiddenFields_;
    QString searchField_; // empty: every column
    QString layoutFolder_;
    QString layoutFile_; // empty: no layout waits for the list's columns
    bool filterMode_;
    GridSearch* search_;
    QTableView* grid_;
    QLineEdit* searchBox_;
    TPanelButton* next_;
};
