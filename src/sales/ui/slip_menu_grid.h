// slip_menu_grid.h — SlipMenuModel: the slip window's menu grid over the shared menu list: its four columns, the search that moves the current row, and the colour of items whose raw materials run low.
#pragma once

#include "core/grid_search.h"

#include <set>

// Sits on the menu grid model. Shows the stock, price, name and code columns, finds rows by code
// or by words without filtering the list, and paints the items marked unavailable like low stock.
class SlipMenuModel final : public GridSearch {
    Q_OBJECT
public:
    explicit SlipMenuModel(QObject* parent = nullptr);

    // The fields the grid shows, in their order.
    static const QStringList& shownFields();

    // Items whose raw materials run low; painted while the list is given.
    void setUnavailable(std::set<int> kids);
    const std::set<int>& unavailable() const { return unavailable_; }

    // The grid's column showing the field; -1 when it is not shown.
    int shownColumn(const QString& field) const;
    // Where the item names stand in their cells ("leftalign").
    void setNameAlignment(Qt::Alignment alignment);

    // The typed text moves the current row: digits alone to the item of that code, other text to
    // the first item whose name holds every word. False when nothing matches; then no row is
    // current, unless the text was empty (the row stays).
    bool locate(const QString& text);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

private:
    std::set<int> unavailable_;
    Qt::Alignment nameAlignment_ = Qt::AlignRight;
};
