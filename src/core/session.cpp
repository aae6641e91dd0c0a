#include "core/session.h"

const char* rightColumn(Right right) {
    static const char* const columns[kRightCount] = {
        "Sve", "lod", "mnu", "newfish", "repfish", "san", "repsan", "mooshtarak", "tanzimat",
        "tarikh", "hazf", "setmj", "Dels", "reports", "tanzimatK", "production", "tblMng"};
    return columns[static_cast<int>(right)];
}

QString noDeleteRightText() {
    return QStringLiteral("حذف يا تغييردادن اطلاعات براي کاربر فعلي غير فعال مي باشد");
}
