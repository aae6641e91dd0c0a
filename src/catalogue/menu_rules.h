// menu_rules.h — the menu list's pure rules: the low-stock highlight and the statements of its
// in-stock filter and sort choices.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class SqlDialect;

namespace MenuRules {

// The colour a menu row is painted with while stock control ("Checkmj") is on and the item's
// stock has fallen to its minimum (had >= moojodi); nothing otherwise. The menu list paints such
// rows red, the slip window's menu grid light red.
std::optional<QColor> stockRowColour(double moojodi, double had, bool stockControl,
                                     const QColor& lowStock = QColor(Qt::red));
// The slip window's colour of a low-stock or unavailable item.
QColor slipLowStockColour();

// The sort choices of the filter panel.
enum class MenuSort { ByName, ByCode, ByStock };
// The choice's label as the panel shows it.
QString menuSortLabel(MenuSort sort);

// The menu list's statement for the filter panel: every item (or only those in stock) with its
// group's name and picture, ordered by display order and then by the choice. Names sort in
// Persian order.
QString filteredMenuSql(const SqlDialect& dialect, bool inStockOnly, MenuSort sort);

// The fields a click on a column title may sort by (after the display order).
const QStringList& sortableMenuFields();
// The same statement ordered by display order and then by one field of sortableMenuFields()
// (any letter case); nothing for another field, so a title that cannot sort is ignored.
std::optional<QString> columnSortedMenuSql(const SqlDialect& dialect, bool inStockOnly, const QString& field);

} // namespace MenuRules
