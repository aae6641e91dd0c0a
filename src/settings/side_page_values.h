// side_page_values.h — the values of the side settings page (stock checks, list and menu fonts,
// kitchen slip, passwords, automatic charges, customer title, look) as it shows them, read with
// their defaults and written back in the formats the program reads.
#pragma once

#include "settings/page_stores.h"

#include <QFont>
#include <QString>
#include <QStringList>

// An automatic charge line of a slip (service, discount, delivery).
struct ChargeValues {
    bool enabled = false;
    bool percent = true; // the list's first entry, "درصد"
    QString value;       // as typed
};

// A protected password as the page handles it: the stored one is never shown; a typed text
// replaces it, an empty box keeps it, and `remove` clears it.
struct PasswordEdit {
    bool stored = false;
    QString typed;
    bool remove = false;
};

struct SidePageValues {
    bool checkStock = true;
    bool rawMaterials = false;
    bool rawMaterialWarning = false;
    bool colourRawMaterialItems = false;
    bool leftAlignedMenu = false;
    QFont listFont;
    QFont menuFont;
    QString kitchenFontSize;
    QString kitchenTopMargin;
    bool choosePrinterEveryTime = false;
    PasswordEdit deletePassword;
    PasswordEdit datePassword;
    QString namePrefix;
    bool askPrice = false;
    ChargeValues service;
    ChargeValues discount;
    ChargeValues delivery;
    QString style; // one of VisualStyles::names(); empty when the stored name is none of them
};

// The entries of a charge's list: percent first.
const QStringList& chargeKinds();

SidePageValues readSidePage(const PageStores& stores);
// Writes every value; a bad number is refused (Refusal) before anything is written. An empty
// style keeps the stored name. Write failures: FileError, StoreError, HashingError.
void writeSidePage(const SidePageValues& values, PageStores& stores);
