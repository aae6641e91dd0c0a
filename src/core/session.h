// session.h — who is working and with which rights, given to every service that acts for a user.
#pragma once

#include <QString>
#include <bitset>

class TTools;

// The rights a user row carries, in the users table's column order.
enum class Right {
    Sve,        // backup
    lod,        // restore
    mnu,        // menu items
    newfish,    // issue slips
    repfish,    // slip reports
    san,        // cash boxes
    repsan,     // cash-box report
    mooshtarak, // customers
    tanzimat,   // settings
    tarikh,     // change the working date
    hazf,       // delete and change stored data
    setmj,      // stock and prices
    Dels,       // deletion log
    reports,    // reports and charts
    tanzimatK,  // users settings
    production, // production formulas
    tblMng,     // table management
};
inline constexpr int kRightCount = 17;

// The column of the users table that holds a right.
const char* rightColumn(Right right);

class RightSet {
public:
    static RightSet all() { RightSet s; s.bits_.set(); return s; }
    bool has(Right r) const { return bits_.test(static_cast<int>(r)); }
    void set(Right r, bool on = true) { bits_.set(static_cast<int>(r), on); }
    bool operator==(const RightSet&) const = default;

private:
    std::bitset<kRightCount> bits_;
};

// The current user. Before the first login and with no users defined: empty name, all rights.
struct Session {
    QString userName;
    RightSet rights = RightSet::all();
    bool archiveViewing = false; // viewing an archive: nothing may be deleted or changed
    const TTools* tools = nullptr; // working date and clock

    // The delete-and-change right, which archive viewing takes away.
    bool mayDeleteOrChange() const { return rights.has(Right::hazf) && !archiveViewing; }
    // Adding and renaming tables: the table management right, which archive viewing takes away.
    bool mayManageTables() const { return rights.has(Right::tblMng) && !archiveViewing; }
};

// The refusal every delete or change without the right gets.
QString noDeleteRightText();
// The refusal of a command the user's rights do not open.
QString noCommandRightText();
// The refusal of a slip save without the slip right.
QString noSlipRightText();
// Refusal (Refusal from core/errors.h) with the message unless the session holds the right.
void requireRight(const Session& session, Right right, const QString& message = noCommandRightText());
// The session's working date and clock time; ProgramError when it has no clock.
QString sessionToday(const Session& session);
QString sessionNow(const Session& session);
