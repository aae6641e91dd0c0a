/*
 * Checks which settings tabs are offered for each mix of the two settings rights. Each data row
 * sets the program right and the users right, and also sets the reports right. It then compares
 * the whole vector returned by visibleSettingsTabs, so both the set of tabs and their order are
 * checked. The card terminal tab appears in every row, even when neither right is held.
 */
#include "settings/settings_tabs.h"

#include <QTest>

// QTest data columns can only hold types known to the meta-type system, so the vector of tabs
// needs this declaration before it is used in addColumn and QFETCH.
Q_DECLARE_METATYPE(std::vector<SettingsTab>)

class TstSettingsTabs : public QObject {
    Q_OBJECT
private slots:
    void tabsFollowTheRights_data();
    void tabsFollowTheRights();
};

void TstSettingsTabs::tabsFollowTheRights_data() {
    QTest::addColumn<bool>("program");
    QTest::addColumn<bool>("users");
    QTest::addColumn<std::vector<SettingsTab>>("tabs");
    using T = SettingsTab;
    QTest::newRow("both rights: every tab")
        << true << true
        << std::vector<T>{T::Messages, T::Users, T::Print, T::SidePrinter, T::Archive, T::CardTerminal};
    QTest::newRow("program settings only: five tabs without the users")
        << true << false << std::vector<T>{T::Messages, T::Print, T::SidePrinter, T::Archive, T::CardTerminal};
    QTest::newRow("users settings only: users and the card terminal")
        << false << true << std::vector<T>{T::Users, T::CardTerminal};
    QTest::newRow("neither: the card terminal alone") << false << false << std::vector<T>{T::CardTerminal};
}

void TstSettingsTabs::tabsFollowTheRights() {
    QFETCH(bool, program);
    QFETCH(bool, users);
    QFETCH(std::vector<SettingsTab>, tabs);
    RightSet rights;
    rights.set(Right::tanzimat, program);
    rights.set(Right::tanzimatK, users);
    rights.set(Right::reports); // an unrelated right changes nothing
    // Comparing the vectors with == fails when the right tabs come back in a different order, not
    // only when one is missing or extra.
    QVERIFY(visibleSettingsTabs(rights) == tabs);
}

// No QApplication is created, because visibleSettingsTabs is checked without any widgets.
QTEST_APPLESS_MAIN(TstSettingsTabs)
#include "tst_settings_tabs.moc"
