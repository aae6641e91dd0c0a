// The messages tab of the settings dialog: a message typed and left in its cell is stored when the
// dialog closes; the navigator deletes without asking and drops an unsaved change; a header click
// sorts; the description file is written on closing, except one that could not be read and was
// not changed, which is left as it was rather than replaced by nothing.
#include "core/font_substitutions.h"
#include "core/program_files.h"
#include "settings/ui/messages_page.h"
#include "settings/ui/pref_dialog.h"
#include "settings_store.h"
#include "support/file_bytes.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// The caption of the button the modal script presses in the new-description dialog.
const QString kConfirm = QStringLiteral("تایید");

struct Fixture : SettingsStore {
    ScriptedInteraction ui;
    explicit Fixture(TestStore& store) : SettingsStore(store) {}

    // Adds an unchecked message with the given print order and returns its new MessID through
    // RETURNING.
    int addMessage(const QString& text, int order) {
        return store()
            .scalar(QStringLiteral("INSERT INTO RMess (MessTxt, checked, tartib) VALUES (:t, 0, :o) RETURNING MessID"),
                    {{QStringLiteral(":t"), text}, {QStringLiteral(":o"), order}})
            .toInt();
    }
    // The stored texts in print order.
    QStringList stored() {
        // MessID breaks ties between equal print orders, so equal orders keep the order they were
        // inserted in.
        QSqlQuery q = store().exec(QStringLiteral("SELECT MessTxt FROM RMess ORDER BY tartib, MessID"));
        QStringList texts;
        while (q.next())
            texts << q.value(0).toString();
        return texts;
    }
    QString descriptionFile() const { return QDir(home()).filePath(QString(ProgramFiles::kItemDescriptions)); }
    // A dialog with the messages tab alone, as a user with every right sees it.
    std::unique_ptr<TRfrmPref> dialog() {
        // Only the messages page is given, with the session's rights and its own
        // ScriptedInteraction, so every message it shows is recorded in ui.shown.
        TRfrmPref::Pages pages{{SettingsTab::Messages, new MessagesPage(dm, session, home(), ui)}};
        return std::make_unique<TRfrmPref>(session.rights, std::move(pages));
    }
};

void click(QWidget& root, const char* name) { child<QPushButton>(root, name)->click(); }

// Reads column 1, the text column; column 0 holds the print order.
QStringList gridTexts(QWidget& root) {
    QTableView* grid = child<QTableView>(root, "gridMessages");
    QStringList texts;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        texts << grid->model()->index(r, 1).data().toString();
    return texts;
}

} // namespace

class TstMessagesPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void typedMessageIsKeptOnClose_data();
    void typedMessageIsKeptOnClose();
    void navigatorDeletesAndCancels();
    void headerClickSorts();
    void descriptionFileOnClose_data();
    void descriptionFileOnClose();
    void unreadableDescriptionFileIsReportedAndLeftAlone();
};

void TstMessagesPage::typedMessageIsKeptOnClose_data() {
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("typed");
    QTest::newRow("close box") << false << QStringLiteral("نوش جان");
    QTest::newRow("escape") << true << QStringLiteral("نوش جان");
    QTest::newRow("nothing typed stores nothing") << false << QString();
}

void TstMessagesPage::typedMessageIsKeptOnClose() {
    QFETCH(bool, escape);
    QFETCH(QString, typed);
    TEST_STORE(t);
    Fixture f(t);
    writeFile(f.descriptionFile(), QByteArray());
    auto dialog = f.dialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    click(*dialog, "btnMessageNew");
    // The new row's text cell is open for typing; the dialog closes before the cell is left.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    typeKeys(editor, typed);
    if (escape)
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        dialog->close();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.stored(), typed.isEmpty() ? QStringList() : QStringList{typed});
    QCOMPARE(f.ui.shown, QStringList());
}

void TstMessagesPage::navigatorDeletesAndCancels() {
    TEST_STORE(t);
    Fixture f(t);
    writeFile(f.descriptionFile(), QByteArray());
    f.addMessage(QStringLiteral("اول"), 1);
    f.addMessage(QStringLiteral("دوم"), 2);
    auto dialog = f.dialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTableView* grid = child<QTableView>(*dialog, "gridMessages");
    QCOMPARE(gridTexts(*dialog), (QStringList{QStringLiteral("اول"), QStringLiteral("دوم")}));

    // A change dropped with "انصراف" never reaches the store, even when the dialog closes.
    QVERIFY(grid->model()->setData(grid->model()->index(1, 1), QStringLiteral("عوض شده")));
    // Cancel puts back the stored text of the changed row.
    click(*dialog, "btnMessageCancel");
    QCOMPARE(gridTexts(*dialog), (QStringList{QStringLiteral("اول"), QStringLiteral("دوم")}));

    // "حذف" deletes the current row at once, with no question.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    click(*dialog, "btnMessageDelete");
    // The delete reaches the store at once, before the dialog closes.
    QCOMPARE(f.stored(), QStringList{QStringLiteral("دوم")});
    dialog->close();
    QCOMPARE(f.stored(), QStringList{QStringLiteral("دوم")});
    QCOMPARE(f.ui.shown, QStringList());
}

// Print orders 1, 3 and 2 show ب, پ, الف first. Column 0 sorts by the print order, so descending
// order 3, 2, 1 gives الف, پ, ب. Setting the indicator before emitting sectionClicked chooses the
// direction the click applies.
void TstMessagesPage::headerClickSorts() {
    TEST_STORE(t);
    Fixture f(t);
    writeFile(f.descriptionFile(), QByteArray());
    f.addMessage(QStringLiteral("ب"), 1);
    f.addMessage(QStringLiteral("الف"), 3);
    f.addMessage(QStringLiteral("پ"), 2);
    auto dialog = f.dialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Print order first.
    QCOMPARE(gridTexts(*dialog), (QStringList{QStringLiteral("ب"), QStringLiteral("پ"), QStringLiteral("الف")}));
    QHeaderView* header = child<QTableView>(*dialog, "gridMessages")->horizontalHeader();
    header->setSortIndicator(1, Qt::AscendingOrder);
    Q_EMIT header->sectionClicked(1);
    QCOMPARE(gridTexts(*dialog), (QStringList{QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("پ")}));
    header->setSortIndicator(0, Qt::DescendingOrder);
    Q_EMIT header->sectionClicked(0);
    QCOMPARE(gridTexts(*dialog), (QStringList{QStringLiteral("الف"), QStringLiteral("پ"), QStringLiteral("ب")}));
    dialog->close();
}

void TstMessagesPage::descriptionFileOnClose_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("added");    // typed into "جدید"; empty: nothing added
    QTest::addColumn<bool>("deleteFirst"); // the first entry selected and deleted
    // Lines are written with CRLF even when the file was read with LF alone, as "read and
    // untouched" shows.
    QTest::addColumn<QByteArray>("after"); // the file after closing; empty with fileThere false: no file
    QTest::addColumn<bool>("errorShown");
    QTest::newRow("missing and untouched is not made") << false << QString() << false << QByteArray() << false;
    QTest::newRow("missing but added to is written")
        << false << QStringLiteral("داغ") << false << QStringLiteral("داغ\r\n").toUtf8() << false;
    QTest::newRow("read and untouched is written as it was")
        << true << QString() << false << QStringLiteral("بدون نمک\r\nکم ادویه\r\n").toUtf8() << false;
    QTest::newRow("read with one added")
        << true << QStringLiteral("داغ") << false << QStringLiteral("بدون نمک\r\nکم ادویه\r\nداغ\r\n").toUtf8() << false;
    QTest::newRow("read with one deleted")
        << true << QString() << true << QStringLiteral("کم ادویه\r\n").toUtf8() << false;
}

void TstMessagesPage::descriptionFileOnClose() {
    QFETCH(bool, fileThere);
    QFETCH(QString, added);
    QFETCH(bool, deleteFirst);
    QFETCH(QByteArray, after);
    QFETCH(bool, errorShown);
    TEST_STORE(t);
    Fixture f(t);
    if (fileThere)
        writeFile(f.descriptionFile(), QStringLiteral("بدون نمک\nکم ادویه\n").toUtf8());
    auto dialog = f.dialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(f.ui.shown.size(), errorShown ? 1 : 0);
    QListWidget* list = child<QListWidget>(*dialog, "lstDescriptions");
    QCOMPARE(list->count(), fileThere ? 2 : 0);
    if (!added.isEmpty()) {
        // The script answers the modal input dialog that "جدید" opens by typing the text and
        // pressing the confirm button; allAnswered shows that the dialog did appear.
        ModalScript script({ModalScript::typeAndPress(added, kConfirm)});
        click(*dialog, "btnDescriptionNew");
        QVERIFY(script.allAnswered());
        QCOMPARE(list->item(list->count() - 1)->text(), added);
    }
    if (deleteFirst) {
        // Delete acts on the selected item, so the first entry is selected first.
        list->item(0)->setSelected(true);
        click(*dialog, "btnDescriptionDelete");
    }
    dialog->close();
    // A file is made only when there is something to write: one that was missing and left
    // untouched stays missing.
    QCOMPARE(QFile::exists(f.descriptionFile()), fileThere || !after.isEmpty());
    QCOMPARE(readFile(f.descriptionFile()), after);
}

void TstMessagesPage::unreadableDescriptionFileIsReportedAndLeftAlone() {
    TEST_STORE(t);
    Fixture f(t);
    // Reading fails because the path is a folder; the page reports this once, and on closing it
    // leaves the folder in place instead of writing an empty file over it.
    QVERIFY(QDir().mkpath(f.descriptionFile())); // a folder where the file should be: it cannot be read
    auto dialog = f.dialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(f.ui.shown.size(), 1);
    QVERIFY2(f.ui.shown.first().startsWith(QStringLiteral("فايل توضيحات رديف هاي فيش خوانده نشد:")),
             qPrintable(f.ui.shown.first()));
    dialog->close();
    QVERIFY(QFileInfo(f.descriptionFile()).isDir());
}

void TstMessagesPage::initTestCase() {
    // Runs once before every test: fonts are substituted and the layout is right to left.
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

QTEST_MAIN(TstMessagesPage)
#include "tst_messages_page.moc"
