/*
 * Keeps the program's working date in TTools: fixed at entry, offered for change at start-up, set
 * by the new-date command and cleared by the real-date command. Both commands first check the
 * session's date right and throw Refusal without it. askNewDate repeats the date window until
 * TstTarikh accepts a date or the user cancels, then runs checkPassword, and only after both
 * stores the date, so a wrong password leaves the old date in place. checkPassword rereads the
 * program ini file and asks only when a date password is set there.
 */
#include "core/working_date.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "core/protected_passwords.h"
#include "core/session.h"
#include "core/tools.h"

namespace {

const QString kStartUpCaption = QStringLiteral("تعيين تاريخ");
const QString kTodayQuestionStart = QStringLiteral("\r\nآيا امروز ");
const QString kTodayQuestionEnd = QStringLiteral(" مي باشد؟");
const QString kDateCaption = QStringLiteral("تغيير تاريخ");
const QString kDatePrompt = QStringLiteral("تاريخ جديد را وارد کنيد");
const QString kPasswordPrompt = QStringLiteral("کلمه عبور را براي تغيير دادن تاريخ وارد کنيد");
const QString kWrongPassword = QStringLiteral("کلمه عبور اشتباه مي باشد\r\nتاريخ تغيير پيدا نکرد");

} // namespace

WorkingDate::WorkingDate(TTools& tools, IniFile& programIni, Interaction& ui)
    : tools_(tools), ini_(programIni), ui_(ui) {}

QString WorkingDate::wrongPasswordText() { return kWrongPassword; }

QString WorkingDate::noRightText() {
    return QStringLiteral("تغییر تاریخ برای کاربر فعلی مجاز نمی باشد");
}

// The value from realContoir becomes the working date.
void WorkingDate::fixAtEntry(TTools& tools) {
    tools.setVirtualdate(tools.realContoir());
}

bool WorkingDate::askAtStartUp(int securityLevel) {
    // Any level but 0 skips the question and keeps the date.
    if (securityLevel != 0)
        return false;
    // A true answer (Yes) keeps the current date; only another answer goes on to the date window.
    if (ui_.ask(kStartUpCaption, kTodayQuestionStart + tools_.Contoir() + kTodayQuestionEnd, MessageKind::Question))
        return false;
    try {
        return askNewDate();
    } catch (const Refusal& r) {
        // Here the refusal is shown with an empty caption and start-up goes on, while newDate lets
        // the same Refusal reach its caller.
        ui_.inform(QString(), r.message(), MessageKind::Error);
        return false;
    }
}

bool WorkingDate::newDate(const Session& session) {
    if (!session.rights.has(Right::tarikh))
        throw Refusal(noRightText());
    return askNewDate();
}

void WorkingDate::realDate(const Session& session) {
    if (!session.rights.has(Right::tarikh))
        throw Refusal(noRightText());
    checkPassword();
    // An empty string clears the working date.
    tools_.setVirtualdate(QString());
}

bool WorkingDate::askNewDate() {
    QString date;
    // As the date box does: the window stays until a valid date is given or the user cancels.
    for (;;) {
        const auto typed = ui_.askDate(kDateCaption, kDatePrompt);
        if (!typed)
            return false;
        // Digits are converted to ASCII and spaces trimmed first; a box that is empty after
        // trimming counts as a cancel.
        date = TTools::convertNumsToEng(*typed).trimmed();
        if (date.isEmpty())
            return false;
        if (tools_.TstTarikh(date, 0, ui_))
            break;
    }
    // The password is asked only after a valid date, and a Refusal from it leaves setVirtualdate
    // unreached.
    checkPassword();
    tools_.setVirtualdate(date);
    return true;
}

void WorkingDate::checkPassword() {
    // Reloading lets a password set or changed since start-up take effect.
    ini_.reload();
    // No date password set means no prompt and no refusal.
    if (!loadDatePassword(ini_))
        return;
    const auto typed = ui_.askText(QString(), kPasswordPrompt, true);
    // A cancelled window, an empty text and a wrong password all refuse alike.
    if (!typed || typed->isEmpty() || !checkProtectedPassword(ini_, ProtectedPassword::Date, *typed))
        throw Refusal(kWrongPassword);
}
