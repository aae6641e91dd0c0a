// users_page.h — UsersPage: the settings tab of the users, their passwords, pictures and rights.
#pragma once

#include "settings/user_editing.h"
#include "settings/ui/settings_page.h"

#include <functional>
#include <map>

class Interaction;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class UsersGridModel;

class UsersPage final : public SettingsPage {
    Q_OBJECT
public:
    // dm: the users database and the main store's kind (the production right is offered on the
    // server store only); session: changing users needs the users right; ui: where errors are told.
    UsersPage(TDM& dm, const Session& session, Interaction& ui, QWidget* parent = nullptr);
    ~UsersPage() override;

    // Reads the users.
    void loadPage() override;
    // A change not saved with "ذخيره" is dropped.
    void closePage() override;

private:
    void buildGrid(QBoxLayout& into);
    void buildForm(QBoxLayout& into);
    void buildRights(QBoxLayout& into);
    void buildNavigator(QBoxLayout& into);
    // The current user's values in the boxes.
    void showCurrent();
    int currentRow() const;
    // Runs an editing step of the current user and tells its failure; whole: show every box afresh.
    void act(const std::function<void()>& step, bool whole);
    // The password change the boxes ask for.
    std::optional<QString> passwordChange() const;
    void choosePicture();

    UserEditing users_;
    Interaction& ui_;
    bool serverStore_;
    bool showing_ = false; // the boxes are being filled, not typed in
    UsersGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* removePassword_ = nullptr;
    QLabel* picture_ = nullptr;
    std::map<Right, QCheckBox*> rights_;
};
