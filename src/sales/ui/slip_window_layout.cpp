// The slip window's controls, rows, menus and keys.
#include "sales/ui/slip_window.h"

#include "catalogue/ui/catalogue_look.h"
#include "catalogue/ui/menu_grid_model.h"
#include "core/failure_report.h"
#include "core/ui/column_chooser.h"
#include "core/ui/edit_keys.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"
#include "sales/ui/slip_lines_grid.h"
#include "sales/ui/slip_menu_grid.h"
#include "store/data_module.h"
#include "store/pref_table.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNumber = QStringLiteral("شماره فيش");
const QString kRecover = QStringLiteral("بازيابي فيش(F8)");
const QString kCustomers = QStringLiteral("مشترکین");
const QString kEditMarker = QStringLiteral("ويرايش فيش");
const QString kCode = QStringLiteral("كــــــــــــــد");
const QString kCustName = QStringLiteral("نام مشترك");
const QString kPhone = QStringLiteral("تلفن");
const QString kAddress = QStringLiteral("آدرس");
const QString kCourier = QStringLiteral("نام پيک");
const QString kRemoveCourier = QStringLiteral("حذف پیک از لیست");
const QString kCloseCustomer = QStringLiteral("بستن مشخصات مشترك");
const QString kCloseCustomerNote = QStringLiteral("(در صورتي كه مي خواهيد فيش به نام مشترك ثبت نشود دكمه مقابل را كليك كنيد)");
const QString kTable = QStringLiteral("ميـــــــــز");
const QString kReprint = QStringLiteral("چاپ مجدد مشتري");
const QString kAddFood = QStringLiteral("اضافه کردن غذا به ميز (F12)");
const QString kCloseOut = QStringLiteral("چاپ و بستن فيش مشتري (Ctrl + M)");
const QString kSearch = QStringLiteral("جستجو نام يا کد");
const QString kSearchHint = QStringLiteral("نام يا کد را در اين قسمت وارد کنيد - F4");
const QString kSearchAgain = QStringLiteral("جستجو");
const QString kGroup = QStringLiteral("گروه");
const QString kGroupHint = QStringLiteral("انتخاب براساس گروه");
const QString kQuantity = QStringLiteral("تعداد");
const QString kInStock = QStringLiteral("فقط سفارشات موجود");
const QString kRefresh = QStringLiteral("به روز");
// The trailing spaces in the action captions are trimmed for the button titles in buildBody, but
// the object names keep the raw caption.
const QString kAdd = QStringLiteral("اضافه (Enter)   ");
const QString kAddHint = QStringLiteral("کليد F1 يا Enter براي انجام سريع");
const QString kRemove = QStringLiteral("حذف(F2)         ");
const QString kSavePrint = QStringLiteral("ثبت و چاپ (F5)");
const QString kTerminal = QStringLiteral("پوز (F10)         ");
const QString kTerminalHint = QStringLiteral("ثبت، چاپ و ارسال مبلغ به پوز");
const QString kSave = QStringLiteral("ثبت (F3)          ");
const QString kBack = QStringLiteral("بازگشت              ");
const QString kCashBox = QStringLiteral("صندوق");
const QString kCashBoxHint = QStringLiteral("انتخاب صندوق");
const QString kCustomerCheck = QStringLiteral("مشخصات مشترك");
const QString kAutoCloseCustomer = QStringLiteral("بستن خودکار مشخصات مشترک پس از ثبت فيش");
const QString kSettle = QStringLiteral("فيش تسويه شود");
const QString kNumberCheck = QStringLiteral("تاريخ و شماره فيش");
const QString kTotal = QStringLiteral("مجموع");
const QString kPreviousTotal = QStringLiteral("مجموع فيش قبلي");
const QString kMessagesButton = QStringLiteral("پيام پايين فيش");
const QString kFooterHint = QStringLiteral("پيام پايين فيش - F11");
const QString kAnnouncerHint = QStringLiteral("Ctrl + F1");
const QString kCustomerSubmenu = QStringLiteral("مشخصات مشترک");
const QString kPrintAddress = QStringLiteral("آدرس مشترک چاپ شود");
const QString kPrintPhone = QStringLiteral("تلفن مشترک چاپ شود");
const QString kAlsoKitchen = QStringLiteral("تنظيمات فوق  در فيش آشپزخانه نيز اعمال شوند");
const QString kDefineMessages = QStringLiteral("تعريف پيام ها و توضيحات");
const QString kMessagesHeading = QStringLiteral("---------    پيام ها    ---------");
const QString kThisWindow = QStringLiteral("وارد کردن تعداد در همين پنجره");
const QString kOneClick = QStringLiteral("ثبت سريع فقط با يک Enter يا کليک ماوس");
const QString kAutoGroup = QStringLiteral("پنجره گروه به صورت پیش فرض نمایش داده شود");
const QString kColumns = QStringLiteral("قابل رويت بودن ستون ها");

// Row buttons are this tall. Rows are 8 more (46) to leave 4-pixel margins above and below, and
// small buttons are 6 less (32).
constexpr int kRowHeight = 38;
// The action column's fixed width; each action button is placed at this width and
// kActionButtonHeight.
constexpr int kActionWidth = 150;
constexpr int kActionButtonHeight = 64;

QLabel* label(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    // The WindowText role lets a label take the colour set on its palette, as the red edit marker
    // and the grey note do.
    l->setForegroundRole(QPalette::WindowText);
    return l;
}

QLineEdit* edit(QWidget* parent, int width, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    // A width of 0 or less leaves the width to the layout; the address and search boxes use a
    // minimum width and a stretch instead.
    if (width > 0)
        e->setFixedWidth(width);
    e->setReadOnly(readOnly);
    // Read-only boxes get a light grey base so they stand apart from the boxes the cashier types
    // in.
    if (readOnly) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
        e->setPalette(pal);
    }
    return e;
}

// Gives the row and, through the reference, its layout; every build* function reads the layout
// back through row->layout(). autoFillBackground makes the row paint its palette background. The
// height is kRowHeight + 8 = 46.
QWidget* rowWidget(QWidget* parent, QHBoxLayout*& layout) {
    auto* row = new QWidget(parent);
    row->setAutoFillBackground(true);
    row->setFixedHeight(kRowHeight + 8);
    layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    return row;
}

QToolButton* smallButton(QWidget* parent, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    // Small buttons never take the focus, so a click does not pull it out of the box being typed
    // in or fire that box's focus-out handling.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(kRowHeight - 6);
    return b;
}

} // namespace

// Row buttons use the window button look at 11 points and a fixed size of the given width by
// kRowHeight. Like the small buttons, they never take the focus.
TPanelButton* Tfrmfish::rowButton(QWidget* parent, const QString& title, int width) {
    auto* b = new TPanelButton(parent);
    applyWindowButtonLook(*b);
    b->setTitleFont(windowFont(11));
    // A one-pixel picture keeps the title centred in the small row buttons.
    QPixmap none(1, 1);
    none.fill(Qt::transparent);
    b->setPicture(none);
    b->setPictureLayout(TPanelButton::Place::Right);
    b->setTitle(title);
    b->setFixedSize(width, kRowHeight);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void Tfrmfish::buildLayout() {
    // Rows are stacked top to bottom: number, customer, table, search, body, bottom. Each
    // rowWidget call must come before its build* call, which adds to that row's layout.
    applyCatalogueLook(*this, 12);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(1);

    QHBoxLayout* h = nullptr;
    numberRow_ = rowWidget(this, h);
    // The number row's own margins are zero, because the numberArea_ frame inside it has margins
    // of its own.
    h->setContentsMargins(0, 0, 0, 0);
    buildNumberRow(numberRow_);
    top->addWidget(numberRow_);

    customerRow_ = rowWidget(this, h);
    customerRow_->setObjectName(QStringLiteral("customerRow"));
    buildCustomerRow(customerRow_);
    top->addWidget(customerRow_);

    tableRow_ = rowWidget(this, h);
    buildTableRow(tableRow_);
    top->addWidget(tableRow_);

    searchRow_ = rowWidget(this, h);
    buildSearchRow(searchRow_);
    top->addWidget(searchRow_);

    auto* body = new QWidget(this);
    buildBody(body);
    // Stretch 1 gives the body all spare height; the rows keep their fixed 46 pixels.
    top->addWidget(body, 1);

    bottomRow_ = rowWidget(this, h);
    buildBottomRow(bottomRow_);
    top->addWidget(bottomRow_);

    // Enter in the boxes the windows use elsewhere moves on; the slip window handles its own.
    for (QWidget* w : {static_cast<QWidget*>(numberBox_), static_cast<QWidget*>(custCode_),
                       static_cast<QWidget*>(custName_), static_cast<QWidget*>(deliveryBox_),
                       static_cast<QWidget*>(tableBox_), static_cast<QWidget*>(searchBox_),
                       static_cast<QWidget*>(quantityBox_), static_cast<QWidget*>(menuGrid_),
                       static_cast<QWidget*>(linesGrid_), static_cast<QWidget*>(footerBox_),
                       static_cast<QWidget*>(cashBox_)})
        w->installEventFilter(this);
    // The inner line edit exists only because the delivery box is editable. It is filtered too,
    // since typed keys and focus go to it.
    if (deliveryBox_->lineEdit())
        deliveryBox_->lineEdit()->installEventFilter(this);
    // Tab runs code, name, delivery, table, search, quantity, menu grid, lines grid. Qt skips a
    // hidden quantity box in this order.
    setTabOrder(tableBox_, searchBox_);
    setTabOrder(searchBox_, quantityBox_);
    setTabOrder(quantityBox_, menuGrid_);
    setTabOrder(menuGrid_, linesGrid_);
    setTabOrder(custCode_, custName_);
    setTabOrder(custName_, deliveryBox_);
    setTabOrder(deliveryBox_, tableBox_);
}

void Tfrmfish::buildNumberRow(QWidget* row) {
    // All of the row's content sits in the numberArea_ frame, which carries its own object name
    // and margins.
    numberArea_ = new QFrame(row);
    numberArea_->setObjectName(QStringLiteral("numberArea"));
    row->layout()->addWidget(numberArea_);
    auto* h = new QHBoxLayout(numberArea_);
    h->setContentsMargins(6, 3, 6, 3);
    h->setSpacing(6);
    h->addWidget(label(numberArea_, kNumber));
    numberBox_ = edit(numberArea_, 130);
    numberBox_->setObjectName(QStringLiteral("numberBox"));
    // At most 25 characters. Kept left to right whatever the window's direction, like the date
    // line and the totals.
    numberBox_->setMaxLength(25);
    numberBox_->setLayoutDirection(Qt::LeftToRight);
    h->addWidget(numberBox_);
    // Named "recoverButton". F8 checks its enabled state as well, so the key cannot recover while
    // the button is disabled.
    btnRecover_ = rowButton(numberArea_, kRecover, 150);
    btnRecover_->setObjectName(QStringLiteral("recoverButton"));
    connect(btnRecover_, &TPanelButton::clicked, this, [this] { recoverClick(); });
    h->addWidget(btnRecover_);
    btnCustomers_ = rowButton(numberArea_, kCustomers, 110);
    connect(btnCustomers_, &TPanelButton::clicked, this, [this] { customersButtonClick(); });
    h->addWidget(btnCustomers_);

    // The edit marker is built once, hidden here, and only shown or hidden later.
    editMarker_ = new QWidget(numberArea_);
    auto* marker = new QHBoxLayout(editMarker_);
    marker->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(editMarker_);
    QPixmap pencil = cataloguePicture(CataloguePicture::Edit, 24);
    {
        // The white pencil would vanish on the green row: draw it dark.
        QPainter p(&pencil);
        // SourceIn paints only where the pencil already has pixels, so the shape and its
        // transparency stay while the colour turns dark red.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(pencil.rect(), QColor(0xB0, 0x10, 0x10));
    }
    picture->setPixmap(pencil);
    marker->addWidget(picture);
    auto* markerText = label(editMarker_, kEditMarker);
    QFont bold = markerText->font();
    bold.setPointSize(14);
    markerText->setFont(bold);
    QPalette red = markerText->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0x10, 0x10));
    markerText->setPalette(red);
    marker->addWidget(markerText);
    editMarker_->hide();
    h->addWidget(editMarker_);
    h->addStretch(1);

    // Read-only and without focus, so Tab never stops on the date.
    dateLine_ = edit(numberArea_, 190, true);
    dateLine_->setLayoutDirection(Qt::LeftToRight);
    dateLine_->setFocusPolicy(Qt::NoFocus);
    h->addWidget(dateLine_);
    lastNumberBox_ = edit(numberArea_, 80, true);
    lastNumberBox_->hide();
    h->addWidget(lastNumberBox_);
}

void Tfrmfish::buildCustomerRow(QWidget* row) {
    auto* h = static_cast<QHBoxLayout*>(row->layout());
    h->addWidget(label(row, kCode));
    // The code box starts with the text "10000"; customerCheckChanged and customersButtonClick
    // later set it to 0 or a chosen CID.
    custCode_ = edit(row, 80);
    custCode_->setObjectName(QStringLiteral("customerCodeBox"));
    custCode_->setText(QStringLiteral("10000"));
    h->addWidget(custCode_);
    h->addWidget(label(row, kCustName));
    custName_ = edit(row, 180);
    custName_->setObjectName(QStringLiteral("customerNameBox"));
    h->addWidget(custName_);
    h->addWidget(label(row, kPhone));
    // Phone and address are read-only with click focus: a click can select their text, but Tab
    // skips them, keeping the order code, name, delivery.
    custPhone_ = edit(row, 110, true);
    custPhone_->setFocusPolicy(Qt::ClickFocus);
    h->addWidget(custPhone_);
    h->addWidget(label(row, kAddress));
    // Width 0 leaves the address free; with a minimum of 160 and stretch 1 it takes the row's
    // spare width.
    custAddr_ = edit(row, 0, true);
    custAddr_->setMinimumWidth(160);
    custAddr_->setFocusPolicy(Qt::ClickFocus);
    h->addWidget(custAddr_, 1);
    h->addWidget(label(row, kCourier));
    deliveryBox_ = new QComboBox(row);
    deliveryBox_->setObjectName(QStringLiteral("deliveryBox"));
    deliveryBox_->setEditable(true);
    // NoInsert keeps Enter from adding typed text as an item; a name joins the list only through
    // deliveryLeft after the cashier agrees.
    deliveryBox_->setInsertPolicy(QComboBox::NoInsert);
    deliveryBox_->setFixedWidth(140);
    h->addWidget(deliveryBox_);
    // Hidden until the delivery box gains the focus; eventFilter shows and hides it.
    btnRemoveDelivery_ = smallButton(row, QStringLiteral("×"), kRemoveCourier);
    btnRemoveDelivery_->hide();
    connect(btnRemoveDelivery_, &QToolButton::clicked, this, [this] { removeDeliveryName(); });
    h->addWidget(btnRemoveDelivery_);
    auto* close = rowButton(row, kCloseCustomer, 150);
    // Unticking chkCust_ runs customerCheckChanged, which hides the row and empties it.
    connect(close, &TPanelButton::clicked, this, [this] { chkCust_->setChecked(false); });
    h->addWidget(close);
    auto* note = label(row, kCloseCustomerNote);
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, QColor(0xB4, 0xB4, 0xB4));
    note->setPalette(grey);
    QFont small = note->font();
    small.setPointSize(9);
    small.setBold(false);
    note->setFont(small);
    // The grey 9-point note wraps within 260 pixels so the long hint does not widen the row.
    note->setWordWrap(true);
    note->setMaximumWidth(260);
    h->addWidget(note);
}

void Tfrmfish::buildTableRow(QWidget* row) {
    auto* h = static_cast<QHBoxLayout*>(row->layout());
    h->addWidget(label(row, kTable));
    tableBox_ = new QComboBox(row);
    tableBox_->setObjectName(QStringLiteral("tableBox"));
    tableBox_->setFixedWidth(130);
    h->addWidget(tableBox_);
    // "---" stands until showTableState fills in the state of a table.
    tableStatus_ = label(row, QStringLiteral("---"));
    tableStatus_->setObjectName(QStringLiteral("tableStatus"));
    tableStatus_->setMinimumWidth(60);
    h->addWidget(tableStatus_);
    h->addStretch(1);
    btnReprint_ = rowButton(row, kReprint, 150);
    btnReprint_->setObjectName(QStringLiteral("reprintButton"));
    connect(btnReprint_, &TPanelButton::clicked, this, [this] { reprintCustomerSlip(); });
    h->addWidget(btnReprint_);
    // F12 and Ctrl+M check the enabled state of these two buttons, so the keys follow what the
    // buttons allow.
    btnAddFood_ = rowButton(row, kAddFood, 230);
    btnAddFood_->setObjectName(QStringLiteral("addFoodButton"));
    connect(btnAddFood_, &TPanelButton::clicked, this, [this] { addFoodClick(); });
    h->addWidget(btnAddFood_);
    btnCloseOut_ = rowButton(row, kCloseOut, 260);
    btnCloseOut_->setObjectName(QStringLiteral("closeOutButton"));
    connect(btnCloseOut_, &TPanelButton::clicked, this, [this] { closeOutClick(); });
    h->addWidget(btnCloseOut_);
}

void Tfrmfish::buildSearchRow(QWidget* row) {
    auto* h = static_cast<QHBoxLayout*>(row->layout());
    h->addWidget(label(row, kSearch));
    searchBox_ = edit(row, 0);
    searchBox_->setObjectName(QStringLiteral("searchBox"));
    searchBox_->setMinimumWidth(220);
    searchBox_->setToolTip(kSearchHint);
    searchBox_->setPlaceholderText(kSearchHint);
    searchBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    // textEdited fires only for typing, not for setText, so clearing or filling the box from code
    // starts no search.
    connect(searchBox_, &QLineEdit::textEdited, this, [this](const QString& text) { searchTextChanged(text); });
    h->addWidget(searchBox_, 2);
    // Hidden; Ctrl+Enter in the search box runs the same next-match search.
    btnNextMatch_ = smallButton(row, QStringLiteral("~"), QString());
    btnNextMatch_->hide();
    connect(btnNextMatch_, &QToolButton::clicked, this, [this] { findNextMatch(); });
    h->addWidget(btnNextMatch_);
    auto* again = rowButton(row, kSearchAgain, 80);
    connect(again, &TPanelButton::clicked, this, [this] { searchAgain(); });
    h->addWidget(again);
    auto* group = rowButton(row, kGroup, 70);
    group->setToolTip(kGroupHint);
    connect(group, &TPanelButton::clicked, this, [this] { showGroupChooser(); });
    h->addWidget(group);
    quantityLabel_ = label(row, kQuantity);
    h->addWidget(quantityLabel_);
    quantityBox_ = edit(row, 80);
    quantityBox_->setObjectName(QStringLiteral("quantityBox"));
    quantityBox_->setToolTip(QStringLiteral("F9"));
    useNumberKeys(*quantityBox_, 15, true, false);
    h->addWidget(quantityBox_);
    chkInStock_ = new QCheckBox(kInStock, row);
    connect(chkInStock_, &QCheckBox::toggled, this, [this](bool on) { inStockOnlyToggled(on); });
    h->addWidget(chkInStock_);
    auto* refresh = rowButton(row, kRefresh, 70);
    connect(refresh, &TPanelButton::clicked, this, [this] { refreshLists(); });
    h->addWidget(refresh);
    // This button gets entryMenu_ in buildMenus, which finds it by the object name "entryOptions";
    // a renamed button would have no menu.
    auto* options = smallButton(row, QStringLiteral("▾"), QString());
    options->setFixedWidth(34);
    options->setPopupMode(QToolButton::InstantPopup);
    options->setObjectName(QStringLiteral("entryOptions"));
    h->addWidget(options);
    h->addStretch(1);
}

void Tfrmfish::buildBody(QWidget* body) {
    auto* h = new QHBoxLayout(body);
    h->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, body);
    // Neither side can be dragged to nothing.
    splitter_->setChildrenCollapsible(false);
    h->addWidget(splitter_);

    auto* menuSide = new QWidget(splitter_);
    auto* side = new QHBoxLayout(menuSide);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(2);
    buildMenuGrid(menuSide);
    side->addWidget(menuGrid_, 1);

    actionColumn_ = new QWidget(menuSide);
    actionColumn_->setObjectName(QStringLiteral("actionColumn"));
    actionColumn_->setFixedWidth(kActionWidth);
    side->addWidget(actionColumn_);
    // Action buttons get the trimmed caption as their title and the raw caption as their object
    // name, and never take the focus.
    const auto action = [this](const QString& title, CataloguePicture picture, const QString& hint) {
        TPanelButton* b = catalogueButton(actionColumn_, title.trimmed(), picture, 26, 12, false);
        b->setTitle(title.trimmed());
        b->setObjectName(title);
        b->setToolTip(hint);
        b->setGeometry(0, 0, kActionWidth, kActionButtonHeight);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnAdd_ = action(kAdd, CataloguePicture::New, kAddHint);
    connect(btnAdd_, &TPanelButton::clicked, this, [this] { addClick(); });
    btnRemove_ = action(kRemove, CataloguePicture::Delete, QString());
    connect(btnRemove_, &TPanelButton::clicked, this, [this] { removeLine(); });
    btnSavePrint_ = action(kSavePrint, CataloguePicture::Print, QString());
    connect(btnSavePrint_, &TPanelButton::clicked, this, [this] { saveSlip(SaveButton::SaveAndPrint); });
    btnTerminal_ = action(kTerminal, CataloguePicture::Print, kTerminalHint);
    connect(btnTerminal_, &TPanelButton::clicked, this, [this] { saveSlip(SaveButton::Terminal); });
    // Hidden at start. F10 saves to the terminal only while this button is both visible and
    // enabled.
    btnTerminal_->hide();
    btnSave_ = action(kSave, CataloguePicture::Save, QString());
    connect(btnSave_, &TPanelButton::clicked, this, [this] { saveSlip(SaveButton::Save); });
    btnBack_ = action(kBack, CataloguePicture::Back, QString());
    // With Escape swallowed by keyPressEvent, this button and the close box are the ways to close
    // the window.
    connect(btnBack_, &TPanelButton::clicked, this, [this] { close(); });
    btnBack_->setColor(QColor(0x7A, 0x7A, 0x7A));

    // The lines grid is made with the splitter as parent. The two addWidget calls then set the
    // order: menu side at index 0, lines at index 1.
    buildLinesGrid(splitter_);
    splitter_->addWidget(menuSide);
    splitter_->addWidget(linesGrid_);
    // Only the menu side grows or shrinks when the window is resized; the lines grid keeps its
    // width.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    // The lines grid's width (index 1) is kept in options_.dbg2 after each drag. Example: sizes
    // {900, 400} store 400.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        if (splitter_->sizes().size() == 2)
            options_.dbg2 = splitter_->sizes().at(1);
    });
}

void Tfrmfish::buildBottomRow(QWidget* row) {
    auto* h = static_cast<QHBoxLayout*>(row->layout());
    h->addWidget(label(row, kCashBox));
    cashBox_ = new QComboBox(row);
    cashBox_->setObjectName(QStringLiteral("cashBoxBox"));
    cashBox_->setToolTip(kCashBoxHint);
    cashBox_->setFixedWidth(130);
    h->addWidget(cashBox_);
    chkCust_ = new QCheckBox(kCustomerCheck, row);
    chkCust_->setObjectName(QStringLiteral("customerCheck"));
    chkCust_->setContextMenuPolicy(Qt::CustomContextMenu);
    // toggled fires on setChecked as well, so the close button and customersButtonClick also show
    // or hide the row.
    connect(chkCust_, &QCheckBox::toggled, this, [this](bool on) { customerCheckChanged(on); });
    h->addWidget(chkCust_);
    chkSettle_ = new QCheckBox(kSettle, row);
    chkSettle_->setObjectName(QStringLiteral("settleCheck"));
    // clicked, unlike toggled, comes only from the user, so settleCounter_ rises to 3 only for a
    // cashier's touch.
    connect(chkSettle_, &QCheckBox::clicked, this, [this] { settleClicked(); });
    h->addWidget(chkSettle_);
    chkNumber_ = new QCheckBox(kNumberCheck, row);
    chkNumber_->setObjectName(QStringLiteral("numberRowCheck"));
    // The number row shows or hides with this box.
    connect(chkNumber_, &QCheckBox::toggled, this, [this](bool on) { numberRow_->setVisible(on); });
    h->addWidget(chkNumber_);
    h->addSpacing(10);
    h->addWidget(label(row, kTotal));
    totalBox_ = edit(row, 140, true);
    totalBox_->setObjectName(QStringLiteral("totalBox"));
    totalBox_->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute makes "right" mean the right edge whatever the layout direction.
    totalBox_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    totalBox_->setFocusPolicy(Qt::NoFocus);
    QFont big = totalBox_->font();
    big.setPointSize(14);
    totalBox_->setFont(big);
    h->addWidget(totalBox_);
    h->addWidget(label(row, kPreviousTotal));
    prevTotalBox_ = edit(row, 110, true);
    prevTotalBox_->setObjectName(QStringLiteral("previousTotalBox"));
    prevTotalBox_->setLayoutDirection(Qt::LeftToRight);
    prevTotalBox_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    prevTotalBox_->setFocusPolicy(Qt::NoFocus);
    h->addWidget(prevTotalBox_);
    auto* messages = rowButton(row, kMessagesButton, 120);
    messages->setObjectName(QStringLiteral("messagesButton"));
    connect(messages, &TPanelButton::clicked, this, [this, messages] {
        // The menu opens with its bottom at the button's top: the y offset is minus the menu's
        // height. Example: a 200-pixel menu opens 200 pixels above the button.
        messagesMenu_->popup(messages->mapToGlobal(QPoint(0, -messagesMenu_->sizeHint().height())));
    });
    h->addWidget(messages);
    auto* automatic = rowButton(row, QStringLiteral("..."), 40);
    automatic->setObjectName(QStringLiteral("automaticButton"));
    connect(automatic, &TPanelButton::clicked, this, [this, automatic] {
        // The three automatic captions are set again before every popup (with false); buildMenus
        // sets them once with true.
        applyAutomaticOptionCaptions(false);
        autoMenu_->popup(automatic->mapToGlobal(QPoint(0, -autoMenu_->sizeHint().height())));
    });
    h->addWidget(automatic);
    footerBox_ = new QComboBox(row);
    footerBox_->setEditable(true);
    // As with the delivery box, typed footer text is not added as an item.
    footerBox_->setInsertPolicy(QComboBox::NoInsert);
    footerBox_->setToolTip(kFooterHint);
    footerBox_->setMinimumWidth(160);
    h->addWidget(footerBox_, 1);
    btnCallerId_ = smallButton(row, QStringLiteral("☎"), QString());
    // Hidden until setCallerIdShown shows it.
    btnCallerId_->hide();
    connect(btnCallerId_, &QToolButton::clicked, this, [this] { Q_EMIT callerIdMonitorRequested(); });
    h->addWidget(btnCallerId_);
    btnAnnouncer_ = smallButton(row, QStringLiteral("♪"), kAnnouncerHint);
    connect(btnAnnouncer_, &QToolButton::clicked, this, [this] { Q_EMIT announcerRequested(); });
    h->addWidget(btnAnnouncer_);
    statusLine_ = label(row, QString());
    h->addWidget(statusLine_);
}

void Tfrmfish::buildMenus() {
    // Needs searchBox_, chkCust_, both grids and the "entryOptions" button, so it must run after
    // buildLayout.
    messagesMenu_ = new QMenu(this);
    messagesMenu_->setLayoutDirection(Qt::RightToLeft);
    QMenu* customer = messagesMenu_->addMenu(kCustomerSubmenu);
    // Three checkable print options in the customer submenu.
    actCustAddr_ = customer->addAction(kPrintAddress);
    actCustAddr_->setCheckable(true);
    actCustTel_ = customer->addAction(kPrintPhone);
    actCustTel_->setCheckable(true);
    actCustKitchen_ = customer->addAction(kAlsoKitchen);
    actCustKitchen_->setCheckable(true);
    messagesMenu_->addSeparator();
    actDefineMessages_ = messagesMenu_->addAction(kDefineMessages);
    connect(actDefineMessages_, &QAction::triggered, this, [this] {
        // The header promises that the messages are reloaded after the connected slot returns;
        // with a direct connection, the reload below therefore sees what was just defined.
        Q_EMIT messagesDefinitionRequested();
        reloadMessages();
    });
    messagesMenu_->addSeparator();
    // A disabled heading that cannot be chosen, separating the fixed items from the messages.
    messagesMenu_->addAction(kMessagesHeading)->setEnabled(false);

    autoMenu_ = new QMenu(this);
    autoMenu_->setLayoutDirection(Qt::RightToLeft);
    // Created with empty text; applyAutomaticOptionCaptions(true) below fills in their captions.
    actService_ = autoMenu_->addAction(QString());
    actDelivery_ = autoMenu_->addAction(QString());
    actDiscount_ = autoMenu_->addAction(QString());
    for (QAction* a : {actService_, actDelivery_, actDiscount_})
        a->setCheckable(true);
    applyAutomaticOptionCaptions(true);

    entryMenu_ = new QMenu(this);
    entryMenu_->setLayoutDirection(Qt::RightToLeft);
    actThisWin_ = entryMenu_->addAction(kThisWindow);
    actThisWin_->setObjectName(QStringLiteral("thisWindowOption"));
    actThisWin_->setCheckable(true);
    // The quantity label and box show together. F9 checks the box's visibility, and Qt's tab order
    // skips it while hidden.
    connect(actThisWin_, &QAction::toggled, this, [this](bool on) {
        quantityLabel_->setVisible(on);
        quantityBox_->setVisible(on);
    });
    actOneClick_ = entryMenu_->addAction(kOneClick);
    actOneClick_->setObjectName(QStringLiteral("quickAddOption"));
    actOneClick_->setCheckable(true);
    connect(actOneClick_, &QAction::toggled, this, [this](bool on) { oneClickToggled(on); });
    entryMenu_->addSeparator();
    actAutoGroup_ = entryMenu_->addAction(kAutoGroup);
    actAutoGroup_->setCheckable(true);
    connect(actAutoGroup_, &QAction::toggled, this, [this](bool on) {
        runReporting(ui_, [&] {
            // The option is written to the program's prefs under kAutoShowGroup before the window
            // and the group chooser are updated.
            ctx_.dm.prefs().writeBoolean(QString::fromLatin1(PrefKeys::kAutoShowGroup), on);
        });
        updateAutoShowGroupUI(on);
    });
    // If no button carries that object name, the entry menu stays reachable through the search
    // box's right-click only.
    if (auto* options = findChild<QToolButton*>(QStringLiteral("entryOptions")))
        options->setMenu(entryMenu_);
    // Right-clicking the search box opens the same entry options menu.
    connect(searchBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { entryMenu_->popup(searchBox_->mapToGlobal(at)); });

    QMenu* custMenu = new QMenu(this);
    custMenu->setLayoutDirection(Qt::RightToLeft);
    // The auto-close option lives in its own menu, opened by right-clicking the customer check
    // box.
    actAutoCloseCust_ = custMenu->addAction(kAutoCloseCustomer);
    actAutoCloseCust_->setCheckable(true);
    connect(chkCust_, &QWidget::customContextMenuRequested, this,
            [this, custMenu](const QPoint& at) { custMenu->popup(chkCust_->mapToGlobal(at)); });

    // Each grid's own menu: which columns are shown.
    for (QTableView* grid : {menuGrid_, linesGrid_}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* menu = new QMenu(grid);
        menu->setLayoutDirection(Qt::RightToLeft);
        QAction* columns = menu->addAction(kColumns);
        connect(columns, &QAction::triggered, this, [this, grid] {
            // The lines grid uses the column chooser's no-stock variant; the menu grid uses the
            // plain one.
            if (grid == linesGrid_)
                chooseGridColumnsNoStock(*grid);
            else
                chooseGridColumns(*grid);
        });
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }
}

void Tfrmfish::buildShortcuts() {
    const auto key = [this](QKeySequence sequence, std::function<void()> run) {
        auto* shortcut = new QShortcut(sequence, this);
        // The window context makes each key work wherever the focus is inside the window,
        // including in the child boxes.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    key(Qt::Key_F1, [this] { addClick(); });
    key(Qt::Key_F2, [this] { removeLine(); });
    key(Qt::Key_F3, [this] { saveSlip(SaveButton::Save); });
    key(Qt::Key_F4, [this] {
        // Selecting all lets the next typed text replace the previous search.
        searchBox_->setFocus(Qt::ShortcutFocusReason);
        searchBox_->selectAll();
    });
    key(Qt::Key_F5, [this] { saveSlip(SaveButton::SaveAndPrint); });
    key(Qt::Key_F6, [this] { linesGrid_->setFocus(Qt::ShortcutFocusReason); });
    key(Qt::Key_F7, [this] { menuGrid_->setFocus(Qt::ShortcutFocusReason); });
    key(Qt::Key_F8, [this] {
        // F8, F10, F12 and Ctrl+M check their buttons first, so a key never does what its disabled
        // or hidden button would not.
        if (btnRecover_->isEnabled())
            recoverClick();
    });
    key(Qt::Key_F9, [this] {
        // F9 does nothing while the quantity box is hidden by the this-window option.
        if (quantityBox_->isVisible()) {
            quantityBox_->setFocus(Qt::ShortcutFocusReason);
            quantityBox_->selectAll();
        }
    });
    key(Qt::Key_F10, [this] {
        if (btnTerminal_->isVisible() && btnTerminal_->isEnabled())
            saveSlip(SaveButton::Terminal);
    });
    key(Qt::Key_F11, [this] { footerBox_->setFocus(Qt::ShortcutFocusReason); });
    key(Qt::Key_F12, [this] {
        if (btnAddFood_->isEnabled())
            addFoodClick();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] {
        if (btnCloseOut_->isEnabled())
            closeOutClick();
    });
    // Ctrl+F1 emits the same signal as the announcer button.
    key(QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { Q_EMIT announcerRequested(); });
}
