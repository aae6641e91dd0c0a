/*
 * Creates a push button under parent with a Latin object name and adds it to the given layout.
 */
#include "settings/ui/page_buttons.h"

#include <QLayout>
#include <QPushButton>

QPushButton* addPageButton(QWidget* parent, const char* objectName, const QString& caption, QLayout* into) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    into->addWidget(b);
    return b;
}
