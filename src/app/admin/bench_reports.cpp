/*
 * Times the benchmark's reads: medianCost repeats a read and keeps the median milliseconds with
 * the row count of the last run, readEveryValue walks each value of a query's rows, and
 * measureReport applies medianCost to a report's month and year reads, their floors and optional
 * bare rows.
 */
#include "app/admin/bench_reports.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

ReadCost medianCost(int repetitions, const std::function<int()>& read) {
    std::vector<double> ms;
    ReadCost cost;
    // At least one run even when repetitions is zero or negative, so ms is never empty when
    // indexed below.
    for (int i = 0; i < std::max(1, repetitions); ++i) {
        QElapsedTimer t;
        t.start();
        cost.rows = read();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // Upper median for even counts: four sorted runs give index 2.
    cost.ms = ms[ms.size() / 2];
    return cost;
}

int readEveryValue(QSqlQuery& query) {
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            query.value(c);
        ++rows;
    }
    return rows;
}

ReportCosts measureReport(const ReportBench& bench, const DateRange& month, const DateRange& year, int repetitions) {
    // Each range's report is measured right before its floor, so both meet the store alike.
    ReportCosts costs;
    costs.month = medianCost(repetitions, [&] { return bench.report(month); });
    costs.monthFloor = medianCost(repetitions, [&] { return bench.floor(month); });
    costs.year = medianCost(repetitions, [&] { return bench.report(year); });
    costs.yearFloor = medianCost(repetitions, [&] { return bench.floor(year); });
    // Without bareRows, monthRows and yearRows stay zero.
    if (bench.bareRows) {
        costs.monthRows = medianCost(repetitions, [&] { return bench.bareRows(month); });
        costs.yearRows = medianCost(repetitions, [&] { return bench.bareRows(year); });
    }
    return costs;
}
