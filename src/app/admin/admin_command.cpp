#include "app/admin/admin_command.h"

QMap<QString, QString> parseOptions(const QStringList& arguments, const QStringList& known) {
    QMap<QString, QString> options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!a.startsWith(QLatin1String("--")))
            // Not echoed: a connection line given without its option holds a password.
            throw UsageError(QStringLiteral("unexpected argument %1 (options start with --)").arg(i + 1));
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const QString name = a.mid(2, eq < 0 ? -1 : eq - 2);
        if (!known.contains(name))
            throw UsageError(QStringLiteral("unknown option --%1").arg(name));
        if (options.contains(name))
            throw UsageError(QStringLiteral("option --%1 given twice").arg(name));
        QString value;
        if (eq >= 0) {
            value = a.mid(eq + 1);
        } else {
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("option --%1 needs a value").arg(name));
            value = arguments.at(++i);
        }
        if (value.trimmed().isEmpty())
            throw UsageError(QStringLiteral("option --%1 needs a value").arg(name));
        options.insert(name, value);
    }
    return options;
}
