// list_print.cpp — the list report: the grid's columns right to left, the rows, the sum.
#include "reports/list_print.h"

#include "core/model_roles.h"

#include "core/errors.h"
#include "core/settings.h"
#include "core/tools.h"
#include "reports/report_settings.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

namespace {

// The grid column whose title equals this is the date column: build cuts each of its printed
// values to ten characters, starting at the third.
const QString kDateTitle = QStringLiteral("تاريخ");

// Columns this narrow on screen are left out of a print.
constexpr int kNarrowestPrintedPx = 10;
// Space between the date stamp and the title.
constexpr double kTitleGapMm = 0.5;
constexpr int kDateStampPointSize = 11;
// A closing text in a font larger than this is set two points smaller.
constexpr double kLargestClosingPointSize = 13;

// Only the integer and floating-point types, and Money by the default branch, count as numbers, so
// Bool, text and date values do not.
bool isNumberType(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Money>();
    }
}

// Whether a model column holds numbers: its first value that is there decides.
bool holdsNumbers(const QAbstractItemModel& model, int column) {
    // A header flagged with kNumericColumnRole makes the column numeric without reading any value.
    if (model.headerData(column, Qt::Horizontal, kNumericColumnRole).toBool())
        return true;
    // The scan stops at the first row with a valid, non-null value, so a column that is empty or
    // all null is read in full and counts as not numeric.
    for (int r = 0; r < model.rowCount(); ++r) {
        const QVariant v = model.data(model.index(r, column), Qt::EditRole);
        if (v.isValid() && !v.isNull())
            return isNumberType(v);
    }
    return false;
}

// The width of a text in millimetres, measured as a printer at 600 dots per inch sets it.
double textWidthMm(const QString& text, const QFont& font) {
    // A 1×1 image set to 600 dpi gives QFontMetricsF a printer's resolution rather than the
    // screen's; 600 / 0.0254 ≈ 23622 dots per metre, and an advance of 600 dots comes back as 25.4
    // mm.
    QImage probe(1, 1, QImage::Format_Mono);
    constexpr int kDpi = 600;
    probe.setDotsPerMeterX(qRound(kDpi / 0.0254));
    probe.setDotsPerMeterY(qRound(kDpi / 0.0254));
    return QFontMetricsF(font, &probe).horizontalAdvance(text) * 25.4 / kDpi;
}

} // namespace

// The checks run in order: invalid or null is zero, Money passes as it is, and floating values go
// through four-decimal text, e.g. 12.5 becomes "12.5000" before parsing; Bool is refused as no
// amount, and Money::parse has the last word on all else.
std::optional<Money> valueAsAmount(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return Money();
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Four decimals is all an amount holds; the text form keeps the reading exact.
        return Money::parse(QString::number(value.toDouble(), 'f', 4));
    case QMetaType::Bool:
        return std::nullopt;
    default:
        break;
    }
    // Integer types and text values arrive here and are read from their trimmed text form; blank
    // text counts as zero.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return Money();
    return Money::parse(text);
}

// The line options are copied once here, while the page and fonts are read from settings_ on each
// build; settings_ is a reference, so the settings must outlive the object.
TPFrmPrnLv::TPFrmPrnLv(const Settings& settings, QString tarikh)
    : settings_(settings), FTarikh(std::move(tarikh)), bolDrawVerLine(settings.print.verticalLines),
      bolDrawHorLine(settings.print.horizontalLines) {}

// The walk runs from the last column down to firstColumn, with a negative firstColumn taken as 0;
// e.g. four columns, firstColumn 1 and column 2 hidden give {3, 1}, and a column exactly 10 px
// wide is left out.
std::vector<int> TPFrmPrnLv::printedColumns(const std::vector<ListColumn>& columns, int firstColumn) {
    std::vector<int> printed;
    for (int c = int(columns.size()) - 1; c >= std::max(0, firstColumn); --c)
        if (!columns[c].hidden && columns[c].widthPx > kNarrowestPrintedPx)
            printed.push_back(c);
    return printed;
}

BandedReport TPFrmPrnLv::build(const QAbstractItemModel& model, const std::vector<ListColumn>& columns,
                               const QSet<int>& selectedRows, const ListPrintRequest& request) {
    // Both results are reset on each build, so a reused object carries nothing over from an
    // earlier call.
    FSumCol1 = Money();
    FTarikhIX = -1;
    // Only the first column with the date title counts, and FTarikhIX holds its model column, not
    // its grid position.
    for (const ListColumn& c : columns)
        if (c.title == kDateTitle) {
            FTarikhIX = c.logical;
            break;
        }

    BandedReport report;
    report.page = reportPageFromSettings(settings_);
    // Text positions and widths in the bands are given as fractions of this width in millimetres.
    const double W = reportBandWidthMm(report.page);
    const QFont& body = settings_.bodyFont;

    // ---- the title band: the date stamp at the left, the title centred beside it ----
    QFont dateFont = settings_.headerFont;
    dateFont.setPointSize(kDateStampPointSize);
    // The stamp starts at the third character of FTarikh and keeps at most 14 characters.
    const QString stamp = FTarikh.mid(2, 14);
    // The 1 mm is room beside the measured text, and the cap keeps half the band for the title;
    // e.g. a 30 mm stamp in a 190 mm band takes 31 mm, so the title starts at 31.5 mm and spans
    // 158.5 mm.
    const double dateWidth = std::min(W / 2, textWidthMm(stamp, dateFont) + 1);
    Band title;
    title.texts.push_back(BandText{stamp, dateFont, Qt::AlignLeft | Qt::AlignTop, 0, dateWidth / W, false, true});
    const double titleLeft = dateWidth + kTitleGapMm;
    title.texts.push_back(BandText{request.title, settings_.headerFont, Qt::AlignHCenter | Qt::AlignTop, titleLeft / W,
                                   std::max(0.0, W - titleLeft) / W, true, false});
    report.top.push_back(title);

    // ---- the table ----
    ReportTable& table = report.table;
    table.bodyFont = body;
    table.headingFont = body;
    table.headingFont.setBold(true);
    // A font sized in pixels reports a point size of -1, so its heading keeps the body size
    // instead of growing by two points.
    if (body.pointSizeF() > 0)
        table.headingFont.setPointSizeF(body.pointSizeF() + 2);
    table.headingOnEveryPage = true;
    table.frameHeading = true;
    table.sideRules = true;
    table.verticalRules = bolDrawVerLine;
    table.ruleUnderEveryRow = bolDrawHorLine;

    // The one list of positions drives both the headings and every row's cells, so they stay
    // aligned.
    const std::vector<int> printed = printedColumns(columns, request.firstColumn);
    for (int position : printed) {
        const ListColumn& c = columns[position];
        // numericColumns is keyed by grid position, while holdsNumbers reads the model column.
        const bool numeric = request.numericColumns.contains(position) || holdsNumbers(model, c.logical);
        table.columns.push_back(ReportColumn{c.title, double(c.widthPx), numeric});
    }

    for (int r = 0; r < model.rowCount(); ++r) {
        // selectedRows holds model rows; a row that is skipped is neither printed nor added to the
        // sum.
        if (!request.printAllRows && !selectedRows.contains(r))
            continue;
        QStringList cells;
        for (int position : printed) {
            const int field = columns[position].logical;
            const QModelIndex index = model.index(r, field);
            QString text = model.data(index, Qt::DisplayRole).toString();
            // The date column is matched by model column, so the cut applies wherever that column
            // stands in the grid.
            if (field == FTarikhIX)
                text = text.mid(2, 10);
            cells << text;
            // Only values of rows that are printed, under a column that is printed, are summed, so
            // a hidden or narrow sum field adds nothing; e.g. 1000, empty and 250.5 give 1250.5,
            // because empty counts as zero.
            if (field == request.sumField) {
                const QVariant value = model.data(index, Qt::EditRole);
                const auto amount = valueAsAmount(value);
                // One value that is not a number stops the whole build, and no report is returned.
                if (!amount)
                    throw PrintError(unexpectedErrorText(TTools::badNumberText()));
                FSumCol1 += *amount;
            }
        }
        table.rows.push_back(cells);
    }

    // ---- the closing band: the footer, then the caption and the sum ----
    const QString sum = request.sumField >= 0 ? FSumCol1.toString() : QString();
    QString closing = request.sumCaption + sum;
    if (!request.footer.isEmpty())
        closing = request.footer + QStringLiteral("\r\n") + closing;
    QFont closingFont = body;
    // E.g. a 14 pt body gives a 12 pt closing, 13 pt stays 13 pt, and a pixel-sized font (-1) is
    // left as it is.
    if (closingFont.pointSizeF() > kLargestClosingPointSize)
        closingFont.setPointSizeF(closingFont.pointSizeF() - 2);
    Band end;
    end.ruleAbove = true;
    // The closing band is always added with its rule above, even when it carries no text.
    if (!closing.isEmpty())
        end.texts.push_back(BandText{closing, closingFont, Qt::AlignRight | Qt::AlignTop, 0, 1, true, false});
    report.bottom.push_back(end);
    return report;
}
