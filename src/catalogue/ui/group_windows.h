// group_windows.h — TfrmListageDeGroupes, the list of menu groups (to keep them or to choose one),
// and TfrmNouveauGroupe, the dialog of one group's name and picture.
#pragma once

#include "catalogue/menu_groups.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/panel_dialog.h"

#include <optional>

class CurrentRowLink;
class GroupGridModel;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;

// Saves the group itself on "ثبت": a refusal or a database failure is shown and the dialog
// stays open; OK means the group is stored.
class TfrmNouveauGroupe final : public PanelDialog {
    Q_OBJECT
public:
    // GID: the group to change; none for a new group (picture 1).
    TfrmNouveauGroupe(TDM& dm, MenuGroups& groups, const QString& programFolder, std::optional<int> GID,
                      QWidget* parent = nullptr);

    // The stored group's number after OK.
    std::optional<int> savedGID() const { return GID_; }
    int photo() const { return photo_; }

    QLineEdit* nameBox() const { return name_; }
    QToolButton* pictureButton() const { return picture_; }

private:
    void choosePicture();
    void showPicture();
    void save();

    MenuGroups& groups_;
    QString programFolder_;
    DialogInteraction ui_{this};
    std::optional<int> GID_;
    int photo_ = 1;
    QToolButton* picture_;
    QLineEdit* name_;
};

class TfrmListageDeGroupes final : public PanelDialog {
    Q_OBJECT
public:
    // groups: the run's service over the data module's group lists.
    TfrmListageDeGroupes(TDM& dm, MenuGroups& groups, const QString& programFolder, QWidget* parent = nullptr);

    // Keeping the groups: new, edit, delete, refresh.
    void arrangezPourCreation();
    // Choosing a group: choose and cancel, and a button that shows the keeping buttons. After OK
    // the chosen group is the current row of QGroupes.
    void arrangezPourChoisir();

    QTableView* grid() const { return grid_; }
    QWidget* maintenancePanel() const { return maintenance_; }
    QWidget* choosingPanel() const { return choosing_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void newGroup();
    void editGroup();
    void deleteGroup();
    void refresh();
    void chooseIfChoosing();
    std::optional<int> currentGID() const;

    TDM& dm_;
    MenuGroups& groups_;
    QString programFolder_;
    DialogInteraction ui_{this};
    GroupGridModel* model_;
    QTableView* grid_;
    CurrentRowLink* link_;
    QWidget* maintenance_;
    QWidget* choosing_;
    QWidget* revealMaintenance_;
};
