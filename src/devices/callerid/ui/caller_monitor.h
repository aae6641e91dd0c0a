// caller_monitor.h — TfrmCallerIdMng: the caller-ID monitor: polls the device, keeps the lights and the two logs, and drives the call window of each line.
#pragma once

#include "devices/callerid/caller_library.h"
#include "devices/callerid/ui/caller_window_actions.h"

#include <QTimer>
#include <QWidget>
#include <vector>

class Interaction;
class QFrame;
class QPlainTextEdit;
class TfrmCallerId;
struct CallerEvent;

class TfrmCallerIdMng final : public QWidget {
    Q_OBJECT
public:
    // The polling starts 5.5 seconds after creation and then runs every 100 ms on this thread.
    static constexpr int kFirstStartMs = 5500;
    static constexpr int kLaterStartMs = 2500;
    static constexpr int kPollMs = 100;

    // linesCount: one call window per line; device: the bound plug-in; actions and ui outlive
    // the monitor.
    TfrmCallerIdMng(int linesCount, const CallerDeviceFunctions& device, const CallerWindowActions& actions,
                    Interaction& ui, QWidget* parent = nullptr);
    ~TfrmCallerIdMng() override;

    int linesCount() const { return linesCount_; }
    // Polls the device once and shows what it reported.
    void checkDevice();
    // Arms the start timer again (the archive window closing): polling resumes after it.
    void rearmStart();
    // Polling stops after the check under way; the start timer starts it again.
    void stopPolling();
    // Shown on request: centred, in front, without the details.
    void showMonitor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDue();
    void pollDue();
    void apply(const CallerEvent& event);
    // The call window of a line as the device counts it; null outside 1..linesCount.
    TfrmCallerId* windowOf(int line) const;
    // The light of the USB link (0) or of a line (1 to 4).
    void setLight(int index, bool connected);
    // A line's light; lines outside 1 to 4, or beyond the line count, have none.
    void setLineLight(int line, bool connected);
    QWidget* buildServiceStrip();

    int linesCount_;
    CallerDeviceFunctions device_;
    std::vector<TfrmCallerId*> frmCallerIds; // owned as children; entry i is line i + 1
    bool bolPollAgain = false;
    bool checking_ = false;
    QTimer tmrCheckDevice;
    QTimer pollTimer_;

    std::vector<QFrame*> lights_; // USB, then lines 1 to 4
    QWidget* details_;
    QWidget* serviceStrip_;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
};
