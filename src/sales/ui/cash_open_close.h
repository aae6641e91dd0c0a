// cash_open_close.h — TfrmOpenClose: the window of cash box openings and closings, with the open and close commands.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CashSessions;
class Interaction;
class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class SlipLedger;
class SlipNumbering;
class TDM;
class TPanelButton;
struct Session;

// Caption "باز و بسته شدن صندوق ها". The list of openings and closings over a date range (asked
// at every show and with "به روز/تعيين تاريخ", preset from the day before the working date;
// "all" lists everything, cancel keeps the list), sortable by a click on a column title. A box
// chooser with its status line and the commands "باز کردن صندوق" (F1) and "بستن صندوق" (F2);
// after an opening the start-number command runs. The rules are those of CashSessions.
class TfrmOpenClose final : public QWidget {
    Q_OBJECT
public:
    // sessions: the cash-box rules; ledger: moves the balance out when a box is closed;
    // numbering: the start-number command. All outlive the window.
    TfrmOpenClose(TDM& dm, const Session& session, CashSessions& sessions, SlipLedger& ledger,
                  SlipNumbering& numbering, QWidget* parent = nullptr);
    ~TfrmOpenClose() override;


    // The commands, also for the cash box list: true when the box was opened / closed. A
    // refusal or failure is shown; nothing is written then.
    bool openBox(int cashID);
    bool closeBox(int cashID);
    // The same on the box chosen in the window ("هيچ صندوقي را انتخاب نکرده ايد" when none).
    bool openChosenBox();
    bool closeChosenBox();
    // The box chosen in the window; 0 when none.
    int chosenBox() const;
    void chooseBox(int cashID);

    // "به روز/تعيين تاريخ": asks the date range and lists it.
    void chooseDates();
    // Lists the rows of that answer of the date range dialog (1 range, 6 all, else unchanged).
    void applyDateChoice(int answer, const QString& from, const QString& to);

    QTableView* grid() const { return grid_; }
    QStandardItemModel* listModel() const { return model_; }
    QComboBox* boxChooser() const { return boxes_; }
    QLabel* statusLabel() const { return status_; }
    void setInteraction(Interaction& ui) { ui_ = &ui; }
    // Whether the date range is asked when the window is shown (on by default).
    void setAskDatesOnShow(bool on) { askOnShow_ = on; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillBoxes();
    void showStatus();
    void relist();

    TDM& dm_;
    const Session& session_;
    SlipLedger& ledger_;
    SlipNumbering& numbering_;
    CashSessions& sessions_;
    QStandardItemModel* model_;
    QSortFilterProxyModel* sorter_;
    QTableView* grid_;
    QComboBox* boxes_;
    QLabel* status_;
    std::optional<QString> from_;
    std::optional<QString> to_;
    bool askOnShow_ = true;
    bool listed_ = false; // a date choice was made; until then the list is empty
    std::unique_ptr<Interaction> ownUi_;
    Interaction* ui_;
};
