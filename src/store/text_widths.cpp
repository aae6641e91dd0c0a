/*
 * Keeps a per-store cache of how many characters each text column may hold, filled from the
 * catalogue the first time a table is asked about. It uses the cache either to cut text down to
 * fit or to refuse over-long input with a message naming the field. SQLite widths are parsed from
 * the declared column type, and PostgreSQL widths come from character_maximum_length. A width of 0
 * means no limit.
 */
#include "store/text_widths.h"

#include "core/errors.h"
#include "store/store.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString kOpenQuote = QStringLiteral("«");
const QString kAtMost = QStringLiteral("» حداکثر ");
const QString kCharacters = QStringLiteral(" حرف مي تواند باشد");

// Characters as the server counts them: code points, not UTF-16 units.
int characterCount(const QString& text) {
    // toUcs4 turns each surrogate pair into a single value, so a character outside the basic plane
    // counts once, not twice.
    return static_cast<int>(text.toUcs4().size());
}

// "VARCHAR(50)" -> 50; types without a width (INTEGER, TEXT, REAL) -> 0.
int declaredWidth(const QString& type) {
    // The match may start anywhere in the type, so both VARCHAR(50) and NCHAR(10) yield their
    // width.
    static const QRegularExpression width(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = width.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// The whole cache is replaced rather than merged, so one pass refreshes the widths of every table.
void TextWidths::readCatalogue(Store& store) {
    std::map<QString, std::map<QString, int>> widths;
    if (store.kind() == StoreKind::Embedded) {
        QSqlQuery q = store.exec(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m "
                                                "JOIN pragma_table_info(m.name) p WHERE m.type = 'table'"));
        while (q.next())
            widths[q.value(0).toString().toLower()][q.value(1).toString().toLower()] = declaredWidth(q.value(2).toString());
    } else {
        QSqlQuery q = store.exec(QStringLiteral("SELECT table_name, column_name, character_maximum_length "
                                                "FROM information_schema.columns WHERE table_schema = current_schema()"));
        while (q.next())
            widths[q.value(0).toString().toLower()][q.value(1).toString().toLower()] = q.value(2).toInt();
    }
    store.textWidths_ = std::move(widths);
}

// After the cache is emptied, the next width call reads the catalogue again and sees column
// changes made since.
void TextWidths::forget(Store& store) { store.textWidths_.clear(); }

int TextWidths::width(Store& store, const QString& table, const QString& column) {
    const QString t = table.toLower();
    // A table missing from the cache costs one catalogue read. A table still not found gets width
    // 0, and asking about it again reads the catalogue again.
    if (!store.textWidths_.count(t))
        readCatalogue(store);
    const auto columns = store.textWidths_.find(t);
    if (columns == store.textWidths_.end())
        return 0;
    const auto found = columns->second.find(column.toLower());
    return found == columns->second.end() ? 0 : found->second;
}

QString TextWidths::fitted(Store& store, const QString& table, const QString& column, const QString& text) {
    const int w = width(store, table, column);
    if (w <= 0 || characterCount(text) <= w)
        return text;
    const QList<uint> characters = text.toUcs4();
    // Taking the first w code points keeps surrogate pairs whole: width 3 and "abcd" give "abc".
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), w);
}

QString TextWidths::tooLongText(const QString& caption, int width) {
    return kOpenQuote + caption + kAtMost + QString::number(width) + kCharacters;
}

void TextWidths::check(Store& store, const QString& table, std::initializer_list<TextField> fields) {
    for (const TextField& f : fields) {
        const int w = width(store, table, f.column);
        // The first field over its width ends the check, so the fields after it are not examined.
        if (w > 0 && characterCount(f.value) > w)
            throw Refusal(tooLongText(f.caption, w));
    }
}
