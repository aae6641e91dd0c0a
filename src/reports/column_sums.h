// column_sums.h — the sums of one field of a list over all its rows or the selected ones, as
// text with thousands separators, for the lists' sum commands and print footers.
#pragma once

#include "core/money.h"

#include <QSet>
#include <QString>
#include <utility>

class Interaction;
class QAbstractItemModel;

// The model column of a named field: the column whose header names it under Qt::UserRole, else
// the one titled so; names compare without regard to case. -1 when there is none.
int fieldColumn(const QAbstractItemModel& model, const QString& field);

// The sum of a field over every row, or over the given rows. A value that is no number (or a
// field the list does not have) stops the walk: the failure is shown through ui (caption "خطا")
// and the sum so far is given.
QString sumOfAllRows(const QAbstractItemModel& model, const QString& field, Interaction& ui);
QString sumOfRows(const QAbstractItemModel& model, const QString& field, const QSet<int>& rows, Interaction& ui);
// The sums of two fields over the given rows, in one walk.
std::pair<QString, QString> sumsOfRows(const QAbstractItemModel& model, const QString& first,
                                       const QString& second, const QSet<int>& rows, Interaction& ui);

// The sum of the first field less the sum of the second, over every row or over the given rows
// (money in minus money out).
QString differenceOfAllRows(const QAbstractItemModel& model, const QString& first, const QString& second,
                            Interaction& ui);
QString differenceOfRows(const QAbstractItemModel& model, const QString& first, const QString& second,
                         const QSet<int>& rows, Interaction& ui);

// Asks whether every row is to be printed and sums the field over every row (Yes) or the
// selected rows (No).
struct AskedSum {
    bool allRows = false;
    QString sum;
};
AskedSum askAndSum(const QAbstractItemModel& model, const QString& field, const QSet<int>& selectedRows,
                   Interaction& ui);

// The question every list print starts with; Yes prints every row.
QString printAllRowsQuestion();
