// bench_reports.h — the benchmark's measure of the reports: each over one month and one year of
// slips, beside the bare aggregate statement over the same rows (its floor).
#pragma once

#include "reports/report_conditions.h"

#include <QString>
#include <functional>

class QSqlQuery;

// The median time of a read and the rows it read.
struct ReadCost {
    double ms = 0;
    int rows = 0;
};

// The median of `repetitions` runs of read, which gives the rows it read.
ReadCost medianCost(int repetitions, const std::function<int()>& read);

// One report as the benchmark runs it; each gives the rows it read over the range.
struct ReportBench {
    QString name;
    std::function<int(const DateRange&)> report; // as its window asks it
    std::function<int(const DateRange&)> floor;  // the bare aggregate statement over the same rows
    // A bare statement doing what the report does beyond adding up: reading the rows a list
    // shows, value by value, or grouping the rows a summary adds up per item. What that costs
    // the store alone. May be empty.
    std::function<int(const DateRange&)> bareRows;
    QString bareLabel; // what bareRows does
};

// What one report cost at one history point.
struct ReportCosts {
    ReadCost month;
    ReadCost monthFloor;
    ReadCost year;
    ReadCost yearFloor;
    ReadCost monthRows; // empty without bareRows
    ReadCost yearRows;
};

// Reads every value of every row the statement gives; the rows.
int readEveryValue(QSqlQuery& query);

ReportCosts measureReport(const ReportBench& bench, const DateRange& month, const DateRange& year, int repetitions);
