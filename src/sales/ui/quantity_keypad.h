// quantity_keypad.h — Tfrmtedad: the quantity keypad that adds a menu item to the slip's lines.
#pragma once

#include "core/money.h"
#include "core/ui/panel_dialog.h"
#include "sales/slip_entry.h"

#include <QPointer>
#include <optional>

class Interaction;
class KeypadPanel;
class WorkingLines;

// Caption "دريافت تعداد". Stays on top; shown without blocking by showFor. "تایید" runs confirmQuantity: SlipEntry::confirmQuantity adds or grows the item's line;
// a refusal is shown and the keypad stays open with what was typed. With "CAskPrice" the price
// of a new line is asked in a number box with the menu price preset.
class Tfrmtedad final : public PanelDialog {
    Q_OBJECT
public:
    // entries: what each confirm is made with ("Checkmj", "CAskPrice" as they then stand); it
    // must outlive the keypad.
    explicit Tfrmtedad(const SlipEntries& entries, QWidget* parent = nullptr);
    ~Tfrmtedad() override;

    // Shows the keypad for the item with an empty quantity, without waiting. lines must outlive
    // the shown keypad. confirmed() follows a stored line, cancelled() a cancel.
    void showFor(WorkingLines& lines, const MenuItemRef& item);
    // The unit price to keep for the next confirm (a quantity change from the lines grid); it
    // is used by one confirm and then forgotten.
    void setChgOldPrice(std::optional<Money> price) { chg_oldPrice_ = price; }

    // The confirm routine: true when the line was stored (the keypad then closes with OK).
    bool confirmQuantity();

    KeypadPanel* keypad() const { return keypad_; }
    // Where refusals and the price question go; the dialog-backed one unless a test gives another.
    void setInteraction(Interaction& ui) { ui_ = &ui; }

Q_SIGNALS:
    void confirmed();
    void cancelled();

private:
    void cancel();

    const SlipEntries& entries_;
    KeypadPanel* keypad_;
    QPointer<WorkingLines> lines_;
    MenuItemRef item_;
    std::optional<Money> chg_oldPrice_;
    std::unique_ptr<Interaction> ownUi_;
    Interaction* ui_;
};
