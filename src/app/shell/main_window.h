// main_window.h — Tfrmmain: the main window with its menu, left panels, background picture and
// title; the commands that act on the whole program, the login and the orderly exit.
#pragma once

#include "core/pref_mng.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/dialog_interaction.h"
#include "app/shell/main_menu.h"

#include <QHash>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class AppContext;
struct StoreHandover;
class BackgroundView;
class IniFile;
class LeftPanel;
class TTools;
struct Background;

class Tfrmmain : public QMainWindow {
    Q_OBJECT
public:
    // tools: the working date (fixed at program entry) and the program folder; programIni: the
    // program ini file. At security level 0 the creation asks whether the working date is today.
    Tfrmmain(TTools& tools, IniFile& programIni, QWidget* parent = nullptr);
    ~Tfrmmain() override;

    // The services of the run, made after this window with the data module: the production menu
    // and the numbering command follow its stores.
    void attachContext(AppContext& context);
    // Shows the window maximised, logs in and runs what follows a login: title, settings, the
    // version-check timer and the database-size check.
    void showMainWindow();

    // The working date and the clock time when the window was created.
    QString Login_date;
    QString Login_time;

    // Caption, title, version labels and the "app" switches, read afresh.
    void SetConst();
    // The background picture: the next one of the numbered series, or the chosen picture.
    void SetBG();
    // The database-size check of the embedded store.
    void doArchive();
    // The settings as they now stand, read again into what the program works with: the
    // settings, the logo, the visual style and what the services keep of them.
    void reloadSettings();
    // The title label: aDate + " - " + aUsername, or aDate alone.
    void fill_lblTlt(const QString& aDate, const QString& aUsername);

    // Logs in: the user picker at security levels 0 and 1, the name-and-password window at 2 and
    // 3; the rights are then applied to the commands. atStartUp: with no users defined nobody is
    // asked. False when the program is to end (it has then been requested).
    bool login(bool atStartUp = false);

    // Ends the program through the orderly exit, without offering the backup first.
    void requestExit();
    bool exitRequested() const { return exitRequested_; }
    // Frees the windows that hold the data module; called before the data module goes.
    void closeStoreWindows();

    // Puts an archive in place of the live store for the rest of the run: open makes the
    // archive's connection and switches the session into viewing (nothing changes when it
    // throws); the windows and services over the live store go first. path: shown as the
    // archive being viewed.
    void viewArchive(const std::function<std::unique_ptr<class Store>(Session&)>& open, const QString& path);
    // The archive being viewed; empty when none.
    const QString& viewedArchive() const { return viewedArchive_; }

    const Session& session() const { return session_; }
    const Settings& settings() const { return settings_; }
    // The configuration file and its logo, shared with the slip prints.
    TPrefMng& prefs() { return prefMng_; }
    // Automatic stock control through the production formulas, for this run.
    bool autoStockControl() const;
    bool embeddedStore() const;

    // A menu command or menu by name.
    QAction* command(const QString& name) const;
    LeftPanel* leftPanel() const { return panel_; }
    BackgroundView* background() const { return background_; }
    const QTimer& versionCheckTimer() const { return versionTimer_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Handler = void (Tfrmmain::*)();
    // The commands this window can run now; every other command stays in the menu, disabled,
    // until its window exists.
    static const QHash<QString, Handler>& handlers();

    void applyVisualStyle();
    void buildWindow();
    void wireCommands();
    void wirePanel();
    // Enabled: the rights allow it and its window exists; the table menu follows its right.
    void applyCommandStates();
    void showBackground(const Background& shown);
    bool storeReady() const { return context_ != nullptr; }

    // The commands of this window.
    void changeUser();
    void exitCommand();
    void startNumber();
    void localNumbering();
    void switchStockControl();
    void newDate();
    void realDate();
    void chooseBackground();
    void automaticBackgroundCommand();
    void upgradeSchema();
    void deleteAll();
    void rebuildBaseRows();
    void reconnectStore();
    void releaseTables();
    void backupCommand();
    void restoreCommand();
    void shrinkCommand();
    void showVatWindow();
    void showSettings();
    // The backup window over the main store; its exit command ends the program.
    void showBackupWindow();
    // How a restore closes every connection to the main store and opens it again.
    StoreHandover storeHandover();
    void showMenuItems();
    void showGroupList();
    void showNewSlip();
    void showTableList();
    void showCashBoxes();
    void showCashMovements();
    void showDeletionLog();
    void showSlipReport();
    void showItemSales();
    void showPeriodicReports();
    void showCashOpenClose();
    void showCustomers();
    // The announcer window, made on first use, in front.
    void showAnnouncer();
    void showCallerPref();
    void showCallerMonitor();
    // The caller-ID pictures and the slip window's button: the monitor, while it is offered.
    void callerMonitorRequested();
    // The monitor came or went: its command and the caller-ID pictures follow.
    void callerIdActiveChanged(bool active);
    struct CallerWindowActions callerWindowActions();
    // The slip window and the customer windows, made on first use.
    class Tfrmfish& slipWindow();
    class Tfrmcust& customerList();
    // The windows that hold the main store's services; dropped when the store is replaced.
    void dropStoreHolders();
    // The first tick of the version-check timer.
    void versionCheckDue();
    void downloadLatestVersion();
    void showUpdateChangesCommand();
    void showHelpInWindow();
    void showCommentCommand();
    void showContact();
    void leaveFromBackupWindow();
    void showHelpInBrowser();

    TTools& tools_;
    IniFile& ini_;
    QString folder_;
    DialogInteraction ui_;
    TPrefMng prefMng_;
    Session session_;
    Settings settings_;

    AppContext* context_ = nullptr;
    // The long-lived windows live from their first showing to the end of the run (or until the
    // store they hold is replaced).
    class Tfrmmenu* menuWindow_ = nullptr;
    class Tfrmfish* slipWindow_ = nullptr;
    std::unique_ptr<class CardTerminal> cardTerminal_; // the payment window, for the slip window's terminal button
    class TfrmTblList* tableList_ = nullptr;
    class TfrmOpenClose* openClose_ = nullptr;
    class Tfrmlstsan* cashBoxes_ = nullptr;
    class Tfrmsantrans* cashMovements_ = nullptr;
    class Tfrmtranskala* itemSales_ = nullptr;
    class Tfrmhesab* customerLedger_ = nullptr;
    class Tfrmcust* customerList_ = nullptr;
    class TRFrmRepfish* slipReport_ = nullptr;
    class TfrmSpeech* announcer_ = nullptr;
    class CallerIdSwitch* callerId_ = nullptr;
    // The real date when the user logged in, for the server store's date guard of the slip window.
    QString loginRealDate_;
    bool remainderAllowed_ = true;
    bool exitRequested_ = false;
    QString viewedArchive_;

    MainMenu menu_;
    BackgroundView* background_ = nullptr;
    LeftPanel* panel_ = nullptr;
    QTimer versionTimer_;
    QNetworkAccessManager network_;
    QPointer<class TfrmHelp> helpWindow_;
};
