/*
 * Search and filter for data grids, built on a QSortFilterProxyModel. An Expression is a list of
 * groups of Terms: a source row matches when every term of some non-empty group matches its cell.
 * The free functions convert typed digits to English and build an expression. In filter mode they
 * hide non-matching rows and make row 0 current; in find mode they only move the current row to
 * the first match. Empty text switches filtering off, and an unknown field or an unsearchable
 * model clears the search without a message. The current row lives in a selection model shared
 * through setSelectionModel, or in one the proxy makes itself.
 */
#include "core/grid_search.h"

#include "core/tools.h"

#include <QItemSelectionModel>
#include <QRegularExpression>

namespace {

bool isTextValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return true;
    default:
        return false;
    }
}

bool isIntegralValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFloatingValue(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Compares a cell with a whole number by the cell's own type. Integers compare exactly and
// floating values against double(n), so 2.0 equals 2 but 2.5 equals nothing. Text counts only when
// its trimmed form parses whole, so " 42 " equals 42 but "42a" does not.
bool equalsNumber(const QVariant& v, qint64 n) {
    if (isIntegralValue(v))
        return v.toLongLong() == n;
    if (isFloatingValue(v))
        return v.toDouble() == double(n);
    if (isTextValue(v)) {
        bool ok = false;
        const qint64 cell = v.toString().trimmed().toLongLong(&ok);
        return ok && cell == n;
    }
    return false;
}

bool termMatches(const GridSearch::Term& term, const QVariant& v) {
    // An invalid or null cell never matches, whatever the term.
    if (!v.isValid() || v.isNull())
        return false;
    switch (term.kind) {
    case GridSearch::Term::Kind::Contains:
        return v.toString().contains(term.text, Qt::CaseInsensitive);
    case GridSearch::Term::Kind::Equals:
        // An Equals term that carries no number never matches.
        return term.number && equalsNumber(v, *term.number);
    // Text cells match by case-insensitive substring and numeric cells by equality. So "12" finds
    // "A12B" in a text column but not 120 in a number column, and cells of other types never
    // match.
    case GridSearch::Term::Kind::TextOrNumber:
        if (isTextValue(v))
            return v.toString().contains(term.text, Qt::CaseInsensitive);
        if (isIntegralValue(v) || isFloatingValue(v))
            return term.number && equalsNumber(v, *term.number);
        return false;
    }
    return false;
}

QString fieldOfColumn(const QAbstractItemModel& model, int column) {
    const QString field = model.headerData(column, Qt::Horizontal, Qt::UserRole).toString();
    // Prefers the field name the model gives under UserRole, and falls back to the visible header
    // title.
    return field.isEmpty() ? model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : field;
}

QStringList wordsOf(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.split(spaces, Qt::SkipEmptyParts);
}

// The whole number a text of digits stands for; nothing when it does not fit.
std::optional<qint64> wholeNumber(const QString& text) {
    if (!TTools::isnum(text))
        return std::nullopt;
    bool ok = false;
    // toLongLong refuses digit strings beyond the qint64 range, and those give nothing.
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Callers pass filterMode as clearExpression. Filter mode therefore drops the expression along
// with filtering, while find mode keeps the last expression for findNext.
void switchOff(GridSearch& grid, bool clearExpression) {
    grid.setFiltering(false);
    if (clearExpression)
        grid.clearExpression();
}

// A search that cannot be carried out leaves the grid unfiltered, without a message.
void fail(GridSearch& grid) { switchOff(grid, true); }

void applySearch(GridSearch& grid, GridSearch::Expression expression, bool filterMode) {
    grid.setExpression(std::move(expression));
    if (filterMode) {
        grid.setFiltering(true);
        // Row 0 becomes current, or no row when the filter left none.
        grid.setCurrentRow(grid.rowCount() > 0 ? 0 : -1);
    } else {
        // In find mode every row stays visible; only the current row moves to the first match.
        grid.findFirst();
    }
}

std::vector<GridSearch::Term> wordTerms(int column, const QStringList& words) {
    std::vector<GridSearch::Term> terms;
    // Each word becomes its own Contains term in a single group, so all words must appear in the
    // column in any order: "red tea" matches "tea, red".
    for (const QString& w : words)
        terms.push_back({column, GridSearch::Term::Kind::Contains, w, std::nullopt});
    return terms;
}

// Text cells hold the text; number cells equal it when it is a short whole number.
GridSearch::Term anyColumnTerm(int column, const QString& text) {
    std::optional<qint64> number;
    // Text longer than nine characters is never compared as a number, so long digit runs match
    // only text cells.
    if (text.size() <= 9)
        number = wholeNumber(text);
    return {column, GridSearch::Term::Kind::TextOrNumber, text, number};
}

void byWords(GridSearch& grid, const QString& typed, const QString& field, bool filterMode) {
    const QStringList words = wordsOf(TTools::convertNumsToEng(typed));
    if (words.isEmpty())
        return switchOff(grid, filterMode);
    const int column = grid.columnOfField(field);
    if (column < 0)
        return fail(grid);
    applySearch(grid, {wordTerms(column, words)}, filterMode);
}

void byNumber(GridSearch& grid, const QString& typed, const QString& field, bool filterMode) {
    const QString text = TTools::convertNumsToEng(typed);
    // Text that isnum rejects ends the search the same way empty text does.
    if (text.isEmpty() || !TTools::isnum(text))
        return switchOff(grid, filterMode);
    const int column = grid.columnOfField(field);
    const std::optional<qint64> number = wholeNumber(text);
    // A digit string too large for qint64 or an unknown field clears the search.
    if (column < 0 || !number)
        return fail(grid);
    applySearch(grid, {{{column, GridSearch::Term::Kind::Equals, text, number}}}, filterMode);
}

} // namespace

GridSearch::GridSearch(QObject* parent) : QSortFilterProxyModel(parent) {}

void GridSearch::setSelectionModel(QItemSelectionModel* selection) { selection_ = selection; }

QItemSelectionModel* GridSearch::selectionModel() {
    if (selection_)
        return selection_;
    // Made on first use, owned by the proxy, and only when no selection model was given.
    if (!ownSelection_)
        ownSelection_ = new QItemSelectionModel(this, this);
    return ownSelection_;
}

int GridSearch::currentRow() {
    const QModelIndex current = selectionModel()->currentIndex();
    // An index belonging to another model, such as the source model, counts as no current row.
    return current.isValid() && current.model() == this ? current.row() : -1;
}

void GridSearch::setCurrentRow(int row) {
    QItemSelectionModel* selection = selectionModel();
    if (row < 0 || row >= rowCount()) {
        selection->clearCurrentIndex();
        return;
    }
    const QModelIndex current = selection->currentIndex();
    // Keeps the current column while changing rows; selecting by rows replaces the previous
    // selection.
    const int column = current.isValid() && current.model() == this ? current.column() : 0;
    selection->setCurrentIndex(index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GridSearch::setExpression(Expression expression) {
    expression_ = std::move(expression);
    // Only a filtering proxy needs its rows recomputed; find mode reads the expression through
    // rowMatches when searching.
    if (filtering_)
        invalidateFilter();
}

void GridSearch::clearExpression() { setExpression({}); }

void GridSearch::setFiltering(bool on) {
    // Setting the same state again does not refilter.
    if (filtering_ == on)
        return;
    filtering_ = on;
    invalidateFilter();
}

bool GridSearch::rowMatches(int row) const {
    // Maps the proxy row to its source row, so the match test reads the unsorted source cells.
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() && sourceRowMatches(source.row());
}

bool GridSearch::findFirst() {
    for (int r = 0; r < rowCount(); ++r)
        if (rowMatches(r)) {
            setCurrentRow(r);
            return true;
        }
    return false;
}

bool GridSearch::findNext() {
    const int n = rowCount();
    const int from = currentRow();
    // From the row after the current one round to the row before it.
    for (int step = 1; step < n + (from < 0 ? 1 : 0); ++step) {
        const int r = (from + step) % n;
        if (rowMatches(r)) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
}

int GridSearch::columnOfField(const QString& field) const {
    const QAbstractItemModel* model = sourceModel();
    if (!model || field.isEmpty())
        return -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (QString::compare(fieldOfColumn(*model, c), field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant GridSearch::currentValue(const QString& field) {
    const int row = currentRow();
    const int column = columnOfField(field);
    if (row < 0 || column < 0)
        return QVariant();
    return index(row, column).data(Qt::EditRole);
}

bool GridSearch::findValue(const QString& field, const QVariant& value) {
    const int column = columnOfField(field);
    if (column < 0 || !value.isValid())
        return false;
    for (int row = 0; row < rowCount(); ++row) {
        // Compares EditRole values with QVariant equality, in proxy order; only the first match
        // becomes current.
        if (index(row, column).data(Qt::EditRole) == value) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool GridSearch::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // With filtering off every row passes; rows under a valid parent are never filtered.
    if (!filtering_ || sourceParent.isValid())
        return true;
    return sourceRowMatches(sourceRow);
}

bool GridSearch::sourceRowMatches(int sourceRow) const {
    const QAbstractItemModel* model = sourceModel();
    if (!model)
        return false;
    for (const std::vector<Term>& group : expression_) {
        // An empty group never matches, so an empty expression hides every row while filtering is
        // on.
        bool all = !group.empty();
        for (const Term& term : group)
            all = all && termMatches(term, model->index(sourceRow, term.column).data(Qt::EditRole));
        if (all)
            return true;
    }
    return false;
}

void findByWords(GridSearch& grid, const QString& text, const QString& field) { byWords(grid, text, field, false); }
void filterByWords(GridSearch& grid, const QString& text, const QString& field) { byWords(grid, text, field, true); }
void findByNumber(GridSearch& grid, const QString& text, const QString& field) { byNumber(grid, text, field, false); }
void filterByNumber(GridSearch& grid, const QString& text, const QString& field) { byNumber(grid, text, field, true); }

void searchAllColumns(GridSearch& grid, const QString& typed, bool filterMode) {
    const QString text = TTools::convertNumsToEng(typed);
    if (text.isEmpty())
        return switchOff(grid, filterMode);
    const QAbstractItemModel* model = grid.sourceModel();
    // A missing model, or one with no columns, cannot be searched and clears the search.
    if (!model || model->columnCount() == 0)
        return fail(grid);
    GridSearch::Expression expression;
    // One single-term group per column, so a row matches when any one column holds the text.
    for (int c = 0; c < model->columnCount(); ++c)
        expression.push_back({anyColumnTerm(c, text)});
    applySearch(grid, std::move(expression), filterMode);
}

void searchFieldAndColumns(GridSearch& grid, const QString& typed, const QString& field, bool filterMode) {
    const QString text = TTools::convertNumsToEng(typed);
    if (text.isEmpty())
        return switchOff(grid, filterMode);
    const int named = grid.columnOfField(field);
    if (named < 0)
        return fail(grid);
    const QAbstractItemModel* model = grid.sourceModel();
    GridSearch::Expression expression;
    // The named column must contain all the words, while every other column is tried with the
    // whole text. A row passes either way.
    if (const QStringList words = wordsOf(text); !words.isEmpty())
        expression.push_back(wordTerms(named, words));
    for (int c = 0; c < model->columnCount(); ++c)
        if (QString::compare(fieldOfColumn(*model, c), field, Qt::CaseInsensitive) != 0)
            expression.push_back({anyColumnTerm(c, text)});
    applySearch(grid, std::move(expression), filterMode);
}

bool gridNavigationKeys(GridSearch& grid, int key) {
    const int n = grid.rowCount();
    const int current = grid.currentRow();
    // Without a current row every movement key goes to row 0. Otherwise the move is clamped to the
    // first and last rows, so PageDown from row 95 of 100 lands on row 99.
    const auto moveBy = [&](int delta) {
        if (n > 0)
            grid.setCurrentRow(current < 0 ? 0 : qBound(0, current + delta, n - 1));
    };
    switch (key) {
    // Return and Enter jump to the next match of the current expression, wrapping round.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        grid.findNext();
        return true;
    case Qt::Key_PageUp:
        moveBy(-10);
        return true;
    case Qt::Key_PageDown:
        moveBy(10);
        return true;
    case Qt::Key_Up:
        moveBy(-1);
        return true;
    case Qt::Key_Down:
        moveBy(1);
        return true;
    // Returns false for any other key, so the caller handles it.
    default:
        return false;
    }
}
