// slip_window_services.h — SlipWindowServices: the services the slip window works through, made once by whoever opens it.
#pragma once

#include "sales/charge_lines.h"
#include "sales/slip_lookup.h"
#include "sales/slip_numbering.h"
#include "sales/tables.h"

class IniFile;
class Store;
struct Session;

// Everything here outlives the window. The save itself is not among them: each save is made
// with the settings of that moment and asks its questions over the window.
struct SlipWindowServices {
    SlipWindowServices(Store& conn, const Session& session, IniFile& programIni)
        : lookup(conn, session), tables(conn, session), charges(conn), numbering(conn, programIni) {}

    SlipLookup lookup;
    TableService tables;
    ChargeLines charges;
    SlipNumbering numbering;
};
