/*
 * The program's main window builds the menu bar and a left panel over a background view. It
 * connects every menu command that has a handler and keeps the panel buttons' enabled state
 * matched to their commands. Work on the store goes through an AppContext that is attached after
 * construction, and most store commands first check storeReady(). The user logs in when the window
 * is first shown and again on a change of user. applyCommandStates then works out each command's
 * visibility and enabled state from the session's rights. Windows over the store are made on first
 * use and dropped whenever the store is replaced, so each one is built again over the new store.
 */
#include "app/shell/main_window.h"

#include "accounts/cash_boxes.h"
#include "accounts/ui/cash_box_list.h"
#include "accounts/ui/cash_movements.h"
#include "accounts/ui/customer_ledger_window.h"
#include "accounts/ui/customer_list.h"
#include "app/shell/app_context.h"
#include "catalogue/ui/group_windows.h"
#include "devices/callerid/ui/caller_monitor.h"
#include "devices/callerid/ui/caller_pref_dialog.h"
#include "devices/callerid/ui/caller_switch.h"
#include "catalogue/ui/menu_window.h"
#include "devices/cardpos/ui/payment_window_terminal.h"
#include "sales/slip_numbering.h"
#include "sales/spanning_transaction.h"
#include "sales/ui/cash_open_close.h"
#include "reports/windows/deletion_log_window.h"
#include "reports/windows/slip_report_window.h"
#include "reports/windows/chart_window.h"
#include "reports/windows/item_sales_window.h"
#include "reports/windows/periodic_reports_window.h"
#include "sales/ui/slip_window.h"
#include "sales/ui/table_list.h"
#include "settings/tax_settings.h"
#include "settings/ui/vat_window.h"
#include "devices/announcer/ui/announcer_window.h"

#include "core/background_series.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/ini_file.h"
#include "core/main_state.h"
#include "core/program_files.h"
#include "core/protected_passwords.h"
#include "core/tools.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/fonts.h"
#include "core/ui/input_box.h"
#include "app/shell/background_view.h"
#include "app/shell/left_panel.h"
#include "app/shell/login_window.h"
#include "app/shell/settings_opening.h"
#include "app/shell/update_commands.h"
#include "online/comment_form.h"
#include "online/ui/comment_window.h"
#include "online/ui/contact_window.h"
#include "online/ui/help_window.h"
#include "online/update_source.h"
#include "app/shell/user_picker_window.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/visual_style.h"
#include "core/visual_styles.h"
#include "core/working_date.h"
#include "sales/slip_printer.h"
#include "store/connection_sequence.h"
#include "core/pref_mng.h"
#include "store/backup.h"
#include "store/backup_commands.h"
#include "store/data_module.h"
#include "store/schema_upgrade.h"
#include "store/server_database.h"
#include "store/ui/backup_window.h"
#include "store/location.h"
#include "store/maintenance.h"
#include "store/users.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace {

// Turns the Latin-1 literals used for object names and ini keys into QStrings.
QString s(const char* latin) { return QString::fromLatin1(latin); }

const QString kStyleFailed = QStringLiteral("خطا در تنظیم گرافیک برنامه\r\nگرافیک پیش فرض انتخاب شد");
const QString kChangeUnderWay =
    QStringLiteral("عملیاتی در حال ثبت در پایگاه داده است؛ پس از پایان آن دوباره خروج را انتخاب کنید");
const QString kBackupAdvice = QStringLiteral("توصيه مي شود هنگام خروج حتما از اطلاعات نسخه پشتيبان تهيه نماييد.");
const QString kNobodyElseRuns = QStringLiteral(
    "هنگام بازيابي اطلاعات هيچ كاربري به جز خود شما نبايد برنامه را اجرا كرده باشد\r\nدر صورتي كه چنين مي باشد دكمه «تاييد» را بزنيد");
const QString kPictureFilter = QStringLiteral("تصویر (*.jpg *.jpeg *.png *.bmp)");

// The version check starts this long after the window is shown, once.
constexpr int kVersionCheckDelayMs = 400000;

QFont mainFont() {
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

QFont menuFont() {
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPointSize(14);
    font.setBold(true);
    return font;
}

} // namespace

// The commands whose windows exist, each with what it runs. A command missing here stays in the
// menu, disabled, whatever the rights: production formulas and the remainder come with their
// windows.
const QHash<QString, Tfrmmain::Handler>& Tfrmmain::handlers() {
    // The table is built once, on first use. Two names may share a handler: MnuLstsan and N37 both
    // open the cash box list. wireCommands connects each key, and applyCommandStates enables only
    // the names found here or among the menus.
    static const QHash<QString, Handler> table = {
        {s("MnuUser"), &Tfrmmain::changeUser},
        {s("MnuExit"), &Tfrmmain::exitCommand},
        {s("N3"), &Tfrmmain::startNumber},
        {s("MnuLocalNo"), &Tfrmmain::localNumbering},
        {s("mnuAutoReduction"), &Tfrmmain::switchStockControl},
        {s("MnuT1"), &Tfrmmain::newDate},
        {s("MnuT2"), &Tfrmmain::realDate},
        {s("N29"), &Tfrmmain::chooseBackground},
        {s("mnuautopic"), &Tfrmmain::automaticBackgroundCommand},
        {s("N15"), &Tfrmmain::upgradeSchema},
        {s("N12"), &Tfrmmain::deleteAll},
        {s("MnuRebuild"), &Tfrmmain::rebuildBaseRows},
        {s("N17"), &Tfrmmain::reconnectStore},
        {s("N46"), &Tfrmmain::releaseTables},
        {s("MnuSv"), &Tfrmmain::backupCommand},
        {s("MnuLd"), &Tfrmmain::restoreCommand},
        {s("mnuShrink"), &Tfrmmain::shrinkCommand},
        {s("N39"), &Tfrmmain::showVatWindow},
        {s("MnuPref"), &Tfrmmain::showSettings},
        {s("MnuSefaresh"), &Tfrmmain::showMenuItems},
        {s("N47"), &Tfrmmain::showGroupList},
        {s("MnuFish"), &Tfrmmain::showNewSlip},
        {s("N36"), &Tfrmmain::showTableList},
        {s("MnuLstsan"), &Tfrmmain::showCashBoxes},
        {s("N37"), &Tfrmmain::showCashBoxes},
        {s("MnuRepSan"), &Tfrmmain::showCashMovements},
        {s("MnuCusts"), &Tfrmmain::showCustomers},
        {s("MnuDels"), &Tfrmmain::showDeletionLog},
        {s("MnuRepFish"), &Tfrmmain::showSlipReport},
        {s("MnuRepRizFish"), &Tfrmmain::showItemSales},
        {s("MnuRep"), &Tfrmmain::showPeriodicReports},
        {s("mnuDLLastVer"), &Tfrmmain::downloadLatestVersion},
        {s("mnuShowUpdates"), &Tfrmmain::showUpdateChangesCommand},
        {s("N41"), &Tfrmmain::showHelpInWindow},
        {s("mnuComment"), &Tfrmmain::showCommentCommand},
        {s("N27"), &Tfrmmain::showContact},
        {s("N42"), &Tfrmmain::showHelpInBrowser},
        {s("mnuCallerIdPref"), &Tfrmmain::showCallerPref},
        {s("mnuCallerAdmin"), &Tfrmmain::showCallerMonitor},
    };
    return table;
}

Tfrmmain::Tfrmmain(TTools& tools, IniFile& programIni, QWidget* parent)
    : QMainWindow(parent), tools_(tools), ini_(programIni), folder_(tools.ApplicationPath()), ui_(this),
      prefMng_(tools.ApplicationPath()) {
    setObjectName(s("frmmain"));
    session_.tools = &tools_;
    // The style is applied before any widget below is built.
    applyVisualStyle();
    setFont(mainFont());

    // The store kind is known from the main location file before the data module connects.
    try {
        const auto line = Location::readFirstLine(QDir(folder_).filePath(ProgramFiles::kMainLocation));
        // A first line that names a server store selects the server kind. A missing first line, or
        // any other line, selects the embedded kind.
        tools_.setAccessStore(!(line && Location::namesServerStore(*line)));
    } catch (const FileError&) {
        tools_.setAccessStore(true); // the data module reports the unreadable file
    }
    // The login date and time are taken once, when the window is built.
    Login_date = tools_.Contoir();
    Login_time = tools_.Time24hour();

    // The menu and the panel must exist before the wiring, because command() finds actions only in
    // the menu that buildWindow makes.
    buildWindow();
    wireCommands();
    wirePanel();

    // SetConst fills settings_.app, and the date question just below reads its security level.
    SetConst();
    // The background picture and the automatic-background check mark are set from the ini before
    // the window is shown.
    SetBG();
    // The date-change password is read where it is asked; one left in the clear is hashed now.
    try {
        hashLegacyProtectedPasswords(ini_);
    } catch (const FileError& e) {
        reportFailure(ui_, e);
    }

    if (MainState::asksDateAtStartUp(settings_.app.securityLevel)) {
        WorkingDate(tools_, ini_, ui_).askAtStartUp(settings_.app.securityLevel);
        // A date chosen at start-up changes the caption and the panel title, so SetConst runs
        // again.
        SetConst();
    }
    // The date menu is shown or hidden by the security level alone. Rights do not govern it here.
    command(s("mnuDate"))->setVisible(MainState::dateMenuVisible(settings_.app.securityLevel));

    // The monitoring command shows only while caller ID is active (below, by its setting).
    command(s("mnuCallerAdmin"))->setVisible(false);
    // The comment command is offered only until a comment has been given.
    command(s("mnuComment"))->setVisible(!CommentSettings(folder_).getCommentGiven());

    // The version check runs once. It is started only after a successful login in showMainWindow
    // and is stopped on close.
    versionTimer_.setSingleShot(true);
    versionTimer_.setInterval(kVersionCheckDelayMs);
    connect(&versionTimer_, &QTimer::timeout, this, &Tfrmmain::versionCheckDue);

    // The commands take their first states here. attachContext and every login run this again with
    // the real store and rights.
    applyCommandStates();

    // The caller window actions read storeReady() and the command states when they are called, not
    // now, so the switch can be made before any store is attached.
    callerId_ = new CallerIdSwitch(folder_, ini_, prefMng_, callerWindowActions(), ui_, this);
    connect(callerId_, &CallerIdSwitch::activeChanged, this, &Tfrmmain::callerIdActiveChanged);
    connect(panel_, &LeftPanel::callerPictureClicked, this, &Tfrmmain::callerMonitorRequested);
    // The connections above are made first, so the activeChanged that the saved preference may
    // raise already reaches the menu, the panel and the slip window.
    callerId_->SetCallerIdActive(prefMng_.getUseCallerId());
}

Tfrmmain::~Tfrmmain() {
    // The call windows reach the windows below; they go first.
    delete callerId_;
    callerId_ = nullptr;
    // The windows over the store go here, and so does the menu window, which dropStoreHolders does
    // not delete.
    closeStoreWindows();
}

void Tfrmmain::applyVisualStyle() {
    const QString name = ini_.readString(s("app"), s("app_style"), VisualStyles::defaultName());
    // The :: qualifier calls the free function of this name, not this member.
    if (::applyVisualStyle(name))
        return;
    try {
        // After a style fails, the ini is pointed back at the default style, so the next start
        // does not try the failing one again.
        ini_.writeString(s("app"), s("app_style"), VisualStyles::defaultName());
    } catch (const FileError&) {
        // Shown below all the same; the next start falls back again.
    }
    showDialog(DialogKind::Error, QString(), kStyleFailed, {}, 10, DialogButton::OK, this);
}

void Tfrmmain::buildWindow() {
    menuBar()->setFont(menuFont());
    menu_ = buildMainMenu(*menuBar());
    // Each popup menu is a top-level window of its own and does not take the bar's font, so each
    // is given the font as well.
    for (QMenu* m : std::as_const(menu_.menus))
        m->setFont(menuFont());

    background_ = new BackgroundView(this);
    background_->setObjectName(s("imgBackground"));
    setCentralWidget(background_);
    // The panel stands at the left edge, whatever the window's direction; the panel itself reads
    // right to left as the rest of the window does.
    background_->setLayoutDirection(Qt::LeftToRight);
    // The row has no margins or spacing, so the panel stands flush against the window's edge.
    auto* row = new QHBoxLayout(background_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    panel_ = new LeftPanel(background_);
    panel_->setObjectName(s("pnlLeft"));
    panel_->setLayoutDirection(Qt::RightToLeft);
    row->addWidget(panel_);
    // The stretch takes the rest of the row, which keeps the panel at its own width and leaves the
    // background visible beside it.
    row->addStretch();

    const QPixmap emblem = programEmblem(64, false);
    setWindowIcon(QIcon(emblem));
}

void Tfrmmain::wireCommands() {
    for (auto it = handlers().cbegin(); it != handlers().cend(); ++it) {
        QAction* action = command(it.key());
        const Handler handler = it.value();
        // The member pointer is captured by value, so each action calls its own handler. For a
        // checkable action, a toggle triggers it too.
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
}

void Tfrmmain::wirePanel() {
    connect(panel_, &LeftPanel::buttonClicked, this, [this](const QString& name) {
        // The closing buttons send an empty name. They close the window through closeEvent, with
        // its backup offer, like the exit command.
        if (name.isEmpty()) {
            close();
            return;
        }
        // A button runs its command only while that command is enabled.
        QAction* action = command(name);
        if (action && action->isEnabled())
            action->trigger();
    });
    // The large and the narrow button of each command follow that command's enabled state. They
    // are set once now, and again on each later change.
    for (const LeftPanel::ButtonEntry& entry : LeftPanel::buttonEntries()) {
        if (entry.command.isEmpty())
            continue;
        QAction* action = command(entry.command);
        const QList<TPanelButton*> buttons = panel_->buttonsFor(entry.command);
        auto follow = [action, buttons] {
            for (TPanelButton* b : buttons)
                b->setEnabled(action->isEnabled());
        };
        // QAction::changed is raised on any property change of the action, so follow reads
        // isEnabled() each time rather than trusting the signal's cause.
        connect(action, &QAction::changed, this, follow);
        follow();
    }
}

// Returns null for a name the menu tree does not hold.
QAction* Tfrmmain::command(const QString& name) const { return menu_.actions.value(name); }

bool Tfrmmain::embeddedStore() const { return tools_.isAccessStore(); }

// With no context attached, stock control counts as off.
bool Tfrmmain::autoStockControl() const { return context_ && context_->autoStockControl(); }

void Tfrmmain::applyCommandStates() {
    const QMap<QString, bool> allowed = Users::commandStates(session_.rights);
    QHash<QString, Users::CommandEffect> effects;
    // Only commands listed by Users::rightCommands are governed by a right. Each one's effect
    // decides whether the right hides the command or disables it.
    for (const Users::RightCommand& c : Users::rightCommands())
        effects.insert(c.command, c.effect);
    for (auto it = menu_.actions.cbegin(); it != menu_.actions.cend(); ++it) {
        const QString& name = it.key();
        QAction* action = it.value();
        const bool governed = effects.contains(name);
        // A command that no right governs counts as allowed. A governed command takes its value
        // from commandStates, and a name missing there reads as false.
        const bool rightGiven = !governed || allowed.value(name);
        // A right with the Visible effect only shows or hides its command and leaves its enabled
        // state alone.
        if (governed && effects.value(name) == Users::CommandEffect::Visible) {
            action->setVisible(rightGiven);
            continue;
        }
        // Any other command is enabled only if allowed and it is either a menu or has a handler.
        // N24, for example, has no handler and stays disabled even when the right is given.
        bool on = rightGiven && (menu_.menus.contains(name) || handlers().contains(name));
        // The remainder command also needs the permission that attachContext and
        // switchStockControl take from the production menu state.
        if (name == QLatin1String("mnuRemain"))
            on = on && remainderAllowed_;
        // Logging in again while an archive is viewed would give back the rights viewing took away.
        if (name == QLatin1String("MnuUser"))
            on = on && !session_.archiveViewing;
        action->setEnabled(on);
    }
}

void Tfrmmain::attachContext(AppContext& context) {
    context_ = &context;
    const OpenStores& stores = context.stores();
    // The store kind now comes from the stores actually opened, replacing the guess the
    // constructor made from the location file.
    tools_.setAccessStore(stores.kind == StoreKind::Embedded);
    const MainState::ProductionMenu production =
        MainState::productionMenu(stores.companion, stores.kind == StoreKind::Server, context.autoStockControl());
    // The production menu's visibility, the auto-reduction check mark and the remainder permission
    // all come from the companion store, the server kind and the stock control setting.
    command(s("mnuProduction"))->setVisible(production.visible);
    command(s("mnuAutoReduction"))->setChecked(production.autoReduction);
    remainderAllowed_ = production.remainder;
    // With a store now ready, SetConst can read the local numbering state. The command states then
    // pick up the new remainder permission.
    SetConst();
    applyCommandStates();
}

void Tfrmmain::showMainWindow() {
    // The whole screen first, for a desktop whose window manager does not maximise.
    if (const QScreen* shownOn = screen())
        setGeometry(shownOn->availableGeometry());
    showMaximized();
    // A failed or refused login has already asked for the exit, so the window goes no further.
    if (!login(true))
        return;
    // The real date at this login is kept and handed to the slip window when it is made.
    loginRealDate_ = tools_.realContoir();
    fill_lblTlt(tools_.Contoir(), session_.userName);
    // Reaching this point means storeReady() held inside login(), so context_ can be used here
    // without a check.
    runReporting(ui_, [this] {
        ini_.reload();
        loadSettings(ini_, context_->dm().prefs(), folder_, settings_);
    });
    versionTimer_.start();
    // Archiving runs only for the embedded store. When it finds the store too large, it opens the
    // settings at the archive tab.
    if (embeddedStore())
        doArchive();
    if (prefMng_.getAutoShowHlp())
        showHelpInWindow();
}

bool Tfrmmain::login(bool atStartUp) {
    // Without a ready store, login returns false at once and, unlike a refused login, does not ask
    // for the exit.
    if (!storeReady())
        return false;
    bool loggedIn = false;
    try {
        Store& users = context_->dm().UserConn();
        // At security level 0 or 1 the user is picked from a list. Higher levels ask for a typed
        // name and password.
        if (settings_.app.securityLevel <= 1) {
            Users::UserPicker picker(users);
            // The empty-list shortcut applies only at start-up. A change of user shows the picker
            // window even when it lists nobody.
            if (atStartUp && picker.entries().empty()) {
                // Nobody to ask: the picker's own close logs in with every right.
                loggedIn = picker.close(std::nullopt, std::nullopt, session_).step == Users::LoginStep::LoggedIn;
            } else {
                TRFrmUsers window(picker, session_, tools_.Contoir(), this);
                // Accepted alone is not enough: the window may also report that its own exit path
                // ended the program.
                loggedIn = window.exec() == QDialog::Accepted && !window.endsProgram();
            }
        } else {
            Users::NamePasswordLogin check(users);
            TRFrmLogin2 window(check, session_, tools_.Contoir(), this);
            loggedIn = window.exec() == QDialog::Accepted && !window.endsProgram();
        }
    } catch (const ProgramError& e) {
        // A failure is reported and then treated as a refused login, which ends the program.
        reportFailure(ui_, e);
        loggedIn = false;
    }
    // A refused change of user ends the program too, not only a refused login at start-up.
    if (!loggedIn) {
        requestExit();
        return false;
    }
    // The new session's rights decide the commands, and SetConst puts the user's name into the
    // caption and title.
    applyCommandStates();
    SetConst();
    return true;
}

void Tfrmmain::requestExit() {
    // The flag is set before the close, so closeEvent skips the backup offer and changeEvent stops
    // refreshing the window.
    exitRequested_ = true;
    // Queued, so a request made inside a dialog, or before the event loop runs, still ends
    // through the window's close.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void Tfrmmain::SetConst() {
    // The ini is read again from the file on every call, so edits made elsewhere are picked up.
    ini_.reload();
    // The caption, the panel title and the version texts are rebuilt from the current date and
    // user name.
    setWindowTitle(MainState::caption(tools_.Contoir(), session_.userName));
    fill_lblTlt(tools_.Contoir(), session_.userName);
    panel_->setVersionTexts(MainState::versionLabel(embeddedStore()), MainState::shortVersionLabel(embeddedStore()));
    // settings_.app is replaced as a whole on every call.
    settings_.app = readAppSwitches(ini_, folder_);
    // The local numbering check mark is read from the store only while one is ready.
    if (storeReady())
        command(s("MnuLocalNo"))->setChecked(context_->numbering().localNumbering());
    prefMng_.createLogo(ui_);
}

void Tfrmmain::fill_lblTlt(const QString& aDate, const QString& aUsername) {
    panel_->setTitleText(MainState::fill_lblTlt(aDate, aUsername));
}

// The :: qualifier calls the free function, and its result is then shown.
void Tfrmmain::SetBG() { showBackground(::SetBG(folder_, ini_)); }

void Tfrmmain::showBackground(const Background& shown) {
    background_->setPictureFile(shown.picture);
    // The automatic-background check mark follows the shown background's state.
    command(s("mnuautopic"))->setChecked(shown.automatic);
}

void Tfrmmain::doArchive() {
    if (!storeReady())
        return;
    bool tooLarge = false;
    runReporting(ui_, [this, &tooLarge] {
        const OpenStores& stores = context_->stores();
        // tooLarge is set inside runReporting. If the archiving throws, it stays false and the
        // settings are not opened.
        tooLarge = ::doArchive(stores.kind, stores.databaseFile, prefMng_.getMaxDBSize(), ui_);
    });
    if (tooLarge)
        openSettingsDialog(*this, *context_, SettingsTab::Archive);
}

void Tfrmmain::showSettings() {
    if (storeReady())
        openSettingsDialog(*this, *context_);
}

void Tfrmmain::reloadSettings() {
    if (!storeReady())
        return;
    runReporting(ui_, [this] {
        ini_.reload();
        loadSettings(ini_, context_->dm().prefs(), folder_, settings_);
    });
    // The reload runs in this order: the settings, then the visual style, then SetConst, then the
    // context's own reload.
    applyVisualStyle();
    SetConst();
    context_->settingsReloaded();
}

void Tfrmmain::closeEvent(QCloseEvent* event) {
    // Every change is settled by the one who opened it; a close that comes while one is still
    // open below a dialog waits for it rather than cutting it off.
    if (storeReady() && context_->dm().Conn().inTransaction()) {
        // The close is refused and the user is told to exit again once the change is written.
        event->ignore();
        ui_.inform(QString(), kChangeUnderWay, MessageKind::Information);
        return;
    }
    // A user who may back up is offered the backup first; the program then ends from there.
    // Without a store there is nothing to back up, and the window must still close.
    QAction* backup = command(s("MnuSv"));
    // The backup offer is skipped once an exit was requested, while an archive is viewed, when the
    // backup command is disabled, or with no store. leaveFromBackupWindow ends in requestExit, so
    // the close that follows the backup gets past this check.
    if (!exitRequested_ && storeReady() && !session_.archiveViewing && backup->isEnabled()) {
        event->ignore();
        backup->trigger();
        return;
    }
    // From here the close goes through. The flag also keeps changeEvent from calling SetConst
    // during the teardown.
    exitRequested_ = true;
    // The slip window writes its settings and lists as it closes.
    if (slipWindow_ && slipWindow_->isVisible())
        slipWindow_->close();
    versionTimer_.stop();
    // Polling stops only while a caller-ID monitor exists.
    if (callerId_->monitor())
        callerId_->monitor()->stopPolling();
    prefMng_.freeLogo();
    event->accept();
}

void Tfrmmain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Each time the window becomes active, SetConst reads the ini again and refreshes the caption,
    // title and version, so changes made in other windows show when it comes back to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !exitRequested_)
        SetConst();
}

// ---- the commands ----

void Tfrmmain::changeUser() {
    // No change of user while an archive is viewed. applyCommandStates disables the command then
    // too.
    if (session_.archiveViewing)
        return;
    // A refused login here ends the program, as login() asks for the exit.
    if (!login(false))
        return;
    loginRealDate_ = tools_.realContoir();
    fill_lblTlt(tools_.Contoir(), session_.userName);
}

void Tfrmmain::exitCommand() { close(); }

void Tfrmmain::startNumber() {
    runReporting(ui_, [this] {
        QString typed;
        // A cancelled box or an empty answer leaves the start number unchanged. "1" is the text
        // offered first.
        if (!showInputBox(SlipNumbering::commandCaption(), SlipNumbering::commandPrompt(), SlipNumbers::kMaxLength,
                          typed, s("1"), stext, false, this)
            || typed.isEmpty())
            return;
        context_->numbering().setStartNumber(typed);
    });
}

void Tfrmmain::localNumbering() {
    QAction* action = command(s("MnuLocalNo"));
    runReporting(ui_, [this, action] { context_->numbering().setLocalNumbering(action->isChecked()); });
    // The check mark is set back from the stored state after the attempt, so a failed change shows
    // the old setting rather than the click.
    action->setChecked(context_->numbering().localNumbering());
}

void Tfrmmain::switchStockControl() {
    runReporting(ui_, [this] {
        // An empty result leaves both the stock control and the remainder permission unchanged.
        if (const auto next = switchAutoStockControl(context_->autoStockControl(), ui_)) {
            context_->setAutoStockControl(*next);
            const OpenStores& stores = context_->stores();
            remainderAllowed_ =
                MainState::productionMenu(stores.companion, stores.kind == StoreKind::Server, *next).remainder;
        }
    });
    // The check mark is taken from the actual state, and applyCommandStates then applies the
    // remainder permission to mnuRemain.
    command(s("mnuAutoReduction"))->setChecked(autoStockControl());
    applyCommandStates();
}

void Tfrmmain::newDate() {
    runReporting(ui_, [this] {
        // SetConst runs only when newDate reports a change.
        if (WorkingDate(tools_, ini_, ui_).newDate(session_))
            SetConst();
    });
}

void Tfrmmain::realDate() {
    runReporting(ui_, [this] {
        WorkingDate(tools_, ini_, ui_).realDate(session_);
        SetConst();
    });
}

void Tfrmmain::chooseBackground() {
    // The dialog is titled with the command's own caption. A cancelled dialog returns an empty
    // name and changes nothing.
    const QString picture = QFileDialog::getOpenFileName(this, command(s("N29"))->text(), folder_, kPictureFilter);
    if (picture.isEmpty())
        return;
    runReporting(ui_, [this, &picture] { showBackground(chooseBackgroundPicture(folder_, ini_, picture)); });
}

void Tfrmmain::automaticBackgroundCommand() {
    // The click has flipped the check mark already; it shows the series' state, not the click.
    QAction* action = command(s("mnuautopic"));
    action->setChecked(!action->isChecked());
    // The shown background and its check mark then follow what automaticBackground returns.
    runReporting(ui_, [this] { showBackground(automaticBackground(folder_, ini_)); });
}

void Tfrmmain::upgradeSchema() {
    runReporting(ui_, [this] { runSchemaUpgradeCommand(context_->dm().Conn(), context_->dm().ConnBuySell(), ini_, ui_); });
}

void Tfrmmain::deleteAll() {
    runReporting(ui_, [this] {
        // The program ends only after a full deletion.
        if (context_->maintenance().deleteAllData(ini_) == Maintenance::DeleteAllResult::Deleted)
            requestExit();
    });
}

void Tfrmmain::rebuildBaseRows() {
    runReporting(ui_, [this] {
        context_->maintenance().rebuildBaseRows();
        TDM& dm = context_->dm();
        // Only the lists that are already open are reopened, so the rebuilt rows show without
        // opening lists that nobody views.
        for (DatasetModel* list : {&dm.QSefaresh(), &dm.QSandoogh()})
            if (list->isOpen())
                list->reopen();
    });
}

void Tfrmmain::reconnectStore() {
    runReporting(ui_, [this] {
        // The windows holding the old store go first; they are made again on their next showing.
        dropStoreHolders();
        // The context is told the store is replaced before the reconnect opens the main store
        // again.
        context_->storeReplaced();
        reconnect(context_->stores().conn, context_->dm(), Location::mainStore(folder_), tools_.Contoir(), ui_);
    });
}

void Tfrmmain::releaseTables() {
    runReporting(ui_, [this] {
        // When the release is refused or fails, nothing is reopened and no signal is raised.
        if (!context_->maintenance().releaseAllTables())
            return;
        TDM& dm = context_->dm();
        if (dm.QTables().isOpen())
            dm.QTables().reopen();
        // The signal lets windows that show the tables refresh.
        emit dm.tableListChanged();
    });
}

void Tfrmmain::backupCommand() {
    if (!storeReady())
        return;
    runReporting(ui_, [this] {
        if (session_.archiveViewing)
            throw Refusal(archiveViewingRefusalText());
        ui_.inform(windowTitle(), kBackupAdvice, MessageKind::Information);
        showBackupWindow();
    });
}

void Tfrmmain::restoreCommand() {
    if (!storeReady())
        return;
    runReporting(ui_, [this] {
        if (session_.archiveViewing)
            throw Refusal(archiveViewingRefusalText());
        // A restore opens the backup window only if the user confirms that nobody else is running
        // the program.
        if (ui_.ask(windowTitle(), kNobodyElseRuns, MessageKind::Error))
            showBackupWindow();
    });
}

void Tfrmmain::shrinkCommand() {
    if (!storeReady())
        return;
    runReporting(ui_, [this] {
        // The backup gets the store handover, so it can close the store and open it again around
        // its work.
        std::unique_ptr<TBackUp> backup = TBackUp::getBackUpInstance(context_->dm().Conn(), storeHandover());
        bool shrunk = false;
        {
            // The busy cursor lasts only while the shrink runs, not while the lists are reopened.
            BusyCursor busy;
            shrunk = context_->maintenance().shrinkStore(*backup);
        }
        if (!shrunk)
            return;
        TDM& dm = context_->dm();
        for (DatasetModel* list : {&dm.QSefaresh(), &dm.QSandoogh()})
            if (list->isOpen())
                list->reopen();
    });
}

void Tfrmmain::showVatWindow() {
    if (!storeReady())
        return;
    TaxSettings taxes(context_->dm().Conn(), prefMng_, ui_);
    TfrmVAT window(taxes, this);
    window.exec();
}

void Tfrmmain::viewArchive(const std::function<std::unique_ptr<Store>(Session&)>& open, const QString& path) {
    if (!storeReady())
        return;
    // The archive is opened first, so a failure to open it leaves the current store and its
    // windows in place.
    std::unique_ptr<Store> archive = open(session_);
    // The windows and the context let go of the old store, and the main lists are closed, before
    // the data module is switched to the archive.
    dropStoreHolders();
    context_->storeReplaced();
    OpenStores& stores = context_->stores();
    TDM& dm = context_->dm();
    dm.closeMainLists();
    dm.switchConn(*archive);
    // The old store is given up only here, after the data module was switched away from it.
    stores.conn = std::move(archive);
    // Only the embedded kind records the archive's path as its database file. The viewed path is
    // kept for either kind.
    if (stores.kind == StoreKind::Embedded)
        stores.databaseFile = path;
    viewedArchive_ = path;
    // The rights are applied again, so commands such as MnuUser turn off while
    // session_.archiveViewing holds.
    applyCommandStates();
    dm.openNeededDataSets(tools_.Contoir());
}

void Tfrmmain::showBackupWindow() {
    // The second action runs after a restore. It upgrades the schema of the store opened again, or
    // reports that no store could be opened.
    BackupFileCommands commands(
        context_->stores().kind,
        [this] { return TBackUp::getBackUpInstance(context_->dm().Conn(), storeHandover()); },
        [this] {
            // A store that could not be opened again after a failed restore is reported, never used.
            if (!context_->stores().conn)
                throw StoreError(ServerDatabase::connectFailedText(QString()));
            ::upgradeSchema(*context_->stores().conn, TPrefMng::readVersion(ini_),
                            {ui_, folder_, context_->dm().ConnBuySell()});
        },
        ui_);
    Tfrmexplorer window(commands, ui_, ini_, folder_, tools_.Contoir(), this);
    // The request is queued, so the exit is taken up from the event loop rather than inside the
    // backup window's signal.
    connect(&window, &Tfrmexplorer::programEndRequested, this, &Tfrmmain::leaveFromBackupWindow, Qt::QueuedConnection);
    // A restore replaces the store the call windows look customers up in: no polling meanwhile.
    if (callerId_->monitor())
        callerId_->monitor()->stopPolling();
    window.exec();
    // Polling is started again once the backup window has closed.
    if (callerId_->monitor())
        callerId_->monitor()->rearmStart();
}

StoreHandover Tfrmmain::storeHandover() {
    // The first action closes everything over the store and then the connection. The second opens
    // the main store again, switches the data module to it and reopens the needed lists.
    return {[this] {
                // The windows and services over the old store go first; they are made again on next use.
                dropStoreHolders();
                context_->storeReplaced();
                context_->dm().closeMainLists();
                context_->stores().conn.reset();
            },
            [this] {
                OpenStores& stores = context_->stores();
                stores.conn = openLocation(Location::mainStore(folder_), false);
                context_->dm().switchConn(*stores.conn);
                context_->dm().openNeededDataSets(tools_.Contoir());
            }};
}

void Tfrmmain::versionCheckDue() {
    // The timed check passes true and the menu command passes false. Both use the same network
    // access, folder, ini and ui.
    startVersionCheck(this, network_, folder_, ini_, ui_, true);
}

void Tfrmmain::downloadLatestVersion() {
    // The check itself tells when there is no connection: a reachability probe would need rights
    // an ordinary user does not have here.
    startVersionCheck(this, network_, folder_, ini_, ui_, false);
}

void Tfrmmain::showUpdateChangesCommand() {
    showUpdateChanges(this, network_, ini_, ui_);
}

void Tfrmmain::showHelpInWindow() {
    // The help window is made once and kept. Its callbacks read and save the auto-show preference
    // when called.
    if (!helpWindow_)
        helpWindow_ = new TfrmHelp(
            folder_, [this] { return prefMng_.getAutoShowHlp(); },
            [this](bool on) { runReporting(ui_, [this, on] { prefMng_.saveAutoShowHlp(on); }); }, this);
    helpWindow_->showHlp(s("index"));
}

void Tfrmmain::showCommentCommand() {
    CommentSettings comments(folder_);
    // The comment window gets the current date and the store kind, and writes to the settings read
    // just below.
    TfrmComment::showCommentFrm(network_, UpdateSource::fromIni(ini_), comments, ui_, tools_.Contoir(), embeddedStore(),
                                this);
    // Once a comment was accepted the command is not offered again.
    command(s("mnuComment"))->setVisible(!comments.getCommentGiven());
}

void Tfrmmain::showContact() {
    TfrmContactUs(UpdateSource::fromIni(ini_).site, this).exec();
}

void Tfrmmain::leaveFromBackupWindow() {
    bool offer = false;
    // Any failure while reading whether to offer a comment leaves offer false, and the exit still
    // follows.
    runReporting(ui_, [this, &offer] { offer = CommentSettings(folder_).offerOnExit(tools_.Contoir()); });
    if (offer)
        showCommentCommand();
    requestExit();
}

void Tfrmmain::showHelpInBrowser() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(TfrmHelp::pagePath(folder_, s("index"))));
}

void Tfrmmain::showMenuItems() {
    if (!storeReady())
        return;
    // The menu window is not among the store holders, so it survives a store replacement and goes
    // only in closeStoreWindows.
    if (!menuWindow_)
        menuWindow_ = new Tfrmmenu(context_->dm(), context_->menuItems(), context_->menuGroups(), settings_, folder_,
                                   &context_->listPrinting(), this);
    // Showing, raising and activating an existing window brings it to the front instead of making
    // a second one.
    menuWindow_->show();
    menuWindow_->raise();
    menuWindow_->activateWindow();
}

void Tfrmmain::showGroupList() {
    if (!storeReady())
        return;
    // The group list is made and shown modally each time and is destroyed on return.
    TfrmListageDeGroupes list(context_->dm(), context_->menuGroups(), folder_, this);
    list.arrangezPourCreation();
    list.exec();
}

Tfrmfish& Tfrmmain::slipWindow() {
    if (!slipWindow_) {
        // The card terminal is made once and kept across slip windows, because dropStoreHolders
        // does not reset it.
        if (!cardTerminal_)
            cardTerminal_ = std::make_unique<PaymentWindowTerminal>(PosPreferences(folder_), ui_);
        // Made on first use and kept until a store replacement drops it. The callbacks read the
        // stock control state and reach the customer list when they are called.
        slipWindow_ = new Tfrmfish(
            SlipWindowContext{context_->dm(), session_, settings_, ini_, prefMng_, loginRealDate_, workstationId(ini_),
                              &context_->slipPrinter(), cardTerminal_.get(), [this] { return autoStockControl(); },
                              [this](const QString& phone, const QString& name, QWidget* parent) {
                                  return customerList().newCust(phone, name, parent);
                              }},
            context_->slipWindowServices(), this);
        connect(slipWindow_, &Tfrmfish::programEndRequested, this, &Tfrmmain::requestExit);
        connect(slipWindow_, &Tfrmfish::callerIdMonitorRequested, this, &Tfrmmain::callerMonitorRequested);
        // activeChanged only reaches a slip window that exists, so a new one takes the caller-ID
        // state here.
        slipWindow_->setCallerIdShown(callerId_->monitor() != nullptr);
        connect(slipWindow_, &Tfrmfish::messagesDefinitionRequested, this,
                [this] { openSettingsDialog(*this, *context_, SettingsTab::Messages, slipWindow_); });
        connect(slipWindow_, &Tfrmfish::announcerRequested, this, &Tfrmmain::showAnnouncer);
        // Closing the slip window closes the announcer too.
        connect(slipWindow_, &QDialog::finished, this, [this] {
            if (announcer_)
                announcer_->close();
        });
    }
    return *slipWindow_;
}

void Tfrmmain::showAnnouncer() {
    if (!announcer_) {
        // The announcer is made once and is not dropped with the store holders.
        announcer_ = new TfrmSpeech(context_->voiceSequencer(), this);
        // Closing the announcer hands the keyboard back to the slip window when it is shown.
        connect(announcer_, &TfrmSpeech::closed, this, [this] {
            if (slipWindow_ && slipWindow_->isVisible()) {
                slipWindow_->raise();
                slipWindow_->activateWindow();
            }
        });
    }
    announcer_->showInFront();
}

void Tfrmmain::showNewSlip() {
    if (!storeReady())
        return;
    slipWindow().showNewSlip();
}

// The ledger is made before the list because the list keeps a reference to it. dropStoreHolders
// deletes them in the opposite order.
Tfrmcust& Tfrmmain::customerList() {
    if (!customerLedger_)
        customerLedger_ = new Tfrmhesab(context_->dm(), context_->customerLedger(), tools_, settings_, folder_,
                                        &context_->listPrinting(),
                                        [this](int FID) { return slipWindow().viewfish(FID, false); }, this);
    if (!customerList_)
        customerList_ = new Tfrmcust(context_->dm(), context_->customers(), *customerLedger_, settings_, folder_,
                                     &context_->listPrinting(), this);
    return *customerList_;
}

void Tfrmmain::showCustomers() {
    if (!storeReady())
        return;
    customerList().showList();
}

void Tfrmmain::showCallerPref() {
    TfrmCallerPref window(prefMng_, [this](bool on) { return callerId_->SetCallerIdActive(on); }, this);
    window.exec();
}

void Tfrmmain::showCallerMonitor() {
    if (TfrmCallerIdMng* monitor = callerId_->monitor())
        monitor->showMonitor();
}

void Tfrmmain::callerMonitorRequested() {
    // The monitor opens from the panel or the slip window only while its menu command is visible,
    // which callerIdActiveChanged keeps matched to caller ID being active.
    if (command(s("mnuCallerAdmin"))->isVisible())
        showCallerMonitor();
}

void Tfrmmain::callerIdActiveChanged(bool active) {
    command(s("mnuCallerAdmin"))->setVisible(active);
    panel_->setCallerPicturesShown(active);
    if (slipWindow_)
        slipWindow_->setCallerIdShown(active);
}

CallerWindowActions Tfrmmain::callerWindowActions() {
    CallerWindowActions actions;
    actions.lookup = [this](const QString& phoneNO) {
        // With no ready store, the lookup returns an empty match.
        return storeReady() ? context_->callerLookup().find(phoneNO) : CallerMatch();
    };
    // The permission checks read the commands' enabled state when they are called, so they follow
    // the rights of any later login.
    actions.maySlip = [this] { return command(s("MnuFish"))->isEnabled(); };
    actions.mayCustomers = [this] { return command(s("MnuCusts"))->isEnabled(); };
    // A slip for the customer opens only with a ready store and when the slip window reports
    // success.
    actions.openSlipFor = [this](int cid) { return storeReady() && slipWindow().showNewSlipForCustomer(cid); };
    actions.openCustomerList = [this] { showCustomers(); };
    actions.newCustomer = [this](const QString& phoneNO) {
        if (!storeReady())
            return;
        showCustomers();
        // The customer list is shown first, and the new-customer entry then opens over it with the
        // phone number filled in.
        customerList().newCust(phoneNO, QString(), &customerList());
    };
    return actions;
}

void Tfrmmain::showTableList() {
    if (!storeReady())
        return;
    if (!tableList_)
        tableList_ = new TfrmTblList(context_->dm(), session_, context_->tables(), this);
    tableList_->show();
    tableList_->raise();
    tableList_->activateWindow();
}

void Tfrmmain::showCashBoxes() {
    if (!storeReady())
        return;
    if (!cashBoxes_) {
        cashBoxes_ = new Tfrmlstsan(context_->dm(), context_->cashBoxes(), settings_,
                                    CashBoxes::openingInUse(settings_.app.securityLevel), folder_,
                                    &context_->listPrinting(), this);
        // Opening a cash box leads straight to the start number prompt.
        connect(cashBoxes_, &Tfrmlstsan::boxOpened, this, &Tfrmmain::startNumber);
        connect(cashBoxes_, &Tfrmlstsan::openCloseListRequested, this, &Tfrmmain::showCashOpenClose);
    }
    cashBoxes_->show();
    cashBoxes_->raise();
    cashBoxes_->activateWindow();
}

void Tfrmmain::showCashMovements() {
    if (!storeReady())
        return;
    if (!cashMovements_)
        cashMovements_ = new Tfrmsantrans(context_->dm(), context_->cashBoxes(), tools_, settings_, folder_,
                                          &context_->listPrinting(), this);
    cashMovements_->show();
    cashMovements_->raise();
    cashMovements_->activateWindow();
    // The dates are asked for each time the window is shown, after it is in front.
    cashMovements_->chooseDates();
}

void Tfrmmain::showDeletionLog() {
    if (!storeReady())
        return;
    // The deletion log is made and shown modally each time.
    TFrmLogs window(context_->dm(), context_->deletionLog(), tools_, settings_, folder_, &context_->listPrinting(), this);
    window.exec();
}

void Tfrmmain::showSlipReport() {
    if (!storeReady())
        return;
    if (!slipReport_)
        slipReport_ = new TRFrmRepfish(context_->dm(), context_->slipReport(), context_->slipRemoval(), tools_, settings_,
                                       folder_, &context_->listPrinting(),
                                       [this](int FID) { return slipWindow().viewfish(FID, false); }, this);
    slipReport_->show();
    slipReport_->raise();
    slipReport_->activateWindow();
    // As with the cash movements, the dates are asked for after the window is brought to the
    // front.
    slipReport_->chooseDates();
}

void Tfrmmain::showItemSales() {
    if (!storeReady())
        return;
    if (!itemSales_)
        itemSales_ = new Tfrmtranskala(context_->dm(), context_->itemSales(), context_->tables(), tools_, settings_, ini_,
                                       folder_, &context_->listPrinting(), this);
    itemSales_->show();
    itemSales_->raise();
    itemSales_->activateWindow();
    itemSales_->chooseDates();
}

void Tfrmmain::showPeriodicReports() {
    if (!storeReady())
        return;
    const ChartEnvironment chart{&context_->listPrinting(), nullptr, folder_};
    // The chart callback captures the chart environment by value.
    TRFrmReps window(context_->periodicReports(), tools_, &context_->listPrinting(),
                     [chart](const ChartSummary& summary, QWidget* parent) { showChart(summary, chart, parent); }, this);
    window.exec();
}

void Tfrmmain::showCashOpenClose() {
    if (!storeReady())
        return;
    if (!openClose_)
        openClose_ = new TfrmOpenClose(context_->dm(), session_, context_->cashSessions(), context_->ledger(),
                                       context_->numbering(), this);
    // The open/close window is made on first use and dropped with the other store holders.
    openClose_->show();
    openClose_->raise();
    openClose_->activateWindow();
}

void Tfrmmain::closeStoreWindows() {
    dropStoreHolders();
    // The menu window goes only here, when the window is destroyed, not on a store replacement.
    delete menuWindow_;
    menuWindow_ = nullptr;
}

void Tfrmmain::dropStoreHolders() {
    // The slip window works through services over the store being replaced.
    delete slipWindow_;
    slipWindow_ = nullptr;
    delete tableList_;
    tableList_ = nullptr;
    delete openClose_;
    openClose_ = nullptr;
    delete cashBoxes_;
    cashBoxes_ = nullptr;
    delete cashMovements_;
    cashMovements_ = nullptr;
    delete itemSales_;
    itemSales_ = nullptr;
    // The customer list goes before the ledger it holds a reference to.
    delete customerList_;
    customerList_ = nullptr;
    delete customerLedger_;
    customerLedger_ = nullptr;
    delete slipReport_;
    slipReport_ = nullptr;
}
