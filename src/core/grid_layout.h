// grid_layout.h — the saved column layout of one data grid (order, titles, widths, visibility)
// and the names of the layout files.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <optional>
#include <vector>

// Layout files of the program folder, one per grid. The schema upgrade deletes some of them so
// that new columns appear; it must use these constants (names are case-sensitive here).
namespace GridLayoutFiles {
inline constexpr QLatin1StringView kCustomers{"Gcust"};
inline constexpr QLatin1StringView kMenu{"GMnu"};
inline constexpr QLatin1StringView kLogs{"GLogs"};
inline constexpr QLatin1StringView kCashBoxes{"GLstSan"};
inline constexpr QLatin1StringView kSlipReport{"GRepFish"};
inline constexpr QLatin1StringView kCustomerLedger{"GRizHesab"};
inline constexpr QLatin1StringView kCashMovements{"GSantrans"};
inline constexpr QLatin1StringView kDailyDetail1{"GTransK1"};
inline constexpr QLatin1StringView kDailyDetail2{"GTransK2"};
inline constexpr QLatin1StringView kSlipGrid1{"fishg1"};
inline constexpr QLatin1StringView kSlipGrid2{"fishg2"};
} // namespace GridLayoutFiles

struct GridColumn {
    QString field; // the field the column shows; columns are matched by it
    QString title;
    int width = 0;
    bool visible = true;
    bool operator==(const GridColumn&) const = default;
};

struct GridLayout {
    std::vector<GridColumn> columns; // in display order

    // Writes the layout to the file of that name in the program folder, replacing it whole.
    // Failure: FileError with the message the user is shown.
    void save(const QString& programFolder, const QString& fileName) const;
    // The layout of that file; nothing when it is missing or cannot be read.
    static std::optional<GridLayout> load(const QString& programFolder, const QString& fileName);
};
