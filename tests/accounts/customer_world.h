// customer_world.h — test fixture of the customers: the cash box fixture with the customer and
// ledger services, customers added by name, and slips, receipts, payments and discounts of a
// customer written on a chosen day.
#pragma once

#include "accounts/customer_ledger.h"
#include "accounts/customers.h"
#include "cash_box_world.h"
#include "sales/slip_entry.h"
#include "sales/tables.h"
#include "store/transaction.h"

struct CustomerWorld : CashBoxWorld {
    explicit CustomerWorld(TestStore& t)
        : CashBoxWorld(t), tables(store, day.session), customers(store, day.session),
          ledgerOf(dm, day.session, ledger, tables, QStringLiteral("till1")) {
        kebab = addItem(QStringLiteral("کباب"), 120000);
        pizza = addItem(QStringLiteral("پیتزا"), 95000);
        table = store.scalar(QStringLiteral("INSERT INTO RTables (tblName, tblDesc) VALUES ('01', 'close') RETURNING TID"))
                    .toInt();
    }

    int addItem(const QString& name, qint64 price) {
        return store.scalar(QStringLiteral("INSERT INTO RSefaresh (Esm, ghymat, moojodi) VALUES (:e, :g, 100) RETURNING KID"),
                            {{QStringLiteral(":e"), name}, {QStringLiteral(":g"), Money::fromUnits(price)}})
            .toInt();
    }
    int addCustomer(const QString& name) {
        return store.scalar(QStringLiteral("INSERT INTO RCust (Cname) VALUES (:n) RETURNING CID"), {{QStringLiteral(":n"), name}})
            .toInt();
    }
    void setDay(const QString& date) { day.tools.setVirtualdate(date); }

    // A slip of the customer on that day: its lines (items, then charges), settled into the
    // box (the first one unless named) or left owed, at a table or none. Its code.
    int addSlip(int cid, const QString& date, const std::vector<WorkingLine>& lines, bool settled, int tblId = 0,
                int sid = 0) {
        NewSlip slip;
        slip.FNum = QString::number(++slips);
        slip.CustID = cid;
        slip.ghymatkoly = SlipEntry::slipTotal(lines);
        slip.SanID = sid ? sid : box;
        slip.tarikh = date;
        slip.saat = kNow;
        slip.Tas = settled;
        slip.tblId = tblId;
        Transaction tx(store);
        const int fid = ledger.NewFish(slip, lines);
        tx.commit();
        return fid;
    }
    static WorkingLine item(int kid, const QString& esm, double tedad, qint64 price) {
        WorkingLine l;
        l.kid = kid;
        l.esm = esm;
        l.tedad = tedad;
        l.ghymat = Money::fromUnits(price);
        return l;
    }
    static WorkingLine charge(const QString& esm, qint64 amount) { return item(-1, esm, 1, amount); }

    // Money received from (Deposit) or paid to (Withdrawal) the customer on that day.
    void moveMoney(int cid, const QString& date, CashDirection direction, qint64 amount) {
        setDay(date);
        ledgerOf.viewCustomer(cid, std::nullopt);
        ledgerOf.moveMoney(direction, AmountAnswer{box, QStringLiteral("وجه"), Money::fromUnits(amount)});
    }
    // A positive discount, which asks nothing.
    void giveDiscount(int cid, const QString& date, qint64 amount) {
        setDay(date);
        ledgerOf.viewCustomer(cid, std::nullopt);
        ledgerOf.giveDiscount(AmountAnswer{0, QStringLiteral("تخفیف عید"), Money::fromUnits(amount)}, ui);
    }

    TableService tables;
    Customers customers;
    CustomerLedger ledgerOf;
    int kebab = 0, pizza = 0, table = 0;
    int slips = 0;
};
