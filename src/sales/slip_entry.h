// slip_entry.h — SlipEntry: what the quantity and amount keypads confirm (adding or growing an item line, adding or replacing a charge line, percentages) and the slip total of a set of lines; SlipEntries makes one with the switches of the moment.
#pragma once

#include "core/money.h"
#include "store/working_lines.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Interaction;
class Store;

// The menu item a keypad acts on.
struct MenuItemRef {
    int kid = 0;
    QString esm;
    Money ghymat; // menu price
};

// Every confirm either changes the lines as described or refuses (Refusal) and changes nothing.
// The slip total is always the total of the lines (slipTotal), so a window shows that after each
// confirm and the save records it.
class SlipEntry {
public:
    // checkItemStock: "Checkmj"; askPrice: "CAskPrice".
    SlipEntry(Store& store, Interaction& ui, bool checkItemStock, bool askPrice);

    // The quantity keypad's confirm. typedQuantity as typed (Persian digits accepted).
    // chg_oldPrice: given when the quantity is changed from the lines grid, the price to keep.
    void confirmQuantity(WorkingLines& lines, const MenuItemRef& item, const QString& typedQuantity,
                         std::optional<Money> chg_oldPrice = std::nullopt);

    // The amount keypad's confirm: the charge line of that name (discount, service, delivery,
    // tax) gets the amount, replacing the line's old amount or as a new line.
    static void confirmAmount(WorkingLines& lines, const QString& chargeName, Money amount);

    // "%": percent of the total, rounded to a whole unit with halves to the even unit; nothing
    // (an empty box) when the result has more than 15 digits.
    static std::optional<Money> percentAmount(Money total, double percent);

    // Removes the charge line of that name; false when there was none.
    static bool removeCharge(WorkingLines& lines, const QString& chargeName);
    // Whether the lines hold a charge line of that name.
    static bool hasCharge(const WorkingLines& lines, const QString& chargeName);

    // The slip total: item lines, plus service, delivery and tax, minus the discount.
    static Money slipTotal(const std::vector<WorkingLine>& lines);

private:
    Store& store_;
    Interaction& ui_;
    bool checkItemStock_;
    bool askPrice_;
};

// Makes the entry a window confirms with: the switches are read at each entry, so changed
// settings count at once.
class SlipEntries {
public:
    SlipEntries(Store& store, std::function<bool()> checkItemStock, std::function<bool()> askPrice)
        : store_(store), checkItemStock_(std::move(checkItemStock)), askPrice_(std::move(askPrice)) {}

    // An entry asking its questions through ui.
    SlipEntry entry(Interaction& ui) const { return SlipEntry(store_, ui, checkItemStock_(), askPrice_()); }

private:
    Store& store_;
    std::function<bool()> checkItemStock_;
    std::function<bool()> askPrice_;
};
