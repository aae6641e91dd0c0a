// slip_devices.h — what the slip save needs from the card terminal and the slip printers, as interfaces, with the stand-ins used until the real devices exist.
#pragma once

#include "core/money.h"
#include "store/working_lines.h"

#include <QString>
#include <QStringList>
#include <vector>

// The outcome of one card payment.
struct CardPayment {
    bool paid = false;
    QString reference; // the terminal's reference for a paid sale
};

// The card terminal's payment window: takes the amount and a sale id and returns once the
// customer paid or gave up. Failing to reach the terminal at all is a thrown ProgramError.
class CardTerminal {
public:
    // What the cashier sees, followed by the reason, when the payment window cannot be made.
    static QString windowFailedText() {
        return QStringLiteral("خطا در ايجاد فرم پوز\r\nاکتيوايکس دستگاه پوز نصب نميباشد\r\n");
    }
    virtual ~CardTerminal() = default;
    virtual CardPayment pay(Money amount, const QString& amountText, const QString& saleId) = 0;
    // Whether the terminal button is offered now (the settings may switch the terminal off).
    virtual bool inUse() const { return true; }
};

// A column of the slip window's lines grid as the cashier arranged it; the slips print the
// visible columns in the grid's order and proportions.
struct SlipGridColumn {
    QString field;       // "esm", "tedad", "ghymat", "ghymatkol", "clfakitmds", "kid"
    QString title;
    int widthPx = 0;
    int visualIndex = 0; // 0 is the right-hand edge (the grid runs right to left)
    bool visible = true;
};

// A saved slip as the printers need it.
struct SlipPrintJob {
    int FID = 0;
    QString number;
    QString dateTime;               // date + "-" + time
    bool changeMode = false;        // printed from the change of a stored slip
    bool customerShown = false;     // the customer row is shown
    QString customerCode;
    QString customerName;
    QString customerPhone;
    QString customerAddress;
    bool printAddress = false;      // "print the customer's address" ticked
    bool printPhone = false;        // "print the customer's phone" ticked
    bool customerOnKitchen = false; // the two ticks above apply to the kitchen slip as well
    QString delivery;
    QString tableName;
    Money total;
    bool settled = true;
    std::vector<WorkingLine> lines;    // as saved, the automatic charge lines included
    std::vector<WorkingLine> oldLines; // the slip as it was loaded (a table slip's kitchen print
                                       // shows only what was added); emptied once `lines` holds
                                       // only the additions
    bool reduced = false;              // items were removed or lowered since the slip was loaded
    QStringList footerMessages;        // the messages ticked on the window
    QString footerNote;                // the window's free footer text
    std::vector<SlipGridColumn> gridColumns; // empty: the default columns
};

// The printing of a saved slip. A print that fails is reported by the printer itself and never
// undoes the save.
class SlipPrinter {
public:
    virtual ~SlipPrinter() = default;
    // False when the customer's slip was not printed (no printer, or the user cancelled).
    virtual bool printCustomerSlip(const SlipPrintJob& job) = 0;
    virtual void printKitchenSlip(const SlipPrintJob& job) = 0;
    // The kitchen slip and the item lists of a table slip loaded from storage print only what was
    // added since it was loaded (see applyKitchenDifference).
    // The item list of extra printer 3 or 4, with or without the footer messages.
    virtual void printItemList(int printer, const SlipPrintJob& job, bool withFooterMessages) = 0;
};

// Where no printer is given: nothing is printed, which the save reports as a plain success.
class NoSlipPrinter final : public SlipPrinter {
public:
    bool printCustomerSlip(const SlipPrintJob&) override { return false; }
    void printKitchenSlip(const SlipPrintJob&) override {}
    void printItemList(int, const SlipPrintJob&, bool) override {}
};
