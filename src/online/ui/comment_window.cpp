/*
 * The comment dialog collects stars, name, mobile, email, job and comment. Its send button turns
 * them into a CommentForm and either shows the first refusal or posts the body to the site.
 * answered reads the server's reply, and only an "OK" marks the comment given and closes the
 * window with sent_ set. showCommentFrm runs the dialog modally and, when it closes without that,
 * counts one more cancel in CommentSettings. Once three cancels are counted, the do-not-show box
 * appears.
 */
#include "online/ui/comment_window.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/ui/busy_cursor.h"
#include "online/http_get.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kPostTimeoutMs = 80000;
const QString kCaption = QStringLiteral("ثبت نظر");

QString starPicture(int stars) {
    // Filled stars (U+2605) come first, then empty ones (U+2606), five in all: 3 gives three
    // filled and two empty. stars must lie in 0 to 5.
    return QString(stars, QChar(0x2605)) + QString(5 - stars, QChar(0x2606));
}

QLineEdit* box(QWidget* parent, const char* name, bool leftToRight = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (leftToRight)
        edit->setLayoutDirection(Qt::LeftToRight);
    return edit;
}

} // namespace

TfrmComment::TfrmComment(QNetworkAccessManager& network, UpdateSource site, CommentSettings& settings, Interaction& ui,
                         QString workingDate, bool accessStore, QWidget* parent)
    : QDialog(parent), network_(network), site_(std::move(site)), settings_(settings), ui_(ui),
      workingDate_(std::move(workingDate)), accessStore_(accessStore) {
    setObjectName(QStringLiteral("frmComment"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto* heading = new QLabel(kCaption, this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    auto* invitation = new QLabel(QStringLiteral("(لطفا نظر خود را براي ما ارسال نماييد تا بتوانيم خدمات بهتري را به شما و "
                                                 "ساير کاربران ارائه دهيم)"),
                                  this);
    invitation->setWordWrap(true);

    cmbStars_ = new QComboBox(this);
    cmbStars_->setObjectName(QStringLiteral("cmbStars"));
    // Index 0 is the placeholder, so the index is the star count: starPicture(0) shows five empty
    // stars, and typedForm hands 0 to refusal.
    cmbStars_->addItems({QStringLiteral("- انتخاب امتياز -"), QStringLiteral("خيلي ضعيف"), QStringLiteral("ضعيف"),
                         QStringLiteral("متوسط"), QStringLiteral("خوب"), QStringLiteral("عالي")});
    stars_ = new QLabel(starPicture(0), this);
    stars_->setObjectName(QStringLiteral("imgStars"));
    QFont starFont = stars_->font();
    starFont.setPointSize(starFont.pointSize() + 8);
    stars_->setFont(starFont);
    stars_->setStyleSheet(QStringLiteral("color: #e0a000;"));
    connect(cmbStars_, &QComboBox::currentIndexChanged, this, [this](int i) { stars_->setText(starPicture(i)); });

    edtName_ = box(this, "edtName");
    edtMobile_ = box(this, "edtMobile", true);
    // Eleven matches the length refusal checks; the "0" added on leaving turns ten typed digits
    // into eleven.
    edtMobile_->setMaxLength(11);
    connect(edtMobile_, &QLineEdit::editingFinished, this,
            [this] { edtMobile_->setText(CommentForm::mobileOnLeaving(edtMobile_->text())); });
    edtEmail_ = box(this, "edtEmail", true);
    auto* optional = new QPushButton(QStringLiteral("(اختياري ...)"), this);
    optional->setObjectName(QStringLiteral("btnOptional"));
    optional->setFlat(true);
    connect(optional, &QPushButton::clicked, this, [this] {
        ui_.inform(kCaption,
                   QStringLiteral("در صورتي که پاسخي براي نظر شما در سايت تابلورا ثبت شود، پاسخ مذکور براي شما ايميل نيز خواهد شد"),
                   MessageKind::Information);
    });
    edtJob_ = box(this, "edtJob");
    edtComment_ = box(this, "edtComment");
    edtComment_->setMaxLength(150);

    chkDoNotShow_ = new QCheckBox(QStringLiteral("پنجره ثبت نظر به صورت خودکار نمايش داده نشود."), this);
    chkDoNotShow_->setObjectName(QStringLiteral("chkDoNotShow"));
    // Shown once more than two cancels are counted. The box is checked before the toggled
    // connection exists, so setting its start state writes nothing back.
    chkDoNotShow_->setVisible(settings_.commentCanceled() > 2);
    chkDoNotShow_->setChecked(settings_.doNotShowCommentFrm());
    connect(chkDoNotShow_, &QCheckBox::toggled, this, [this](bool on) {
        try {
            settings_.setDoNotShow(on);
        } catch (const ProgramError& e) {
            ui_.inform(kCaption, e.message(), MessageKind::Error);
        }
    });

    waiting_ = new QWidget(this);
    waiting_->setObjectName(QStringLiteral("pnlWaiting"));
    auto* waitingLayout = new QHBoxLayout(waiting_);
    waitingLayout->addWidget(new QLabel(QStringLiteral("لطفا منتظر بماييد..."), waiting_));
    auto* activity = new QProgressBar(waiting_);
    activity->setRange(0, 0); // moves without an end: the answer's time is not known
    waitingLayout->addWidget(activity);
    waiting_->hide();

    btnSend_ = new QPushButton(QStringLiteral("ارسال نظر"), this);
    btnSend_->setObjectName(QStringLiteral("btnSend"));
    connect(btnSend_, &QPushButton::clicked, this, &TfrmComment::send);
    auto* others = new QPushButton(QStringLiteral("مشاهده سایر نظرات"), this);
    others->setObjectName(QStringLiteral("btnOthers"));
    connect(others, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(site_.commentsPageUrl()); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("امتياز"), cmbStars_);
    form->addRow(QString(), stars_);
    form->addRow(QStringLiteral("نام کاربر"), edtName_);
    form->addRow(QStringLiteral("موبايل"), edtMobile_);
    auto* email = new QHBoxLayout;
    email->addWidget(edtEmail_);
    email->addWidget(optional);
    form->addRow(QStringLiteral("ايميل"), email);
    form->addRow(QStringLiteral("شغل"), edtJob_);
    form->addRow(QStringLiteral("نظر"), edtComment_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSend_);
    buttons->addWidget(others);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(invitation);
    layout->addLayout(form);
    layout->addWidget(chkDoNotShow_);
    layout->addWidget(waiting_);
    layout->addLayout(buttons);

    // Enter moves on from box to box, as in the program's other forms.
    const QList<QWidget*> order{cmbStars_, edtName_, edtMobile_, edtEmail_, edtJob_, edtComment_, btnSend_};
    // Only line edits are linked: the combo box is skipped here and handled by activated below,
    // and the comment box passes focus to the send button. Each link dies with the widget it moves
    // to.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        if (auto* edit = qobject_cast<QLineEdit*>(order[i]))
            connect(edit, &QLineEdit::returnPressed, order[i + 1], [next = order[i + 1]] { next->setFocus(); });
    // The combo box has no returnPressed; choosing an item moves on to the name box.
    connect(cmbStars_, QOverload<int>::of(&QComboBox::activated), edtName_, [this] { edtName_->setFocus(); });
    resize(460, 420);
}

CommentForm TfrmComment::typedForm() const {
    return CommentForm{cmbStars_->currentIndex(), edtName_->text(),    edtMobile_->text(),
                       edtEmail_->text(),         edtJob_->text(),     edtComment_->text()}
        .normalised();
}

void TfrmComment::send() {
    const CommentForm form = typedForm();
    // A refused form stops here with its message; nothing is sent and the window stays open.
    if (const QString refusal = form.refusal(); !refusal.isEmpty())
        return ui_.inform(kCaption, refusal, MessageKind::Information);
    waiting_->show();
    // The button stays disabled until answered re-enables it, so one form is posted at a time.
    btnSend_->setEnabled(false);
    // Shared with the callback, so the busy cursor lasts until the answer, or until the callback
    // is dropped with the dialog.
    auto busy = std::make_shared<BusyCursor>();
    // Six digits, so 14:05:09 gives "140509".
    const QString time = QTime::currentTime().toString(QStringLiteral("HHmmss"));
    httpPost(network_, site_.commentUrl(), form.body(workingDate_, time, accessStore_), kPostTimeoutMs, this,
             [this, busy](const HttpResult& r) mutable {
                 // mutable lets the lambda reset its own copy, which ends the busy cursor before
                 // any message box opens.
                 busy.reset();
                 answered(r.ok, r.body, r.error);
             });
}

void TfrmComment::answered(bool ok, const QByteArray& body, const QString& error) {
    waiting_->hide();
    btnSend_->setEnabled(true);
    if (!ok)
        return ui_.inform(kCaption, CommentTexts::kFailed + error, MessageKind::Error);
    // Only "FALSE" and "OK", after trimming, are recognised; any other answer shows nothing and
    // leaves the window open.
    const QByteArray answer = body.trimmed();
    if (answer == "FALSE") {
        ui_.inform(kCaption, CommentTexts::kNotSaved, MessageKind::Warning);
    } else if (answer == "OK") {
        ui_.inform(kCaption, CommentTexts::kSent, MessageKind::Warning);
        // A failure to record the setting is reported, yet the comment still counts as sent and
        // the window closes.
        try {
            settings_.setCommentGiven(true);
        } catch (const ProgramError& e) {
            ui_.inform(kCaption, e.message(), MessageKind::Error);
        }
        sent_ = true;
        accept();
    }
}

void TfrmComment::showCommentFrm(QNetworkAccessManager& network, const UpdateSource& site, CommentSettings& settings,
                                 Interaction& ui, const QString& workingDate, bool accessStore, QWidget* parent) {
    TfrmComment window(network, site, settings, ui, workingDate, accessStore, parent);
    // Blocks until the dialog closes. The window lives on the stack and is destroyed on return,
    // which also drops a post still waiting.
    window.exec();
    // Any close without an "OK" answer, a refused or failed send included, counts as a cancel.
    if (!window.sent_) {
        try {
            settings.addCancel();
        } catch (const ProgramError& e) {
            ui.inform(kCaption, e.message(), MessageKind::Error);
        }
    }
}
