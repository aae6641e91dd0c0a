// charge_lines.h — ChargeLines: adds the automatic charge lines (delivery, service, discount) and the tax line to a slip's lines.
#pragma once

#include "core/settings.h"

#include <QString>

class Interaction;
class Store;
class WorkingLines;

// The charges as the settings of the moment set them.
struct ChargeRates {
    AutoCharge service;
    AutoCharge discount;
    AutoCharge delivery;
    bool vatEnabled = false;
    double vatPercent = 0; // value-added plus municipal tax
};

class ChargeLines {
public:
    // conn: the store whose menu must hold each charge item.
    explicit ChargeLines(Store& conn);

    // Adds the asked charge lines to `lines` in their order (delivery, service, discount, then tax
    // when the rates enable it), each on the total before it; a line already there stays as it is.
    // A charge item missing from the menu is told through ui and its line skipped.
    void addAutomaticLines(WorkingLines& lines, const ChargeRates& rates, bool delivery, bool service,
                           bool discount, Interaction& ui) const;
    // The tax line: removes a tax line already there and adds it again on the current total.
    void addVATVal(WorkingLines& lines, double vatPercent, Interaction& ui) const;

private:
    bool chargeItemInMenu(const QString& name) const;
    void addCharge(WorkingLines& lines, const QString& name, const AutoCharge& option, const QString& missingText,
                   Interaction& ui) const;

    Store& conn_;
};
