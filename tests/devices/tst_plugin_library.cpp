// Binding a device plug-in from the program folder: the refusals a user sees, and one binding per file.
#include "devices/plugin_library.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstPluginLibrary : public QObject {
    Q_OBJECT
private slots:
    void bindsAndCalls();
    void refusals_data();
    void refusals();
    void bindingAgainAddsExports();
};

// The plug-in's two exports return 41 and their argument plus one, so 6 gives 7. A name that was
// never resolved comes back as nullptr from function<T>, not as an error.
void TstPluginLibrary::bindsAndCalls() {
    const PluginLibrary& plugin =
        PluginLibrary::bind(TEST_PLUGIN_FOLDER, u"test_two_exports.so"_s, {u"first_export"_s, u"second_export"_s});
    QCOMPARE(plugin.function<int (*)()>("first_export")(), 41);
    QCOMPARE(plugin.function<int (*)(int)>("second_export")(6), 7);
    QVERIFY(plugin.function<int (*)()>("never_asked_for") == nullptr);
    // Bound once: the same library comes back.
    QCOMPARE(&PluginLibrary::bind(TEST_PLUGIN_FOLDER, u"test_two_exports.so"_s, {u"first_export"_s}), &plugin);
}

// Every load failure shows the same user text, whether the file is absent, is not a library, is an
// empty name, or is named with a path part.
void TstPluginLibrary::refusals_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("exports");
    QTest::addColumn<QString>("message");
    const QString notLoaded = u"فايل يافت نشد يا امکان بارگزاري وجود ندارد"_s;
    QTest::newRow("missing file") << u"absent.so"_s << QStringList{u"first_export"_s} << notLoaded;
    QTest::newRow("not a library") << u"not_a_library.so"_s << QStringList{u"first_export"_s} << notLoaded;
    QTest::newRow("a path, not a name") << u"../test_plugins/test_two_exports.so"_s << QStringList{} << notLoaded;
    QTest::newRow("empty name") << QString() << QStringList{} << notLoaded;
    // The first missing export in the asked order is the one named.
    QTest::newRow("missing export") << u"test_two_exports.so"_s
                                    << QStringList{u"first_export"_s, u"GetRing"_s, u"GetMissedCall"_s}
                                    << u"خطا در بارگزاري متد\r\nGetRing"_s;
}

// Each row gets a fresh folder holding a real copy of the library and a text file with a .so name.
// bind must throw PluginLoadError with the user text and a non-empty detail, and returning
// normally fails the row.
void TstPluginLibrary::refusals() {
    QFETCH(QString, fileName);
    QFETCH(QStringList, exports);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(QFile::copy(TEST_PLUGIN_FOLDER "/test_two_exports.so", folder.filePath(u"test_two_exports.so"_s)));
    QFile text(folder.filePath(u"not_a_library.so"_s));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("plain text, not a library\n") > 0);
    text.close();
    try {
        PluginLibrary::bind(folder.path(), fileName, exports);
        QFAIL("bound");
    } catch (const PluginLoadError& e) {
        QCOMPARE(e.message(), message);
        QVERIFY(!e.detail().isEmpty());
    }
}

void TstPluginLibrary::bindingAgainAddsExports() {
    QTemporaryDir folder;
    QVERIFY(QFile::copy(TEST_PLUGIN_FOLDER "/test_two_exports.so", folder.filePath(u"p.so"_s)));
    const PluginLibrary& first = PluginLibrary::bind(folder.path(), u"p.so"_s, {u"first_export"_s});
    QVERIFY(first.function<int (*)(int)>("second_export") == nullptr);
    const PluginLibrary& again = PluginLibrary::bind(folder.path(), u"p.so"_s, {u"second_export"_s});
    QCOMPARE(&again, &first);
    QCOMPARE(again.function<int (*)(int)>("second_export")(1), 2);
}

QTEST_GUILESS_MAIN(TstPluginLibrary)
#include "tst_plugin_library.moc"
