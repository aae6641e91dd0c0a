/*
 * Maps user rights to their users-table column names and supplies the standard refusal texts. It
 * also reads the working date and time from the clock a Session points to. requireRight throws
 * Refusal with a message the caller chooses. sessionToday and sessionNow throw ProgramError when
 * the session's tools pointer is null.
 */
#include "core/session.h"

#include "core/errors.h"
#include "core/tools.h"

const char* rightColumn(Right right) {
    // The Right's numeric value indexes this array, so it must list the columns in the enum's
    // order and hold exactly kRightCount entries.
    static const char* const columns[kRightCount] = {
        "Sve", "lod", "mnu", "newfish", "repfish", "san", "repsan", "mooshtarak", "tanzimat",
        "tarikh", "hazf", "setmj", "Dels", "reports", "tanzimatK", "production", "tblMng"};
    return columns[static_cast<int>(right)];
}

QString noDeleteRightText() {
    return QStringLiteral("حذف يا تغييردادن اطلاعات براي کاربر فعلي غير فعال مي باشد");
}

QString noCommandRightText() {
    return QStringLiteral("اين قابليت براي کاربر فعلي غير فعال ميباشد");
}

QString noSlipRightText() {
    return QStringLiteral("امکان صدور فیش براي کاربر فعلي غير فعال ميباشد");
}

void requireRight(const Session& session, Right right, const QString& message) {
    if (!session.rights.has(right))
        throw Refusal(message);
}

namespace {

const TTools& clockOf(const Session& session) {
    if (!session.tools)
        throw ProgramError(unexpectedErrorText(QStringLiteral("the session has no working date and clock")));
    return *session.tools;
}

} // namespace

QString sessionToday(const Session& session) { return clockOf(session).Contoir(); }

QString sessionNow(const Session& session) { return clockOf(session).Time24hour(); }
