// slip_lookup.h — SlipLookup: finds the stored slip the slip window's recover, add-food and close-out commands work on.
#pragma once

#include <QString>
#include <optional>

class Interaction;
class Store;
struct Session;

// Each lookup gives the slip's code (FID) or refuses with the text the cashier sees.
// "Today" is the working date of the session's tools.
class SlipLookup {
public:
    SlipLookup(Store& store, const Session& session);

    // Today's slip with that number (Persian digits count as Latin ones). Nothing for an empty
    // number; Refusal when no slip or more than one slip today carries it.
    std::optional<int> recoverSlip(const QString& number) const;
    // The slip that food is added to: today's latest slip of an occupied table. Refusal when
    // the table is free or has no slip today (and when there is no such table).
    int slipForAddingFood(int tblId) const;
    // The slip whose customer copy is printed when the table is closed out: today's latest
    // slip of the table. A free table first asks whether to reprint its last slip; No gives
    // nothing. Refusal when the table has no slip today.
    std::optional<int> slipForClosingOut(int tblId, Interaction& ui) const;

private:
    int latestOrRefuse(int tblId) const;

    Store& store_;
    const Session& session_;
};
