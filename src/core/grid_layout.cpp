/*
 * Stores one grid's column layout as a small JSON file in the program folder and reads it back.
 * save writes the whole document through QSaveFile, so the existing file is replaced only when
 * commit succeeds, and it reports any failure as a FileError. load gives nothing for a missing,
 * unparseable or wrong-format file, and drops columns that have no field.
 */
#include "core/grid_layout.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// The file: {"format": 1, "columns": [{"field", "title", "width", "visible"}, ...]}.
constexpr int kFormat = 1;

// Builds the message the user sees: a heading, the path with native separators, then Qt's error
// text. It is noreturn, so each call ends the save.
[[noreturn]] void fail(const QString& path, const QString& detail) {
    throw FileError(QStringLiteral("خطايي هنگام ذخيره اندازه جدول پيش آمد\r\n") + QDir::toNativeSeparators(path) +
                    QStringLiteral("\r\n") + detail);
}

} // namespace

void GridLayout::save(const QString& programFolder, const QString& fileName) const {
    QJsonArray list;
    for (const GridColumn& c : columns)
        list.append(QJsonObject{{QStringLiteral("field"), c.field},
                                {QStringLiteral("title"), c.title},
                                {QStringLiteral("width"), c.width},
                                {QStringLiteral("visible"), c.visible}});
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("format"), kFormat}, {QStringLiteral("columns"), list}}).toJson();

    const QString path = QDir(programFolder).filePath(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    // A short write counts as failure before commit is tried; without a successful commit the
    // previous file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(path, file.errorString());
}

std::optional<GridLayout> GridLayout::load(const QString& programFolder, const QString& fileName) {
    QFile file(QDir(programFolder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = doc.object();
    // A missing or different format (toInt gives 0 when absent) or a non-array "columns" rejects
    // the whole file.
    if (!doc.isObject() || root.value(QStringLiteral("format")).toInt() != kFormat ||
        !root.value(QStringLiteral("columns")).isArray())
        return std::nullopt;

    GridLayout layout;
    for (const QJsonValue& v : root.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject o = v.toObject();
        GridColumn c;
        c.field = o.value(QStringLiteral("field")).toString();
        c.title = o.value(QStringLiteral("title")).toString();
        c.width = o.value(QStringLiteral("width")).toInt();
        // A missing "visible" reads as shown; a missing width reads as 0.
        c.visible = o.value(QStringLiteral("visible")).toBool(true);
        if (!c.field.isEmpty())
            layout.columns.push_back(std::move(c));
    }
    return layout;
}
