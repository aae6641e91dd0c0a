/*
 * WhereClause collects condition texts with their named bindings, in the order they are added.
 * text() joins the conditions with AND after a leading WHERE, and values() hands the bindings to
 * the statement that runs.
 */
#include "reports/report_conditions.h"

void WhereClause::add(const QString& condition, std::vector<Binding> values) {
    conditions_ << condition;
    for (Binding& value : values)
        values_.push_back(std::move(value));
}

void WhereClause::addRange(const QString& dateColumn, const std::optional<DateRange>& range) {
    if (!range)
        return;
    // Both ends are included, and the date texts are compared as text.
    add(dateColumn + QStringLiteral(" >= :from AND ") + dateColumn + QStringLiteral(" <= :to"),
        {{QStringLiteral(":from"), range->from}, {QStringLiteral(":to"), range->to}});
}

QString WhereClause::text() const {
    // The leading space lets the text be appended straight after a FROM clause.
    return conditions_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
}
