/*
 * Logs a user in by a typed name and password, handing the check to a Users::NamePasswordLogin,
 * which fills the session on success. Every showing restarts the check and empties both boxes. The
 * enter button and the close box both go through tryLogin. The window ends either accepted after a
 * login or rejected with endsProgram() true, and Escape does nothing.
 */
#include "app/shell/login_window.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/main_state.h"
#include "core/ui/grid_helpers.h"
#include "app/shell/login_parts.h"
#include "app/shell/panel_pictures.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kExit = QStringLiteral("خروج");
const QString kNameLabel = QStringLiteral("نام کاربر");
const QString kEnter = QStringLiteral("وارد شدن به برنامه");
const QString kLogin2Caption = QStringLiteral("ورود کاربر");
const QString kLogin2PasswordLabel = QStringLiteral("کلمه عبور");

constexpr int kWidth = 460;
constexpr int kHeight = 330;

// With AlignAbsolute, AlignRight means the right edge even under a right-to-left layout direction,
// so the label keeps to the side its coordinates assume.
QLabel* fieldLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setFont(windowFont(13));
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter); // placed by coordinates
    label->setGeometry(geometry);
    return label;
}

} // namespace

TRFrmLogin2::TRFrmLogin2(Users::NamePasswordLogin& login, Session& session, const QString& date, QWidget* parent)
    : QDialog(parent), login_(login), session_(session), date_(date) {
    setObjectName(QStringLiteral("RFrmLogin2"));
    setWindowTitle(kLogin2Caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setFont(windowFont(13));

    auto* emblem = new QLabel(this);
    emblem->setPixmap(programEmblem(72, false));
    // The emblem stands 20 pixels in from the right edge, so with a width of 460 its left edge is
    // at 460 - 20 - 72 = 368.
    emblem->setGeometry(kWidth - 20 - 72, 18, 72, 72);

    fieldLabel(this, kNameLabel, QRect(140, 24, 200, 30));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edtName"));
    name_->setFont(windowFont(14));
    // The boxes run from x = 20 and stop 14 pixels short of the emblem: 460 - 20 - 20 - 72 - 14 =
    // 334 wide, ending at 354.
    name_->setGeometry(20, 56, kWidth - 20 - 20 - 72 - 14, 38);

    fieldLabel(this, kLogin2PasswordLabel, QRect(140, 100, 200, 30));
    password_ = LoginParts::makePasswordBox(this, QRect(20, 132, kWidth - 20 - 20 - 72 - 14, 38));
    password_->setObjectName(QStringLiteral("edtPassword"));

    // The date box starts empty and is kept by nobody. showEvent finds it again by the object name
    // "edtDate" that makeDateBox gives it and fills in the date.
    LoginParts::makeDateBox(this, QString(), QRect(20, 196, kWidth - 40, 34));
    enter_ = LoginParts::makeButton(this, kEnter, QRect(kWidth - 20 - 220, 256, 220, 48));
    enter_->setObjectName(QStringLiteral("btnEnter"));
    exit_ = LoginParts::makeButton(this, kExit, QRect(20, 256, 140, 48));
    exit_->setObjectName(QStringLiteral("btnExit"));
    connect(enter_, &TPanelButton::clicked, this, &TRFrmLogin2::tryLogin);
    connect(exit_, &TPanelButton::clicked, this, &TRFrmLogin2::endProgram);

    setTabOrder(name_, password_);
    setTabOrder(password_, enter_);
    setTabOrder(enter_, exit_);
    enterToNextControl(*this);
}

void TRFrmLogin2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The check restarts, the caption is rebuilt from the program's prefix and the date, and both
    // boxes are emptied on each showing, so a window shown a second time starts clean.
    login_.start();
    setWindowTitle(MainState::captionPrefix() + QLatin1Char(' ') + date_);
    name_->clear();
    password_->clear();
    findChild<QLineEdit*>(QStringLiteral("edtDate"))->setText(date_);
    name_->setFocus();
}

void TRFrmLogin2::tryLogin() {
    Users::LoginOutcome outcome;
    try {
        // The session goes in so that submit can fill it. Only a LoggedIn step accepts the window.
        outcome = login_.submit(name_->text(), password_->text(), session_);
    } catch (const ProgramError& e) {
        // A failure inside the check becomes an outcome that ends the program, with the failure's
        // text shown as an error first.
        outcome = Users::LoginOutcome{Users::LoginStep::EndProgram, failureText(e), MessageKind::Error};
    }
    if (outcome.step == Users::LoginStep::LoggedIn) {
        accept();
        return;
    }
    // The message is shown before the program is ended, so the user sees why it ends.
    LoginParts::showOutcomeMessage(outcome, this);
    if (outcome.step == Users::LoginStep::EndProgram) {
        endProgram();
        return;
    }
    // Any other step is a failed try: the boxes are emptied and the name box takes the focus
    // again.
    name_->clear();
    password_->clear();
    name_->setFocus();
}

void TRFrmLogin2::endProgram() {
    // The flag is set before done(), so endsProgram() already reads true when exec returns
    // Rejected.
    endProgram_ = true;
    done(QDialog::Rejected);
}

void TRFrmLogin2::closeEvent(QCloseEvent* event) {
    // The close is refused and treated as pressing enter. The window then closes only if the typed
    // name and password log in.
    event->ignore();
    tryLogin();
}

void TRFrmLogin2::paintEvent(QPaintEvent*) {
    LoginParts::paintGround(*this);
}
