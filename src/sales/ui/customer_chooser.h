// customer_chooser.h — TfrmSelCust: the modal customer chooser of the slip window, with its three search boxes and "new customer".
#pragma once

#include "accounts/ui/customer_dialog.h"
#include "core/ui/panel_dialog.h"

#include <memory>
#include <optional>

class DatasetModel;
class GridSearch;
class Interaction;
class QLineEdit;
class QTableView;
class TDM;
class TPanelButton;

// What the cashier had started in the slip window when the chooser opens.
struct CustomerSearchStart {
    enum class Box { None, Code, Name };
    Box focused = Box::None; // the slip window's customer box that had the focus
    QString codeText;        // the slip window's code box
    QString nameText;        // the slip window's name box
};

// Caption "انتخاب مشترک". Its own list of customers ("RCust" by name), reopened whenever the
// data module reports saved customers. The boxes "نام مشترک", "کد" and "کد کاربر" filter the
// list on the grid's proxy, matching the typed text literally. Choosing positions the data
// module's customer list (QCust) on the customer and closes with OK; "مشترک جديد (F4)" opens
// the new-customer dialog with the name box's text proposed. The filter is kept between uses.
class TfrmSelCust final : public PanelDialog {
    Q_OBJECT
public:
    // newCustomer: how "مشترک جديد (F4)" adds a customer (the customer list's newCust).
    TfrmSelCust(TDM& dm, CustomerAdder newCustomer, QWidget* parent = nullptr);
    ~TfrmSelCust() override;

    // Shows the chooser modally, continuing what the cashier started; the chosen CID, nothing
    // on cancel.
    std::optional<int> choose(const CustomerSearchStart& start = {});

    // The grid takes the list font of the settings.
    void setListFont(const QFont& font);
    void setInteraction(Interaction& ui) { ui_ = &ui; }

    // Chooses the grid's current customer: found in QCust closes with OK, else says so.
    void chooseCurrent();
    // "مشترک جديد (F4)": the new customer's CID, nothing when cancelled.
    std::optional<int> addCustomer();

    QLineEdit* nameBox() const { return name_; }
    QLineEdit* codeBox() const { return code_; }
    QLineEdit* userCodeBox() const { return userCode_; }
    QLineEdit* addressBox() const { return address_; }
    QTableView* grid() const { return grid_; }
    GridSearch* search() const { return search_; }
    DatasetModel& list() { return *list_; }
    TPanelButton* chooseButton() const { return choose_; }
    TPanelButton* newButton() const { return new_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void prepare(const CustomerSearchStart& start);
    void searchFrom(QLineEdit* box);
    void enterBox(QLineEdit* box);
    void showAddress();
    void reopenList();
    void arrangeColumns();
    // The CID of a row of the grid; 0 when there is no such row.
    int cidAt(int row) const;
    void selectCID(int cid);

    TDM& dm_;
    CustomerAdder newCustomer_;
    std::unique_ptr<DatasetModel> list_;
    GridSearch* search_;
    QTableView* grid_;
    QLineEdit* name_;
    QLineEdit* code_;
    QLineEdit* userCode_;
    QLineEdit* address_;
    TPanelButton* choose_;
    TPanelButton* new_;
    QLineEdit* lastCodeBox_ = nullptr; // of the code and user-code boxes, the one entered last
    std::optional<int> chosen_;
    std::unique_ptr<Interaction> ownUi_;
    Interaction* ui_;
};
