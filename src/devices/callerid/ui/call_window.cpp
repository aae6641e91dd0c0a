/*
 * The caller window of one telephone line. On a call the monitor calls setPhoneNO and then
 * showFrm, and it calls connected, disconnected, handUp and handDown as the device reports. The
 * window places itself, asks CallerWindowActions for the customer match, and keeps custId_ for the
 * buttons. linked_ and hasCall_ together decide whether the caller panel or the warning shows and
 * whether the buttons work. Activation and the handset events move the opacity between see-through
 * and opaque.
 */
#include "devices/callerid/ui/call_window.h"

#include "core/interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("تماس");
const QString kNotConnected = QStringLiteral("کابل USB يا تلفن متصل نيست");
const QString kCheckCable = QStringLiteral("لطفا اتصال کابل USB و خط تلفن را بررسي نماييد");
const QString kIssueSlip = QStringLiteral("صدور فیش");
const QString kCustomerList = QStringLiteral("لیست مشترکین");
const QString kNewCustomer = QStringLiteral("مشترک جدید");
const QString kCopyNumber = QStringLiteral("کپی شماره");
const QString kBack = QStringLiteral("بازگشت");
const QString kSlipNotAllowed = QStringLiteral("امکان صدور فیش براي کاربر فعلي غير فعال ميباشد");
const QString kNotRegistered = QStringLiteral("شماره تماس در ليست مشترکين وجود ندارد\r\nابتدا آنرا ایجاد نمایید");
const QString kSeveralCustomers = QStringLiteral("شماره تماس براي چند مشترک ثبت شده است");
const QString kCustomerGone = QStringLiteral("نام مشترک يافت نشد");
const QString kNotAllowed = QStringLiteral("اين قابليت براي کاربر فعلي غير فعال ميباشد");

// About 0.75 opacity: the level used whenever the window is neither active nor on an answered
// call.
constexpr qreal kSeeThrough = 190.0 / 255.0;
constexpr int kBringToFrontMs = 150;

// autoDefault is turned off so a focused button does not become the window's default button.
QPushButton* button(QWidget* parent, const QString& title, const char* name) {
    auto* b = new QPushButton(title, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

TfrmCallerId::TfrmCallerId(int lineNumber, const CallerWindowActions& actions, Interaction& ui, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), lineNumber_(lineNumber), actions_(actions), ui_(ui) {
    setObjectName(QStringLiteral("frmCallerId%1").arg(lineNumber));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    // Showing the window for a call must not take the keyboard away from the cashier's current
    // work.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(kSeeThrough);
    setFixedSize(430, 150);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* warning = new QLabel(kNotConnected, this);
    warning->setObjectName(QStringLiteral("pnlNotConnected"));
    warning->setAlignment(Qt::AlignCenter);
    warning->setStyleSheet(QStringLiteral("background:#ff8080; font-weight:bold; padding:4px"));
    notConnected_ = warning;
    column->addWidget(notConnected_);

    callerPanel_ = new QWidget(this);
    callerPanel_->setObjectName(QStringLiteral("pnlCaller"));
    auto* grid = new QGridLayout(callerPanel_);
    grid->setContentsMargins(0, 0, 0, 0);
    lblNumber_ = readOnlyBox(callerPanel_, "lblNumber");
    lblNumber_->setAlignment(Qt::AlignCenter);
    QFont big = lblNumber_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblNumber_->setFont(big);
    QPushButton* copy = button(callerPanel_, QStringLiteral("⧉"), "btnCopyNumber");
    copy->setToolTip(kCopyNumber);
    copy->setFixedWidth(36);
    edtCustName_ = readOnlyBox(callerPanel_, "edtCustName");
    grid->addWidget(lblNumber_, 0, 0, 1, 3);
    grid->addWidget(copy, 0, 3);
    grid->addWidget(edtCustName_, 1, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    btnIssueSlip_ = button(callerPanel_, kIssueSlip, "btnIssueSlip");
    QPushButton* list = button(callerPanel_, kCustomerList, "btnCustomerList");
    btnNewCust_ = button(callerPanel_, kNewCustomer, "btnNewCustomer");
    // Shown only when the lookup reports that no customer has the given number.
    btnNewCust_->hide();
    QPushButton* back = button(callerPanel_, kBack, "btnBack");
    for (QPushButton* b : {btnIssueSlip_, list, btnNewCust_, back})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 4);
    column->addWidget(callerPanel_);

    connect(btnIssueSlip_, &QPushButton::clicked, this, &TfrmCallerId::issueSlip);
    connect(list, &QPushButton::clicked, this, &TfrmCallerId::customerList);
    connect(btnNewCust_, &QPushButton::clicked, this, &TfrmCallerId::newCustomer);
    connect(copy, &QPushButton::clicked, this, &TfrmCallerId::copyNumber);
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    bringToFront_.setInterval(kBringToFrontMs);
    // Runs every 150 ms from showFrm until closeEvent; the isVisible check skips the raise while
    // the window is hidden.
    connect(&bringToFront_, &QTimer::timeout, this, [this] {
        if (isVisible())
            raise();
    });
    // Starts in the unlinked state, and because hasCall_ is false only the warning shows.
    disconnected();
}

void TfrmCallerId::connected() {
    linked_ = true;
    notConnected_->hide();
    callerPanel_->show();
}

void TfrmCallerId::disconnected() {
    linked_ = false;
    notConnected_->show();
    // A call already on screen stays readable and workable: the warning only joins it.
    callerPanel_->setVisible(hasCall_);
}

void TfrmCallerId::handUp() {
    // Ignored while hidden, so a closed window is not made opaque for its next show.
    if (isVisible())
        setWindowOpacity(1.0);
}

void TfrmCallerId::handDown() {
    // An active window stays opaque; changeEvent brings back the see-through level once it loses
    // activation.
    if (!activated_)
        setWindowOpacity(kSeeThrough);
}

void TfrmCallerId::showFrm() {
    // Set first, so a disconnect that arrives while the window is up leaves the panel visible.
    hasCall_ = true;
    callerPanel_->show();
    placeOnScreen();
    lblNumber_->setText(phoneNO_);
    // Filled before show, so the window never appears with an earlier caller's customer.
    lookupCustomer();
    show();
    btnIssueSlip_->setFocus(Qt::OtherFocusReason);
    raise();
    bringToFront_.start();
}

void TfrmCallerId::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window keeps its last position.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int top = area.bottom() + 1 - height() * lineNumber_ - 35 - 5 * (lineNumber_ - 1);
    move(area.right() + 1 - width() - 10, top);
}

void TfrmCallerId::lookupCustomer() {
    btnNewCust_->hide();
    CallerMatch match;
    try {
        // A failed lookup leaves match at its defaults: kNoMatch, empty text and no new-customer
        // button.
        match = actions_.lookup(phoneNO_);
    } catch (const std::exception& e) {
        // The window still shows the number; the reason goes to the cashier.
        ui_.inform(QString(), QString::fromUtf8(e.what()), MessageKind::Error);
    }
    custId_ = match.custId;
    edtCustName_->setText(match.text);
    edtCustName_->setCursorPosition(0);
    btnNewCust_->setVisible(match.newNumber);
}

bool TfrmCallerId::linkUp() {
    // A call on screen keeps the buttons working even after the device has gone away.
    if (linked_ || hasCall_)
        return true;
    ui_.inform(QString(), kCheckCable, MessageKind::Information);
    return false;
}

void TfrmCallerId::issueSlip() {
    if (!linkUp())
        return;
    if (!actions_.maySlip()) {
        ui_.inform(QString(), kSlipNotAllowed, MessageKind::Information);
        return;
    }
    // kNoMatch also covers a number whose lookup failed.
    if (custId_ == CallerMatch::kNoMatch) {
        ui_.inform(QString(), kNotRegistered, MessageKind::Information);
        return;
    }
    if (custId_ == CallerMatch::kSeveral) {
        ui_.inform(QString(), kSeveralCustomers, MessageKind::Information);
        return;
    }
    if (!actions_.openSlipFor(custId_)) {
        ui_.inform(QString(), kCustomerGone, MessageKind::Error);
        return;
    }
    // The window closes only after the slip has opened; every refusal above leaves it up.
    close();
}

void TfrmCallerId::customerList() {
    if (!linkUp())
        return;
    if (!actions_.mayCustomers()) {
        ui_.inform(QString(), kNotAllowed, MessageKind::Information);
        return;
    }
    actions_.openCustomerList();
}

void TfrmCallerId::newCustomer() {
    if (!linkUp())
        return;
    if (!actions_.mayCustomers()) {
        ui_.inform(QString(), kNotAllowed, MessageKind::Information);
        return;
    }
    actions_.newCustomer(phoneNO_);
    // Looked up again, so a customer just registered shows with its code and the slip button can
    // use its CID.
    lookupCustomer();
}

// Copies the number as shown, which is the phoneNO_ of the last showFrm.
void TfrmCallerId::copyNumber() { QGuiApplication::clipboard()->setText(lblNumber_->text()); }

void TfrmCallerId::closeEvent(QCloseEvent* event) {
    // Closing only hides: the window waits for the line's next call.
    bringToFront_.stop();
    hasCall_ = false;
    // While still linked the caller panel stays; while unlinked only the warning remains until the
    // next call.
    if (!linked_)
        callerPanel_->hide();
    event->accept();
    setWindowOpacity(kSeeThrough);
}

void TfrmCallerId::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Activation makes the window fully opaque so it can be read; losing activation brings back
    // the see-through level.
    activated_ = isActiveWindow();
    setWindowOpacity(activated_ ? 1.0 : kSeeThrough);
}

void TfrmCallerId::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Any hide, including a close, restores the see-through level for the next show.
    setWindowOpacity(kSeeThrough);
}
