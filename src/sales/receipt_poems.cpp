// receipt_poems.cpp — the saying for the next receipt.
#include "sales/receipt_poems.h"

#include "store/sql_dialect.h"
#include "store/store.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

ReceiptPoems::ReceiptPoems(std::function<int()> step) : step_(std::move(step)) {
    if (!step_)
        step_ = [] { return int(QRandomGenerator::global()->bounded(1, 6)); };
}

QString ReceiptPoems::getPoem(Store& store) {
    // Read each time: the sayings may have been edited since the last receipt.
    QSqlQuery q = store.exec(QStringLiteral("select pText from RPoems order by ") + store.dialect().persianOrder(QStringLiteral("pText"))
                               + QStringLiteral(", pID"));
    QStringList poems;
    while (q.next())
        poems << q.value(0).toString();
    if (poems.isEmpty()) {
        position_ = -1;
        return QString();
    }
    const int last = int(poems.size()) - 1;
    const int step = std::clamp(step_(), 1, 5);
    const int at = std::min(std::min(position_, last) + step, last);
    // Having reached the last saying, the next receipt starts again from the first.
    position_ = at == last ? -1 : at;
    QString poem = poems[at];
    poem.replace(QLatin1Char('/'), QLatin1Char('\n'));
    return poem;
}
