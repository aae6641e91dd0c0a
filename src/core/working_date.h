// working_date.h — the working date: fixed at program entry, the start-up date question, and the
// "new date" and "real date" commands with their password.
#pragma once

#include <QString>

class IniFile;
class Interaction;
class TTools;
struct Session;

class WorkingDate {
public:
    // tools: holds the working date; programIni: where the date-change password lives.
    WorkingDate(TTools& tools, IniFile& programIni, Interaction& ui);

    // Fixes the working date at program entry. The store kind is not known yet, so the server
    // store's rule applies: a start up to 04:00:00 belongs to the previous day.
    static void fixAtEntry(TTools& tools);

    // The start-up question at security level 0 ("is today <date>?"); any answer but Yes runs the
    // new-date command. A refusal there is shown and start-up goes on. True when the date changed.
    bool askAtStartUp(int securityLevel);

    // "تاريخ جديد": asks the date (again while it is not a valid date), then the password when one
    // is set. True when the working date changed; false when the user cancelled.
    // Refusal: the user lacks the date right, or the password is wrong or empty.
    bool newDate(const Session& session);
    // "تاريخ واقعي": the password when one is set, then the working date is cleared so every
    // reading computes the real date. Refusal as above.
    void realDate(const Session& session);

    // The texts of the commands, for the windows that show them.
    static QString wrongPasswordText();
    static QString noRightText();

private:
    bool askNewDate();
    void checkPassword();

    TTools& tools_;
    IniFile& ini_;
    Interaction& ui_;
};
