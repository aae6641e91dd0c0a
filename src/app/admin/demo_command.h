// demo_command.h — "demo": a made-up restaurant and its slips, saved through the slip save as cashiers would; and the restaurant and cashier the benchmark shares.
#pragma once

#include "app/admin/admin_command.h"
#include "core/clock.h"
#include "core/interaction.h"
#include "core/money.h"
#include "core/session.h"
#include "core/tools.h"
#include "sales/slip_save.h"

#include <QMap>
#include <QRandomGenerator64>
#include <QTime>
#include <memory>
#include <vector>

class IniFile;
class Store;

class DemoCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("demo"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};

// Questions of the services answered as a cashier at a terminal would not be asked: every
// question is Yes, no text is given (a password cannot be typed), and warnings and errors go to
// the error stream.
class TerminalInteraction final : public Interaction {
public:
    explicit TerminalInteraction(QTextStream& err) : err_(err) {}
    void inform(const QString& caption, const QString& text, MessageKind kind) override;
    bool ask(const QString&, const QString&, MessageKind) override { return true; }
    std::optional<QString> askText(const QString&, const QString&, bool) override { return std::nullopt; }

private:
    QTextStream& err_;
};

namespace DemoRestaurant {

struct MenuEntry {
    int kid = 0;
    QString esm;
    Money price;
};

struct Customer {
    int cid = 0;
    QString name;
};

// What slips are made of: the ordinary menu items (no charge items), the customers, the cash
// boxes (the hall's first, the couriers' second) and the tables' names.
struct Restaurant {
    std::vector<MenuEntry> menu;
    std::vector<Customer> customers;
    std::vector<int> boxes;
    QStringList tables;
    QString customerName(int cid) const;
};

// The preference key that marks a store as seeded.
QString markerKey();

// Adds the restaurant (menu items in the seed groups, the four charge items, `customers`
// customers, a second cash box, 20 tables) unless the marker says it is there, all in one
// transaction that holds the store's write lock, so several first runs at once seed it once.
// True when this call seeded it.
bool seedOnce(Store& store, int customers, quint64 seed, Interaction& ui);
// The restaurant's slip header and footer files, unless the folder has its own.
void writeSlipTexts(const QString& folder);

// The restaurant as the store holds it. AdminFailure when it lacks menu items or a cash box.
Restaurant load(Store& store);

} // namespace DemoRestaurant

// A cashier who enters slips as the slip window would and saves them through the slip save, on a
// working date and clock of its own.
class DemoCashier {
public:
    enum class Kind { WalkIn, Customer, Delivery, Table };

    // programFolder: for the settings; the stores and the ini file outlive the cashier.
    DemoCashier(Store& conn, Store* companion, IniFile& programIni, const QString& programFolder,
                DemoRestaurant::Restaurant restaurant, quint64 seed, Interaction& ui);
    ~DemoCashier();

    // The working date and the time the clock shows from now on.
    void setMoment(const QString& date, const QTime& time);
    const QString& date() const { return date_; }

    // A kind drawn from a restaurant's mix: walk-in, customer at the counter, delivery, table.
    Kind drawKind();
    // A new slip of that kind with one to six items and the charges a cashier would tick.
    // table: the table's name for Kind::Table.
    SlipOnScreen newSlip(Kind kind, const QString& table = QString());
    // The stored slip loaded for a change, with one more item or one more portion.
    SlipOnScreen grownSlip(int fid);
    // A table's slip as its close-out saves it: with the service, discount and tax lines.
    SlipOnScreen closingOut(int fid);
    // Saves with the save button. Throws SaveRefusal or SaveFailed as the save does.
    SaveResult save(SlipOnScreen& slip);
    // Deletes a slip entirely, in a transaction of its own, retrying lock conflicts as the save
    // does. Refusal when it cannot be deleted (gone, or the delete password is set).
    void deleteSlip(int fid);
    // With the daily cash-box rule on, opens the boxes not yet opened on the working date.
    void openTheDay();

    // The cash box and settle flag a stored slip was saved with, for its change.
    struct Kept {
        int box = 0;
        bool settle = true;
    };
    void remember(int fid, Kept kept) { kept_[fid] = kept; }
    void forget(int fid) { kept_.remove(fid); }

    SlipSave& saver() { return *save_; }
    const Session& session() const { return session_; }
    QRandomGenerator64& random() { return random_; }
    const DemoRestaurant::Restaurant& restaurant() const { return restaurant_; }
    QString workstation() const { return workstation_; }

private:
    void addItems(WorkingLines& lines, int count);
    SlipOnScreen loaded(int fid, WorkingLines& lines, WorkingLines& old);
    SlipOnScreen blank() const;

    Store& conn_;
    Store* companion_;
    IniFile& ini_;
    Interaction& ui_;
    DemoRestaurant::Restaurant restaurant_;
    QRandomGenerator64 random_;
    FixedClock clock_;
    TTools tools_;
    Session session_;
    QString workstation_;
    QString date_;
    bool checkStock_ = true;
    bool dailyBoxes_ = false;
    ChargeRates charges_;
    std::unique_ptr<SlipSave> save_;
    QMap<int, Kept> kept_;
};
