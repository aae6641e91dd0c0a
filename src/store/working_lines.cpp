/*
 * Holds slip lines in lines_ and exposes only the lines the current filter accepts as a
 * seven-column Qt table model. shown_ lists, in their original order, the indices into lines_ of
 * the accepted lines, and a view's row number is a position in shown_. Every change therefore maps
 * its row through shown_, changes lines_, and rebuilds shown_ with applyFilter() inside a model
 * reset. Edits from a view go through setData(), which parses the typed text into a copy of the
 * line and passes it to replace(); a Refusal becomes the refused signal instead of an exception.
 */
#include "store/working_lines.h"

#include "core/errors.h"
#include "core/tools.h"

namespace {

const QString kBadLine = QStringLiteral("اطلاعات وارد شده صحيح نمي باشد");

// Field names in column order; the order must match the column enum from Kid to Mj, since
// fieldName() and fieldIndex() index by it.
const char* const kFields[WorkingLines::ColumnCount] = {"kid", "esm", "tedad", "ghymat", "clfakitmds", "ghymatkol", "mj"};

// Mj has no caption of its own, so it falls back to its field name "mj".
QString caption(int column) {
    switch (column) {
    case WorkingLines::Kid: return QStringLiteral("کد");
    case WorkingLines::Esm: return QStringLiteral("سفارش");
    case WorkingLines::Tedad: return QStringLiteral("تعداد");
    case WorkingLines::Ghymat: return QStringLiteral("قیمت");
    case WorkingLines::Clfakitmds: return QStringLiteral("توضیح");
    case WorkingLines::Ghymatkol: return QStringLiteral("قیمت کل");
    default: return QString::fromLatin1(kFields[column]);
    }
}

// A price typed into a grid: Persian digits and "," accepted.
Money typedMoney(const QVariant& v) {
    // A Money value passes through unchanged. Text goes through ch_m_n before Money::parse, and
    // text that cannot be parsed is refused with badNumberText().
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    const auto m = Money::parse(TTools::ch_m_n(v.toString()));
    if (!m)
        throw Refusal(TTools::badNumberText());
    return *m;
}

} // namespace

WorkingLines::WorkingLines(QString name, QObject* parent) : QAbstractTableModel(parent), name_(std::move(name)) {}

// A code of 0 is the only line refused.
void WorkingLines::checkLine(const WorkingLine& line) {
    if (line.kid == 0)
        throw Refusal(kBadLine);
}

// Maps a view row to a stored line. With five lines and shown_ = {1, 3}, row 1 is lines_[3]; at()
// throws for a row outside shown_.
const WorkingLine& WorkingLines::line(int row) const {
    return lines_.at(shown_.at(row));
}

void WorkingLines::append(const WorkingLine& line) {
    checkLine(line);
    // A full reset is used because a changed line can enter or leave the filter and move rows.
    beginResetModel();
    lines_.push_back(line);
    applyFilter();
    endResetModel();
}

void WorkingLines::replace(int row, const WorkingLine& line) {
    checkLine(line);
    beginResetModel();
    lines_.at(shown_.at(row)) = line;
    applyFilter();
    endResetModel();
}

void WorkingLines::remove(int row) {
    beginResetModel();
    // Erasing shifts the indices that follow, so shown_ must be rebuilt.
    lines_.erase(lines_.begin() + shown_.at(row));
    applyFilter();
    endResetModel();
}

void WorkingLines::clear() {
    beginResetModel();
    lines_.clear();
    // Nothing is left to filter, so shown_ is simply emptied.
    shown_.clear();
    endResetModel();
}

void WorkingLines::setFilter(RowFilter filter) {
    beginResetModel();
    filter_ = std::move(filter);
    applyFilter();
    endResetModel();
}

// The filter sees the prices (ghymat and ghymatkol) as plain text, and the other fields as their
// own values through fieldValue().
void WorkingLines::applyFilter() {
    shown_.clear();
    for (int i = 0; i < int(lines_.size()); ++i) {
        const WorkingLine& l = lines_[i];
        const auto valueOf = [&](const QString& field) {
            const int c = fieldIndex(field);
            if (c == Ghymat)
                return QVariant(l.ghymat.toPlainString());
            if (c == Ghymatkol)
                return QVariant(l.ghymatkol().toPlainString());
            return fieldValue(l, c);
        };
        if (filter_.matches(valueOf))
            shown_.push_back(i);
    }
}

QString WorkingLines::fieldName(int column) {
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kFields[column]) : QString();
}

// Case is ignored; an unknown name gives -1.
int WorkingLines::fieldIndex(const QString& field) {
    for (int c = 0; c < ColumnCount; ++c)
        if (field.compare(QLatin1String(kFields[c]), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant WorkingLines::fieldValue(const WorkingLine& l, int column) const {
    switch (column) {
    case Kid: return l.kid;
    case Esm: return l.esm;
    case Tedad: return l.tedad;
    case Ghymat: return QVariant::fromValue(l.ghymat);
    case Clfakitmds: return l.clfakitmds;
    case Ghymatkol: return QVariant::fromValue(l.ghymatkol());
    case Mj: return l.mj();
    default: return QVariant();
    }
}

int WorkingLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int WorkingLines::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant WorkingLines::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const WorkingLine& l = line(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (c) {
        // 'g' with 15 significant digits drops trailing zeros, so 3 shows as "3" and 2.50 as
        // "2.5".
        case Tedad: return QString::number(l.tedad, 'g', 15);
        case Ghymat: return l.ghymat.toString();
        case Ghymatkol: return l.ghymatkol().toString();
        // Mj shows only its check box, with no text.
        case Mj: return QVariant();
        default: return fieldValue(l, c);
        }
    // Editing shows prices as plain text, the same form typedMoney() parses back.
    case Qt::EditRole:
        if (c == Ghymat)
            return l.ghymat.toPlainString();
        if (c == Ghymatkol)
            return l.ghymatkol().toPlainString();
        return fieldValue(l, c);
    case Qt::CheckStateRole:
        return c == Mj ? QVariant(l.mj() ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return QVariant();
    }
}

QVariant WorkingLines::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return caption(section);
    // UserRole gives the field name, so callers can identify a column whatever its caption.
    if (role == Qt::UserRole)
        return fieldName(section);
    return QVariant();
}

Qt::ItemFlags WorkingLines::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only columns before Ghymatkol in the enum are editable; the total and Mj are derived.
    if (index.isValid() && index.column() < Ghymatkol)
        f |= Qt::ItemIsEditable;
    return f;
}

bool WorkingLines::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The same column limit as flags(), so a derived column is never written.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= count() || index.column() >= Ghymatkol)
        return false;
    // A copy is edited, and the stored line changes only if replace() accepts it.
    WorkingLine changed = line(index.row());
    try {
        switch (index.column()) {
        case Kid: changed.kid = int(TTools::mystrint(value.toString())); break;
        case Esm: changed.esm = value.toString(); break;
        case Tedad: changed.tedad = TTools::MyStrFloat(value.toString()); break;
        case Ghymat: changed.ghymat = typedMoney(value); break;
        case Clfakitmds: changed.clfakitmds = value.toString(); break;
        default: return false;
        }
        // replace() checks the line again and resets the model; the row can leave the view if the
        // filter no longer matches it.
        replace(index.row(), changed);
    } catch (const Refusal& r) {
        Q_EMIT refused(r.message());
        return false;
    }
    return true;
}
