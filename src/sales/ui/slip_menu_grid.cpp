/*
 * Adapts the shared menu list to the slip window's grid. SlipMenuModel is a GridSearch proxy that
 * keeps only the moojodi, ghymat, Esm and KID columns. It moves the current row to the first match
 * instead of hiding rows. It also answers the background and alignment roles itself: unavailable
 * items get the low-stock colour, and the Esm column uses the chosen alignment. The two setters
 * store their value and then emit dataChanged for the whole grid, limited to the role they affect.
 */
#include "sales/ui/slip_menu_grid.h"

#include "catalogue/menu_rules.h"
#include "core/tools.h"

namespace {

// Converts ASCII field names to QString for the header and field comparisons below.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// True only for a non-empty string of ASCII digits: "012" is true, "12a" and "" are false. Digits
// from other scripts count as non-digits here.
bool digitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// ---- SlipMenuModel ----

SlipMenuModel::SlipMenuModel(QObject* parent) : GridSearch(parent) {}

// The order of this list also sets the visual column order the panel applies in buildMenuGrid. A
// field not in this list is never shown by the grid.
const QStringList& SlipMenuModel::shownFields() {
    static const QStringList fields = {s("moojodi"), s("ghymat"), s("Esm"), s("KID")};
    return fields;
}

// Finds a field by scanning this proxy's header UserRole, ignoring case. The result is a column of
// this model, not of the source model.
int SlipMenuModel::shownColumn(const QString& field) const {
    for (int c = 0; c < columnCount(); ++c)
        if (headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void SlipMenuModel::setNameAlignment(Qt::Alignment alignment) {
    nameAlignment_ = alignment;
    // The guard is needed because, with no rows, index(0, 0) and index(rowCount() - 1, ...) would
    // be invalid. Only the alignment role is named, so views refresh just that.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
}

// The set is taken by value and moved in, so the caller's container is left untouched. Duplicates
// have already collapsed in the set.
void SlipMenuModel::setUnavailable(std::set<int> kids) {
    unavailable_ = std::move(kids);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// Only top-level columns pass. A column passes when its source header UserRole matches one of
// shownFields ignoring case, so "esm" is kept like "Esm". With no source model, every column is
// rejected.
bool SlipMenuModel::filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid() || !sourceModel())
        return false;
    const QString field = sourceModel()->headerData(sourceColumn, Qt::Horizontal, Qt::UserRole).toString();
    return shownFields().contains(field, Qt::CaseInsensitive);
}

QVariant SlipMenuModel::data(const QModelIndex& index, int role) const {
    // The item code is read from the source row's KID cell in EditRole. An item whose code is in
    // unavailable_ gets the low-stock colour, whatever the source model would paint. When the set
    // is empty this lookup is skipped.
    if (role == Qt::BackgroundRole && !unavailable_.empty() && index.isValid()) {
        const int kidColumn = columnOfField(s("KID"));
        const QModelIndex source = mapToSource(index);
        if (kidColumn >= 0 && source.isValid()) {
            const int kid = sourceModel()->index(source.row(), kidColumn).data(Qt::EditRole).toInt();
            if (unavailable_.count(kid))
                return MenuRules::slipLowStockColour();
        }
    }
    // AlignAbsolute makes AlignLeft and AlignRight mean the screen sides, so a right-to-left
    // layout does not mirror them. AlignVCenter keeps the name centred vertically.
    if (role == Qt::TextAlignmentRole && index.isValid()
        && headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString().compare(s("Esm"), Qt::CaseInsensitive) == 0)
        return QVariant::fromValue(nameAlignment_ | Qt::AlignAbsolute | Qt::AlignVCenter);
    return GridSearch::data(index, role);
}

// Typed text goes through TTools::convertNumsToEng and is trimmed before the digit check. So "  42
// " searches KID for 42, and "kebab 2" searches Esm by words.
bool SlipMenuModel::locate(const QString& typed) {
    const QString text = TTools::convertNumsToEng(typed).trimmed();
    // Empty text drops the expression but leaves the current row where it was. That is why false
    // is returned here without clearing the row.
    if (text.isEmpty()) {
        clearExpression();
        return false;
    }
    if (digitsOnly(text))
        findByNumber(*this, text, s("KID"));
    else
        findByWords(*this, text, s("Esm"));
    // A current row left by an earlier search is kept only if rowMatches confirms it for the new
    // text.
    if (currentRow() >= 0 && rowMatches(currentRow()))
        return true;
    // The last match must not stay current: Enter would add an item the cashier never asked for.
    setCurrentRow(-1);
    return false;
}
