// report_settings.cpp — print settings to a report page.
#include "reports/report_settings.h"

#include "core/settings.h"

#include <algorithm>

ReportPage reportPageFromSettings(const Settings& settings) {
    const PrintSettings& p = settings.print;
    ReportPage page;
    page.widthMm = p.pageWidthMm;
    page.heightMm = p.pageHeightMm;
    page.leftMm = p.leftMarginMm;
    page.rightMm = p.rightMarginMm;
    page.topMm = p.topMarginMm;
    page.bottomMm = p.bottomMarginMm;
    // Only orientation 1 gives landscape; any other value gives portrait.
    page.landscape = p.orientation == 1;
    return page;
}

double reportBandWidthMm(const ReportPage& page) {
    // In landscape the height runs across. An 80 mm width with 3 mm margins gives 80 − 3 − 3 − 2 =
    // 72 mm, and the result is never below 1 mm.
    const double across = page.landscape ? page.heightMm : page.widthMm;
    return std::max(1.0, across - page.leftMm - page.rightMm - 2);
}
