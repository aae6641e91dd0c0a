// working_lines.h — the lines of the slip being edited (clfakitm) and of the slip as it was
// (oldCLFakItm): an editable list in memory with the computed line total and menu-item flag.
#pragma once

#include "core/money.h"
#include "store/dataset_model.h"

#include <QAbstractTableModel>
#include <vector>

struct WorkingLine {
    int kid = 0;            // menu item; -1 marks a charge line (discount, delivery, ...)
    QString esm;
    double tedad = 0;
    Money ghymat;
    QString clfakitmds;     // the line's note

    Money ghymatkol() const { return ghymat.times(tedad); }
    bool mj() const { return kid != -1; }
};

class WorkingLines : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Kid, Esm, Tedad, Ghymat, Clfakitmds, Ghymatkol, Mj, ColumnCount };

    explicit WorkingLines(QString name, QObject* parent = nullptr);
    const QString& name() const { return name_; }

    // A line that may not be kept (item code 0) is refused with its message.
    static void checkLine(const WorkingLine& line);

    // Shown lines (those passing the filter).
    int count() const { return int(shown_.size()); }
    const WorkingLine& line(int row) const;
    // Every line, filtered out or not, in the order they were added.
    const std::vector<WorkingLine>& allLines() const { return lines_; }

    // Adds a line at the end; Refusal (nothing added) when checkLine refuses it.
    void append(const WorkingLine& line);
    // Replaces a shown line; Refusal (line unchanged) when checkLine refuses the new one.
    void replace(int row, const WorkingLine& line);
    void remove(int row);
    // Removes every line, filtered out or not, in one step.
    void clear();

    // Fields "kid", "esm", "tedad", "ghymat", "clfakitmds", "ghymatkol", "mj"; ghymat and
    // ghymatkol are matched as plain numbers ("12500").
    void setFilter(RowFilter filter);
    void clearFilter() { setFilter(RowFilter()); }
    bool isFiltered() const { return !filter_.isEmpty(); }

    static QString fieldName(int column);
    static int fieldIndex(const QString& field);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edits from a grid; a refused edit returns false and reports its message through refused().
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    void refused(const QString& message);

private:
    QVariant fieldValue(const WorkingLine& line, int column) const;
    void applyFilter();

    QString name_;
    std::vector<WorkingLine> lines_;
    std::vector<int> shown_;
    RowFilter filter_;
};
