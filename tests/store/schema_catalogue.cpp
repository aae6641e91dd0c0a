#include "schema_catalogue.h"

#include "store/store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Latin-1 conversion, so only ASCII literals should pass through this helper.
QString b(const char* text) { return QString::fromLatin1(text); }

// A field as text; a missing value is told apart from an empty one.
QString field(const QSqlQuery& q, int i) { return q.isNull(i) ? b("<null>") : q.value(i).toString(); }

// Every row of the query as "name=value" pairs, one line each, indented.
void appendRows(QString& out, QSqlQuery q, const char* kind) {
    // Rows come out in the query's own order, and the pair names are the column names or aliases
    // the query gives; callers therefore alias columns to choose the printed names.
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.record().fieldName(i) + u'=' + field(q, i);
        out += b("  ") + b(kind) + u' ' + fields.join(u' ') + u'\n';
    }
}

// SQL text kept by the catalogue, each line indented under its object.
void appendText(QString& out, const QString& text) {
    // An empty text still splits into one empty element and gives one bare "    | " line; a NULL
    // SQL column, such as that of an automatic index, arrives here as "<null>".
    for (const QString& line : text.split(u'\n'))
        out += b("    | ") + line + u'\n';
}

QString describeEmbedded(Store& s) {
    QString out;
    QList<std::pair<QString, QString>> objects;
    // Ordering by type first groups objects as index, table, trigger, view, each sorted by name.
    QSqlQuery q = s.exec(b("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next()) {
        out += field(q, 0) + u' ' + field(q, 1) + b(" on ") + field(q, 2) + u'\n';
        appendText(out, field(q, 3));
        objects.append({field(q, 0), field(q, 1)});
    }
    for (const auto& [type, name] : objects) {
        // Indexes and triggers appear only through their listing and SQL above; only tables and
        // views get column detail.
        if (type != b("table") && type != b("view"))
            continue;
        // The object name is bound as a parameter, not spliced into the SQL, so names needing
        // quotes still work.
        const Bindings t = {{b(":t"), name}};
        out += type + u' ' + name + u'\n';
        // "notnull" is quoted because it is an SQL keyword and would not parse as a bare column
        // name.
        appendRows(out, s.exec(b("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:t) "
                                 "ORDER BY cid"), t),
                   "column");
        // Views have columns but no foreign keys or indexes, so they stop after the column lines.
        if (type != b("table"))
            continue;
        appendRows(out, s.exec(b("SELECT id, seq, \"table\", \"from\", \"to\", on_update, on_delete, \"match\" "
                                 "FROM pragma_foreign_key_list(:t) ORDER BY id, seq"), t),
                   "foreign-key");
        // The nested subquery orders index columns by seqno before group_concat joins them, giving
        // one field such as "columns=a,b".
        appendRows(out, s.exec(b("SELECT l.name, l.\"unique\", l.origin, l.partial, "
                                 "       (SELECT group_concat(name, ',') FROM "
                                 "          (SELECT name FROM pragma_index_info(l.name) ORDER BY seqno)) AS columns "
                                 "  FROM pragma_index_list(:t) l ORDER BY l.name"), t),
                   "index");
    }
    // An empty schema gives an empty string.
    return out;
}

// Lists the current schema's ordinary tables ('r'), views ('v') and sequences ('S'), each with
// columns, constraints and indexes, followed by every function of the schema with its full
// definition.
QString describeServer(Store& s) {
    QString out;
    struct Relation {
        qint64 oid;
        QString name, kind, viewDefinition;
    };
    QList<Relation> relations;
    // current_schema()::regnamespace restricts the listing to the first schema on the search path;
    // the CASE makes the fourth column NULL for anything that is not a view.
    QSqlQuery q = s.exec(b("SELECT c.oid::bigint, c.relname::text, c.relkind::text, "
                           "       CASE WHEN c.relkind = 'v' THEN pg_get_viewdef(c.oid) END "
                           "  FROM pg_class c "
                           " WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'v', 'S') "
                           " ORDER BY c.relname"));
    while (q.next())
        relations.append({q.value(0).toLongLong(), field(q, 1), field(q, 2), q.value(3).toString()});
    for (const Relation& relation : relations) {
        out += b("relation ") + relation.name + b(" kind ") + relation.kind + u'\n';
        if (relation.kind == b("v"))
            appendText(out, relation.viewDefinition);
        // Sequences get only their heading line, with no column, constraint or index rows.
        if (relation.kind == b("S"))
            continue;
        const Bindings r = {{b(":r"), relation.oid}};
        // attnum > 0 leaves out system columns, and NOT attisdropped hides columns that were
        // dropped but still hold slots.
        appendRows(out, s.exec(b("SELECT a.attnum, a.attname::text AS name, "
                                 "       format_type(a.atttypid, a.atttypmod) AS type, a.attnotnull AS not_null, "
                                 "       a.attidentity::text AS identity, "
                                 "       pg_get_expr(d.adbin, d.adrelid) AS default_value "
                                 "  FROM pg_attribute a "
                                 "  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                 " WHERE a.attrelid = CAST(:r AS bigint)::oid AND a.attnum > 0 "
                                 "   AND NOT a.attisdropped ORDER BY a.attnum"), r),
                   "column");
        appendRows(out, s.exec(b("SELECT conname::text AS name, contype::text AS type, "
                                 "       pg_get_constraintdef(oid) AS definition "
                                 "  FROM pg_constraint WHERE conrelid = CAST(:r AS bigint)::oid ORDER BY conname"), r),
                   "constraint");
        appendRows(out, s.exec(b("SELECT i.relname::text AS name, pg_get_indexdef(i.oid) AS definition "
                                 "  FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                                 " WHERE x.indrelid = CAST(:r AS bigint)::oid ORDER BY i.relname"), r),
                   "index");
    }
    // Ordering by name and then by identity arguments gives overloaded functions fixed, distinct
    // positions.
    QSqlQuery f = s.exec(b("SELECT p.proname::text, pg_get_function_identity_arguments(p.oid), "
                           "       pg_get_functiondef(p.oid) "
                           "  FROM pg_proc p WHERE p.pronamespace = current_schema()::regnamespace "
                           " ORDER BY 1, 2"));
    while (f.next()) {
        out += b("function ") + field(f, 0) + u'(' + field(f, 1) + b(")\n");
        appendText(out, field(f, 2));
    }
    return out;
}

} // namespace

QString describeCatalogue(Store& store) {
    // Every kind other than Embedded is read through the server catalogue.
    return store.kind() == StoreKind::Embedded ? describeEmbedded(store) : describeServer(store);
}
