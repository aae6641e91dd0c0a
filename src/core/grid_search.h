// grid_search.h — finding and filtering a data grid's rows by typed text, done on a sort/filter proxy.
#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

class QItemSelectionModel;

// Sits between a grid and its model. Holds the search expression built from a search field and
// whether it filters the rows; texts are matched here, value against value, never through SQL,
// so whatever is typed (an apostrophe too) is just a character to look for.
//
// Columns are known by their field name: the source model's horizontal header data under
// Qt::UserRole, else the header text; compared without regard to case.
class GridSearch : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // One comparison of a column's cell with the typed text.
    struct Term {
        enum class Kind {
            Contains,     // the cell's text holds the text, without regard to case
            Equals,       // the cell's value is the number
            TextOrNumber, // text cells: Contains; number cells: Equals when a number was given
        };
        int column = -1; // of the source model
        Kind kind = Kind::Contains;
        QString text;
        std::optional<qint64> number;
    };
    // A row matches when all the terms of at least one group match.
    using Expression = std::vector<std::vector<Term>>;

    explicit GridSearch(QObject* parent = nullptr);

    // The grid's selection model; the current row moves through it. Without one the search
    // keeps its own.
    void setSelectionModel(QItemSelectionModel* selection);
    QItemSelectionModel* selectionModel();
    // The current row of the grid (a row of this proxy), -1 when there is none.
    int currentRow();
    void setCurrentRow(int row);

    const Expression& expression() const { return expression_; }
    bool hasExpression() const { return !expression_.empty(); }
    void setExpression(Expression expression);
    void clearExpression();
    // While filtering, rows that do not match the expression are hidden.
    bool isFiltering() const { return filtering_; }
    void setFiltering(bool on);

    // Whether a row of this proxy matches the expression (false when there is none).
    bool rowMatches(int row) const;
    // Moves to the first matching row; false (and the row stays) when none matches.
    bool findFirst();
    // Moves to the next matching row after the current one, going round to the top after the
    // last row; false (and the row stays) when no other row matches.
    bool findNext();

    // The source column showing the field, -1 when there is none.
    int columnOfField(const QString& field) const;
    // The field's value (as edited: money as a plain number) in the current row; invalid when
    // there is no current row or no such field.
    QVariant currentValue(const QString& field);
    // Makes the first row whose field holds the value current; false (and the row stays) when
    // no row does.
    bool findValue(const QString& field, const QVariant& value);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool sourceRowMatches(int sourceRow) const;

    Expression expression_;
    bool filtering_ = false;
    QPointer<QItemSelectionModel> selection_;
    QItemSelectionModel* ownSelection_ = nullptr;
};

// Find mode: the expression is set, filtering is left as it is, and the first matching row
// becomes current. Filter mode: filtering is switched on and the first remaining row becomes
// current. Every builder turns Persian digits into Latin ones first. An empty text switches
// filtering off (in filter mode the expression is cleared too). A field the grid does not show
// switches filtering off and clears the expression.

// The text's words (split at spaces), each held by the field, in any order.
void findByWords(GridSearch& grid, const QString& text, const QString& field);
void filterByWords(GridSearch& grid, const QString& text, const QString& field);
// The field equals the text, only when the text is a whole number (digits only); any other text
// switches filtering off (and, in filter mode, clears the expression).
void findByNumber(GridSearch& grid, const QString& text, const QString& field);
void filterByNumber(GridSearch& grid, const QString& text, const QString& field);
// Any column: text cells holding the whole text; number cells equal to it when the text is a
// whole number of at most 9 digits.
void searchAllColumns(GridSearch& grid, const QString& text, bool filterMode);
// All the text's words in the named field, or the whole text in any other column as
// searchAllColumns compares it.
void searchFieldAndColumns(GridSearch& grid, const QString& text, const QString& field, bool filterMode);

// The keys of a search field that move the grid: Enter finds the next match, Page Up/Down move
// 10 rows, Up/Down one row. True when the key was one of those.
bool gridNavigationKeys(GridSearch& grid, int key);
