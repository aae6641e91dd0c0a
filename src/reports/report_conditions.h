// report_conditions.h — the typed parts of a report's conditions (a range of dates) and the
// where-clause built from them, every value bound.
#pragma once

#include "store/store.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Jalali date texts; both ends are included.
struct DateRange {
    QString from;
    QString to;
};

// A where-clause put together from conditions joined by AND. Each condition names its values
// (":from", ":sid", ...) and they are bound when the statement runs; nothing is pasted in.
class WhereClause {
public:
    // Adds one condition with the values it names.
    void add(const QString& condition, std::vector<Binding> values = {});
    // Adds "column between the range's ends" (as :from and :to) when there is a range.
    void addRange(const QString& dateColumn, const std::optional<DateRange>& range);

    bool isEmpty() const { return conditions_.isEmpty(); }
    // " WHERE a AND b", or empty when there is no condition.
    QString text() const;
    const std::vector<Binding>& values() const { return values_; }

private:
    QStringList conditions_;
    std::vector<Binding> values_;
};
