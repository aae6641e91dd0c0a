// two_column_print.cpp — labels and values side by side, centred in their halves.
#include "reports/two_column_print.h"

#include "core/settings.h"
#include "reports/report_settings.h"

#include <algorithm>

namespace {

constexpr int kSummaryPointSize = 11;

} // namespace

BandedReport TFrmPrnTras::build(const TwoColumnPrint& print) const {
    BandedReport report;
    report.page = reportPageFromSettings(settings_);
    const ReportPage& page = report.page;
    const double W = reportBandWidthMm(page);
    // Each column is half the band width less 1 mm, taken as a fraction. W = 72 mm gives half =
    // 35/72 ≈ 0.486 and rightStart = 37/72 ≈ 0.514, leaving 2 mm between the columns. rightStart
    // is capped so the label's box ends at the right edge.
    const double half = std::max(0.0, W / 2 - 1) / W;
    const double rightStart = std::min(1.0 - half, (W / 2 + 1) / W);

    Band title;
    title.texts.push_back(BandText{print.title, settings_.headerFont, Qt::AlignHCenter | Qt::AlignTop, 0,
                                   std::max(0.0, W - 1) / W, true, false});
    report.top.push_back(title);

    for (int n = 0; n < print.labels.size(); ++n) {
        Band row;
        // Values fill the left half and labels the right half. A label with no value gets an empty
        // value box, and values past the last label are not printed.
        row.texts.push_back(BandText{n < print.values.size() ? print.values[n] : QString(), settings_.bodyFont,
                                     Qt::AlignHCenter | Qt::AlignTop, 0, half, true, false});
        row.texts.push_back(BandText{print.labels[n], settings_.bodyFont, Qt::AlignHCenter | Qt::AlignTop, rightStart,
                                     half, true, false});
        row.sideRules = true;
        // The rule between the two columns, midway between the value's box and the label's.
        row.rulesAt.push_back((half + rightStart) / 2);
        report.top.push_back(row);
    }

    // The summary is bold at a fixed 11 pt under a top rule, and sits in the bottom bands, so it
    // follows every row.
    QFont summaryFont = settings_.bodyFont;
    summaryFont.setBold(true);
    summaryFont.setPointSize(kSummaryPointSize);
    Band summary;
    summary.ruleAbove = true;
    summary.texts.push_back(BandText{print.leftSummary, summaryFont, Qt::AlignHCenter | Qt::AlignTop, 0, half, true, false});
    summary.texts.push_back(
        BandText{print.rightSummary, summaryFont, Qt::AlignHCenter | Qt::AlignTop, rightStart, half, true, false});
    report.bottom.push_back(summary);
    return report;
}
