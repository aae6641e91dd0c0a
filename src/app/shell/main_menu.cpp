/*
 * Holds the main window's menu tree as one flat list of entries and builds it into a menu bar.
 * Each entry names its parent menu only by name. buildMainMenu looks that name up among the menus
 * it has already made, so the list order is what places each command. The result maps every entry
 * name to its action, with a menu mapped to its menu action, and every menu name to its QMenu. The
 * main window uses these maps to wire, enable and show commands by name.
 */
#include "app/shell/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// A menu entry gets no shortcut and is never checkable. The Latin-1 name becomes the object name
// and the lookup key, and the caption comes from a UTF-16 literal.
MainMenuEntry menu(const char* parent, const char* name, const char16_t* caption) {
    MainMenuEntry e;
    e.parent = QString::fromLatin1(parent);
    e.name = QString::fromLatin1(name);
    e.caption = QString::fromUtf16(caption);
    e.isMenu = true;
    return e;
}

// The default "" leaves the shortcut empty, which buildMainMenu reads as having no shortcut.
MainMenuEntry command(const char* parent, const char* name, const char16_t* caption, const char* shortcut = "") {
    MainMenuEntry e;
    e.parent = QString::fromLatin1(parent);
    e.name = QString::fromLatin1(name);
    e.caption = QString::fromUtf16(caption);
    e.shortcut = QString::fromLatin1(shortcut);
    return e;
}

// A checkable command is built from a plain command and so never carries a shortcut.
MainMenuEntry check(const char* parent, const char* name, const char16_t* caption) {
    MainMenuEntry e = command(parent, name, caption);
    e.checkable = true;
    return e;
}

// Set by editing the program ini file only, so the command itself is never shown.
MainMenuEntry hiddenCheck(const char* parent, const char* name, const char16_t* caption) {
    // The entry still gets its action and its checked state. Only the visibility is turned off
    // when the tree is built.
    MainMenuEntry e = check(parent, name, caption);
    e.hidden = true;
    return e;
}

} // namespace

// The list is built once, on the first call, and every later call returns the same list.
const std::vector<MainMenuEntry>& mainMenuEntries() {
    // A top-level menu passes {} as its parent, which gives an empty name. That places it on the
    // bar, in the order of these entries.
    static const std::vector<MainMenuEntry> entries = {
        menu({}, "mnuFile", u"پرونده"),
        command("mnuFile", "MnuSv", u"ذخيره"),
        command("mnuFile", "MnuLd", u"بازيابي"),
        command("mnuFile", "MnuUser", u"تغيير كاربر", "Ctrl+Alt+U"),
        command("mnuFile", "MnuExit", u"خروج"),
        menu({}, "mnuOptions", u"گزينه ها"),
        command("mnuOptions", "MnuSefaresh", u"منو غذا/تعريف سفارش", "Ctrl+A"),
        command("mnuOptions", "N47", u"گروهبندی (تعریف گروه غذا)"),
        menu("mnuOptions", "mnuSlips", u"فيش"),
        command("mnuSlips", "MnuFish", u"صدور فيش", "Ctrl+C"),
        command("mnuSlips", "MnuRepFish", u"گزارش از فيش ها", "Ctrl+D"),
        command("mnuSlips", "MnuRepRizFish", u"گزارش از جزييات فيش ها", "Ctrl+E"),
        command("mnuOptions", "MnuRep", u"گزارش ها و نمودار عملکرد"),
        command("mnuOptions", "MnuDels", u"ليست حذفيات/تغييرات"),
        command("mnuOptions", "N3", u"تعيين شماره شروع فيش ها"),
        hiddenCheck("mnuOptions", "MnuLocalNo", u"شماره فيش مستقل باشد"),
        menu({}, "mnuCash", u"صندوق"),
        command("mnuCash", "MnuLstsan", u"ليست موجودي/تعريف صندوق", "Ctrl+F"),
        command("mnuCash", "N37", u"برداشت/واريز"),
        command("mnuCash", "MnuRepSan", u"گزارش موجودي", "Ctrl+G"),
        menu({}, "mnuCustomers", u"مشترکين"),
        command("mnuCustomers", "MnuCusts", u"ليست مشتركين/تعريف مشترک", "Ctrl+H"),
        menu({}, "mnuTblMng", u"ميز"),
        command("mnuTblMng", "N36", u"مديريت ميزها"),
        menu({}, "mnuProduction", u"فرمول توليد"),
        command("mnuProduction", "N24", u"تعريف فرمول توليد", "Ctrl+P"),
        command("mnuProduction", "mnuRemain", u"باقي مانده"),
        menu("mnuProduction", "mnuProductionSettings", u"تنظيمات"),
        check("mnuProductionSettings", "mnuAutoReduction", u"کنترل موجودي با استفاده از فرمول توليد"),
        menu({}, "mnuSettings", u"تنظيمات"),
        command("mnuSettings", "MnuPref", u"تنظيمات برنامه"),
        menu("mnuSettings", "mnuDate", u"تغيير تاريخ"),
        command("mnuDate", "MnuT1", u"تاريخ جديد"),
        command("mnuDate", "MnuT2", u"تاريخ واقعي"),
        menu({}, "mnuVat", u"ارزش افزوده"),
        command("mnuVat", "N39", u"فعالسازي ارزش افزوده"),
        menu({}, "mnuCallerId", u"کالر آيدي"),
        command("mnuCallerId", "mnuCallerIdPref", u"فعالسازي کالر آيدي"),
        command("mnuCallerId", "mnuCallerAdmin", u"مانيتورينگ دستگاه کالر آيدي"),
        menu({}, "mnuHelp", u"کمک"),
        command("mnuHelp", "N27", u"تماس با ما/درباره"),
        command("mnuHelp", "N29", u"تعيين عکس زمينه"),
        check("mnuHelp", "mnuautopic", u"تعيين عکس به طور اتوماتيک توسط برنامه"),
        command("mnuHelp", "N15", u"سازگار کردن ساختار پايگاه داده"),
        command("mnuHelp", "N12", u"حذف تمامي اطلاعات برنامه"),
        command("mnuHelp", "MnuRebuild", u"دوباره نويسي اطلاعات"),
        command("mnuHelp", "mnuShrink", u"فشرده سازي اطلاعات"),
        command("mnuHelp", "N17", u"اتصال مجدد"),
        command("mnuHelp", "N46", u"آزاد سازي تمامي ميزها"),
        menu({}, "mnuUpdates", u"به روز رساني"),
        command("mnuUpdates", "mnuShowUpdates", u"مشاهده تغييرات جديد در نرم افزار و دانلود دستي ويرايش جديد"),
        command("mnuUpdates", "mnuDLLastVer", u"دانلود مستقيم آخرين نسخه به صورت خودکار"),
        menu({}, "mnuRating", u"ثبت نظر"),
        command("mnuRating", "mnuComment", u"ثبت نظر درباره حسابداري"),
        menu({}, "mnuLearning", u"آموزش"),
        command("mnuLearning", "N41", u"مشاهده آموزش در نرم افزار"),
        command("mnuLearning", "N42", u"مشاهده آموزش در مرورگر ويندوز"),
    };
    return entries;
}

MainMenu buildMainMenu(QMenuBar& bar) {
    MainMenu built;
    for (const MainMenuEntry& e : mainMenuEntries()) {
        // An empty parent means the bar. Any other parent has to be in built.menus already, which
        // the list order provides.
        QMenu* parent = e.parent.isEmpty() ? nullptr : built.menus.value(e.parent);
        QAction* action = nullptr;
        if (e.isMenu) {
            // A sub-menu goes into its parent's popup, and a top-level menu goes onto the bar.
            QMenu* m = parent ? parent->addMenu(e.caption) : bar.addMenu(e.caption);
            m->setObjectName(e.name);
            built.menus.insert(e.name, m);
            // A menu is also recorded among the actions, through its menu action. Its visibility
            // and enabled state can then be set by name, the same way as a command's.
            action = m->menuAction();
        } else {
            // Commands are always added to a menu, never directly to the bar.
            action = parent->addAction(e.caption);
            action->setCheckable(e.checkable);
            // PortableText reads the shortcut's key names the same way whatever the system
            // language, so "Ctrl+Alt+U" parses the same everywhere.
            if (!e.shortcut.isEmpty())
                action->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
        }
        // For a menu, the menu action takes the same object name as its QMenu.
        action->setObjectName(e.name);
        // Hidden entries are still built and kept in the maps, so their checked state can still be
        // set by name.
        action->setVisible(!e.hidden);
        built.actions.insert(e.name, action);
    }
    return built;
}
