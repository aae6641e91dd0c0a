// slip_bottom_row.h — SlipBottomRow: the slip window's foot: cash box, the customer, settle and number checks, the totals, the foot message, caller-ID and announcer, the user.
#pragma once

#include "core/money.h"

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class SlipOptionMenus;
class TDM;
struct SlipOnScreen;
struct SlipWindowSettings;

class SlipBottomRow final : public QWidget {
    Q_OBJECT
public:
    // dm: the cash-box list; menus: what the messages and automatic buttons pop up.
    SlipBottomRow(TDM& dm, SlipOptionMenus& menus, QWidget* parent = nullptr);

    // Refills the cash boxes, keeping the chosen one (none chosen: fallback).
    void fillCashBoxes(std::optional<int> fallback);
    std::optional<int> selectedCashBox() const;
    void setCashBoxEnabled(bool enabled);
    // The refused save asked for a cash box: the box takes the keys when it can.
    void focusCashBox();
    bool customerShown() const;
    // Ticks the customer box without running its handler.
    void setCustomerShownSilently(bool shown);
    void setCustomerShown(bool shown);
    // Whether the cashier can reach the customer box.
    bool customerBoxUsable() const;
    bool autoCloseCustomer() const;
    bool settle() const;
    void setSettle(bool settle);
    void setSettleEnabled(bool enabled);
    void showTotal(Money total);
    void setPreviousTotal(Money total);
    void setFooterMessages(const QStringList& messages);
    void clearFooter();
    void focusFooter();
    void setCallerIdShown(bool shown);
    void setUserName(const QString& userName);
    // The row's part of the slip on screen.
    void fillSlip(SlipOnScreen& slip) const;
    void applyOptions(const SlipWindowSettings& options);
    void storeOptions(SlipWindowSettings& options) const;

Q_SIGNALS:
    void customerToggled(bool shown);
    void settleClicked();
    void numberRowToggled(bool shown);
    void callerIdClicked();
    void announcerClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDM& dm_;
    QComboBox* cashBox_;
    QCheckBox* chkCust_;
    QCheckBox* chkSettle_;
    QCheckBox* chkNumber_;
    QLineEdit* totalBox_;
    QLineEdit* prevTotalBox_;
    QComboBox* footerBox_;
    QToolButton* btnCallerId_;
    QLabel* statusLine_;
    QAction* actAutoCloseCust_;
};
