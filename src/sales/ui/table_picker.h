// table_picker.h — TfrmSelTable: the modal table picker, each table shown with its free/occupied state.
#pragma once

#include "core/ui/panel_dialog.h"

#include <memory>
#include <optional>

class Interaction;
class QListWidget;
class TableService;
class TPanelButton;

// Caption "انتخاب ميز": "لطفا ميز مورد نظر را انتخاب نماييد" over the tables, each with its
// status word and colour. "تاييد" without a chosen table says so and stays open; "انصراف"
// (Escape) cancels. The list is read afresh at every use.
class TfrmSelTable final : public PanelDialog {
    Q_OBJECT
public:
    explicit TfrmSelTable(TableService& tables, QWidget* parent = nullptr);
    ~TfrmSelTable() override;

    // Shows the picker modally with defSelection chosen when it is an existing TID; true and
    // the chosen TID in returnVal on OK, false on cancel.
    bool getTableId(int defSelection, int& returnVal);
    // A picker made for one use: the chosen TID, nothing on cancel.
    static std::optional<int> choose(QWidget* parent, TableService& tables, int defSelection = 0);

    // Reads the tables again and chooses defSelection when it is there.
    void refill(int defSelection);
    // "تاييد".
    void confirm();

    QListWidget* list() const { return list_; }
    TPanelButton* okButton() const { return ok_; }
    void setInteraction(Interaction& ui) { ui_ = &ui; }

private:
    TableService& tables_;
    QListWidget* list_;
    TPanelButton* ok_;
    std::optional<int> chosen_;
    std::unique_ptr<Interaction> ownUi_;
    Interaction* ui_;
};
