// report_painter.cpp — the layout engine: bands and table rows placed top to bottom, a new page
// when the next piece does not fit, everything measured on the device it is drawn on.
#include "reports/report_painter.h"

#include "core/errors.h"

#include <QFile>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <numeric>

namespace {

// The fill colour of shaded table headings; drawPage paints every Fill piece with it.
const QColor kHeadingShade(0xE1, 0xE1, 0xE1);
constexpr double kLineWidthMm = 0.2;
constexpr double kEdgeMm = 1;        // the table and bands keep this far from each margin
constexpr double kCellPaddingMm = 0.6; // space between a cell's text and its rules
constexpr double kRowPaddingMm = 0.4;
// The floor, in points, that fitted() shrinks fonts to; a text still too wide at this size is laid
// out at this size anyway.
constexpr double kLeastPointSize = 6;

// Something drawn at a place on a page.
struct Piece {
    enum class Kind { Text, Line, Fill, Picture } kind = Kind::Text;
    QRectF rect;       // text box, fill, picture; a line runs from its top-left to bottom-right
    QString text;
    QFont font;
    QTextOption option;
    QImage picture;
};
using Page = std::vector<Piece>;

// Places a report's pieces page by page in device units, with one cursor y_ moving down the
// current page. run() moves pages_ out, so a Layout yields its pages once.
class Layout {
public:
    // mm_ comes from the device's vertical logical DPI, so 600 dpi gives about 23.6 units per
    // millimetre. width_ is the device width less 1 mm on each side, and at least 1 unit. bottom_
    // is the device height, so the page layout must be set on the device before this runs, as
    // drawReport does. The first page starts out empty.
    Layout(const BandedReport& report, QPaintDevice& device)
        : report_(report), device_(device), mm_(device.logicalDpiY() / 25.4),
          left_(kEdgeMm * mm_), width_(std::max(1.0, device.width() - 2 * kEdgeMm * mm_)),
          bottom_(device.height()) {
        pages_.emplace_back();
    }

    // Top bands, then the table (only when it has columns), then bottom bands. All of them advance
    // the same y_, so each part starts where the previous one ended, either on that page or on a
    // new one.
    std::vector<Page> run() {
        for (const Band& band : report_.top)
            placeBand(band);
        if (!report_.table.columns.empty())
            placeTable();
        for (const Band& band : report_.bottom)
            placeBand(band);
        return std::move(pages_);
    }

private:
    double mm(double millimetres) const { return millimetres * mm_; }

    // Turns CRLF, LF and CR into Unicode line separators, which QTextLayout breaks lines at. CRLF
    // is replaced first so that it becomes one break, not two.
    static QString withLineBreaks(QString text) {
        text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.replace(QLatin1Char('\r'), QChar::LineSeparator);
        return text;
    }

    static QTextOption optionFor(Qt::Alignment align, bool wrap, bool leftToRight) {
        // Positions in a report are physical: left means the paper's left.
        QTextOption option(align | Qt::AlignAbsolute);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setTextDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        return option;
    }

    // Lays the text out in lines of the given width and sums their heights; an empty text is 0
    // high. drawPage repeats the same line layout, so measured and drawn heights agree.
    double textHeight(const QString& text, const QFont& font, const QTextOption& option, double width) const {
        if (text.isEmpty())
            return 0;
        QTextLayout layout(text, font, &device_);
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }

    // The font made smaller, down to a legible least, until the text's widest word (its whole
    // line when it may not wrap) fits the width: on narrow receipt paper a word broken in two or
    // numbers running into the next column are worse than a smaller size.
    QFont fitted(const QString& text, const QFont& font, const QTextOption& option, double width) const {
        // An empty text, a width of zero or less, or a font with no point size (one set in pixels
        // reports -1) is returned unchanged.
        if (text.isEmpty() || width <= 0 || font.pointSizeF() <= 0)
            return font;
        const QFontMetricsF metrics(font, &device_);
        double widest = 0;
        if (option.wrapMode() == QTextOption::NoWrap) {
            for (const QString& line : text.split(QChar::LineSeparator))
                widest = std::max(widest, metrics.horizontalAdvance(line));
        } else {
            // Line separators part words too (cells of a column are measured joined by them).
            QString spaced = text;
            spaced.replace(QChar::LineSeparator, QLatin1Char(' '));
            for (const QString& word : spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
        }
        if (widest <= width)
            return font;
        QFont smaller = font;
        // The size is scaled by width over widest, with a 3% margin. For example, a 10 pt font
        // whose widest word is 120 units in a 100-unit width becomes 10 × 100/120 × 0.97 ≈ 8.1 pt.
        // It never goes below 6 pt, and the result is not measured again.
        smaller.setPointSizeF(std::max(kLeastPointSize, font.pointSizeF() * width / widest * 0.97));
        return smaller;
    }

    Piece textPiece(const QString& text, const QFont& font, const QTextOption& option, const QRectF& box) const {
        Piece piece;
        piece.kind = Piece::Kind::Text;
        piece.rect = box;
        piece.text = text;
        piece.font = font;
        piece.option = option;
        return piece;
    }

    static Piece line(QPointF from, QPointF to) {
        Piece piece;
        piece.kind = Piece::Kind::Line;
        piece.rect = QRectF(from, to);
        return piece;
    }

    Page& page() { return pages_.back(); }

    // Starts a new page when `height` does not fit below y, unless the page is still empty
    // (a piece taller than a page is printed on a page of its own and cut at its foot).
    bool makeRoom(double height) {
        // A piece fits when its foot is at or above bottom_. The return tells callers that a page
        // began, which placeTable uses to repeat the heading.
        if (y_ + height <= bottom_ || page().empty())
            return false;
        pages_.emplace_back();
        y_ = 0;
        return true;
    }

    // The band's picture is centred above its texts, and the texts sit side by side, so the band
    // is as tall as the picture plus its tallest text.
    void placeBand(const Band& band) {
        struct Sized {
            QString text;
            QTextOption option;
            QRectF box;
        };
        std::vector<Sized> texts;
        double textsHeight = 0;
        for (const BandText& t : band.texts) {
            Sized s{withLineBreaks(t.text), optionFor(t.align, t.wrap, t.leftToRight), {}};
            // t.left and t.width are fractions of width_: left 0.5 and width 0.25 on a 1000-unit
            // width give a box from left_+500 to left_+750.
            const double x = left_ + width_ * t.left;
            const double w = width_ * t.width;
            const double h = textHeight(s.text, t.font, s.option, w);
            s.box = QRectF(x, 0, w, h);
            textsHeight = std::max(textsHeight, h);
            texts.push_back(s);
        }
        QSizeF pictureSize;
        if (!band.picture.isNull()) {
            // Without a set height the picture's pixels are taken as 96 dpi, so a picture 96
            // pixels high becomes 600 units on a 600 dpi device, one inch.
            const double naturalHeight = band.picture.height() * device_.logicalDpiY() / 96.0;
            double h = band.pictureHeightMm > 0 ? mm(band.pictureHeightMm) : naturalHeight;
            double w = h * band.picture.width() / std::max(1, band.picture.height());
            // When the picture is too wide, both sides shrink by the same factor so its aspect
            // holds: w 1200 by h 600 on a 1000-unit width becomes 1000 by 500.
            if (w > width_) {
                h = h * width_ / w;
                w = width_;
            }
            pictureSize = QSizeF(w, h);
        }
        const double height = pictureSize.height() + textsHeight;
        // A band with no height is dropped, unless it asks for a top rule or a top frame; then
        // only that rule is placed, at zero height.
        if (height <= 0 && !band.ruleAbove && !band.frameTop)
            return;
        // There is no gap at the top of a page. The gap is measured together with the band so both
        // move to a new page at once, and the gap is dropped again when that new page has started.
        const double gap = page().empty() ? 0 : mm(band.gapAboveMm);
        makeRoom(gap + height);
        y_ += page().empty() ? 0 : gap;
        const double top = y_;
        if (!pictureSize.isEmpty()) {
            Piece picture;
            picture.kind = Piece::Kind::Picture;
            picture.rect = QRectF(left_ + (width_ - pictureSize.width()) / 2, y_, pictureSize.width(),
                                  pictureSize.height());
            picture.picture = band.picture;
            page().push_back(picture);
        }
        const double textTop = top + pictureSize.height();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // An empty text keeps its 0-high slot in the band but places no piece.
            if (texts[i].text.isEmpty())
                continue;
            const BandText& t = band.texts[i];
            QRectF box = texts[i].box;
            box.moveTop(textTop);
            page().push_back(textPiece(texts[i].text, t.font, texts[i].option, box));
        }
        const double end = top + height;
        if (band.ruleAbove || band.frameTop)
            page().push_back(line(QPointF(left_, top), QPointF(left_ + width_, top)));
        // Side rules and the rules at the band.rulesAt fractions are drawn only for a band with
        // height, from its top to its foot.
        if (band.sideRules && height > 0) {
            page().push_back(line(QPointF(left_, top), QPointF(left_, end)));
            page().push_back(line(QPointF(left_ + width_, top), QPointF(left_ + width_, end)));
        }
        for (double at : band.rulesAt)
            if (height > 0)
                page().push_back(line(QPointF(left_ + width_ * at, top), QPointF(left_ + width_ * at, end)));
        // The next band starts right under this one; any space between bands comes only from
        // gapAboveMm.
        y_ = end;
    }

    // Column edges from the left, the last one at the right edge.
    std::vector<double> columnEdges() const {
        // Negative shares count as 0. Shares of 1 and 2 on a 300-unit width give edges at left,
        // left+100 and left+300. When every share is 0, the columns split the width evenly. The
        // last edge is pinned to the right edge.
        const auto& columns = report_.table.columns;
        const double total = std::accumulate(columns.begin(), columns.end(), 0.0,
                                             [](double sum, const ReportColumn& c) { return sum + std::max(0.0, c.share); });
        std::vector<double> edges{left_};
        double x = left_;
        for (const ReportColumn& c : columns) {
            x += total > 0 ? width_ * std::max(0.0, c.share) / total : width_ / double(columns.size());
            edges.push_back(x);
        }
        edges.back() = left_ + width_;
        return edges;
    }

    QTextOption cellOption(const ReportColumn& column) const {
        // Numeric columns are right-aligned, on one line, left to right; other columns are
        // right-aligned and wrap, right to left. Headings use centred, wrapping, right-to-left
        // text instead.
        return column.numeric ? optionFor(Qt::AlignRight, false, true) : optionFor(Qt::AlignRight, true, false);
    }

    // The height of a row of texts in the table's columns, padding included.
    double rowHeight(const QStringList& texts, const QFont& font, bool heading) const {
        const auto& columns = report_.table.columns;
        const std::vector<double> edges = columnEdges();
        double height = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A column with no text in this row is measured as empty. Widths are inset by the cell
            // padding on both sides, and each column is measured in its fitted font.
            const QString text = withLineBreaks(c < std::size_t(texts.size()) ? texts[int(c)] : QString());
            const QTextOption option = heading ? optionFor(Qt::AlignHCenter, true, false) : cellOption(columns[c]);
            const double width = edges[c + 1] - edges[c] - 2 * mm(kCellPaddingMm);
            height = std::max(height, textHeight(text, columnFont(heading, c, font), option, width));
        }
        // A row of empty cells still gets the height of one line of the passed font. Row padding
        // is then added at top and bottom, about 9.4 units each at 600 dpi.
        if (height <= 0)
            height = QFontMetricsF(font, &device_).height();
        return height + 2 * mm(kRowPaddingMm);
    }

    void placeRowTexts(const QStringList& texts, const QFont& font, bool heading, double top, double height) {
        const auto& columns = report_.table.columns;
        const std::vector<double> edges = columnEdges();
        // Cells past the last column are ignored, and so are empty ones. Each box is the cell
        // inset by cell padding sideways and row padding vertically, so the text keeps off the
        // rules.
        for (std::size_t c = 0; c < columns.size() && c < std::size_t(texts.size()); ++c) {
            const QString text = withLineBreaks(texts[int(c)]);
            if (text.isEmpty())
                continue;
            const QTextOption option = heading ? optionFor(Qt::AlignHCenter, true, false) : cellOption(columns[c]);
            const QRectF box(edges[c] + mm(kCellPaddingMm), top + mm(kRowPaddingMm),
                             edges[c + 1] - edges[c] - 2 * mm(kCellPaddingMm), height - 2 * mm(kRowPaddingMm));
            page().push_back(textPiece(text, columnFont(heading, c, font), option, box));
        }
    }

    // The rules down a row's height: the sides and, when asked, between the columns.
    void placeUprights(double top, double end) {
        const ReportTable& table = report_.table;
        const std::vector<double> edges = columnEdges();
        if (table.sideRules) {
            page().push_back(line(QPointF(edges.front(), top), QPointF(edges.front(), end)));
            page().push_back(line(QPointF(edges.back(), top), QPointF(edges.back(), end)));
        }
        // Only the inner edges, 1 to n−1, are drawn here; the outer edges belong to the side
        // rules.
        if (table.verticalRules)
            for (std::size_t i = 1; i + 1 < edges.size(); ++i)
                page().push_back(line(QPointF(edges[i], top), QPointF(edges[i], end)));
    }

    void placeHeading() {
        const ReportTable& table = report_.table;
        QStringList titles;
        for (const ReportColumn& c : table.columns)
            titles << c.title;
        // The heading's height comes from the titles in their fitted heading fonts, and the whole
        // heading moves to a new page when it does not fit.
        const double height = rowHeight(titles, table.headingFont, true);
        makeRoom(height);
        const double top = y_;
        const QRectF area(left_, top, width_, height);
        // The fill is pushed before the texts and rules, so drawPage paints it underneath them.
        if (table.shadeHeading) {
            Piece fill;
            fill.kind = Piece::Kind::Fill;
            fill.rect = area;
            page().push_back(fill);
        }
        placeRowTexts(titles, table.headingFont, true, top, height);
        if (table.ruleAboveHeading || table.frameHeading)
            page().push_back(line(area.topLeft(), area.topRight()));
        if (table.frameHeading) {
            page().push_back(line(area.bottomLeft(), area.bottomRight()));
            page().push_back(line(area.topLeft(), area.bottomLeft()));
            page().push_back(line(area.topRight(), area.bottomRight()));
        }
        placeUprights(top, top + height);
        y_ = top + height;
    }

    // One size per column (and one for its heading), so that its widest cell fits and the
    // column reads evenly.
    void fitColumnFonts() {
        // This must run before any row is measured, because columnFont falls back to the table's
        // fonts while these vectors are empty. A column's cells are joined with line separators
        // and fitted as one text, so one cell that is too wide shrinks the whole column.
        const ReportTable& table = report_.table;
        const std::vector<double> edges = columnEdges();
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const double width = edges[c + 1] - edges[c] - 2 * mm(kCellPaddingMm);
            QStringList cells;
            for (const QStringList& row : table.rows)
                if (int(c) < row.size())
                    cells << withLineBreaks(row[int(c)]);
            bodyFonts_.push_back(fitted(cells.join(QChar::LineSeparator), table.bodyFont, cellOption(table.columns[c]), width));
            headingFonts_.push_back(fitted(withLineBreaks(table.columns[c].title), table.headingFont,
                                           optionFor(Qt::AlignHCenter, true, false), width));
        }
    }

    const QFont& columnFont(bool heading, std::size_t column, const QFont& fallback) const {
        const std::vector<QFont>& fonts = heading ? headingFonts_ : bodyFonts_;
        return column < fonts.size() ? fonts[column] : fallback;
    }

    void placeTable() {
        const ReportTable& table = report_.table;
        fitColumnFonts();
        placeHeading();
        for (const QStringList& row : table.rows) {
            const double height = rowHeight(row, table.bodyFont, false);
            // The heading repeats only when this row actually started a new page and the table
            // asks for it; the row is then placed under it.
            if (makeRoom(height) && table.headingOnEveryPage)
                placeHeading();
            const double top = y_;
            placeRowTexts(row, table.bodyFont, false, top, height);
            placeUprights(top, top + height);
            if (table.ruleUnderEveryRow)
                page().push_back(line(QPointF(left_, top + height), QPointF(left_ + width_, top + height)));
            y_ = top + height;
        }
        // Side rules close the rows area at its foot.
        if (table.sideRules)
            page().push_back(line(QPointF(left_, y_), QPointF(left_ + width_, y_)));
    }

    const BandedReport& report_;
    QPaintDevice& device_;
    const double mm_;    // device units per millimetre
    const double left_;  // where bands and the table start
    const double width_; // the printable width
    const double bottom_;
    double y_ = 0;
    std::vector<Page> pages_;
    std::vector<QFont> bodyFonts_;
    std::vector<QFont> headingFonts_;
};

void drawPage(const Page& page, QPainter& painter, QPaintDevice& device) {
    // The pen is 0.2 mm wide in this device's units, about 4.7 units at 600 dpi. Pieces are drawn
    // in the order they were placed on the page.
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidthMm * device.logicalDpiY() / 25.4);
    painter.setPen(pen);
    for (const Piece& piece : page) {
        switch (piece.kind) {
        case Piece::Kind::Fill:
            painter.fillRect(piece.rect, kHeadingShade);
            break;
        case Piece::Kind::Line:
            // A Line piece's rect holds its two end points, not a box.
            painter.drawLine(piece.rect.topLeft(), piece.rect.bottomRight());
            break;
        case Piece::Kind::Picture:
            painter.drawImage(piece.rect, piece.picture);
            break;
        case Piece::Kind::Text: {
            // The text is laid out again at the box width, exactly as textHeight measured it, and
            // drawn from the box's top-left; it is not clipped to the box.
            QTextLayout layout(piece.text, piece.font, &device);
            layout.setTextOption(piece.option);
            layout.beginLayout();
            double height = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(piece.rect.width());
                line.setPosition(QPointF(0, height));
                height += line.height();
            }
            layout.endLayout();
            layout.draw(&painter, piece.rect.topLeft());
            break;
        }
        }
    }
}

int drawReport(const BandedReport& report, QPagedPaintDevice& device, int copies) {
    // The page layout is set before Layout is built, so the layout engine measures the report's
    // own paper and margins. A copies value below 1 prints once. Every page after the first, the
    // first page of each further copy included, starts with newPage. A failure to begin, break or
    // end throws PrintError, and the return counts the pages of one copy.
    device.setPageLayout(reportPageLayout(report.page));
    const std::vector<Page> pages = Layout(report, device).run();
    QPainter painter;
    if (!painter.begin(&device))
        throw PrintError(QStringLiteral("چاپگر آماده چاپ نيست"));
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy)
        for (const Page& page : pages) {
            if (!first && !device.newPage())
                throw PrintError(QStringLiteral("صفحه جديد چاپ نشد"));
            first = false;
            drawPage(page, painter, device);
        }
    if (!painter.end())
        throw PrintError(QStringLiteral("چاپ کامل نشد"));
    return int(pages.size());
}

} // namespace

QPageLayout reportPageLayout(const ReportPage& page) {
    // ExactMatch keeps the custom millimetre size rather than snapping it to a nearby standard
    // paper; the name is left empty.
    const QPageSize size(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.leftMm, page.topMm, page.rightMm, page.bottomMm), QPageLayout::Millimeter);
}

int paintReport(const BandedReport& report, QPagedPaintDevice& device) {
    return drawReport(report, device, 1);
}

int writeReportPdf(const BandedReport& report, const QString& path, int copies) {
    {
        // Opening the path for writing first turns an unwritable file into a PrintError that
        // carries the system's reason. The probe closes at the end of this block, before the
        // writer opens the file.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw PrintError(probe.errorString());
    }
    QPdfWriter writer(path);
    // At 600 dpi a millimetre is about 23.6 device units, and every mm() measure in the layout is
    // in those units.
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Tablora"));
    return drawReport(report, writer, copies);
}
