// caller_window_actions.h — CallerWindowActions: what a call window asks of the rest of the program (the lookup, the rights, the slip and customer windows).
#pragma once

#include "devices/callerid/caller_lookup.h"

#include <functional>

struct CallerWindowActions {
    // The customer lookup of the main store.
    std::function<CallerMatch(const QString& phoneNO)> lookup;
    // Whether the current user may open a new slip / the customer list (the main menu's entries).
    std::function<bool()> maySlip;
    std::function<bool()> mayCustomers;
    // Opens a new slip with the customer filled in; false when the customer is not found.
    std::function<bool(int cid)> openSlipFor;
    std::function<void()> openCustomerList;
    // Opens the customer list and, modally, a new customer with this phone.
    std::function<void(const QString& phoneNO)> newCustomer;
};
