// slip_report.cpp — the bands and table of a slip print.
#include "sales/slip_report.h"

#include "reports/report_settings.h"

#include "core/settings.h"
#include "sales/slip_print_rules.h"

#include <algorithm>

namespace {

const QString kNumber = QStringLiteral("شماره:");
const QString kSignature = QStringLiteral("حسابداري تابلورا");

// A column at or under this width is not printed: 10 pixels is dropped, 11 is kept.
constexpr int kNarrowestPrintedColumnPx = 10;

BandText text(const QString& s, const QFont& font, Qt::Alignment align, double left = 0, double width = 1) {
    BandText t;
    t.text = s;
    t.font = font;
    t.align = align;
    t.left = left;
    t.width = width;
    return t;
}

Band band(BandText t) {
    Band b;
    b.texts.push_back(std::move(t));
    return b;
}

// A size of 0 or less keeps the font's own size, so an unset kitchen or date size changes nothing.
QFont withSize(QFont font, int pointSize) {
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

bool isPrice(const QString& field) {
    return field.compare(QLatin1String("ghymat"), Qt::CaseInsensitive) == 0
           || field.compare(QLatin1String("ghymatkol"), Qt::CaseInsensitive) == 0;
}

// The quantity is numeric on every print, but prices are numeric only on the customer slip, the
// one print that keeps them.
bool isNumeric(const QString& field, SlipPrintKind kind) {
    if (field.compare(QLatin1String("tedad"), Qt::CaseInsensitive) == 0)
        return true;
    return kind == SlipPrintKind::Customer && isPrice(field);
}

// A picture as tall as it may be so that it fits the printable width (0: its own size).
double logoHeightMm(const QImage& logo, const ReportPage& page) {
    // Example: a page 210 mm wide with 10 mm side margins leaves 190 mm. A 1000 by 500 pixel logo
    // with no resolution is taken at 96 dpi, about 264.6 mm wide. That is too wide, so its height
    // becomes 190 * 500 / 1000 = 95 mm.
    const double printableMm = page.widthMm - page.leftMm - page.rightMm;
    // Dots per metre times 0.0254 gives dots per inch; for example, 3780 gives about 96.
    const double dpi = logo.dotsPerMeterX() > 0 ? logo.dotsPerMeterX() * 0.0254 : 96.0;
    const double widthMm = logo.width() / dpi * 25.4;
    if (printableMm <= 0 || widthMm <= printableMm)
        return 0;
    return printableMm * logo.height() / logo.width();
}

} // namespace

std::vector<SlipGridColumn> defaultSlipGridColumns() {
    return {
        {QStringLiteral("esm"), QStringLiteral("سفارش"), 170, 0, true},
        {QStringLiteral("tedad"), QStringLiteral("تعداد"), 55, 1, true},
        {QStringLiteral("ghymat"), QStringLiteral("قیمت"), 90, 2, true},
        {QStringLiteral("ghymatkol"), QStringLiteral("قیمت کل"), 100, 3, true},
        {QStringLiteral("clfakitmds"), QStringLiteral("توضیح"), 120, 4, true},
    };
}

std::vector<SlipGridColumn> printedSlipColumns(const std::vector<SlipGridColumn>& gridColumns, SlipPrintKind kind) {
    std::vector<SlipGridColumn> columns;
    // An empty grid falls back to the default columns. Hidden, too-narrow and, off the customer
    // slip, price columns are then dropped.
    for (const SlipGridColumn& c : gridColumns.empty() ? defaultSlipGridColumns() : gridColumns) {
        if (!c.visible || c.widthPx <= kNarrowestPrintedColumnPx)
            continue;
        if (kind != SlipPrintKind::Customer && isPrice(c.field))
            continue;
        columns.push_back(c);
    }
    // A stable sort keeps columns that share a visual index in their given order.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const SlipGridColumn& a, const SlipGridColumn& b) { return a.visualIndex < b.visualIndex; });
    return columns;
}

QString slipCellText(const WorkingLine& line, const QString& field) {
    // Fields are matched without regard to case; an unknown field prints as empty text.
    const QString f = field.toLower();
    if (f == QLatin1String("esm"))
        return line.esm;
    if (f == QLatin1String("tedad"))
        return QString::number(line.tedad, 'g', 15);
    if (f == QLatin1String("ghymat"))
        return line.ghymat.toString();
    if (f == QLatin1String("ghymatkol"))
        return line.ghymatkol().toString();
    if (f == QLatin1String("clfakitmds"))
        return line.clfakitmds;
    if (f == QLatin1String("kid"))
        return QString::number(line.kid);
    return QString();
}

BandedReport buildSlipReport(const SlipReportContent& c, const Settings& settings) {
    const PrintSettings& p = settings.print;
    const bool customer = c.kind == SlipPrintKind::Customer;
    BandedReport r;

    r.page = reportPageFromSettings(settings);
    // Every print other than the customer slip uses the kitchen top margin.
    if (!customer)
        r.page.topMm = p.kitchenTopMarginMm;

    // The kitchen font size also applies to the item lists, since it covers every kind except the
    // customer slip.
    const QFont body = customer ? settings.bodyFont : withSize(settings.bodyFont, p.kitchenFontSize);

    if (customer && !c.logo.isNull()) {
        Band logo;
        logo.picture = c.logo;
        logo.pictureHeightMm = logoHeightMm(c.logo, r.page);
        r.top.push_back(std::move(logo));
    }

    // The heading area: headings, slip line and customer block, framed together with "HeaderL".
    const std::size_t headingStart = r.top.size();
    if (!c.firstHeading.isEmpty()) {
        BandText t = text(c.firstHeading, settings.firstHeaderFont, Qt::AlignHCenter);
        t.wrap = false;
        r.top.push_back(band(t));
    }
    if (!c.secondHeading.isEmpty())
        r.top.push_back(band(text(c.secondHeading, settings.headerFont, Qt::AlignHCenter)));

    Band slipLine;
    // The number fills the right half and the date the left half. AlignAbsolute keeps them on
    // those physical sides whatever the layout direction.
    slipLine.texts.push_back(text(kNumber + c.number, body, Qt::AlignRight | Qt::AlignAbsolute, 0.5, 0.5));
    BandText date = text(shortDateTime(c.dateTime), withSize(body, p.dateFontSize), Qt::AlignLeft | Qt::AlignAbsolute,
                         0, 0.5);
    date.leftToRight = true;
    date.wrap = false;
    slipLine.texts.push_back(date);
    r.top.push_back(std::move(slipLine));

    if (!c.customerBlock.isEmpty())
        r.top.push_back(band(text(c.customerBlock, body, Qt::AlignRight | Qt::AlignAbsolute)));

    // The slip line is always pushed, so headingStart always indexes a band even when both
    // headings are empty.
    if (p.headerLines) {
        for (std::size_t i = headingStart; i < r.top.size(); ++i)
            r.top[i].sideRules = true;
        r.top[headingStart].frameTop = true;
    }

    // The lines; the table's columns run left to right on the paper.
    std::vector<SlipGridColumn> columns = printedSlipColumns(c.gridColumns, c.kind);
    // The printed columns come in the grid's right-to-left order; reversing them lists them left
    // to right, so visual index 0 lands at the right edge.
    std::reverse(columns.begin(), columns.end());
    ReportTable& table = r.table;
    for (const SlipGridColumn& col : columns)
        table.columns.push_back(ReportColumn{col.title, double(col.widthPx), isNumeric(col.field, c.kind)});
    for (const WorkingLine& line : c.lines) {
        QStringList row;
        for (const SlipGridColumn& col : columns)
            row << slipCellText(line, col.field);
        table.rows.push_back(row);
    }
    table.bodyFont = body;
    table.headingFont = withSize(body, body.pointSize() + 2);
    table.headingFont.setBold(true);
    table.headingOnEveryPage = false;
    table.shadeHeading = p.shadedTitles;
    table.ruleAboveHeading = p.areaLines;
    table.sideRules = p.areaLines;
    table.verticalRules = p.verticalLines;
    table.ruleUnderEveryRow = p.horizontalLines;

    if (c.total) {
        Band total;
        // The total's rule is drawn only when rows have no rule under them, so there is never a
        // doubled line.
        total.ruleAbove = !p.horizontalLines;
        total.texts.push_back(text(totalText(*c.total, settings.moneyWord), body, Qt::AlignRight | Qt::AlignAbsolute,
                                   0, 0.64));
        QFont signatureFont(QStringLiteral("Times New Roman"), 9);
        signatureFont.setItalic(true);
        signatureFont.setUnderline(true);
        // The total takes the left 64% of the width, and the signature takes the remaining 36%.
        total.texts.push_back(text(kSignature, signatureFont, Qt::AlignRight | Qt::AlignAbsolute, 0.64, 0.36));
        r.bottom.push_back(std::move(total));
    }

    // One final line break goes; blank lines the footer file ends with on purpose stay.
    QString footer = c.footer;
    // Example: "thanks\r\n\r\n" becomes "thanks\r\n", keeping the intended blank line; a lone "\n"
    // or "\r" loses one character.
    if (footer.endsWith(QLatin1String("\r\n")))
        footer.chop(2);
    else if (footer.endsWith(QLatin1Char('\n')) || footer.endsWith(QLatin1Char('\r')))
        footer.chop(1);
    // A footer that was only a line break becomes empty and adds no band.
    if (!footer.isEmpty())
        r.bottom.push_back(band(text(footer, settings.footerFont, Qt::AlignHCenter)));

    if (!c.poem.isEmpty()) {
        Band poem = band(text(c.poem, settings.footerFont, Qt::AlignHCenter));
        poem.ruleAbove = true;
        r.bottom.push_back(std::move(poem));
    }
    return r;
}
