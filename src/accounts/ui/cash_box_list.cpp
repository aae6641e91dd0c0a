/*
 * The cash box list window: a CashListGrid over the data module's QSandoogh with a command bar, an
 * optional row of opening and closing commands, shortcuts and a pop-up of sums. Each command reads
 * the current SID from the grid's search and hands the work to CashBoxes, mostly inside
 * runReporting, so refusals and failures are shown through ui_. Afterwards the grid goes back to
 * that SID. The opening commands, F1 to F3 and the status line are active only when openingInUse
 * is set. The open-close list is left to whatever handles openCloseListRequested. Showing the
 * window refreshes the boxes and loads the grid layout, and closing it saves the layout.
 */
#include "accounts/ui/cash_box_list.h"

#include "accounts/ui/amount_dialog.h"
#include "accounts/ui/cash_list_parts.h"
#include "catalogue/ui/catalogue_look.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/settings.h"
#include "core/ui/column_chooser.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/input_box.h"
#include "core/ui/panel_button.h"
#include "reports/column_sums.h"
#include "reports/ui/grid_print.h"
#include "store/data_module.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("ليست موجودي");
const QString kNew = QStringLiteral("جدید");
const QString kEdit = QStringLiteral("ویرایش");
const QString kDelete = QStringLiteral("حذف");
const QString kPrint = QStringLiteral("چاپ");
const QString kRefresh = QStringLiteral("به روز");
const QString kDeposit = QStringLiteral("واریز وجه");
const QString kWithdraw = QStringLiteral("برداشت وجه");
const QString kOpenBox = QStringLiteral("باز کردن صندوق F1");
const QString kCloseBox = QStringLiteral("بستن صندوق F2");
const QString kOpenCloseList = QStringLiteral("ليست باز و بسته شدن  F3");
const QString kGridHint = QStringLiteral("F4");
const QString kVisibleColumns = QStringLiteral("قابل رويت بودن ستون ها");
const QString kSumAll = QStringLiteral("مجموع تمامي رديف ها");
const QString kSumSelected = QStringLiteral("مجموع انتخاب شده ها");
const QString kNamePrompt = QStringLiteral("نام صندوق را وارد كنيد");
const QString kRenameCaption = QStringLiteral("تغيير");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kDepositDescription = QStringLiteral("اضافه به صندق");
const QString kWithdrawDescription = QStringLiteral("کسر از صندوق");
const QString kNoBox = QStringLiteral("هيچ صندوقي را انتخاب نکرده ايد");
const QString kErrorCaption = QStringLiteral("--  **  --");
const QString kPrintTitle = QStringLiteral("ليست صندوق ها");
const QString kSumCaption = QStringLiteral("مجموع: ");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

Tfrmlstsan::Tfrmlstsan(TDM& dm, CashBoxes& boxes, const Settings& settings, bool openingInUse,
                       const QString& programFolder, const ListPrinting* printing, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), dm_(dm), boxes_(boxes), settings_(settings),
      openingInUse_(openingInUse), programFolder_(programFolder), printing_(printing), ui_(this) {
    setObjectName(s("frmlstsan"));
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    resize(900, 640);

    list_ = new CashListGrid(dm_.QSandoogh(), false, this);
    QTableView* grid = list_->grid();
    grid->setToolTip(kGridHint);
    // Only one row can be selected, so every command works on the one current box.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);

    // ---- the commands ----
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Builds one bar button and connects it when an action is given. Deposit and withdraw pass
    // nullptr and connect lambdas instead, because moveCash takes a direction.
    const auto command = [this, bar](const char* name, const QString& title, CataloguePicture picture,
                                     void (Tfrmlstsan::*action)()) {
        TPanelButton* button = addListCommand(this, *bar, name, title, picture);
        if (action)
            connect(button, &TPanelButton::clicked, this, action);
        return button;
    };
    command("newBox", kNew, CataloguePicture::New, &Tfrmlstsan::newBox);
    command("renameBox", kEdit, CataloguePicture::Edit, &Tfrmlstsan::renameBox);
    command("deleteBox", kDelete, CataloguePicture::Delete, &Tfrmlstsan::deleteBox);
    // Printing stays disabled when no ListPrinting was given, and printList checks for it as well.
    command("print", kPrint, CataloguePicture::Print, &Tfrmlstsan::printList)->setEnabled(printing_ != nullptr);
    command("refresh", kRefresh, CataloguePicture::Refresh, &Tfrmlstsan::refresh);
    TPanelButton* deposit = command("deposit", kDeposit, CataloguePicture::Save, nullptr);
    connect(deposit, &TPanelButton::clicked, this, [this] { moveCash(CashDirection::Deposit); });
    TPanelButton* withdraw = command("withdraw", kWithdraw, CataloguePicture::Back, nullptr);
    connect(withdraw, &TPanelButton::clicked, this, [this] { moveCash(CashDirection::Withdrawal); });
    list_->endBar(*bar);

    // ---- opening and closing, where in use ----
    auto* opening = new QHBoxLayout;
    const auto openingCommand = [this, opening](const char* name, const QString& title, CataloguePicture picture,
                                                void (Tfrmlstsan::*action)()) {
        TPanelButton* button = catalogueButton(this, title, picture, 24, 13, false);
        button->setObjectName(s(name));
        button->setFixedHeight(52);
        button->setFocusPolicy(Qt::NoFocus);
        // The opening buttons are always created but are hidden when openingInUse is not set.
        button->setVisible(openingInUse_);
        connect(button, &TPanelButton::clicked, this, action);
        opening->addWidget(button);
    };
    openingCommand("openBox", kOpenBox, CataloguePicture::Save, &Tfrmlstsan::openBox);
    openingCommand("closeBox", kCloseBox, CataloguePicture::Back, &Tfrmlstsan::closeBox);
    openingCommand("openCloseList", kOpenCloseList, CataloguePicture::AllItems, &Tfrmlstsan::requestOpenCloseList);
    status_ = new QLabel(this);
    status_->setObjectName(s("status"));
    status_->setVisible(openingInUse_);
    opening->addWidget(status_, 1);
    // The status line follows the current row, so moving through the grid shows each box's status.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showStatus(); });

    // F1 to F3 only while the opening commands are shown; F4 always.
    const auto key = [this](Qt::Key k, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(k), this);
        // These keys fire only while the focus is inside this window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
        return shortcut;
    };
    // The shortcuts exist either way but are disabled without opening in use. openBox and closeBox
    // also check openingInUse_ themselves.
    key(Qt::Key_F1, [this] { openBox(); })->setEnabled(openingInUse_);
    key(Qt::Key_F2, [this] { closeBox(); })->setEnabled(openingInUse_);
    key(Qt::Key_F3, [this] { requestOpenCloseList(); })->setEnabled(openingInUse_);
    key(Qt::Key_F4, [grid] { grid->setFocus(); });

    // ---- the pop-up ----
    list_->addPopUp(kVisibleColumns, [grid] { chooseGridColumns(*grid); });
    list_->addPopUp(kSumAll, [this] { showSum(true); });
    list_->addPopUp(kSumSelected, [this] { showSum(false); });

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addLayout(opening);
    top->addWidget(grid, 1);

    applyMinimumWindowSize(*this);
}

Tfrmlstsan::~Tfrmlstsan() = default;

void Tfrmlstsan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // The list is reloaded only when the program itself shows the window.
    if (event->spontaneous())
        return;
    refresh();
    list_->loadLayout(programFolder_, QString(GridLayoutFiles::kCashBoxes), settings_);
}

void Tfrmlstsan::closeEvent(QCloseEvent* event) {
    list_->saveLayout(programFolder_, QString(GridLayoutFiles::kCashBoxes), this);
    QWidget::closeEvent(event);
}

void Tfrmlstsan::requestOpenCloseList() { emit openCloseListRequested(); }

void Tfrmlstsan::refresh() {
    // The current SID is read before refreshing so the grid can return to the same box afterwards.
    // After a failed refresh the grid is left as it is.
    const QVariant current = list_->search()->currentValue(s("SID"));
    if (runReporting(ui_, [this] { boxes_.refresh(); }, kCaption))
        returnTo(current);
}

void Tfrmlstsan::returnTo(const QVariant& SID) {
    // When the SID is no longer found, or is invalid, the first row becomes current.
    if (!list_->search()->findValue(s("SID"), SID))
        list_->search()->setCurrentRow(0);
    showStatus();
}

// Unlike rename and delete, which return quietly when no row is current, the opening commands tell
// the user that no box is chosen.
std::optional<int> Tfrmlstsan::chosenBox() {
    const QVariant SID = list_->search()->currentValue(s("SID"));
    if (!SID.isValid()) {
        ui_.inform(kCaption, kNoBox, MessageKind::Information);
        return std::nullopt;
    }
    return SID.toInt();
}

void Tfrmlstsan::newBox() {
    QString name;
    // A cancelled prompt or an empty name does nothing.
    if (!showInputBox(kCaption, kNamePrompt, 0, name, QString(), stext, false, this) || name.isEmpty())
        return;
    int SID = 0;
    // A name the store refuses, or a failing store, is told; nothing is kept then.
    if (runReporting(ui_, [&] { SID = boxes_.createBox(name); }, kCaption, MessageKind::Information))
        list_->search()->findValue(s("SID"), SID);
}

void Tfrmlstsan::renameBox() {
    // The right is checked before the name is asked for, so a user without it is told at once.
    if (!runReporting(ui_, [this] { boxes_.checkMayChange(); }, kCaption, MessageKind::Information))
        return;
    const QVariant SID = list_->search()->currentValue(s("SID"));
    if (!SID.isValid())
        return;
    QString name;
    if (!showInputBox(kRenameCaption, kNamePrompt, 0, name, list_->search()->currentValue(s("Sname")).toString(),
                      stext, false, this)
        || name.isEmpty())
        return;
    if (runReporting(ui_, [&] { boxes_.renameBox(SID.toInt(), name); }, kCaption, MessageKind::Information))
        list_->search()->findValue(s("SID"), SID);
}

void Tfrmlstsan::deleteBox() {
    if (!runReporting(ui_, [this] { boxes_.checkMayChange(); }, kCaption, MessageKind::Information))
        return;
    const QVariant SID = list_->search()->currentValue(s("SID"));
    if (!SID.isValid() || !ui_.ask(kCaption, kAskDelete, MessageKind::Question))
        return;
    // Deletion runs only after the user agrees. A refusal from CashBoxes is shown as information.
    runReporting(ui_, [&] { boxes_.deleteBox(SID.toInt()); }, kCaption, MessageKind::Information);
}

void Tfrmlstsan::moveCash(CashDirection direction) {
    const bool deposit = direction == CashDirection::Deposit;
    AmountRequest request;
    request.label = deposit ? kDeposit : kWithdraw;
    request.description = deposit ? kDepositDescription : kWithdrawDescription;
    request.showCashBox = true;
    // An empty grid gives an invalid SID, which toInt reads as 0, and the dialog then presets that
    // code.
    request.cashBox = list_->search()->currentValue(s("SID")).toInt();
    TfrmgetMoney dialog(dm_.QSandoogh(), this);
    const std::optional<AmountAnswer> answer = dialog.askAmount(request);
    if (!answer)
        return;
    // Errors are caught here rather than through runReporting. A Refusal is shown as plain
    // information and a ProgramError goes through reportFailure with kErrorCaption.
    try {
        boxes_.moveCash(answer->cashBox, direction, answer->amount, answer->description);
    } catch (const Refusal& refusal) {
        ui_.inform(kCaption, refusal.message(), MessageKind::Information);
    } catch (const ProgramError& error) {
        reportFailure(ui_, error, kErrorCaption);
    }
    // The grid returns to the box that was current when the dialog opened, even if another box was
    // chosen in the dialog.
    returnTo(request.cashBox);
}

void Tfrmlstsan::showSum(bool allRows) {
    const QTableView& grid = *list_->grid();
    // Both sums read the SMoojodi column of the grid's model; the second covers only the selected
    // rows.
    const QString sum = allRows ? sumOfAllRows(*grid.model(), s("SMoojodi"), ui_)
                                : sumOfRows(*grid.model(), s("SMoojodi"), selectedGridRows(grid), ui_);
    ui_.inform(kCaption, sum, MessageKind::Information);
}

void Tfrmlstsan::printList() {
    if (!printing_)
        return;
    QTableView& grid = *list_->grid();
    ListPrintRequest request;
    request.title = kPrintTitle;
    request.firstColumn = 2;
    // The sum line uses SMoojodi, looked up by name in the grid's model.
    request.sumField = fieldColumn(*grid.model(), s("SMoojodi"));
    request.sumCaption = kSumCaption;
    askAndPrintGrid(grid, *printing_, request, ui_, this);
}

void Tfrmlstsan::openBox() {
    if (!openingInUse_)
        return;
    const std::optional<int> SID = chosenBox();
    if (!SID)
        return;
    bool opened = false;
    // openBox may ask the user through ui_ and returns whether a box was opened. boxOpened is
    // emitted only then, after the grid has returned to the box.
    runReporting(ui_, [&] { opened = boxes_.openBox(*SID, ui_); }, kCaption);
    returnTo(*SID);
    if (opened)
        emit boxOpened();
}

void Tfrmlstsan::closeBox() {
    if (!openingInUse_)
        return;
    const std::optional<int> SID = chosenBox();
    if (!SID)
        return;
    // The grid returns to the box whether or not closing succeeded.
    runReporting(ui_, [&] { boxes_.closeBox(*SID, ui_); }, kCaption);
    returnTo(*SID);
}

void Tfrmlstsan::showStatus() {
    if (!openingInUse_)
        return;
    const QVariant SID = list_->search()->currentValue(s("SID"));
    if (!SID.isValid()) {
        status_->clear();
        return;
    }
    try {
        // When the status cannot be read, the line is cleared and the error is shown as
        // information, so no old status is left showing.
        status_->setText(boxes_.statusLine(SID.toInt()));
    } catch (const ProgramError& error) {
        status_->clear();
        ui_.inform(QString(), error.message(), MessageKind::Information);
    }
}
