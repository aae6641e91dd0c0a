// named_child.h — test helper that finds one part of a window by its object name.
#pragma once

#include <QObject>
#include <QString>
#include <QTest>
#include <stdexcept>

// The one descendant of root of type T named objectName. A missing or doubled name fails the
// test with the name, rather than handing back a null to crash on.
template <class T>
T* child(const QObject& root, const char* objectName) {
    const QList<T*> found = root.findChildren<T*>(QString::fromLatin1(objectName));
    if (found.size() == 1)
        return found.front();
    const QByteArray why = QByteArray(found.isEmpty() ? "no part named " : "more than one part named ")
                           + objectName + " in " + root.objectName().toUtf8();
    QTest::qFail(why.constData(), __FILE__, __LINE__);
    throw std::runtime_error(why.toStdString());
}
