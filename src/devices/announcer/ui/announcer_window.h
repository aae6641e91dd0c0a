// announcer_window.h — TfrmSpeech: the small always-on-top window that calls order numbers 1 to 999 out through the loudspeaker.
#pragma once

#include "core/ui/dialog_interaction.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class VoiceSequencer;

// Lives for the run: closing only hides it, so the number and the previous announcements stay
// until the program ends. Announcing only queues the sound; the cashier can go on at once.
class TfrmSpeech final : public QWidget {
    Q_OBJECT
public:
    // sequencer: plays the announcements. The messages are shown as message boxes over this window.
    explicit TfrmSpeech(VoiceSequencer& sequencer, QWidget* parent = nullptr);

    // Where the messages go instead (tests pass a scripted one).
    void setInteraction(Interaction& ui) { ui_ = &ui; }

    // Shows the window in front of the others.
    void showInFront();

Q_SIGNALS:
    // The window was closed (the order slip window then comes to the front when it is shown).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildKeypad();
    void digitClicked(int d);
    void backspace();
    // Steps the number up; false when it is already the largest.
    bool stepUp();
    void stepDown();
    void incrementClicked();
    void announceClicked();
    void repeatClicked();
    // Converts number to its recordings and queues them; Refusal for a number out of range.
    void announce(const QString& number);
    void showFailure(const QString& detail);

    VoiceSequencer& sequencer_;
    DialogInteraction ownUi_{this};
    Interaction* ui_ = &ownUi_;
    QLineEdit* edtNum_ = nullptr;
    QCheckBox* chkInc_ = nullptr;
    QListWidget* lstOlds_ = nullptr;
    bool placed_ = false;
};
