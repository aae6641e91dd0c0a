// slip_removal.h — SlipRemoval: deleting a whole stored slip from a list (a customer's ledger, the
// slip report), refused while its table is still open, with the delete right always checked.
#pragma once

#include <QString>
#include <optional>

class SlipLedger;
class TDM;
class TableService;

class SlipRemoval {
public:
    // workstationId names this workstation's half of a transaction that spans the companion
    // database. All the references outlive the service.
    SlipRemoval(TDM& dm, SlipLedger& ledger, TableService& tables, QString workstationId);

    // The refusal of deleting a slip of a table still open.
    static QString openTableText(const QString& tblName);

    // Deletes the slip with its lines, charges and cash movement, logged as a deletion. Refusal
    // while the slip's table is still open, then without the delete right (or the delete
    // password, asked before anything is written); nothing is deleted then. A lock conflict is
    // retried.
    void removeSlip(int FID);

private:
    // The table of the slip when it is still open; nothing otherwise. A failed lookup is refused
    // with its text.
    std::optional<QString> openTableOf(int FID) const;

    TDM& dm_;
    SlipLedger& ledger_;
    TableService& tables_;
    QString workstationId_;
};
