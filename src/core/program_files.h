// program_files.h — the names of the files the system keeps in the program folder, spelled once.
#pragma once

#include <QLatin1StringView>

namespace ProgramFiles {
// Each name is a QLatin1StringView constant, so it costs no allocation; code joins a name to the
// program folder with QDir::filePath, as loadSettings and loadPrinterItemLists do.
inline constexpr QLatin1StringView kProgramIni{"tablora.ini"};
// TPrefMng opens this file for every single read or write of its "gen" section.
inline constexpr QLatin1StringView kConfigIni{"configFile.ini"};
inline constexpr QLatin1StringView kMainLocation{"DataBase.txt"};
inline constexpr QLatin1StringView kUsersLocation{"DataBase2.txt"};
inline constexpr QLatin1StringView kCompanionLocation{"DatabaseBS.txt"};
inline constexpr QLatin1StringView kArchiveLocation{"BK_DB.txt"};
inline constexpr QLatin1StringView kMainDatabase{"rdb.mdb"};
inline constexpr QLatin1StringView kUsersDatabase{"dbusers.mdb"};
inline constexpr QLatin1StringView kInterruptedCompaction{"oldcmp.mdb"};
inline constexpr QLatin1StringView kRestoreSafetyCopy{"load_pre_bk.mdb"};
// loadSettings reads these two files whole as UTF-8 into the slip header and footer texts; a
// leading byte-order mark is dropped.
inline constexpr QLatin1StringView kHeaderText{"Header_u.txt"};
inline constexpr QLatin1StringView kFooterText{"Footer_u.txt"};
// These three item-code lists have no extension; loadPrinterItemLists reads each one, and an empty
// list means no restriction for that printer.
inline constexpr QLatin1StringView kKitchenItems{"memk"};
inline constexpr QLatin1StringView kPrinter3Items{"mem3"};
inline constexpr QLatin1StringView kPrinter4Items{"mem4"};
inline constexpr QLatin1StringView kItemDescriptions{"fitmdesc_u"};
inline constexpr QLatin1StringView kDeliveryPeople{"CmbDlv_u"};
inline constexpr QLatin1StringView kUpdateInfo{"updateInfo.ini"};
} // namespace ProgramFiles
