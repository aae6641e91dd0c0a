// call_window.h — TfrmCallerId: the small always-on-top window of one telephone line that shows a caller and the matching customer.
#pragma once

#include "devices/callerid/caller_lookup.h"
#include "devices/callerid/ui/caller_window_actions.h"

#include <QTimer>
#include <QWidget>

class Interaction;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCallerId final : public QWidget {
    Q_OBJECT
public:
    // lineNumber: from 1. actions and ui outlive the window.
    TfrmCallerId(int lineNumber, const CallerWindowActions& actions, Interaction& ui, QWidget* parent = nullptr);

    int lineNumber() const { return lineNumber_; }
    // The caller's number as the device reported it.
    void setPhoneNO(const QString& number) { phoneNO_ = number; }
    // Placed at the bottom right (higher lines above), filled with the number and the lookup,
    // shown without taking the focus, and kept in front until closed.
    void showFrm();
    // The device and the line are there (the caller panel shows) / are not (the warning shows).
    void connected();
    void disconnected();
    // The call was answered: fully opaque while shown.
    void handUp();
    // The handset was put down: see-through again unless this is the active window.
    void handDown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void lookupCustomer();
    // The connection guard of the buttons: false (and told) while the warning shows.
    bool linkUp();
    void issueSlip();
    void customerList();
    void newCustomer();
    void copyNumber();
    void placeOnScreen();

    int lineNumber_;
    const CallerWindowActions& actions_;
    Interaction& ui_;
    bool activated_ = false;
    bool linked_ = false;
    // A call came since the window was last closed: it stays workable when the device goes.
    bool hasCall_ = false;
    int custId_ = CallerMatch::kNoMatch;
    QString phoneNO_;
    // Keeps the window in front while it is up (other always-on-top windows may cover it).
    QTimer bringToFront_;

    QWidget* notConnected_;
    QWidget* callerPanel_;
    QLineEdit* lblNumber_;
    QLineEdit* edtCustName_;
    QPushButton* btnIssueSlip_;
    QPushButton* btnNewCust_;
};
