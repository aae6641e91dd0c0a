// banded_report.h — a print as the program describes it: bands of text above and below a table of
// rows, on a page of given size and margins; the layout engine turns it into pages.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// The paper, in millimetres.
struct ReportPage {
    double widthMm = 100;
    double heightMm = 100;
    double leftMm = 3;
    double rightMm = 3;
    double topMm = 5;
    double bottomMm = 5;
    bool landscape = false;
};

// One text of a band, in a box spanning part of the printable width. Persian text runs right to
// left; numbers and dates are set left to right.
struct BandText {
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignHCenter; // within its box
    double left = 0;  // the box, as fractions of the printable width measured from its left edge
    double width = 1;
    bool wrap = true;          // false: one line, never broken
    bool leftToRight = false;
};

// A band: texts side by side (the band as tall as the tallest), or a picture centred on its own.
struct Band {
    std::vector<BandText> texts;
    QImage picture;
    double pictureHeightMm = 0; // 0: the picture's own size at 96 dots per inch
    bool ruleAbove = false;
    bool frameTop = false;      // a rule along the top, joined to the side rules
    bool sideRules = false;
    std::vector<double> rulesAt; // rules down the band, at these fractions of the printable width
    double gapAboveMm = 0;      // empty space before the band
};

struct ReportColumn {
    QString title;
    double share = 1;     // the column's width is its share of the summed shares
    bool numeric = false; // one line, left to right, right-aligned; otherwise wrapped
};

// The table of a report, its columns left to right on the paper.
struct ReportTable {
    std::vector<ReportColumn> columns;
    std::vector<QStringList> rows; // one text per column
    QFont headingFont;
    QFont bodyFont;
    bool headingOnEveryPage = true;
    bool shadeHeading = false;     // light grey behind the headings
    bool frameHeading = false;     // a frame on all four sides of the heading row
    bool ruleAboveHeading = false;
    bool sideRules = false;        // rules down both sides of the rows
    bool verticalRules = false;    // rules between the columns, down the rows
    bool ruleUnderEveryRow = false;
};

struct BandedReport {
    ReportPage page;
    std::vector<Band> top;    // before the table, on the first page
    ReportTable table;        // no columns: no table
    std::vector<Band> bottom; // after the last row
};
