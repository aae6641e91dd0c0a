// group_chooser.h — TfrmChoisirGroupe: the floating list of menu groups beside the slip window;
// choosing a group narrows the menu to its items.
#pragma once

#include "catalogue/menu_groups.h"
#include "catalogue/menu_items.h"
#include "core/ui/dialog_interaction.h"

#include <QWidget>

class CurrentRowLink;
class GroupGridModel;
class QCheckBox;
class QTableView;
class TDM;

class TfrmChoisirGroupe final : public QWidget {
    Q_OBJECT
public:
    // Placed 100 pixels below the screen's top and 50 from its right edge, as wide as the stored
    // width and as tall as the screen less 180 pixels.
    // items narrows the menu list; groups serves the group definition window. Both outlive the chooser.
    TfrmChoisirGroupe(TDM& dm, MenuItems& items, MenuGroups& groups, const QString& programFolder,
                      QWidget* parent = nullptr);

    // Shows the chooser without taking the focus from the slip window.
    void showBeside();
    // Ticks the automatic-show box without writing the preference (the slip window wrote it).
    void setAutoShow(bool on);

    QTableView* grid() const { return grid_; }
    QCheckBox* autoShowBox() const { return autoShow_; }

Q_SIGNALS:
    // The menu now shows only this group's items.
    void groupChosen(int GID);
    // The menu shows every item again.
    void allGroupsShown();
    // The chooser came up: the slip window turns on its one-key quick entry.
    void opened();
    // The automatic-show box was changed here and the preference written.
    void autoShowChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void choose(int row);
    void showAll();
    void defineGroups();
    void writeAutoShow(bool on);

    TDM& dm_;
    QString programFolder_;
    DialogInteraction ui_;
    MenuItems& items_;
    MenuGroups& groups_;
    GroupGridModel* model_;
    QTableView* grid_;
    CurrentRowLink* link_;
    QCheckBox* autoShow_;
    bool settingAutoShow_ = false;
};
