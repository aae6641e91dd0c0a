// amount_keypad.h — Tfrmtakhdlv: the amount keypad that adds or replaces a charge line (discount, service, delivery, tax).
#pragma once

#include "core/money.h"
#include "core/ui/panel_dialog.h"

#include <QPointer>
#include <memory>
#include <optional>

class Interaction;
class KeypadPanel;
class QLabel;
class TPanelButton;
class WorkingLines;

// What the amount keypad gave.
struct AmountChoice {
    Money amount;                  // the charge line's amount
    std::optional<double> percent; // the percentage typed, when "%" turned it into the amount
};

// Caption "تخفيف / سرويس / تحویل". Stays on top; shown without blocking by showFor, or waited
// for by ask / addCharge. The box starts with the menu price, selected; "%" (also D or Shift+5
// in the box, on any keyboard layout) turns the typed percentage of the slip total into the amount. "تایید" runs
// BitBtn7Click; a number that cannot be read is refused and the keypad stays open.
class Tfrmtakhdlv final : public PanelDialog {
    Q_OBJECT
public:
    explicit Tfrmtakhdlv(QWidget* parent = nullptr);
    ~Tfrmtakhdlv() override;

    // Prepares the keypad: chargeName is the menu item (ChargeItem names), menuPrice fills the
    // box, slipTotal is what "%" takes a percentage of. lines: where the confirm stores the
    // charge line through SlipEntry::confirmAmount; nullptr only gives the choice.
    void prepare(const QString& chargeName, Money menuPrice, Money slipTotal, WorkingLines* lines);
    // prepare, then show without waiting; chosen() follows a confirm, cancelled() a cancel.
    void showFor(const QString& chargeName, Money menuPrice, Money slipTotal, WorkingLines* lines);

    // The confirm routine: true when the amount was taken (and stored when lines were given).
    bool BitBtn7Click();
    // "%": the typed percentage of the slip total becomes the amount (empty when too large).
    void btndarsadClick();
    std::optional<AmountChoice> choice() const { return choice_; }

    // Waits for the keypad: the amount (and percentage) chosen, nothing on cancel.
    static std::optional<AmountChoice> ask(QWidget* parent, const QString& chargeName, Money menuPrice,
                                           Money slipTotal);
    // Waits for the keypad and stores the charge line; the slip total for "%" is that of lines.
    static std::optional<AmountChoice> addCharge(QWidget* parent, WorkingLines& lines, const QString& chargeName,
                                                 Money menuPrice);

    KeypadPanel* keypad() const { return keypad_; }
    TPanelButton* percentButton() const { return percent_; }
    void setInteraction(Interaction& ui) { ui_ = &ui; }

Q_SIGNALS:
    void chosen(const AmountChoice& choice);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cancel();

    QLabel* itemLabel_;
    KeypadPanel* keypad_;
    TPanelButton* percent_;
    QString chargeName_;
    Money slipTotal_;
    QPointer<WorkingLines> lines_;
    std::optional<double> percentTyped_;
    std::optional<QString> percentText_;
    std::optional<AmountChoice> choice_;
    std::unique_ptr<Interaction> ownUi_;
    Interaction* ui_;
};
