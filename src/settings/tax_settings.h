// tax_settings.h — TaxSettings: the value-added tax switch and its two rates, and the menu item
// through which slips charge the tax.
#pragma once

#include <QString>

class Interaction;
class Store;
class TPrefMng;

class TaxSettings {
public:
    // conn: the main store (the tax item lives in its menu); ui: the questions before storing.
    TaxSettings(Store& conn, TPrefMng& prefs, Interaction& ui);

    // What the window shows when it opens: both rates as decimal text and the switch.
    struct Shown {
        QString vat;
        QString municipal;
        bool enabled = false;
    };
    Shown load() const;

    // The total box: both rates added, each typed text read as a decimal number (empty: 0).
    // A text that is no number counts as 0 until the user fixes it.
    static QString totalText(const QString& vat, const QString& municipal);

    // The rates typed with the panel shown, Persian digits taken: both given, the tax 1 to 90, the
    // duty 0 to 90 and their total 1 to 90. Refusal with the message to show.
    static void checkRates(const QString& vat, const QString& municipal);

    // Stores what the window holds, after its question; true when stored (the window closes).
    // Switched on: the rates are checked, the tax item is made when missing, then the rates and the
    // switch are stored. Switched off: both rates become 0. A tax item that cannot be added stores
    // nothing (Refusal with the reason); a file that cannot be written: FileError.
    bool save(bool enabled, const QString& vat, const QString& municipal);

    // Makes sure the menu holds the tax item (stock 1, order 2), exactly once even when two
    // workstations switch the tax on at the same moment. StoreError on failure.
    static void ensureTaxItem(Store& conn);
    // The tax item's name.
    static QString itemName();

private:
    Store& conn_;
    TPrefMng& prefs_;
    Interaction& ui_;
};
