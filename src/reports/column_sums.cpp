// column_sums.cpp — walking a list's rows to add up a field.
#include "reports/column_sums.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/interaction.h"
#include "core/tools.h"
#include "reports/list_print.h"

#include <QAbstractItemModel>
#include <vector>

namespace {

const QString kErrorCaption = QStringLiteral("خطا");
const QString kPrintAllRows = QStringLiteral("آيا تمامي رديف ها چاپ شوند؟");

// Adds up each field over the rows (every row when rows is null). On a failure the sums so far
// stand and the failure is shown.
std::vector<Money> walk(const QAbstractItemModel& model, const QStringList& fields, const QSet<int>* rows,
                        Interaction& ui) {
    // One sum per field in the same order, all starting at zero, so a failure before any row still
    // returns zeros.
    std::vector<Money> sums(fields.size());
    try {
        std::vector<int> columns;
        for (const QString& f : fields) {
            // Every field is looked up before any row is read, so a missing field stops the walk
            // with every sum still zero.
            const int c = fieldColumn(model, f);
            if (c < 0)
                throw ProgramError(QStringLiteral("فيلد %1 در فهرست نيست").arg(f));
            columns.push_back(c);
        }
        for (int r = 0; r < model.rowCount(); ++r) {
            // rows holds model row numbers; numbers outside the model never match a row.
            if (rows && !rows->contains(r))
                continue;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // EditRole is used, so the raw stored value is read rather than the displayed
                // text.
                const auto amount = valueAsAmount(model.data(model.index(r, columns[i]), Qt::EditRole));
                if (!amount)
                    throw ProgramError(TTools::badNumberText());
                sums[i] += *amount;
            }
        }
    } catch (const ProgramError& error) {
        // The failure is shown here and not rethrown, so callers always get a result, possibly
        // partial.
        reportFailure(ui, error, kErrorCaption);
    }
    return sums;
}

} // namespace

QString printAllRowsQuestion() { return kPrintAllRows; }

// Two passes: a column whose UserRole name matches wins over an earlier column whose title merely
// matches. Example: if column 0 is titled "x" and column 3 has UserRole "x", the result is 3.
int fieldColumn(const QAbstractItemModel& model, const QString& field) {
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString sumOfAllRows(const QAbstractItemModel& model, const QString& field, Interaction& ui) {
    // walk always returns one sum per field, so front() is never taken from an empty vector.
    return walk(model, {field}, nullptr, ui).front().toString();
}

QString sumOfRows(const QAbstractItemModel& model, const QString& field, const QSet<int>& rows, Interaction& ui) {
    return walk(model, {field}, &rows, ui).front().toString();
}

std::pair<QString, QString> sumsOfRows(const QAbstractItemModel& model, const QString& first, const QString& second,
                                       const QSet<int>& rows, Interaction& ui) {
    // Both fields are summed in one pass over the same rows; the first becomes .first of the pair.
    const std::vector<Money> sums = walk(model, {first, second}, &rows, ui);
    return {sums[0].toString(), sums[1].toString()};
}

QString differenceOfAllRows(const QAbstractItemModel& model, const QString& first, const QString& second,
                            Interaction& ui) {
    const std::vector<Money> sums = walk(model, {first, second}, nullptr, ui);
    // A negative difference is passed to toString as it is.
    return (sums[0] - sums[1]).toString();
}

QString differenceOfRows(const QAbstractItemModel& model, const QString& first, const QString& second,
                         const QSet<int>& rows, Interaction& ui) {
    const std::vector<Money> sums = walk(model, {first, second}, &rows, ui);
    return (sums[0] - sums[1]).toString();
}

AskedSum askAndSum(const QAbstractItemModel& model, const QString& field, const QSet<int>& selectedRows,
                   Interaction& ui) {
    AskedSum result;
    // The answer decides the rows: true sums every row, and false sums selectedRows. The question
    // has no caption.
    result.allRows = ui.ask(QString(), kPrintAllRows, MessageKind::Information);
    result.sum = result.allRows ? sumOfAllRows(model, field, ui) : sumOfRows(model, field, selectedRows, ui);
    return result;
}
