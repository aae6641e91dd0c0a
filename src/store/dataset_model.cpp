/*
 * Runs a stored query, keeps every result row in memory with Money and Boolean columns converted,
 * and serves the rows to Qt views as a table model. Computed and row-number columns follow the
 * query columns. rows_ holds every fetched row, and shown_ holds the indices of the rows that pass
 * filter_. The row arguments of value, findRow and data are positions in shown_, while columnValue
 * and sourceValue take indices into rows_. Each open, close or filter change resets the model,
 * moves the current row to the first shown row and emits currentRowChanged.
 */
#include "store/dataset_model.h"

#include "core/model_roles.h"

#include "core/money.h"

#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace {

// Numeric types convert directly. Anything else is parsed as trimmed text, so " 12 " gives 12,
// "abc" gives nothing, and null gives nothing.
std::optional<double> asNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return v.toDouble();
    default:
        break;
    }
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The money a store column gives: its integer, or (a sum on PostgreSQL) a numeric read as a
// double or as text, always a whole number of ten-thousandths.
Money moneyOf(const QVariant& v) {
    // A double such as 1234.6 rounds to 1235 stored units. The text "1234.6" fails toLongLong and
    // is parsed as a double, then rounded the same way.
    if (!v.isValid() || v.isNull())
        return Money();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Money::fromStored(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return Money::fromStored(n);
    return Money::fromStored(std::llround(v.toString().toDouble()));
}

// Only empty, "0", "false" and "f" (after trimming and lower-casing) read as false, so "no" or "2"
// read as true, and a null value reads as false.
bool boolOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toLower();
    return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("f"));
}

QString numberText(double d) {
    // 15 significant digits: enough for any quantity, and no binary artefacts such as 0.30000000000000004.
    return QString::number(d, 'g', 15);
}

} // namespace

// ---- RowFilter ----

RowFilter RowFilter::equals(const QString& field, const QVariant& value) {
    RowFilter f;
    f.kind_ = Kind::Equals;
    f.field_ = field;
    f.value_ = value;
    return f;
}

RowFilter RowFilter::notEquals(const QString& field, const QVariant& value) {
    // NotEquals reuses the Equals comparison and negates it, so a null field counts as not equal.
    RowFilter f = equals(field, value);
    f.kind_ = Kind::NotEquals;
    return f;
}

// Contains is a case-insensitive substring test, and a null field never matches, not even empty
// text.
RowFilter RowFilter::contains(const QString& field, const QString& text) {
    RowFilter f;
    f.kind_ = Kind::Contains;
    f.field_ = field;
    f.value_ = text;
    return f;
}

// With no parts, allOf matches every row and anyOf matches none.
RowFilter RowFilter::allOf(std::vector<RowFilter> parts) {
    RowFilter f;
    f.kind_ = Kind::AllOf;
    f.parts_ = std::move(parts);
    return f;
}

RowFilter RowFilter::anyOf(std::vector<RowFilter> parts) {
    RowFilter f;
    f.kind_ = Kind::AnyOf;
    f.parts_ = std::move(parts);
    return f;
}

bool RowFilter::matches(const ValueOf& valueOf) const {
    switch (kind_) {
    case Kind::Everything:
        return true;
    case Kind::Equals:
    case Kind::NotEquals: {
        const QVariant v = valueOf(field_);
        bool same;
        const auto a = asNumber(v);
        const auto b = asNumber(value_);
        // Both sides compare as numbers when both parse, so text "5" equals 5.0. Otherwise a null
        // field is never equal, and other values compare as case-insensitive text.
        if (a && b)
            same = *a == *b;
        else if (v.isNull() || !v.isValid())
            same = false;
        else
            same = v.toString().compare(value_.toString(), Qt::CaseInsensitive) == 0;
        return kind_ == Kind::Equals ? same : !same;
    }
    case Kind::Contains: {
        const QVariant v = valueOf(field_);
        if (v.isNull() || !v.isValid())
            return false;
        return v.toString().contains(value_.toString(), Qt::CaseInsensitive);
    }
    case Kind::AllOf:
        for (const RowFilter& p : parts_)
            if (!p.matches(valueOf))
                return false;
        return true;
    case Kind::AnyOf:
        for (const RowFilter& p : parts_)
            if (p.matches(valueOf))
                return true;
        return false;
    }
    return false;
}

// ---- DatasetModel ----

DatasetModel::DatasetModel(QString name, QObject* parent) : QAbstractTableModel(parent), name_(std::move(name)) {}

// Closing first means rows fetched from one store are never shown after the list moves to another.
void DatasetModel::setStore(Store* store) {
    close();
    store_ = store;
}

// The new statement is not run; the list stays closed until open or reopen.
void DatasetModel::setSql(const QString& sql, std::vector<Binding> bindings) {
    close();
    sql_ = sql;
    bindings_ = std::move(bindings);
}

void DatasetModel::describeField(const QString& field, const QString& caption, FieldKind kind) {
    // Keys are lower-cased, so a query's field name matches in any case. spelling_ keeps the
    // described spelling, which open then uses as the field name.
    described_.insert(field.toLower(), Described{caption, kind});
    spelling_.insert(field.toLower(), field);
}

void DatasetModel::addComputedField(const QString& field, const QString& caption, Compute compute) {
    // Adding a column changes columnCount, so attached views need a full reset.
    beginResetModel();
    computed_.push_back(Computed{field, caption, std::move(compute), false});
    endResetModel();
}

void DatasetModel::addRowNumberField(const QString& caption) {
    beginResetModel();
    computed_.push_back(Computed{QStringLiteral("row"), caption, {}, true});
    endResetModel();
}

void DatasetModel::open() {
    // With no store this throws before any state changes, and the list keeps whatever it held.
    if (!store_)
        throw StoreError(QStringLiteral("the list %1 has no connection").arg(name_));
    QSqlQuery query = store_->exec(sql_, bindings_);
    QStringList fields;
    std::vector<FieldKind> kinds;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString lower = record.fieldName(i).toLower();
        fields << spelling_.value(lower, record.fieldName(i));
        // Kinds are looked up by the lower-cased name, so a described Money column converts
        // however the query cases it.
        kinds.push_back(described_.value(lower).kind);
    }
    std::vector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = query.value(i);
            // Null values stay invalid whatever the column's kind, so a missing amount does not
            // become zero.
            if (v.isNull())
                row[i] = QVariant();
            else if (kinds[i] == FieldKind::Money)
                row[i] = QVariant::fromValue(moneyOf(v));
            else if (kinds[i] == FieldKind::Boolean)
                row[i] = boolOf(v);
            else
                row[i] = v;
        }
        rows.push_back(std::move(row));
    }
    // All rows are converted before the reset begins, so views see the old rows until the swap.
    beginResetModel();
    fields_ = std::move(fields);
    kinds_ = std::move(kinds);
    rows_ = std::move(rows);
    open_ = true;
    // Lists marked to clear drop their filter here; the rest re-apply the old filter to the new
    // rows.
    if (clearFilterOnOpen_)
        filter_ = RowFilter();
    applyFilter();
    endResetModel();
    // resetCurrent comes after endResetModel, so slots on currentRowChanged read the loaded rows.
    resetCurrent();
}

void DatasetModel::close() {
    // Closing an already closed list does nothing and emits no signal.
    if (!open_)
        return;
    beginResetModel();
    open_ = false;
    rows_.clear();
    shown_.clear();
    fields_.clear();
    kinds_.clear();
    endResetModel();
    resetCurrent();
}

void DatasetModel::reopen() {
    close();
    open();
}

void DatasetModel::setFilter(RowFilter filter) {
    beginResetModel();
    filter_ = std::move(filter);
    applyFilter();
    endResetModel();
    resetCurrent();
}

void DatasetModel::applyFilter() {
    // shown_ keeps the order of the source rows, so filtering never reorders the query's sort.
    shown_.clear();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (filter_.matches([&](const QString& f) { return filterValue(i, f); }))
            shown_.push_back(i);
}

void DatasetModel::resetCurrent() {
    // The signal is emitted even when the index stays 0, so listeners rerun after every reload or
    // filter change.
    current_ = shown_.empty() ? -1 : 0;
    Q_EMIT currentRowChanged(current_);
}

int DatasetModel::findRow(const RowFilter& filter, int from) const {
    // The search starts at from, with a negative start treated as 0, and returns a shown position
    // or -1.
    for (int r = std::max(from, 0); r < int(shown_.size()); ++r)
        if (filter.matches([&](const QString& f) { return filterValue(shown_[r], f); }))
            return r;
    return -1;
}

int DatasetModel::fieldCount() const {
    return int(fields_.size() + computed_.size());
}

int DatasetModel::fieldIndex(const QString& field) const {
    // Query fields are searched first, so a computed field that shares a query field's name cannot
    // be reached by name.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < int(computed_.size()); ++i)
        if (computed_[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return int(fields_.size()) + i;
    return -1;
}

QString DatasetModel::fieldName(int column) const {
    if (column >= 0 && column < fields_.size())
        return fields_[column];
    const int c = column - int(fields_.size());
    return c >= 0 && c < int(computed_.size()) ? computed_[c].name : QString();
}

QString DatasetModel::caption(const QString& field) const {
    // Caption lookup goes to computed captions first, then described captions, then the field name
    // as spelled by the query, else the argument itself.
    for (const Computed& c : computed_)
        if (c.name.compare(field, Qt::CaseInsensitive) == 0)
            return c.caption.isEmpty() ? c.name : c.caption;
    const auto it = described_.constFind(field.toLower());
    if (it != described_.constEnd() && !it->caption.isEmpty())
        return it->caption;
    const int i = fieldIndex(field);
    return i >= 0 ? fieldName(i) : field;
}

FieldKind DatasetModel::kindOf(int column) const {
    // Computed columns lie past kinds_ and so always count as Plain.
    return column >= 0 && column < int(kinds_.size()) ? kinds_[column] : FieldKind::Plain;
}

QVariant DatasetModel::columnValue(int sourceRow, int column, int shownRow) const {
    if (sourceRow < 0 || sourceRow >= int(rows_.size()))
        return QVariant();
    if (column >= 0 && column < fields_.size())
        return rows_[sourceRow][column];
    const int c = column - int(fields_.size());
    if (c < 0 || c >= int(computed_.size()))
        return QVariant();
    // The row number is the shown position plus one, e.g. shown row 0 gives 1. Through sourceValue
    // and filterValue, shownRow is -1 and the value is null.
    if (computed_[c].rowNumber)
        return shownRow >= 0 ? QVariant(shownRow + 1) : QVariant();
    return computed_[c].compute(*this, sourceRow);
}

QVariant DatasetModel::sourceValue(int sourceRow, const QString& field) const {
    return columnValue(sourceRow, fieldIndex(field), -1);
}

QVariant DatasetModel::filterValue(int sourceRow, const QString& field) const {
    const int column = fieldIndex(field);
    const QVariant v = columnValue(sourceRow, column, -1);
    // Money becomes plain text, so a filter compares against the digits a user types, and asNumber
    // can then parse it.
    if (kindOf(column) == FieldKind::Money && v.isValid())
        return v.value<Money>().toPlainString();
    return v;
}

QVariant DatasetModel::value(int row, const QString& field) const {
    if (row < 0 || row >= int(shown_.size()))
        return QVariant();
    return columnValue(shown_[row], fieldIndex(field), row);
}

Money DatasetModel::money(int row, const QString& field) const {
    const QVariant v = value(row, field);
    // A value already converted to Money is returned as it is; anything else, such as an
    // undescribed or computed column, goes through moneyOf.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return moneyOf(v);
}

QString DatasetModel::displayText(const QVariant& v, FieldKind kind) const {
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toString();
    // Booleans show no text because data draws them as check states.
    if (kind == FieldKind::Boolean)
        return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return numberText(v.toDouble());
    return v.toString();
}

QString DatasetModel::text(int row, const QString& field) const {
    return displayText(value(row, field), kindOf(fieldIndex(field)));
}

void DatasetModel::setCurrentRow(int row) {
    // A row out of range or equal to the current one is ignored with no signal, while -1 is
    // accepted and clears the current row.
    if (row < -1 || row >= int(shown_.size()) || row == current_)
        return;
    current_ = row;
    Q_EMIT currentRowChanged(current_);
}

QVariant DatasetModel::currentValue(const QString& field) const {
    return value(current_, field);
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fieldCount();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(shown_.size()))
        return QVariant();
    const QVariant v = columnValue(shown_[index.row()], index.column(), index.row());
    const FieldKind kind = kindOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(v, kind);
    case Qt::EditRole:
        // For editing, Money is given as plain text rather than as the formatted display string.
        if (v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>().toPlainString();
        return v;
    case Qt::CheckStateRole:
        if (kind == FieldKind::Boolean)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers are left to the base class, so only field columns get captions.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString field = fieldName(section);
    if (field.isEmpty())
        return QVariant();
    if (role == Qt::DisplayRole)
        return caption(field);
    if (role == Qt::UserRole)
        return field;
    // Only Money columns answer true to kNumericColumnRole.
    if (role == kNumericColumnRole && kindOf(section) == FieldKind::Money)
        return true;
    return QVariant();
}
