// slip_option_menus.h — SlipOptionMenus: the slip window's two pop-up menus: the foot messages with the customer print options, and the automatic charge lines.
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;
struct Settings;
struct SlipOnScreen;
struct SlipWindowSettings;

class SlipOptionMenus final : public QObject {
    Q_OBJECT
public:
    // settings: the live ones, whose charge values the automatic captions show. The menus show
    // over parent.
    SlipOptionMenus(const Settings& settings, QWidget* parent);

    // Replaces the messages that can be ticked.
    void setMessages(const QStringList& messages);
    void untickMessages();
    void setDefineMessagesEnabled(bool enabled);
    // The captions of the automatic lines from the settings; with resetTicks also their ticks.
    void applyAutomaticOptionCaptions(bool resetTicks);
    void setAutomaticTicks(bool service, bool delivery, bool discount);
    bool serviceTicked() const;
    bool deliveryTicked() const;
    bool discountTicked() const;
    // True when any of the service, delivery and discount options is ticked.
    bool autoAddItems() const;
    void popUpMessages(QWidget* over);
    void popUpAutomatic(QWidget* over);
    // The menus' part of the slip on screen.
    void fillSlip(SlipOnScreen& slip) const;
    void applyOptions(const SlipWindowSettings& options);
    void storeOptions(SlipWindowSettings& options) const;

Q_SIGNALS:
    // "تعريف پيام ها و توضيحات".
    void defineMessagesChosen();

private:
    // The entries of the messages menu before the messages themselves.
    static constexpr int kFirstMessageEntry = 5;

    QList<QAction*> messageEntries() const;

    const Settings& settings_;
    QMenu* messagesMenu_;
    QAction* actDefineMessages_;
    QAction* actCustAddr_;
    QAction* actCustTel_;
    QAction* actCustKitchen_;
    QMenu* autoMenu_;
    QAction* actService_;
    QAction* actDelivery_;
    QAction* actDiscount_;
};
