// caller_switch.h — CallerIdSwitch: SetCallerIdActive, which binds the plug-in and creates the monitor, or destroys it.
#pragma once

#include "devices/callerid/ui/caller_window_actions.h"

#include <QObject>
#include <QString>

class QWidget;

class IniFile;
class Interaction;
class TPrefMng;
class TfrmCallerIdMng;

class CallerIdSwitch final : public QObject {
    Q_OBJECT
public:
    // programIni names the plug-in; prefs hold "CCallerIdEnabled" and "CCallerIdLineCount";
    // everything outlives the switch. windowParent: the monitor's (and the switch's) parent, so
    // the monitor never keeps the program running on its own.
    CallerIdSwitch(QString programFolder, const IniFile& programIni, TPrefMng& prefs, CallerWindowActions actions,
                   Interaction& ui, QWidget* windowParent = nullptr);
    ~CallerIdSwitch() override;

    // On: binds the plug-in and creates the monitor (hidden) when there is none; a plug-in that
    // cannot be bound is told, caller ID is switched off in the preferences (2 lines) and the
    // answer is false. Off: the monitor and its call windows go. True otherwise.
    bool SetCallerIdActive(bool flag);
    // The monitor while caller ID is active; null otherwise.
    TfrmCallerIdMng* monitor() const { return monitor_; }

Q_SIGNALS:
    // The monitor came or went: the caller-ID commands and pictures follow.
    void activeChanged(bool active);

private:
    QString folder_;
    const IniFile& ini_;
    TPrefMng& prefs_;
    CallerWindowActions actions_;
    Interaction& ui_;
    QWidget* windowParent_;
    TfrmCallerIdMng* monitor_ = nullptr;
};
