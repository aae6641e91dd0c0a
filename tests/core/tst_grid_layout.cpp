// Grid layouts: a saved column layout comes back on a header whose model changed meanwhile, a
// failed save says which file, and a missing or damaged file changes nothing.
#include "core/errors.h"
#include "core/grid_layout.h"
#include "core/ui/grid_layout_view.h"
#include "read_only_folder.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A model whose columns show the given fields; with byRole the field is given apart from the
// title, otherwise the title is the field.
void setColumns(QStandardItemModel& model, const QList<QPair<QString, QString>>& fieldsAndTitles, bool byRole) {
    // QList::size returns qsizetype, while setColumnCount takes int.
    model.setColumnCount(int(fieldsAndTitles.size()));
    for (int i = 0; i < fieldsAndTitles.size(); ++i) {
        const auto& [field, title] = fieldsAndTitles[i];
        // Without byRole the display text is the field itself, so the layout code must then find
        // columns by their header text.
        model.setHeaderData(i, Qt::Horizontal, byRole ? title : field);
        if (byRole)
            model.setHeaderData(i, Qt::Horizontal, field, GridLayoutView::kFieldRole);
    }
}

// Returns the logical index whose display header equals title, or -1 when no column matches.
int logicalOf(const QHeaderView& header, const QString& title) {
    for (int i = 0; i < header.count(); ++i)
        if (header.model()->headerData(i, Qt::Horizontal).toString() == title)
            return i;
    return -1;
}

} // namespace

class TstGridLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void layoutComesBackOnChangedModel_data();
    void layoutComesBackOnChangedModel();
    void failedSaveNamesTheFile();
    void unusableFileChangesNothing_data();
    void unusableFileChangesNothing();

private:
    // Recreated before every test function, so a layout file saved by one test is never read by
    // another.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TstGridLayout::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TstGridLayout::layoutComesBackOnChangedModel_data() {
    QTest::addColumn<bool>("byRole");
    QTest::newRow("fields by header role") << true;
    QTest::newRow("fields by header text") << false;
}

void TstGridLayout::layoutComesBackOnChangedModel() {
    QFETCH(bool, byRole);
    QStandardItemModel before;
    setColumns(before, {{"fishno", "شماره"}, {"tarikh", "تاريخ"}, {"mablagh", "مبلغ"}, {"esm", "نام"}}, byRole);
    QHeaderView saved(Qt::Horizontal);
    saved.setModel(&before);
    saved.setDefaultSectionSize(60);
    // Moves logical column 3 (esm) to visual position 0, giving the visual order esm, fishno,
    // tarikh, mablagh.
    saved.moveSection(3, 0);                  // esm first
    saved.resizeSection(0, 150);              // fishno
    saved.resizeSection(2, 90);               // mablagh, then hidden
    saved.hideSection(2);
    // Saved state: fishno 150 wide, mablagh 90 wide and hidden, the others at the default of 60.
    saveGridLayout(saved, dir_->path(), GridLayoutFiles::kSlipReport);

    // The model changed since: tarikh is gone, a column is new, the server spells a field in capitals.
    QStandardItemModel after;
    // In the new model the logical order is mablagh 0, esm 1, new 2, fishno 3. With byRole the
    // field is spelled ESM and the title differs from the saved one.
    setColumns(after, {{"mablagh", "مبلغ"}, {byRole ? "ESM" : "esm", byRole ? "old title" : "esm"},
                       {"new", "جديد"}, {"fishno", "شماره"}}, byRole);
    QHeaderView restored(Qt::Horizontal);
    restored.setModel(&after);
    // The new column has nothing saved, so it is expected to keep this default of 70.
    restored.setDefaultSectionSize(70);
    loadGridLayout(restored, dir_->path(), GridLayoutFiles::kSlipReport);

    // The checks below index columns by position, which follows the header's visual order: tarikh
    // is dropped and the unsaved column comes last.
    const GridLayout got = GridLayoutView::capture(restored);
    QStringList order;
    for (const GridColumn& c : got.columns)
        order << c.field.toLower();
    QCOMPARE(order, (QStringList{"esm", "fishno", "mablagh", "new"}));
    QCOMPARE(got.columns[1].width, 150);
    QCOMPARE(got.columns[2].width, 90);
    QVERIFY(!got.columns[2].visible);
    QCOMPARE(got.columns[3].width, 70);
    QVERIFY(got.columns[3].visible && got.columns[0].visible);
    const QString esmTitle = byRole ? QStringLiteral("نام") : QStringLiteral("esm");
    // With byRole the saved title replaces "old title". logicalOf shows it is written into the
    // model's header data at logical column 1.
    QCOMPARE(got.columns[0].title, esmTitle);
    QVERIFY(logicalOf(restored, esmTitle) == 1);
}

void TstGridLayout::failedSaveNamesTheFile() {
    QStandardItemModel model;
    setColumns(model, {{"a", "A"}, {"b", "B"}}, true);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    saveGridLayout(header, dir_->path(), GridLayoutFiles::kMenu);
    const QString path = QDir(dir_->path()).filePath(GridLayoutFiles::kMenu);
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    // A different width, so a save that got through would change the file's bytes.
    header.resizeSection(0, 222);
    QString message;
    {
        ReadOnlyFolder readOnly(dir_->path());
        QVERIFY(readOnly.active());
        try {
            saveGridLayout(header, dir_->path(), GridLayoutFiles::kMenu);
        } catch (const FileError& e) {
            message = e.message();
        }
    }
    // A fixed heading, CRLF, the file's path in native separators, CRLF, then the system's reason.
    const QString expected = QStringLiteral("خطايي هنگام ذخيره اندازه جدول پيش آمد\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n");
    QVERIFY2(message.startsWith(expected), qPrintable(message));
    QVERIFY(message.size() > expected.size()); // the system's reason follows
    QVERIFY(before.open(QIODevice::ReadOnly));
    // The failed save left the earlier file byte for byte as it was.
    QCOMPARE(before.readAll(), old);
}

void TstGridLayout::unusableFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a layout") << QByteArray("garbage");
    // Well-formed JSON with an unknown format number counts as unusable, so b's width of 5 must
    // not be applied.
    QTest::newRow("another format") << QByteArray(R"({"format": 99, "columns": [{"field": "b", "width": 5}]})");
}

void TstGridLayout::unusableFileChangesNothing() {
    QFETCH(QByteArray, content);
    // Empty content writes no file at all, which gives the missing case.
    if (!content.isEmpty()) {
        QFile f(QDir(dir_->path()).filePath(GridLayoutFiles::kLogs));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QStandardItemModel model;
    setColumns(model, {{"a", "A"}, {"b", "B"}, {"c", "C"}}, true);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    // A width other than the default, so any change made by the load would show in the comparison.
    header.resizeSection(1, 33);
    const GridLayout before = GridLayoutView::capture(header);
    loadGridLayout(header, dir_->path(), GridLayoutFiles::kLogs);
    QVERIFY(GridLayoutView::capture(header).columns == before.columns);
}

QTEST_MAIN(TstGridLayout)
#include "tst_grid_layout.moc"
