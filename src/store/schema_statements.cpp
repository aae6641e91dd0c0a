/*
 * Turns the schema declarations into SQL text for one store kind: formOf picks the store's form,
 * typeName and columnDefinition build each column line, and the table, index and view helpers
 * build on those. mainScript, usersScript and companionScript join the pieces into one script per
 * database. Each statement ends in a semicolon and newline. Tables and indexes are created only
 * when missing and views are dropped before being created, so a script can run again over an
 * installed store.
 */
#include "store/schema_statements.h"

#include "store/schema_declaration.h"
#include "store/schema_store_forms.h"
#include "store/store.h"

namespace Schema {
namespace {

// Any kind other than Embedded gets the server form.
const StoreForm& formOf(StoreKind kind) { return kind == StoreKind::Embedded ? embeddedForm() : serverForm(); }

// Text and FixedText get the width appended, so text("Esm", 50) becomes VARCHAR(50) on the
// embedded store. A null name means the store has no such type, and the call throws instead of
// writing an empty type; on the embedded store FixedText and Moment do this.
QString typeName(const Table& table, const Column& column, const StoreForm& form) {
    const char* name = nullptr;
    bool sized = false;
    switch (column.type) {
    case ColumnType::Key: name = form.key; break;
    case ColumnType::Integer: name = form.integer; break;
    case ColumnType::SmallInteger: name = form.smallInteger; break;
    case ColumnType::Money: name = form.money; break;
    case ColumnType::Quantity: name = form.quantity; break;
    case ColumnType::Text: name = form.text; sized = true; break;
    case ColumnType::FixedText: name = form.fixedText; sized = true; break;
    case ColumnType::Bytes: name = form.bytes; break;
    case ColumnType::Moment: name = form.moment; break;
    }
    if (!name)
        throw StoreError(QStringLiteral("%1.%2 has no column type on this store")
                             .arg(QLatin1String(table.name), QLatin1String(column.name)));
    const QString type = QLatin1String(name);
    return sized ? type + u'(' + QString::number(column.width) + u')' : type;
}

// "name TYPE [PRIMARY KEY] [NOT NULL] [DEFAULT x] [REFERENCES t (c) ...] [CHECK (...)]"
QString columnDefinition(const Table& table, const Column& column, const StoreForm& form) {
    // The default, reference and check texts are copied as given, without any checking.
    QString line = QLatin1String(column.name) + u' ' + typeName(table, column, form);
    if (column.isPrimaryKey)
        line += QLatin1String(" PRIMARY KEY");
    if (column.isRequired)
        line += QLatin1String(" NOT NULL");
    if (column.defaultValue)
        line += QLatin1String(" DEFAULT ") + QLatin1String(column.defaultValue);
    if (column.reference)
        line += QLatin1String(" REFERENCES ") + QLatin1String(column.reference);
    if (!column.condition.isEmpty())
        line += QLatin1String(" CHECK (") + column.condition + u')';
    return line;
}

} // namespace

QString columnDefinition(const Table& table, const Column& column, StoreKind kind) {
    return columnDefinition(table, column, formOf(kind));
}

// Each column line is indented four spaces and the lines are joined with a comma and newline, so
// the text always starts with exactly "CREATE TABLE ".
QString createTableStatement(const Table& table, StoreKind kind) {
    const StoreForm& form = formOf(kind);
    QStringList columns;
    for (const Column& column : table.columns)
        columns << QLatin1String("    ") + columnDefinition(table, column, form);
    return QLatin1String("CREATE TABLE ") + QLatin1String(table.name) + QLatin1String(" (\n") +
           columns.join(QLatin1String(",\n")) + QLatin1String("\n)");
}

QString createIndexStatements(const Table& table) {
    QString script;
    for (const Index& index : table.indexes)
        script += QLatin1String(index.unique ? "CREATE UNIQUE INDEX" : "CREATE INDEX") +
                  QLatin1String(" IF NOT EXISTS ") + QLatin1String(index.name) + QLatin1String(" ON ") +
                  QLatin1String(table.name) + QLatin1String(" (") + QLatin1String(index.columns) +
                  QLatin1String(");\n");
    return script;
}

QString dropViewsScript() {
    const QList<View>& views = mainViewDeclarations();
    QString script;
    // Walks the declarations backwards: a view is declared after the views it reads, so the views
    // that read others are dropped first.
    for (auto view = views.crbegin(); view != views.crend(); ++view)
        script += QLatin1String("DROP VIEW IF EXISTS ") + QLatin1String(view->name) + QLatin1String(";\n");
    return script;
}

namespace {

QString tableStatements(const QList<Table>& tables, StoreKind kind) {
    QString script;
    for (const Table& table : tables) {
        // Skipping server-only tables also keeps the embedded form's null types from throwing for
        // tablora_decisions.
        if (table.serverOnly && kind != StoreKind::Server)
            continue;
        // Replaces the first 12 characters, exactly "CREATE TABLE", so the create runs only when
        // the table is missing; the table's own indexes follow it.
        script += createTableStatement(table, kind).replace(0, 12, QLatin1String("CREATE TABLE IF NOT EXISTS")) +
                  QLatin1String(";\n") + createIndexStatements(table);
    }
    return script;
}

} // namespace

// The views are rebuilt on every installation so a changed definition always takes effect.
QString viewScript(StoreKind kind) {
    QString script = dropViewsScript();
    for (const View& view : mainViewDeclarations())
        script += inStoreForm(view.text, kind) + QLatin1String(";\n");
    return script;
}

QString inStoreForm(const char* viewText, StoreKind kind) {
    QString text = QString::fromUtf8(viewText);
    // Each {term} is replaced wherever it occurs, so {zeroMoney} becomes 0 on the embedded store
    // and {ofTypeText} becomes nothing; a brace term the form does not list stays in the text.
    for (const auto& [term, expression] : formOf(kind).viewTerms)
        text.replace(u'{' + QLatin1String(term) + u'}', QString::fromUtf8(expression));
    return text;
}

namespace {

// Drops the indexes earlier versions made that are no longer declared.
QString dropRetiredIndexesScript() {
    QString script;
    for (const char* name : retiredMainIndexes())
        script += QLatin1String("DROP INDEX IF EXISTS ") + QLatin1String(name) + QLatin1String(";\n");
    return script;
}

// A null function text adds an empty string to the script.
QString functions(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

} // namespace

// Order matters: retired indexes are dropped first, tables are created before the indexes and
// views that read them, and functions come after the views.
QString mainScript(StoreKind kind) {
    return dropRetiredIndexesScript() + tableStatements(mainTableDeclarations(), kind) + viewScript(kind) +
           functions(formOf(kind).mainFunctions);
}

QString usersScript(StoreKind kind) { return tableStatements(usersTableDeclarations(), kind); }

// Always written for the server, so server-only tables are included.
QString companionScript() {
    return tableStatements(companionTableDeclarations(), StoreKind::Server) +
           functions(serverForm().companionFunctions);
}

} // namespace Schema
