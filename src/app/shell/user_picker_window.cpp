/*
 * Shows the users as picture and name labels in a transparent scroll area over a painted ground.
 * When the chosen user needs a password, a password panel takes the list's place. Hovering a row
 * selects it. Clicking a row, pressing either enter button or using the close box all go through
 * closePicker. closePicker asks the picker for an outcome and then logs in, opens the panel, shows
 * a refusal or ends the program. selected_ indexes rows_, and panelOpen_ decides whether a typed
 * password is sent.
 */
#include "app/shell/user_picker_window.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/main_state.h"
#include "app/shell/login_parts.h"
#include "app/shell/panel_pictures.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>

namespace {

const QString kPanelCancel = QStringLiteral("ان&صراف");
const QString kDatePrefix = QStringLiteral("تاريخ: ");
const QString kExit = QStringLiteral("خروج");
const QString kPasswordHint = QStringLiteral("كلمه عبور كاربر را وارد كنيد");
const QString kPasswordLabel = QStringLiteral("كلمه عبور");
const QString kPanelEnter = QStringLiteral("وا&رد شدن به برنامه");
const QString kEnter = QStringLiteral("وارد شدن به برنامه");

constexpr int kWidth = 480;
constexpr int kHeight = 440;
constexpr int kListHeight = 320;
// The list: a picture at left 400 and the name ending at 390 beside it, one user every 58 pixels.
constexpr int kPictureLeft = 400;
constexpr int kNameRight = 390;
constexpr int kFirstTop = 20;
constexpr int kRowStep = 58;
constexpr int kPictureSize = 48;

const QColor kNameColour(0x1A, 0x47, 0xB8);

QFont nameFont(bool bold) {
    QFont font = windowFont(18);
    font.setBold(bold);
    return font;
}

// Stored bytes that are empty or fail to decode give the drawn default picture. Any other picture
// is stretched to 48 x 48 without keeping its aspect ratio.
QPixmap userPicture(const QByteArray& stored) {
    QPixmap picture;
    if (stored.isEmpty() || !picture.loadFromData(stored))
        return defaultUserPicture(kPictureSize);
    return picture.scaled(kPictureSize, kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QLabel* nameLabelFor(QWidget* parent, const QString& name) {
    auto* label = new QLabel(name, parent);
    label->setFont(nameFont(false));
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter); // placed by coordinates
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kNameColour);
    label->setPalette(pal);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TRFrmUsers::TRFrmUsers(Users::UserPicker& picker, Session& session, const QString& date, QWidget* parent)
    : QDialog(parent), picker_(picker), session_(session) {
    setObjectName(QStringLiteral("RFrmUsers"));
    setWindowTitle(MainState::captionPrefix() + QLatin1Char(' ') + date);
    // The title bar keeps only the close box, and closeEvent turns a click on it into a login
    // attempt.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    setFont(windowFont(13));

    listArea_ = new QScrollArea(this);
    listArea_->setGeometry(0, 0, kWidth, kListHeight);
    listArea_->setFrameShape(QFrame::NoFrame);
    listArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listArea_->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    buildList(list);
    listArea_->setWidget(list);
    // The window's ground shows through the list.
    list->setAutoFillBackground(false);
    listArea_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    buildPanel();

    LoginParts::makeDateBox(this, kDatePrefix + date, QRect(20, 336, kWidth - 40, 34));
    enter_ = LoginParts::makeButton(this, kEnter, QRect(kWidth - 20 - 220, 382, 220, 46));
    enter_->setObjectName(QStringLiteral("btnEnter"));
    exit_ = LoginParts::makeButton(this, kExit, QRect(20, 382, 140, 46));
    exit_->setObjectName(QStringLiteral("btnExit"));
    connect(enter_, &TPanelButton::clicked, this, &TRFrmUsers::closePicker);
    connect(exit_, &TPanelButton::clicked, this, &TRFrmUsers::endProgram);

    // The last user listed starts selected.
    if (!rows_.empty())
        selected_ = int(rows_.size()) - 1;
}

void TRFrmUsers::buildList(QWidget* list) {
    const std::vector<Users::PickerEntry> entries = picker_.entries();
    // Rows start at y 20 and step by 58, so the list is 20 plus 58 per user tall, but never less
    // than 318. With six users it is 368 tall and the 320-pixel area scrolls.
    const int height = kFirstTop + int(entries.size()) * kRowStep;
    list->setFixedSize(kWidth - 2, std::max(height, kListHeight - 2));
    int y = kFirstTop;
    for (const Users::PickerEntry& entry : entries) {
        auto* picture = new QLabel(list);
        picture->setPixmap(userPicture(entry.Aks));
        picture->setGeometry(kPictureLeft, y, kPictureSize, kPictureSize);
        picture->setCursor(Qt::PointingHandCursor);
        auto* name = nameLabelFor(list, entry.Esm);
        name->setGeometry(10, y + 10 - 8, kNameRight - 10, 40);
        name->setObjectName(QStringLiteral("user%1").arg(entry.UID));
        // Both labels carry the UID and report to this window's event filter, which finds their
        // row through rowOf.
        for (QLabel* w : {picture, name}) {
            w->setProperty("UID", entry.UID);
            w->installEventFilter(this);
        }
        rows_.push_back(Row{entry, picture, name});
        y += kRowStep;
    }
}

void TRFrmUsers::buildPanel() {
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("pnlPassword"));
    // The panel covers exactly the list's area and is shown in the list's place.
    panel_->setGeometry(0, 0, kWidth, kListHeight);
    panel_->hide();
    // Against the list: the name 50 pixels lower, the picture 30 pixels further left.
    panelPicture_ = new QLabel(panel_);
    panelPicture_->setGeometry(kPictureLeft - 30, kFirstTop + 50, kPictureSize, kPictureSize);
    panelName_ = nameLabelFor(panel_, QString());
    panelName_->setFont(nameFont(true));
    panelName_->setGeometry(10, kFirstTop + 50 + 2, kNameRight - 40, 40);
    panelName_->installEventFilter(this);

    auto* label = new QLabel(kPasswordLabel, panel_);
    label->setFont(windowFont(13));
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter); // placed by coordinates
    label->setGeometry(40, 140, kWidth - 80, 30);
    password_ = LoginParts::makePasswordBox(panel_, QRect(40, 174, kWidth - 80, 38));
    password_->setObjectName(QStringLiteral("edtPassword"));
    password_->setPlaceholderText(kPasswordHint);
    password_->setToolTip(kPasswordHint);

    panelEnter_ = LoginParts::makeButton(panel_, kPanelEnter, QRect(kWidth - 40 - 220, 226, 220, 46));
    panelEnter_->setObjectName(QStringLiteral("btnPasswordEnter"));
    panelEnter_->setDefault(true);
    panelCancel_ = LoginParts::makeButton(panel_, kPanelCancel, QRect(40, 226, 140, 46));
    panelCancel_->setObjectName(QStringLiteral("btnPasswordCancel"));
    panelCancel_->setCancel(true);
    connect(panelEnter_, &TPanelButton::clicked, this, &TRFrmUsers::closePicker);
    connect(panelCancel_, &TPanelButton::clicked, this, &TRFrmUsers::backToList);
}

std::optional<int> TRFrmUsers::selectedUid() const {
    if (selected_ < 0)
        return std::nullopt;
    // A non-negative selected_ is taken to be a valid index into rows_.
    return rows_[size_t(selected_)].entry.UID;
}

QLabel* TRFrmUsers::nameLabel(int uid) const {
    for (const Row& row : rows_)
        if (row.entry.UID == uid)
            return row.name;
    return nullptr;
}

QLabel* TRFrmUsers::pictureLabel(int uid) const {
    for (const Row& row : rows_)
        if (row.entry.UID == uid)
            return row.picture;
    return nullptr;
}

// Returns -1 for any widget that is not a row's picture or name, such as the panel's name label.
int TRFrmUsers::rowOf(QObject* widget) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == widget || rows_[i].picture == widget)
            return int(i);
    return -1;
}

void TRFrmUsers::select(int row) {
    selected_ = row;
}

void TRFrmUsers::closePicker() {
    // A password is sent only from the open panel. From the list the picker gets none and its
    // outcome may be AskPassword.
    const std::optional<QString> typed = panelOpen_ ? std::optional<QString>(password_->text()) : std::nullopt;
    Users::LoginOutcome outcome;
    try {
        outcome = picker_.close(selectedUid(), typed, session_);
    } catch (const ProgramError& e) {
        outcome = Users::LoginOutcome{Users::LoginStep::EndProgram, failureText(e), MessageKind::Error};
    }
    switch (outcome.step) {
    case Users::LoginStep::LoggedIn:
        accept();
        break;
    case Users::LoginStep::AskPassword:
        openPasswordPanel();
        break;
    case Users::LoginStep::Refused:
        LoginParts::showOutcomeMessage(outcome, this);
        // After a refusal the typed password is selected, so the next typing replaces it.
        password_->selectAll();
        password_->setFocus();
        break;
    case Users::LoginStep::EndProgram:
        LoginParts::showOutcomeMessage(outcome, this);
        endProgram();
        break;
    }
}

void TRFrmUsers::openPasswordPanel() {
    // Uses the current selection. The main enter button is hidden, so only the panel's buttons act
    // while the panel is open.
    const Row& row = rows_[size_t(selected_)];
    panelPicture_->setPixmap(row.picture->pixmap());
    panelName_->setText(row.entry.Esm);
    password_->clear();
    listArea_->hide();
    enter_->hide();
    panel_->show();
    panelOpen_ = true;
    password_->setFocus();
}

void TRFrmUsers::backToList() {
    panel_->hide();
    // Clearing the box keeps a password typed for one user from being sent for another.
    password_->clear();
    listArea_->show();
    enter_->show();
    panelOpen_ = false;
}

// done is called directly because the overridden reject would not close the window. endsProgram
// later tells the caller why the dialog ended.
void TRFrmUsers::endProgram() {
    endProgram_ = true;
    done(QDialog::Rejected);
}

void TRFrmUsers::reject() {
    if (panelOpen_)
        backToList();
}

void TRFrmUsers::closeEvent(QCloseEvent* event) {
    // The close box closes the picker as its enter button does; it stays open unless a user logged in.
    event->ignore();
    closePicker();
}

// For row labels, Enter selects the row and bolds its name. Leave only unbolds it, so the last row
// hovered stays selected. A left-button release on a row closes the picker for that user at once.
bool TRFrmUsers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panelName_) {
        // While the password panel is open, the name leads back to the list.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            backToList();
            return true;
        }
        return false;
    }
    const int row = rowOf(watched);
    if (row < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        select(row);
        rows_[size_t(row)].name->setFont(nameFont(true));
        break;
    case QEvent::Leave:
        rows_[size_t(row)].name->setFont(nameFont(false));
        break;
    case QEvent::MouseButtonPress:
        // Taken here, so the release that completes the click comes back to this name.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            select(row);
            closePicker();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The list and its scroll area are transparent, so this ground shows behind the rows.
void TRFrmUsers::paintEvent(QPaintEvent*) {
    LoginParts::paintGround(*this);
}
