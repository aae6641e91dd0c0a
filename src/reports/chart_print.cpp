#include "reports/chart_print.h"

namespace {

constexpr double kShortSideMm = 210;
constexpr double kLongSideMm = 297;
constexpr double kMarginShare = 0.02;
// The layout measures in device pixels; a hair less than the full height keeps rounding from
// pushing the picture onto a second page.
constexpr double kFitSlackMm = 0.5;

} // namespace

BandedReport chartPrintReport(const QImage& chart) {
    BandedReport report;
    report.page.widthMm = kShortSideMm;
    report.page.heightMm = kLongSideMm;
    report.page.landscape = true;
    report.page.leftMm = report.page.rightMm = kLongSideMm * kMarginShare;
    report.page.topMm = report.page.bottomMm = kShortSideMm * kMarginShare;
    Band picture;
    picture.picture = chart;
    picture.pictureHeightMm = kShortSideMm * (1 - 2 * kMarginShare) - kFitSlackMm;
    report.top.push_back(picture);
    return report;
}
