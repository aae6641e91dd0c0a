/*
 * Fills a store with a made-up restaurant and then saves slips through the slip save as cashiers
 * would. seedOnce adds menu groups and items, the reserved charge items, customers, a second cash
 * box and tables in one transaction guarded by a marker preference, and load reads them back into
 * a Restaurant. DemoCashier holds its own SlipSave, a settable clock and a seeded random
 * generator, and builds new, grown and closing-out slips and deletes slips. DemoCommand::run
 * spreads the requested slips over the days that end at the working date. It opens and later
 * closes tables, changes or deletes recent slips, and counts refusals for its exit status.
 * TerminalInteraction turns the save's messages into lines on the error stream.
 */
#include "app/admin/demo_command.h"

#include "app/admin/opening_hours.h"
#include "core/ini_file.h"
#include "core/jalali.h"
#include "core/pref_mng.h"
#include "core/protected_passwords.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/working_date.h"
#include "sales/cash_sessions.h"
#include "sales/slip_entry.h"
#include "sales/slip_lookup.h"
#include "sales/slip_numbering.h"
#include "sales/spanning_transaction.h"
#include "sales/tables.h"
#include "store/connection_sequence.h"
#include "store/dataset_rules.h"
#include "store/lock_conflict.h"
#include "store/pref_table.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace {

// s is for Latin-1 text such as SQL and keys; u decodes UTF-8 literals such as the Persian names,
// which Latin-1 would garble.
QString s(const char* latin) { return QString::fromLatin1(latin); }
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// First runs of the demo on the server store wait for each other on this lock.
constexpr qint64 kSeedLockKey = 0x74616264656d6f; // "tabdemo"
// Preference key whose non-empty value marks a store as already seeded; seedOnce writes the ISO
// date into it.
const char* const kMarker = "PK_Y_DEMO_SEEDED";
const char* const kCashier = "صندوقدار";
const char* const kDeleteNov = "حذف";
constexpr int kTableCount = 20;
// Opening stock given to every seeded menu item.
constexpr double kItemStock = 100000;

struct SeedItem {
    const char* name;
    // Converted with Money::fromUnits when the item is saved.
    int price; // whole currency units
};

struct SeedMenuGroup {
    // Looked up by exact name; a group of that name is created only when the store lacks it.
    const char* group; // as the fresh store names its seed groups
    // Passed to the group record only when the group has to be created.
    int photo;
    std::vector<SeedItem> items;
};

// A function-local static, built once on first use; the order of groups and items sets each item's
// tartib.
const std::vector<SeedMenuGroup>& seedMenu() {
    static const std::vector<SeedMenuGroup> menu = {
        {"کباب", 13,
         {{"کباب کوبیده", 285000}, {"کباب برگ", 520000}, {"جوجه کباب", 310000}, {"جوجه کباب با استخوان", 340000},
          {"کباب بختیاری", 450000}, {"کباب سلطانی", 690000}, {"چنجه", 480000}, {"شیشلیک", 650000},
          {"کباب لقمه", 360000}, {"کباب ترش", 420000}, {"جوجه کباب ترش", 330000}, {"کباب کوبیده مرغ", 240000},
          {"بال کبابی", 220000}, {"دنده کباب", 560000}, {"کباب تابه ای", 260000}, {"کباب وزیری", 395000},
          {"میکس کباب", 750000}, {"فیله کباب", 590000}}},
        {"پیتزا", 3,
         {{"پیتزا مخصوص", 395000}, {"پیتزا پپرونی", 365000}, {"پیتزا مرغ و قارچ", 340000},
          {"پیتزا گوشت و قارچ", 385000}, {"پیتزا سبزیجات", 290000}, {"پیتزا مارگاریتا", 270000},
          {"پیتزا چهار فصل", 410000}, {"پیتزا استیک", 470000}, {"پیتزا رست بیف", 450000}, {"پیتزا هاوایی", 350000},
          {"پیتزا بوقلمون", 380000}, {"پیتزا میکس", 420000}, {"پیتزا آلفردو", 400000}, {"پیتزا تند مکزیکی", 390000},
          {"پیتزا سیر و استیک", 460000}, {"پیتزا کالزونه", 375000}, {"پیتزا ناپولی", 330000},
          {"پیتزا مرغ باربیکیو", 360000}}},
        {"همبر", 2,
         {{"همبرگر ساده", 210000}, {"همبرگر مخصوص", 295000}, {"چیزبرگر", 245000}, {"دبل برگر", 385000},
          {"قارچ برگر", 275000}, {"برگر مرغ", 230000}, {"برگر ذغالی", 320000}, {"برگر گیاهی", 220000},
          {"رویال برگر", 350000}, {"برگر دودی", 330000}, {"چیکن برگر تند", 250000}, {"هات داگ", 165000},
          {"ساندویچ کالباس", 135000}, {"ساندویچ مرغ", 190000}, {"ساندویچ فلافل", 110000},
          {"ساندویچ سوسیس بندری", 145000}, {"ساندویچ ژامبون", 170000}}},
        {"نوشیدنی", 10,
         {{"نوشابه قوطی", 35000}, {"نوشابه خانواده", 65000}, {"دوغ محلی", 40000}, {"دوغ بطری", 30000},
          {"آب معدنی کوچک", 15000}, {"آب معدنی بزرگ", 25000}, {"ماءالشعیر", 45000}, {"لیموناد", 85000},
          {"موهیتو", 120000}, {"چای", 30000}, {"قهوه اسپرسو", 75000}, {"کاپوچینو", 95000}, {"لاته", 98000},
          {"آب پرتقال طبیعی", 110000}, {"آب هویج", 90000}, {"شیک شکلات", 140000}, {"شیک وانیل", 135000},
          {"دمنوش گل گاوزبان", 60000}, {"شربت سکنجبین", 55000}, {"چای سبز", 40000}}},
        {"سالاد", 42,
         {{"سالاد شیرازی", 55000}, {"سالاد فصل", 85000}, {"سالاد سزار", 245000}, {"سالاد یونانی", 195000},
          {"سالاد ماکارونی", 120000}, {"سالاد الویه", 110000}, {"سالاد کلم", 60000}, {"سالاد اندونزی", 180000},
          {"سالاد مرغ گریل", 230000}, {"سالاد تن ماهی", 210000}, {"سالاد کینوا", 225000}, {"سالاد رژیمی", 150000},
          {"سالاد کاهو", 70000}, {"سالاد سبزیجات گریل", 165000}}},
        {"پیش غذا", 37,
         {{"سوپ جو", 75000}, {"سوپ قارچ", 95000}, {"آش رشته", 85000}, {"ماست و خیار", 55000}, {"ماست موسیر", 50000},
          {"زیتون پرورده", 70000}, {"بورانی بادمجان", 80000}, {"کشک بادمجان", 120000}, {"میرزا قاسمی", 115000},
          {"سیب زمینی سرخ کرده", 95000}, {"سیب زمینی با پنیر", 135000}, {"نان سیر", 85000},
          {"فینگر فود مرغ", 190000}, {"قارچ سوخاری", 140000}, {"پیاز حلقه ای", 110000}, {"ناگت مرغ", 175000},
          {"حلیم بادمجان", 125000}, {"دلمه برگ مو", 130000}}},
        {"دسر", 27,
         {{"بستنی سنتی", 80000}, {"بستنی وانیلی", 70000}, {"فالوده شیرازی", 75000}, {"شله زرد", 60000},
          {"فرنی", 55000}, {"کیک شکلاتی", 120000}, {"چیزکیک", 145000}, {"ژله میوه ای", 45000}, {"باقلوا", 90000},
          {"تیرامیسو", 160000}, {"کرم کارامل", 85000}, {"سالاد میوه", 110000}, {"پاناکوتا", 130000},
          {"شیربرنج", 60000}}},
    };
    return menu;
}

// Name pools for customers; each part is drawn uniformly by pick.
const char* const kFirstNames[] = {
    "علی", "محمد", "حسین", "رضا", "مهدی", "امیر", "سعید", "حمید", "مجید", "بهرام", "کامران", "فرهاد", "داریوش", "سیاوش",
    "پویا", "آرش", "کاوه", "بابک", "نیما", "میلاد", "سارا", "مریم", "فاطمه", "زهرا", "نرگس", "لیلا", "شیرین", "مینا",
    "نازنین", "پریسا", "الهام", "سمیرا", "هانیه", "آزاده", "فرشته", "مهسا", "نگار", "ترانه", "یاسمن", "رویا"};
const char* const kLastNames[] = {
    "محمدی", "حسینی", "رضایی", "احمدی", "کریمی", "موسوی", "جعفری", "صادقی", "رحیمی", "کاظمی", "قاسمی", "نوری",
    "مرادی", "هاشمی", "عباسی", "سلیمانی", "اکبری", "تهرانی", "شریفی", "فرهادی", "یزدانی", "زمانی", "رستمی", "کیانی",
    "نادری", "توکلی", "طاهری", "بهرامی", "شجاعی", "افشار", "امینی", "ملکی", "نیکپور", "سبحانی", "خسروی", "پاکزاد",
    "میرزایی", "قربانی", "اصفهانی", "شیرازی"};
const char* const kStreets[] = {
    "خیابان ولیعصر", "خیابان شریعتی", "خیابان انقلاب", "خیابان آزادی", "خیابان پاسداران", "خیابان ستارخان",
    "خیابان دماوند", "خیابان پیروزی", "خیابان جمهوری", "خیابان مطهری", "خیابان فاطمی", "خیابان کارگر شمالی",
    "خیابان سهروردی", "بلوار کشاورز", "بلوار میرداماد", "خیابان ظفر", "خیابان نیاوران", "بلوار فرحزادی",
    "خیابان هفت تیر", "خیابان بهار", "خیابان گیشا", "خیابان جردن", "خیابان دولت", "خیابان یوسف آباد", "خیابان نارمک"};
const char* const kAlleys[] = {"بهار", "نسترن", "لاله", "یاس", "نیلوفر", "اقاقیا", "صنوبر", "سرو", "گلستان", "شقایق"};
const char* const kMobilePrefixes[] = {"0912", "0919", "0935", "0936", "0937", "0938", "0939", "0901",
                                       "0902", "0910", "0921", "0930", "0933", "0990"};
const char* const kCouriers[] = {"پیک رضا", "پیک جواد", "پیک مهدی", "پیک سجاد", "پیک امین"};

// The array size is deduced from the template, so an entry can be added to a pool without changing
// a count; the index is drawn uniformly from 0 to N-1.
template <typename T, size_t N>
QString pick(QRandomGenerator64& random, const T (&list)[N]) {
    return u(list[random.bounded(quint64(N))]);
}

// Maps ASCII digits to U+06F0..U+06F9, so "12" becomes "۱۲"; any other character is left as it is.
QString persianDigits(const QString& latin) {
    QString out = latin;
    for (QChar& c : out)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    return out;
}

// Each digit is uniform from 0 to 9, and leading zeros can occur.
QString digits(QRandomGenerator64& random, int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + int(random.bounded(10)));
    return out;
}

// Six times in ten this gives a mobile number, a four-digit prefix plus 7 digits for 11 in all;
// otherwise 021, one digit from 2 to 8 (bounded(7) gives 0..6), and 7 more, also 11.
QString phone(QRandomGenerator64& random) {
    if (random.bounded(10) < 6)
        return pick(random, kMobilePrefixes) + digits(random, 7);
    // A Tehran line: area code 021 and eight digits, the first of them 2 to 8.
    return s("021") + QChar(u'2' + int(random.bounded(7))) + digits(random, 7);
}

// One alley in three is a number from 1 to 39 (the upper bound of bounded is exclusive), the rest
// are named; the plate is 1 to 119, and half of the addresses get a unit from 1 to 19.
QString address(QRandomGenerator64& random) {
    const QString alley = random.bounded(3) == 0 ? persianDigits(QString::number(random.bounded(1, 40)))
                                                 : pick(random, kAlleys);
    QString a = u("تهران، ") + pick(random, kStreets) + u("، کوچه ") + alley + u("، پلاک ")
                + persianDigits(QString::number(random.bounded(1, 120)));
    if (random.bounded(2) == 0)
        a += u("، واحد ") + persianDigits(QString::number(random.bounded(1, 20)));
    return a;
}

// The row's key when a row of that name exists.
std::optional<int> keyOf(Store& store, const QString& sql, const QString& name) {
    // A query that returns no row gives an invalid QVariant, which becomes nullopt.
    const QVariant key = store.scalar(sql, {{s(":n"), name}});
    return key.isValid() ? std::optional<int>(key.toInt()) : std::nullopt;
}

// One of n chances by weight; weights add up to anything.
int weighted(QRandomGenerator64& random, std::initializer_list<int> weights) {
    // Weights {45, 17, 15, 23} total 100; a draw of 50 is not below 45, so 45 is subtracted, and
    // the remaining 5 is below 17, which gives index 1.
    int total = 0;
    for (int w : weights)
        total += w;
    int r = int(random.bounded(quint64(total)));
    int i = 0;
    for (int w : weights) {
        if (r < w)
            return i;
        r -= w;
        ++i;
    }
    return i - 1;
}

// Changes and deletions work on this workstation's recent slips, as a cashier corrects the
// slips of the day.
constexpr size_t kRecentSlips = 60;


} // namespace

// Information messages are dropped. Every other message becomes one line, with CRLF replaced by "
// / " and the caption in front when it has one, and it is flushed at once.
void TerminalInteraction::inform(const QString& caption, const QString& text, MessageKind kind) {
    if (kind == MessageKind::Information)
        return;
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    err_ << (caption.isEmpty() ? QString() : caption + QStringLiteral(": ")) << line << "\n";
    err_.flush();
}

namespace DemoRestaurant {

// A linear search; an empty name comes back when no customer has the code, as for a slip without a
// customer.
QString Restaurant::customerName(int cid) const {
    for (const Customer& c : customers)
        if (c.cid == cid)
            return c.name;
    return QString();
}

QString markerKey() { return s(kMarker); }

// Writes the header and footer texts only where the file does not exist yet. QSaveFile writes to a
// temporary file and replaces the target only on commit, so a failed write leaves no half-written
// file.
void writeSlipTexts(const QString& folder) {
    const std::pair<QLatin1StringView, QString> texts[] = {
        {ProgramFiles::kHeaderText, QStringLiteral("رستوران باغ سبز\r\nخیابان بهار، پلاک ۱۲\r\nتلفن ۸۸۷۷۶۶۵۵")},
        {ProgramFiles::kFooterText, QStringLiteral("نوش جان! منتظر دیدار دوباره شما هستیم")},
    };
    for (const auto& [name, text] : texts) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            continue; // the restaurant's own text stays
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
            throw FileError(QStringLiteral("could not write %1: %2").arg(path, file.errorString()));
    }
}

// Returns true when it seeded the store and false when the marker was already set. All inserts and
// the marker share one transaction committed at the end, so the data and the marker become visible
// together.
bool seedOnce(Store& store, int customers, quint64 seed, Interaction& ui) {
    // On the embedded store the transaction takes the write lock at once; on the server the lock
    // below makes a second first run wait until the first one committed, then see its marker.
    Transaction tx(store);
    store.dialect().lockUntilTransactionEnds(store, kSeedLockKey);
    TPrefMngTbl prefs(store);
    // Checked after the lock is taken, so a run that waited sees the marker the first run
    // committed and returns false.
    if (!prefs.readString(markerKey(), QString()).isEmpty())
        return false;

    // The same seed gives the same customers, phones and addresses.
    QRandomGenerator64 random(seed);
    const QString groupSql = s("SELECT GID FROM RGroupes WHERE nomDeGroupe = :n");
    const QString itemSql = s("SELECT KID FROM RSefaresh WHERE Esm = :n");
    // tartib rises before each item, skipped ones included, so the first item gets 2 and each item
    // keeps the same position on every run.
    int tartib = 1;
    for (const SeedMenuGroup& g : seedMenu()) {
        const QString group = u(g.group);
        std::optional<int> gid = keyOf(store, groupSql, group);
        if (!gid)
            gid = DatasetRules::saveGroup(store, DatasetRules::GroupRecord{std::nullopt, group, g.photo});
        for (const SeedItem& item : g.items) {
            const QString name = u(item.name);
            ++tartib;
            // An item that already exists by name is left as it is, with its own price and stock.
            if (keyOf(store, itemSql, name))
                continue;
            DatasetRules::MenuItemRecord record;
            record.Esm = name;
            record.ghymat = Money::fromUnits(item.price);
            record.moojodi = kItemStock;
            record.had = 20;
            record.tartib = tartib;
            record.idDeGroupe = *gid;
            DatasetRules::saveMenuItem(store, record, ui);
        }
    }
    // The charge items the save adds by name; a fresh store lacks the tax item.
    for (const QString& name : DatasetRules::reservedItemNames()) {
        if (keyOf(store, itemSql, name))
            continue;
        DatasetRules::MenuItemRecord record;
        record.Esm = name;
        record.moojodi = 1.0;
        record.tartib = 2;
        DatasetRules::saveMenuItem(store, record, ui);
    }

    // Inserted directly, with userCode 1000, 1001 and so on; the marker keeps this loop from
    // running twice on a store.
    for (int i = 0; i < customers; ++i) {
        const QString name = pick(random, kFirstNames) + QLatin1Char(' ') + pick(random, kLastNames);
        store.exec(s("INSERT INTO RCust (Cname, Cphone, CAddr, userCode) VALUES (:n, :p, :a, :c)"),
                   {{s(":n"), name}, {s(":p"), phone(random)}, {s(":a"), address(random)},
                    {s(":c"), QString::number(1000 + i)}});
    }

    // Delivery slips use the second cash box, so at least two are ensured.
    const int boxes = store.scalar(s("SELECT COUNT(*) FROM RSandoogh")).toInt();
    if (boxes < 2)
        DatasetRules::saveCashBox(store, std::nullopt, u("صندوق پیک"));

    const QString tableSql = s("SELECT TID FROM RTables WHERE tblName = :n");
    // Only the generated table names missing from RTables are created.
    for (const QString& table : TableService::generatedTableNames(kTableCount))
        if (!keyOf(store, tableSql, table))
            DatasetRules::saveTable(store, DatasetRules::TableRecord{std::nullopt, table});

    prefs.writeString(markerKey(), QDate::currentDate().toString(Qt::ISODate));
    tx.commit();
    return true;
}

// Reads the menu, customers, cash boxes and table names in key order. The menu leaves out reserved
// names and items without a positive price. It throws when there is nothing to sell or no cash
// box.
Restaurant load(Store& store) {
    Restaurant r;
    {
        QSqlQuery q = store.exec(s("SELECT KID, Esm, ghymat FROM RSefaresh ORDER BY KID"));
        while (q.next()) {
            MenuEntry e{q.value(0).toInt(), q.value(1).toString(), Money::fromStored(q.value(2).toLongLong())};
            if (!DatasetRules::isReservedItemName(e.esm) && e.price > Money())
                r.menu.push_back(e);
        }
    }
    {
        QSqlQuery q = store.exec(s("SELECT CID, Cname FROM RCust ORDER BY CID"));
        while (q.next())
            r.customers.push_back({q.value(0).toInt(), q.value(1).toString()});
    }
    {
        QSqlQuery q = store.exec(s("SELECT SID FROM RSandoogh ORDER BY SID"));
        while (q.next())
            r.boxes.push_back(q.value(0).toInt());
    }
    {
        QSqlQuery q = store.exec(s("SELECT tblName FROM RTables ORDER BY TID"));
        while (q.next())
            r.tables << q.value(0).toString();
    }
    if (r.menu.empty())
        throw AdminFailure(s("the store has no priced menu items to sell"));
    if (r.boxes.empty())
        throw AdminFailure(s("the store has no cash box"));
    // A single box is listed twice, so boxes.at(1) for delivery slips stays valid: {3} becomes {3,
    // 3}.
    if (r.boxes.size() == 1)
        r.boxes.push_back(r.boxes.front());
    return r;
}

} // namespace DemoRestaurant

// ---- the cashier ----

DemoCashier::DemoCashier(Store& conn, Store* companion, IniFile& programIni, const QString& programFolder,
                         DemoRestaurant::Restaurant restaurant, quint64 seed, Interaction& ui)
    : conn_(conn), companion_(companion), ini_(programIni), ui_(ui), restaurant_(std::move(restaurant)),
      random_(seed), clock_(QDateTime::currentDateTime()), tools_(clock_, programFolder) {
    // An embedded store gets the tools' access-store mode; a server store does not.
    tools_.setAccessStore(conn.kind() == StoreKind::Embedded);
    session_.userName = u(kCashier);
    session_.tools = &tools_;

    // The folder's switches (security level, stock counting, raw materials) with charges of the
    // demo's own, so its slips carry every kind of charge line.
    Settings settings;
    // The folder's own switches decide security level, stock counting and raw materials, while the
    // charges below replace the folder's charge settings.
    settings.app = readAppSwitches(programIni, programFolder);
    SaveSettings save = SaveSettings::fromSettings(settings, TPrefMng(programFolder), companion != nullptr, QString());
    save.service = AutoCharge{true, true, 10};
    save.discount = AutoCharge{false, true, 10};
    save.delivery = AutoCharge{true, false, 50000};
    // VAT is forced on at 10 percent only when the folder has it off; a folder that has it on
    // keeps its own percent.
    if (!save.vatEnabled) {
        save.vatEnabled = true;
        save.vatPercent = 10;
    }
    checkStock_ = save.ledger.checkItemStock;
    // When the security level does not call for daily cash sessions, openTheDay does nothing.
    dailyBoxes_ = CashSessions::dailyRuleOn(save.securityLevel);
    workstation_ = workstationId(programIni);
    charges_ = save.charges();
    // Built last because it takes the adjusted save settings and the workstation id.
    save_ = std::make_unique<SlipSave>(conn, companion, session_, ui, programIni, save, workstation_);
}

DemoCashier::~DemoCashier() = default;

// The date text is read as a Jalali date, and text that does not parse falls back to today's
// Gregorian date. The tools were built on clock_, so later saves see this moment.
void DemoCashier::setMoment(const QString& date, const QTime& time) {
    date_ = date;
    tools_.setVirtualdate(date);
    const std::optional<JalaliDate> j = parseJalaliText(date);
    const QDate day = j ? toGregorian(*j) : QDate::currentDate();
    clock_.set(QDateTime(day, time));
}

DemoCashier::Kind DemoCashier::drawKind() {
    // Out of 100 draws: 45 walk-in, 17 customer, 15 delivery and 23 table.
    switch (weighted(random_, {45, 17, 15, 23})) {
    case 0: return Kind::WalkIn;
    case 1: return Kind::Customer;
    case 2: return Kind::Delivery;
    default: return Kind::Table;
    }
}

// Every slip starts in the first cash box; delivery slips move to the second.
SlipOnScreen DemoCashier::blank() const {
    SlipOnScreen slip;
    slip.settleEnabled = true; // the cashier may leave a customer's slip on account
    slip.settleCounter = 0;    // and has confirmed the settle box already
    slip.cashBox = restaurant_.boxes.front();
    return slip;
}

// Tries up to four times the wanted count, with 1, 2 or 3 portions at weights 72, 21 and 7. A
// refused item is only skipped, and the method fails only when no line was added at all: with a
// count of 3 and every item refused, it gives up after 12 attempts.
void DemoCashier::addItems(WorkingLines& lines, int count) {
    SlipEntry entry(conn_, ui_, checkStock_, false);
    const int before = lines.count();
    int added = 0;
    QString refused;
    for (int attempt = 0; added < count && attempt < count * 4; ++attempt) {
        const DemoRestaurant::MenuEntry& item = restaurant_.menu[random_.bounded(quint64(restaurant_.menu.size()))];
        const int portions = 1 + weighted(random_, {72, 21, 7});
        try {
            entry.confirmQuantity(lines, MenuItemRef{item.kid, item.esm, item.price}, QString::number(portions));
            ++added;
        } catch (const Refusal& r) {
            // Sold out or gone from the menu: the cashier takes something else.
            refused = r.message();
        }
    }
    if (added == 0 && lines.count() == before)
        throw AdminFailure(s("no menu item could be put on a slip: ") + refused);
}

SlipOnScreen DemoCashier::newSlip(Kind kind, const QString& table) {
    WorkingLines lines(s("clfakitm"));
    // One to six items at weights 15, 30, 25, 15, 10 and 5, so two items are the most common.
    addItems(lines, 1 + weighted(random_, {15, 30, 25, 15, 10, 5}));
    SlipOnScreen slip = blank();
    slip.lines = lines.allLines();
    const auto chance = [&](int percent) { return int(random_.bounded(100)) < percent; };
    // Without any customer a customer or delivery draw falls back to walk-in, while a table slip
    // stays a table slip.
    if ((kind == Kind::Customer || kind == Kind::Delivery) && !restaurant_.customers.empty()) {
        const DemoRestaurant::Customer& c = restaurant_.customers[random_.bounded(quint64(restaurant_.customers.size()))];
        slip.customerShown = true;
        slip.customerCode = QString::number(c.cid);
        slip.customerName = c.name;
    } else if (kind != Kind::Table) {
        kind = Kind::WalkIn;
    }
    switch (kind) {
    case Kind::WalkIn:
        slip.addService = chance(30);
        slip.addDiscount = chance(8);
        break;
    case Kind::Customer:
        slip.settle = chance(75);
        slip.addService = chance(30);
        slip.addDiscount = chance(15);
        break;
    case Kind::Delivery:
        slip.delivery = pick(random_, kCouriers);
        slip.cashBox = restaurant_.boxes.at(1);
        slip.settle = chance(85);
        slip.addDelivery = true;
        slip.addDiscount = chance(10);
        break;
    case Kind::Table:
        // The caller chose the table; newSlip does not check that it is free.
        slip.tableName = table;
        break;
    }
    slip.number = SlipNumbering(conn_, ini_).proposedNumber();
    return slip;
}

// Fills lines and old from the stored slip. The cash box and settle choice come from what this
// cashier remembered for the code, or from the first box and settle on when the code is not
// remembered.
SlipOnScreen DemoCashier::loaded(int fid, WorkingLines& lines, WorkingLines& old) {
    const LoadedSlip stored = save_->ledger().viewfish(fid, lines, old);
    SlipOnScreen slip = blank();
    slip.mode = SlipMode::Change;
    slip.fishfid = fid;
    slip.loadedTableId = stored.tblId;
    slip.oldLines = old.allLines();
    // A customer code above zero means the slip belongs to a customer.
    slip.customerShown = stored.CID > 0;
    slip.customerCode = QString::number(stored.CID);
    slip.customerName = restaurant_.customerName(stored.CID);
    slip.delivery = stored.Delivery;
    slip.tableName = stored.tblName;
    slip.number = stored.FNum;
    const Kept kept = kept_.value(fid, Kept{restaurant_.boxes.front(), true});
    slip.cashBox = kept.box;
    slip.settle = kept.settle;
    return slip;
}

SlipOnScreen DemoCashier::grownSlip(int fid) {
    WorkingLines lines(s("clfakitm"));
    WorkingLines old(s("oldCLFakItm"));
    SlipOnScreen slip = loaded(fid, lines, old);
    // One more item is added to the slip's loaded lines.
    addItems(lines, 1);
    slip.lines = lines.allLines();
    return slip;
}

SlipOnScreen DemoCashier::closingOut(int fid) {
    WorkingLines lines(s("clfakitm"));
    WorkingLines old(s("oldCLFakItm"));
    SlipOnScreen slip = loaded(fid, lines, old);
    // Service lines at 60 percent and discount lines at 10 percent are added automatically to the
    // table's bill.
    const bool service = random_.bounded(100) < 60;
    const bool discount = random_.bounded(100) < 10;
    ChargeLines(conn_).addAutomaticLines(lines, charges_, false, service, discount, ui_);
    slip.lines = lines.allLines();
    return slip;
}

SaveResult DemoCashier::save(SlipOnScreen& slip) {
    SaveResult result;
    // SaveAndPrint; any outcome other than Saved means the save asked something the demo cannot
    // answer.
    if (save_->save(slip, SaveButton::SaveAndPrint, result) != SlipSave::Outcome::Saved)
        throw AdminFailure(s("the save asked a question the demo cannot answer"));
    return result;
}

// The authorisation is obtained once, outside the retries. The companion store takes part only
// when raw materials move.
void DemoCashier::deleteSlip(int fid) {
    SlipLedger& ledger = save_->ledger();
    const DeleteAuthorisation authorisation = ledger.authoriseDelete(DeleteExemption::None);
    Store* companion = ledger.rawMaterialsMove() ? companion_ : nullptr;
    retryOnLockConflict(
        SlipSave::kMaxAttempts,
        [&](int) {
            // Each attempt opens its own spanning transaction, and the slip is forgotten only
            // after its commit.
            SpanningTransaction tx(conn_, companion, workstation_);
            ledger.DelFish(authorisation, fid, u(kDeleteNov), true);
            tx.commit();
            forget(fid);
        },
        [&](const StoreError& e, int) {
            // After a lock timeout, halves left prepared are settled before the next attempt.
            if (isLockTimeout(e))
                SpanningTransaction::recoverPreparedHalves(conn_, companion_, workstation_);
        });
}

void DemoCashier::openTheDay() {
    if (!dailyBoxes_)
        return;
    CashSessions cash(conn_, session_);
    // Opens the first and the last cash box, which are the same box when the store has only one.
    for (const int box : {restaurant_.boxes.front(), restaurant_.boxes.back()}) {
        try {
            retryOnLockConflict(SlipSave::kMaxAttempts, [&](int) {
                // Checked inside the retry, so an attempt after a conflict sees a box opened
                // meanwhile.
                if (!cash.isOpenedToday(box))
                    cash.openBox(box, save_->ledger(), ui_);
            });
        } catch (const Refusal&) {
            // another workstation opened it meanwhile
        }
    }
}

// ---- the command ----

QString DemoCommand::summary() const {
    return QStringLiteral("fill the store with a made-up restaurant and N slips saved as cashiers would");
}

QString DemoCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] demo --slips N [--days D] [--seed S] [--customers M]\n"
        "\n"
        "On a store made by \"init\", adds once a made-up restaurant: about 120 menu items in the menu\n"
        "groups, the four charge items, M customers (default 2000) with names, phones and addresses, a\n"
        "second cash box and 20 tables. Then saves N slips through the slip save, as cashiers would:\n"
        "walk-in, customer, delivery and table slips with service, delivery, discount and tax lines,\n"
        "some left on a customer's account, some changed or deleted afterwards, tables closed out.\n"
        "The slips are spread over the D days (default 30) that end at today's working date.\n"
        "Several demos may run at once on one store, as several workstations would.\n"
        "\n"
        "Standard output, one line each, as it happens:\n"
        "  N            a new slip numbered N was saved (printed after its commit)\n"
        "  changed N    slip N was changed (printed after its commit)\n"
        "  deleting N   slip N is about to be deleted (printed before its transaction begins)\n"
        "\n"
        "  --slips N       how many new slips to save (0: only add the restaurant)\n"
        "  --days D        how many days the slips cover, ending today\n"
        "  --seed S        a number that makes the run repeatable (default: a random one)\n"
        "  --customers M   how many customers the restaurant gets on the first run\n");
}

int DemoCommand::run(AdminContext& context, const QStringList& arguments) {
    // Options other than these four are left to parseOptions.
    const auto options = parseOptions(arguments, {s("slips"), s("days"), s("seed"), s("customers")});
    if (!options.contains(s("slips")))
        throw UsageError(s("give the number of slips to save (--slips N)"));
    const int slips = wholeNumberOption(options, s("slips"), 0, 0, 10000000);
    const int days = wholeNumberOption(options, s("days"), 30, 1, 3650);
    const int customers = wholeNumberOption(options, s("customers"), 2000, 0, 1000000);
    // Without --seed the run gets a fresh random seed, so only an explicit seed repeats a run.
    quint64 seed = QRandomGenerator::system()->generate64();
    if (options.contains(s("seed"))) {
        bool ok = false;
        seed = options.value(s("seed")).trimmed().toULongLong(&ok);
        if (!ok)
            throw UsageError(s("--seed takes a whole number from 0 to 18446744073709551615"));
    }

    const QString folder = context.programFolder;
    requireMainLocation(folder);
    QTextStream& out = context.out;
    QTextStream& err = context.err;
    TerminalInteraction ui(err);
    OpenStores stores = DMCreateSec(folder, ui);
    if (!stores.conn)
        throw AdminFailure(s("the main store could not be opened"));
    Store& conn = *stores.conn;
    requireMainTables(conn);
    IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    // As at every start: halves a crashed run left prepared are settled before anything else.
    SpanningTransaction::recoverPreparedHalves(conn, stores.connBuySell.get(), workstationId(ini));

    // True only on the run that seeded the store, and only then are the slip texts written.
    if (DemoRestaurant::seedOnce(conn, customers, seed, ui)) {
        err << "Added the restaurant: menu, " << customers << " customers, cash boxes and tables.\n";
        DemoRestaurant::writeSlipTexts(folder);
    }
    err.flush();

    // Loads after seeding, so the cashier sees the items, customers, boxes and tables just added.
    DemoCashier cashier(conn, stores.connBuySell.get(), ini, folder, DemoRestaurant::load(conn), seed, ui);
    TableService tables(conn, cashier.session());
    SlipLookup lookup(conn, cashier.session());
    SystemClock systemClock;
    TTools real(systemClock, folder);
    real.setAccessStore(conn.kind() == StoreKind::Embedded);
    // The last day of the spread is the working date on the real clock, not the demo's settable
    // one.
    const QString lastDay = real.Contoir();
    QRandomGenerator64& random = cashier.random();
    // A change or deletion asks for the delete password when one is set, which nobody can type
    // here: then slips are neither changed nor deleted, and tables are freed without a save.
    const bool corrections = !hasProtectedPassword(ini, ProtectedPassword::Delete);
    if (!corrections)
        err << "The delete password is set: no slip is changed or deleted.\n";

    struct OpenTable {
        int tid = 0;
        int closeAt = 0;   // the slip index at which it is closed out
        bool grown = false;
    };
    // Ordered by table name, so closeAllTables closes the tables in name order.
    std::map<QString, OpenTable> openTables;
    std::vector<int> recent; // slip codes of this run's slips that may be changed or deleted
    int saved = 0, changed = 0, deleted = 0, refused = 0;

    // Flushed after each line, so a reader sees every slip as it happens, as the usage text
    // promises.
    const auto announce = [&](const QString& line) {
        out << line << "\n";
        out.flush();
    };
    // Every refusal is counted, and any count above zero makes the exit status 1.
    const auto refusedLine = [&](const QString& what, const ProgramError& e) {
        ++refused;
        QString text = e.message();
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
        err << what << ": " << text << "\n";
        err.flush();
    };
    // A change saved through the save: the slip keeps its number; its code changes.
    const auto saveChange = [&](SlipOnScreen& slip) {
        const int before = slip.fishfid;
        const SaveResult r = cashier.save(slip);
        cashier.remember(r.FID, DemoCashier::Kept{*slip.cashBox, slip.settle});
        cashier.forget(before);
        ++changed;
        announce(QStringLiteral("changed ") + r.number);
        return r.FID;
    };
    // When corrections are off no slip is looked up, so the table is freed without a save.
    const auto closeOut = [&](const QString& name, const OpenTable& t) {
        try {
            const std::optional<int> fid = corrections ? lookup.slipForClosingOut(t.tid, ui) : std::nullopt;
            if (fid) {
                SlipOnScreen slip = cashier.closingOut(*fid);
                saveChange(slip);
            }
            tables.closeTable(t.tid);
        } catch (const SaveFailed&) {
            throw;
        } catch (const Refusal& r) {
            refusedLine(QStringLiteral("closing out table ") + name, r);
        }
    };
    const auto closeAllTables = [&] {
        for (const auto& [name, t] : openTables)
            closeOut(name, t);
        openTables.clear();
    };

    int dayShown = -1;
    for (int i = 0; i < slips; ++i) {
        // With 10 slips over 3 days, slips 0 to 3 fall on day 0, 4 to 6 on day 1 and 7 to 9 on day
        // 2. For day 1, first = 12/3 = 4 and next = 22/3 = 7, so onDay = 3. Slip 5 then lands at
        // (1 + random) / 3 of the opening hours.
        const int day = int(qint64(i) * days / slips);
        const int first = int((qint64(day) * slips + days - 1) / days);
        const int next = int((qint64(day + 1) * slips + days - 1) / days);
        const int onDay = std::max(1, next - first);
        const double at = (double(i - first) + random.generateDouble()) / onDay;
        const QTime time = QTime(0, 0).addSecs(kOpening + int(at * kOpenSeconds));
        if (day != dayShown) {
            // The evening's tables are closed out before the day ends.
            if (dayShown >= 0) {
                cashier.setMoment(cashier.date(), QTime(23, 45));
                closeAllTables();
            }
            dayShown = day;
            cashier.setMoment(TTools::sb_t(lastDay, days - 1 - day), time);
            cashier.openTheDay();
        }
        cashier.setMoment(cashier.date(), time);

        // Tables whose guests ordered more, or asked for the bill.
        for (auto it = openTables.begin(); it != openTables.end();) {
            OpenTable& t = it->second;
            // A table can grow only once, from two slips before its close onward, with a 40
            // percent chance each pass.
            if (corrections && !t.grown && i >= t.closeAt - 2 && random.bounded(100) < 40) {
                t.grown = true;
                try {
                    SlipOnScreen slip = cashier.grownSlip(lookup.slipForAddingFood(t.tid));
                    saveChange(slip);
                } catch (const SaveFailed&) {
                    throw;
                } catch (const Refusal& r) {
                    refusedLine(QStringLiteral("adding food to table ") + it->first, r);
                }
            }
            if (i >= t.closeAt) {
                closeOut(it->first, t);
                // erase returns the next element, so the loop does not advance again.
                it = openTables.erase(it);
            } else {
                ++it;
            }
        }

        // Now and then a recent slip is corrected or taken back.
        if (corrections && !recent.empty()) {
            // Each slip has a 4 percent chance of changing a recent slip and a 2 percent chance of
            // deleting one.
            const int chance = int(random.bounded(100));
            const size_t which = random.bounded(quint64(recent.size()));
            if (chance < 4) {
                try {
                    SlipOnScreen slip = cashier.grownSlip(recent[which]);
                    recent[which] = saveChange(slip);
                } catch (const SaveFailed&) {
                    throw;
                } catch (const Refusal& r) {
                    refusedLine(QStringLiteral("changing a slip"), r);
                }
            } else if (chance < 6) {
                const int fid = recent[which];
                // The number is read before the deletion, for the announcement and any refusal
                // line.
                const QString number = conn.scalar(s("SELECT FNum FROM RFaktors WHERE FID = :f"), {{s(":f"), fid}}).toString();
                // Removed before the attempt, so a refused deletion is not tried again.
                recent.erase(recent.begin() + std::ptrdiff_t(which));
                try {
                    announce(QStringLiteral("deleting ") + number);
                    cashier.deleteSlip(fid);
                    ++deleted;
                } catch (const Refusal& r) {
                    refusedLine(QStringLiteral("deleting slip ") + number, r);
                }
            }
        }

        DemoCashier::Kind kind = cashier.drawKind();
        QString table;
        if (kind == DemoCashier::Kind::Table) {
            // A free table, as the cashier sees the hall; another till may take it meanwhile.
            QStringList names = cashier.restaurant().tables;
            // Shuffled with the run's own generator, so the table choice repeats with the seed.
            std::shuffle(names.begin(), names.end(), random);
            for (const QString& name : names) {
                // Tables this run already holds are skipped without asking the store.
                if (openTables.count(name))
                    continue;
                const int tid = tables.getTableId(name);
                if (!tables.isTableOpen(tid)) {
                    table = name;
                    break;
                }
            }
            if (table.isEmpty())
                kind = DemoCashier::Kind::WalkIn;
        }
        SlipOnScreen slip = cashier.newSlip(kind, table);
        SaveResult r;
        try {
            r = cashier.save(slip);
        } catch (const SaveFailed&) {
            throw;
        } catch (const SaveRefusal& refusal) {
            // A refused walk-in slip is counted and skipped. A refused table slip is saved again
            // as a walk-in, and a second refusal propagates.
            if (table.isEmpty()) {
                refusedLine(QStringLiteral("saving a slip"), refusal);
                continue;
            }
            // Another till took the table first: the guests sit elsewhere, as a walk-in slip.
            slip.tableName.clear();
            table.clear();
            r = cashier.save(slip);
        }
        ++saved;
        announce(r.number);
        cashier.remember(r.FID, DemoCashier::Kept{*slip.cashBox, slip.settle});
        if (!table.isEmpty()) {
            // Closed out between 2 and 9 slips later, since bounded(8) gives 0 to 7.
            openTables[table] = OpenTable{tables.getTableId(table), i + 2 + int(random.bounded(8)), false};
        } else {
            // Only slips without a table can be changed or deleted, and at most the latest 60 are
            // kept, the oldest dropped first.
            recent.push_back(r.FID);
            if (recent.size() > kRecentSlips)
                recent.erase(recent.begin());
        }
    }
    // Tables still open at the end are closed at the last slip's moment.
    closeAllTables();

    err << "Saved " << saved << " slips, changed " << changed << ", deleted " << deleted << ".\n";
    // Any refused action makes the exit status 1, even though the slips themselves were saved.
    if (refused > 0) {
        err << refused << " actions were refused (see above).\n";
        return 1;
    }
    return 0;
}
