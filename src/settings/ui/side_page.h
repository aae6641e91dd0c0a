// side_page.h — SidePage: the settings tab of stock checks, list and menu fonts, the kitchen slip,
// the passwords, automatic charges, the customer title and the look of the program.
#pragma once

#include "settings/page_stores.h"
#include "settings/side_page_values.h"
#include "settings/ui/settings_page.h"

#include <array>

class FontButton;
class Interaction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

class SidePage : public SettingsPage {
    Q_OBJECT
public:
    // serverStore: the raw-material check of the accounting system is offered on the server store only.
    SidePage(PageStores stores, bool serverStore, Interaction& ui, QWidget* parent = nullptr);
    ~SidePage() override;

    void loadPage() override;
    void closePage() override;
    // Writes the page; a refusal or failure is shown and false returned.
    bool savePage();

    // The print page's top margin and body font size, which the kitchen slip follows.
    void followTopMargin(const QString& text);
    void followBodyFontSize(int size);

private:
    struct ChargeRow {
        QCheckBox* enabled;
        QLineEdit* value;
        QComboBox* kind;
    };
    struct PasswordRow {
        QLineEdit* box;
        QCheckBox* remove;
    };

    void build(bool serverStore);
    QCheckBox* addCheck(const char* name, const QString& caption);
    ChargeRow addCharge(const char* enabled, const char* value, const char* kind, const QString& caption);
    PasswordRow addPassword(const char* name, const QString& caption);
    void showValues(const SidePageValues& v);
    SidePageValues collect() const;
    void followRawMaterials();

    PageStores stores_;
    Interaction& ui_;
    SidePageValues values_;
    QFormLayout* form_ = nullptr;
    QCheckBox* checkStock_ = nullptr;
    QCheckBox* rawMaterials_ = nullptr;
    QCheckBox* rawWarning_ = nullptr;
    QCheckBox* rawColour_ = nullptr;
    QCheckBox* leftAlign_ = nullptr;
    FontButton* listFont_ = nullptr;
    FontButton* menuFont_ = nullptr;
    QLineEdit* kitchenFontSize_ = nullptr;
    QLineEdit* kitchenTopMargin_ = nullptr;
    QCheckBox* choosePrinter_ = nullptr;
    PasswordRow deletePassword_{};
    PasswordRow datePassword_{};
    QLineEdit* namePrefix_ = nullptr;
    QCheckBox* askPrice_ = nullptr;
    std::array<ChargeRow, 3> charges_{}; // service, discount, delivery
    QComboBox* style_ = nullptr;
};
