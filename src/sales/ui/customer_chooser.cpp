/*
 * Lets the cashier pick one customer from the dialog's own customer list, read through
 * Customers::setChooserList and shown through a GridSearch proxy that three search boxes filter.
 * Only one box filters at a time: entering a box empties the other two and filters again from it,
 * and the proxy's current row drives the read-only address line, which is read from the hidden
 * CAddr column. Enter, a double-click or the choose button run chooseCurrent, which finds the CID
 * in the data module's QCust list, makes it current there and closes with OK. F4 or the new button
 * add a customer through the given CustomerAdder and move to it. The list is reopened whenever TDM
 * reports customersChanged, keeping the current customer.
 */
#include "sales/ui/customer_chooser.h"

#include "accounts/customers.h"
#include "accounts/ui/customer_dialog.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_search.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/edit_keys.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "store/data_module.h"
#include "store/dataset_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("انتخاب مشترک");
const QString kName = QStringLiteral("نام مشترک");
const QString kCode = QStringLiteral("کد");
const QString kUserCode = QStringLiteral("کد کاربر");
const QString kPhone = QStringLiteral("تلفن/موبايل");
const QString kAddress = QStringLiteral("آدرس");
const QString kChoose = QStringLiteral("انتخاب مشترک (Enter)");
const QString kNew = QStringLiteral("مشترک جديد (F4)");
const QString kCancel = QStringLiteral("انصراف");
const QString kNotFound = QStringLiteral("نام مشترک يافت نشد");

// The background of the search box that has the focus; the others get kRestingBox.
const QColor kEnteredBox(0xFF, 0xA5, 0x00); // orange
const QColor kRestingBox(0xFF, 0xFF, 0xC8); // light yellow

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Colours the edit area through the palette's Base role.
void paintBox(QLineEdit& box, const QColor& colour) {
    QPalette pal = box.palette();
    pal.setColor(QPalette::Base, colour);
    box.setPalette(pal);
}

} // namespace

// ui_ takes ownUi_.get(), valid only because ownUi_ is declared before ui_; list_ is created in
// the initializer list, so it exists before search_ is set over it.
TfrmSelCust::TfrmSelCust(TDM& dm, CustomerAdder newCustomer, QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(820, 600)), dm_(dm), newCustomer_(std::move(newCustomer)),
      list_(std::make_unique<DatasetModel>(s("QSelCust"))), ownUi_(std::make_unique<DialogInteraction>(this)),
      ui_(ownUi_.get()) {
    // Each describeField gives a column its header title.
    Customers::setChooserList(dm.Conn(), *list_);
    list_->describeField(s("CID"), kCode);
    list_->describeField(s("userCode"), kUserCode);
    list_->describeField(s("Cname"), kName);
    list_->describeField(s("Cphone"), kPhone);
    list_->describeField(s("CAddr"), kAddress);

    search_ = new GridSearch(this);
    search_->setSourceModel(list_.get());
    grid_ = new QTableView(this);
    grid_->setModel(search_);
    // The header's own minimum comes from the widest glyph of the font, which with the Arabic
    // fonts is wider than most columns should be.
    grid_->horizontalHeader()->setMinimumSectionSize(40);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder); // the list's own order until a title is clicked
    grid_->verticalHeader()->hide();
    grid_->setAlternatingRowColors(true);
    // The proxy is given the grid's selection model; the rest of the dialog reads and sets the
    // current row only through search_.
    search_->setSelectionModel(grid_->selectionModel());
    // Filtered so that Enter on the grid chooses instead of moving a row.
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this] { chooseCurrent(); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showAddress(); });
    // A reset of the list gives the header its default sections back.
    connect(search_, &QAbstractItemModel::modelReset, this, [this] {
        arrangeColumns();
        showAddress();
    });
    // Sorting moves rows without a reset, so the address is read again for whatever row is now
    // current.
    connect(search_, &QAbstractItemModel::layoutChanged, this, [this] { showAddress(); });

    // Every search box starts in the resting colour and is filtered by this dialog for focus
    // colours, Enter and the grid navigation keys.
    const auto searchBox = [this] {
        auto* box = new QLineEdit(this);
        box->setMinimumHeight(36);
        paintBox(*box, kRestingBox);
        box->installEventFilter(this);
        return box;
    };
    name_ = searchBox();
    name_->setMaxLength(50);
    code_ = searchBox();
    useNumberKeys(*code_, 15, false, false);
    userCode_ = searchBox();
    userCode_->setMaxLength(20);
    userCode_->setLayoutDirection(Qt::LeftToRight);
    for (QLineEdit* box : {name_, code_, userCode_})
        connect(box, &QLineEdit::textChanged, this, [this, box] { searchFrom(box); });

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(8);
    boxes->addWidget(new QLabel(kName, this), 0, 0);
    boxes->addWidget(name_, 1, 0);
    boxes->addWidget(new QLabel(kCode, this), 0, 1);
    boxes->addWidget(code_, 1, 1);
    boxes->addWidget(new QLabel(kUserCode, this), 0, 2);
    boxes->addWidget(userCode_, 1, 2);
    boxes->setColumnStretch(0, 3);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(2, 1);

    address_ = new QLineEdit(this);
    address_->setReadOnly(true);
    address_->setFocusPolicy(Qt::NoFocus);
    address_->setMinimumHeight(34);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(kAddress, this));
    addressRow->addWidget(address_, 1);

    // ModalResult::None keeps a click from closing the dialog; only a successful chooseCurrent
    // closes it with OK.
    choose_ = addButton(kChoose, DialogPicture::Tick, 28, ModalResult::None, QRect());
    choose_->setDefault(true);
    choose_->setFixedSize(230, 56);
    choose_->setTitleFont(windowFont(14));
    connect(choose_, &TPanelButton::clicked, this, &TfrmSelCust::chooseCurrent);
    new_ = addButton(kNew, DialogPicture::All, 28, ModalResult::None, QRect());
    new_->setFixedSize(210, 56);
    new_->setTitleFont(windowFont(14));
    connect(new_, &TPanelButton::clicked, this, [this] { addCustomer(); });
    // The cancel button closes with Cancel, which makes choose return nothing.
    TPanelButton* cancel = addButton(kCancel, DialogPicture::Cancel, 28, ModalResult::Cancel, QRect());
    cancel->setCancel(true);
    cancel->setFixedSize(150, 56);
    cancel->setTitleFont(windowFont(14));
    // Buttons take no focus, so a click keeps the focus, and its colour, in the search box.
    for (TPanelButton* b : {choose_, new_, cancel})
        b->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose_);
    buttons->addWidget(new_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(12, 10, 12, 12);
    top->setSpacing(8);
    top->addLayout(boxes);
    top->addWidget(grid_, 1);
    top->addLayout(addressRow);
    top->addLayout(buttons);

    connect(&dm_, &TDM::customersChanged, this, &TfrmSelCust::reopenList);
    reopenList();
}

TfrmSelCust::~TfrmSelCust() = default;

void TfrmSelCust::setListFont(const QFont& font) { grid_->setFont(font); }

void TfrmSelCust::reopenList() {
    // The current customer is remembered before the reopen (0 when there is no current row); a
    // failed reopen is reported and nothing is reselected.
    const int cid = cidAt(search_->currentRow());
    try {
        list_->reopen();
    } catch (const ProgramError& e) {
        reportFailure(*ui_, e, kCaption);
        return;
    }
    // selectCID may clear the filter if the remembered customer no longer passes it.
    if (cid > 0)
        selectCID(cid);
    else if (search_->rowCount() > 0)
        search_->setCurrentRow(0);
}

int TfrmSelCust::cidAt(int row) const {
    if (row < 0 || row >= search_->rowCount())
        return 0;
    // Proxy rows are sorted and filtered, so the row is mapped back to the source model before its
    // CID is read.
    return list_->value(search_->mapToSource(search_->index(row, 0)).row(), s("CID")).toInt();
}

void TfrmSelCust::arrangeColumns() {
    // The name takes what the code columns and the phone leave.
    QHeaderView* header = grid_->horizontalHeader();
    // Before the list has columns the header has no sections to size.
    if (header->count() == 0)
        return;
    const int name = list_->fieldIndex(s("Cname"));
    // The name column stretches to fill the rest; the fixed widths below stay adjustable by the
    // user, and the address column is hidden but still read by showAddress.
    for (int column = 0; column < list_->fieldCount(); ++column)
        header->setSectionResizeMode(column, column == name ? QHeaderView::Stretch : QHeaderView::Interactive);
    header->resizeSection(list_->fieldIndex(s("CID")), 80);
    header->resizeSection(list_->fieldIndex(s("userCode")), 120);
    header->resizeSection(list_->fieldIndex(s("Cphone")), 190);
    grid_->setColumnHidden(list_->fieldIndex(s("CAddr")), true);
}

void TfrmSelCust::searchFrom(QLineEdit* box) {
    const QString text = box->text();
    // Name and user code are filtered by words, the customer code by number.
    if (box == name_)
        filterByWords(*search_, text, s("Cname"));
    else if (box == code_)
        filterByNumber(*search_, text, s("CID"));
    else
        filterByWords(*search_, text, s("userCode"));
    // Keeps a current row whenever anything is shown, so Enter always has a customer to choose.
    if (search_->currentRow() < 0 && search_->rowCount() > 0)
        search_->setCurrentRow(0);
    showAddress();
}

void TfrmSelCust::enterBox(QLineEdit* box) {
    // The other boxes are cleared with their signals blocked, so no filter runs for each clear;
    // filtering again only when something was cleared keeps the current row when the same box is
    // entered again.
    bool othersHeldText = false;
    for (QLineEdit* other : {name_, code_, userCode_}) {
        if (other == box)
            continue;
        if (!other->text().isEmpty()) {
            othersHeldText = true;
            const QSignalBlocker quiet(other);
            other->clear();
        }
        paintBox(*other, kRestingBox);
    }
    paintBox(*box, kEnteredBox);
    // Remembers which of the two code boxes was used, so prepare returns to it next time.
    if (box == code_ || box == userCode_)
        lastCodeBox_ = box;
    // The filter now comes from this box alone.
    if (othersHeldText)
        searchFrom(box);
}

void TfrmSelCust::showAddress() {
    const int row = search_->currentRow();
    if (row < 0) {
        address_->clear();
        return;
    }
    const int sourceRow = search_->mapToSource(search_->index(row, 0)).row();
    address_->setText(list_->text(sourceRow, s("CAddr")));
    // Puts the cursor at the start, so the beginning of a long address shows.
    address_->setCursorPosition(0);
}

void TfrmSelCust::prepare(const CustomerSearchStart& start) {
    chosen_.reset();
    QLineEdit* target = nullptr;
    QString text;
    // Code text that is not a number goes into the name box: with the focus on Code and "Ali"
    // typed, the name box gets "Ali"; with "125" it goes to the last code box entered, or the code
    // box. Box::None also takes the code text.
    if (start.focused == CustomerSearchStart::Box::Code && !TTools::isnum(start.codeText)) {
        target = name_;
        text = start.codeText;
    } else if (start.focused == CustomerSearchStart::Box::Name) {
        target = name_;
        text = start.nameText;
    } else {
        target = lastCodeBox_ ? lastCodeBox_ : code_;
        text = start.codeText;
    }
    enterBox(target);
    // setText emits textChanged only when the text differs, so an equal text is searched directly
    // to make the filter come from this box.
    if (target->text() != text)
        target->setText(text); // searches
    else
        searchFrom(target);
    target->setFocus();
    target->deselect();
    target->setCursorPosition(int(target->text().size()));
}

std::optional<int> TfrmSelCust::choose(const CustomerSearchStart& start) {
    prepare(start);
    // chosen_ was reset in prepare and is set only just before done(OK) in chooseCurrent, so a
    // cancel gives nothing.
    if (exec() != ModalResult::OK)
        return std::nullopt;
    return chosen_;
}

void TfrmSelCust::chooseCurrent() {
    const int row = search_->currentRow();
    // With no current row the dialog says so and stays open.
    if (row < 0) {
        ui_->inform(kCaption, kNotFound, MessageKind::Information);
        return;
    }
    // Kept as a QVariant because RowFilter::equals compares with it.
    const QVariant cid = cidAt(row);
    try {
        DatasetModel& customers = dm_.QCust();
        if (!customers.isOpen())
            customers.open();
        int at = customers.findRow(RowFilter::equals(s("CID"), cid));
        if (at < 0) {
            // Added on another workstation since the list was read.
            customers.reopen();
            at = customers.findRow(RowFilter::equals(s("CID"), cid));
        }
        // A CID still missing after the one reopen is reported and the dialog stays open; a
        // failing read is reported the same way.
        if (at < 0) {
            ui_->inform(kCaption, kNotFound, MessageKind::Information);
            return;
        }
        customers.setCurrentRow(at);
    } catch (const ProgramError& e) {
        reportFailure(*ui_, e, kCaption);
        return;
    }
    chosen_ = cid.toInt();
    done(ModalResult::OK);
}

std::optional<int> TfrmSelCust::addCustomer() {
    // The empty first argument and the name box's text are passed to the adder, with this dialog
    // as parent.
    const std::optional<int> cid = newCustomer_(QString(), name_->text(), this);
    // The list was reopened when the customer was saved; stand on the new one.
    if (cid)
        selectCID(*cid);
    return cid;
}

void TfrmSelCust::selectCID(int cid) {
    // A linear scan over the proxy rows, since rows are in their filtered and sorted order.
    const auto find = [&]() -> int {
        for (int row = 0; row < search_->rowCount(); ++row)
            if (cidAt(row) == cid)
                return row;
        return -1;
    };
    int row = find();
    if (row < 0) {
        // Filtered out: the boxes are emptied so that the customer can be shown.
        for (QLineEdit* box : {name_, code_, userCode_}) {
            const QSignalBlocker quiet(box);
            box->clear();
        }
        search_->clearExpression();
        search_->setFiltering(false);
        row = find();
    }
    // When the customer is not in the list even unfiltered, the current row is left as it is and
    // only the address is refreshed.
    if (row >= 0) {
        search_->setCurrentRow(row);
        grid_->scrollTo(search_->index(row, 0));
    }
    showAddress();
}

bool TfrmSelCust::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool searchBox = box && (box == name_ || box == code_ || box == userCode_);
    if (searchBox && event->type() == QEvent::FocusIn) {
        enterBox(box);
    } else if (searchBox && event->type() == QEvent::FocusOut) {
        paintBox(*box, kRestingBox);
    } else if ((searchBox || watched == grid_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        // Plain Return and keypad Enter both choose, in any search box and on the grid, and the
        // key is consumed.
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            chooseCurrent();
            return true;
        }
        // In a search box the navigation keys move the grid's current row, so the cashier can keep
        // typing and moving without leaving the box; other keys fall through to the box.
        if (searchBox && plain && gridNavigationKeys(*search_, key->key())) {
            if (search_->currentRow() >= 0)
                grid_->scrollTo(search_->index(search_->currentRow(), 0));
            return true;
        }
    }
    return PanelDialog::eventFilter(watched, event);
}

void TfrmSelCust::keyPressEvent(QKeyEvent* event) {
    // F4 with or without Shift adds a customer; with Ctrl or Alt held it goes to PanelDialog.
    if (event->key() == Qt::Key_F4 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        addCustomer();
        return;
    }
    PanelDialog::keyPressEvent(event);
}
