// dataset_model.h — a read-only list over one bound SELECT: captions, computed fields, literal
// row filters and a current row that every window sharing the list sees.
#pragma once

#include "store/store.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

class Money;

// A condition on the values of one row. It is matched here, value against value, and never
// becomes SQL text, so whatever a user types into a search box is harmless.
class RowFilter {
public:
    // Gives the value of a field of the row being tested.
    using ValueOf = std::function<QVariant(const QString& field)>;

    RowFilter() = default; // matches every row

    // Numbers compare as numbers, texts without regard to case.
    static RowFilter equals(const QString& field, const QVariant& value);
    static RowFilter notEquals(const QString& field, const QVariant& value);
    // The field's text holds the text, without regard to case.
    static RowFilter contains(const QString& field, const QString& text);
    static RowFilter allOf(std::vector<RowFilter> parts);
    static RowFilter anyOf(std::vector<RowFilter> parts);

    bool isEmpty() const { return kind_ == Kind::Everything; }
    bool matches(const ValueOf& valueOf) const;

private:
    enum class Kind { Everything, Equals, NotEquals, Contains, AllOf, AnyOf };
    Kind kind_ = Kind::Everything;
    QString field_;
    QVariant value_;
    std::vector<RowFilter> parts_;
};

// How a stored field is read and shown.
enum class FieldKind {
    Plain,   // as the store gives it
    Money,   // the stored ten-thousandths; shown with "," every three digits
    Boolean, // 0/1 or false/true; shown as a check state
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Computes a field from the other fields of the row with the given index in the whole result.
    using Compute = std::function<QVariant(const DatasetModel& list, int sourceRow)>;

    explicit DatasetModel(QString name, QObject* parent = nullptr);

    const QString& name() const { return name_; }

    // Where the statement runs. Changing it closes the list.
    void setStore(Store* store);
    Store* store() const { return store_; }
    // The statement and its values; the list closes and open() runs it.
    void setSql(const QString& sql, std::vector<Binding> bindings = {});
    const QString& sql() const { return sql_; }
    const std::vector<Binding>& bindings() const { return bindings_; }

    // Caption and kind of a field of the statement's result. Field names compare without regard
    // to case (PostgreSQL folds unquoted names to lower case); the spelling given here is the
    // one the list reports.
    void describeField(const QString& field, const QString& caption, FieldKind kind = FieldKind::Plain);
    // A field computed per row, placed after the stored fields.
    void addComputedField(const QString& field, const QString& caption, Compute compute);
    // The computed field "row": the 1-based position of the row in the current (filtered) result.
    void addRowNumberField(const QString& caption);
    // Opening removes the filter first (the lists whose search boxes filter them).
    void setClearFilterOnOpen(bool on) { clearFilterOnOpen_ = on; }

    // Runs the statement and takes its rows; StoreError when it fails (the list stays closed).
    void open();
    void close();
    bool isOpen() const { return open_; }
    // Runs the statement again, keeping the filter (and clearing it when the list asks for that).
    void reopen();

    // Shows only the rows that match; the current row becomes the first of them.
    void setFilter(RowFilter filter);
    void clearFilter() { setFilter(RowFilter()); }
    bool isFiltered() const { return !filter_.isEmpty(); }
    const RowFilter& filter() const { return filter_; }
    // The first shown row at or after from that matches, or -1.
    int findRow(const RowFilter& filter, int from = 0) const;

    // Stored fields first, then the computed ones.
    int fieldCount() const;
    // Column of a field, names compared without regard to case; -1 when there is none.
    int fieldIndex(const QString& field) const;
    QString fieldName(int column) const;
    QString caption(const QString& field) const;

    // Values of a shown row. Money fields give a QVariant holding Money, booleans a bool.
    QVariant value(int row, const QString& field) const;
    Money money(int row, const QString& field) const;
    // The text the list shows for the field.
    QString text(int row, const QString& field) const;
    // A stored or computed field of a row of the whole result (filtered out or not).
    QVariant sourceValue(int sourceRow, const QString& field) const;

    // The row the windows sharing this list stand on; -1 when the list shows no row.
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    QVariant currentValue(const QString& field) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    struct Described { QString caption; FieldKind kind = FieldKind::Plain; };
    struct Computed { QString name; QString caption; Compute compute; bool rowNumber = false; };

    void applyFilter();
    void resetCurrent();
    QVariant columnValue(int sourceRow, int column, int shownRow) const;
    QVariant filterValue(int sourceRow, const QString& field) const;
    FieldKind kindOf(int column) const;
    QString displayText(const QVariant& v, FieldKind kind) const;

    QString name_;
    Store* store_ = nullptr;
    QString sql_;
    std::vector<Binding> bindings_;
    QHash<QString, Described> described_;   // lower-case name -> caption and kind
    QHash<QString, QString> spelling_;      // lower-case name -> described spelling
    std::vector<Computed> computed_;
    bool clearFilterOnOpen_ = false;

    bool open_ = false;
    QStringList fields_;                    // stored fields, as reported
    std::vector<FieldKind> kinds_;
    std::vector<QVector<QVariant>> rows_;   // the whole result
    std::vector<int> shown_;                // indexes into rows_ that pass the filter
    RowFilter filter_;
    int current_ = -1;
};
