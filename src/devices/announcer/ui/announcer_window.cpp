/*
 * Builds the window that announces order numbers: a number box of at most three characters with
 * step arrows, a keypad, an advance check box, announce and repeat buttons, and the list of
 * previous announcements. Edits to the number go through the AnnouncerRules helpers, and the
 * result replaces the box's text. Announcing turns the number into recording names with
 * TNumToVoice and queues them on the shared VoiceSequencer, which does not wait for the sound.
 * Every message goes through ui_, which is the window's own dialog interaction until
 * setInteraction replaces it. A ProgramError thrown while announcing is caught and shown as a
 * failure message.
 */
#include "devices/announcer/ui/announcer_window.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "devices/announcer/announcer_rules.h"
#include "devices/announcer/number_words.h"
#include "devices/announcer/voice_sequencer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kCaption = u"اعلان شماره"_s;
const QString kTitle = u"فرم اعلان شماره"_s;
const QString kNote = u"با استفاده از اين فرم مي توانيد اعداد 1 تا 999 را از طريق بلندگو اعلان نماييد."_s;
const QString kClearHint = u"پاک کردن تمام ارقام"_s;
const QString kBackHint = u"پاک کردن يک رقم"_s;
const QString kAdvance = u"افزايش شماره پس از اعلان"_s;
const QString kAnnounce = u"اعلان شماره"_s;
const QString kRepeat = u"تکرار اعلان"_s;
const QString kPrevious = u"اعلان هاي قبلي"_s;
const QString kCannotStepUp = u"فقط امکان اعلان اعداد 1 تا 999 وجود دارد"_s;
const QString kCannotStepDown = u"امکان کم کردن وجود ندارد"_s;
const QString kNotANumber = u"شماره وارد شده صحيح نميباشد"_s;
const QString kFailure = u"خطايي در روند کار پيش آمد\r\n"_s;
const QString kNothingToRepeat = u"هيچ شماره اي در ليست اعلان هاي قبلي وجود ندارد"_s;
const QString kChooseToRepeat = u"از اعلان هاي قبلي يک شماره را انتخاب نماييد"_s;

// Each keypad button gets an object name, so findChild can reach it, and a minimum size that keeps
// it easy to press.
QPushButton* keyButton(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus); // the number box keeps the keyboard
    b->setMinimumSize(44, 36);
    return b;
}
} // namespace

TfrmSpeech::TfrmSpeech(VoiceSequencer& sequencer, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), sequencer_(sequencer) {
    setObjectName(u"frmSpeech"_s);
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto* title = new QLabel(kTitle, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* note = new QLabel(kNote, this);
    note->setWordWrap(true);

    // The box starts at 100. It is laid out left to right, so the digits keep their order inside
    // the right-to-left window.
    edtNum_ = new QLineEdit(u"100"_s, this);
    edtNum_->setObjectName(u"edtNum"_s);
    edtNum_->setMaxLength(3);
    edtNum_->setLayoutDirection(Qt::LeftToRight);
    edtNum_->setAlignment(Qt::AlignCenter);
    QFont numberFont = edtNum_->font();
    numberFont.setPointSizeF(numberFont.pointSizeF() * 2.2);
    numberFont.setBold(true);
    edtNum_->setFont(numberFont);
    // The filter sees the box's key presses before the box does, so Up and Down can step the
    // number.
    edtNum_->installEventFilter(this);

    auto* btnInc = new QToolButton(this);
    btnInc->setObjectName(u"btnInc"_s);
    btnInc->setArrowType(Qt::UpArrow);
    btnInc->setFocusPolicy(Qt::NoFocus);
    // The up arrow goes through incrementClicked, which reports a refused step. The down arrow
    // calls stepDown directly, because stepDown reports its own refusal.
    connect(btnInc, &QToolButton::clicked, this, &TfrmSpeech::incrementClicked);
    auto* btnDec = new QToolButton(this);
    btnDec->setObjectName(u"btnDec"_s);
    btnDec->setArrowType(Qt::DownArrow);
    btnDec->setFocusPolicy(Qt::NoFocus);
    connect(btnDec, &QToolButton::clicked, this, &TfrmSpeech::stepDown);
    auto* steps = new QVBoxLayout;
    steps->addWidget(btnInc);
    steps->addWidget(btnDec);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(edtNum_, 1);
    numberRow->addLayout(steps);

    chkInc_ = new QCheckBox(kAdvance, this);
    chkInc_->setObjectName(u"chkInc"_s);
    chkInc_->setChecked(true);

    auto* btnAnnounce = new QPushButton(kAnnounce, this);
    btnAnnounce->setObjectName(u"btnAnnounce"_s);
    connect(btnAnnounce, &QPushButton::clicked, this, &TfrmSpeech::announceClicked);
    auto* btnRepeat = new QPushButton(kRepeat, this);
    btnRepeat->setObjectName(u"btnRepeat"_s);
    connect(btnRepeat, &QPushButton::clicked, this, &TfrmSpeech::repeatClicked);
    auto* commands = new QHBoxLayout;
    commands->addWidget(btnAnnounce);
    commands->addWidget(btnRepeat);

    auto* left = new QVBoxLayout;
    left->addLayout(numberRow);
    left->addWidget(buildKeypad());
    left->addWidget(chkInc_);
    left->addLayout(commands);

    lstOlds_ = new QListWidget(this);
    lstOlds_->setObjectName(u"lstOlds"_s);
    lstOlds_->setLayoutDirection(Qt::LeftToRight);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(kPrevious, this));
    right->addWidget(lstOlds_, 1);

    auto* body = new QHBoxLayout;
    // The number side gets two thirds of the width and the list of previous numbers one third.
    body->addLayout(left, 2);
    body->addLayout(right, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(title);
    whole->addWidget(note);
    whole->addLayout(body, 1);

    // Escape closes the window from any of its parts.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// The pad is laid out left to right, so columns count from the left like a phone keypad. Digit d
// from 1 to 9 goes to row 2-(d-1)/3 and column (d-1)%3. So 7 lands at (0,0), 3 at (2,2) and 0 at
// (3,1), between C and back.
QWidget* TfrmSpeech::buildKeypad() {
    auto* pad = new QWidget(this);
    pad->setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    static const char* const names[] = {"btn0", "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9"};
    for (int d = 0; d <= 9; ++d) {
        QPushButton* b = keyButton(QString::number(d), names[d], pad);
        // d is captured by value, so each button passes its own digit.
        connect(b, &QPushButton::clicked, this, [this, d] { digitClicked(d); });
        if (d == 0)
            grid->addWidget(b, 3, 1);
        else
            grid->addWidget(b, 2 - (d - 1) / 3, (d - 1) % 3);
    }
    QPushButton* clear = keyButton(u"C"_s, "btnClear", pad);
    clear->setToolTip(kClearHint);
    // C empties the box directly, with no rule applied.
    connect(clear, &QPushButton::clicked, edtNum_, &QLineEdit::clear);
    grid->addWidget(clear, 3, 0);
    QPushButton* back = keyButton(u"<-"_s, "btnBack", pad);
    back->setToolTip(kBackHint);
    connect(back, &QPushButton::clicked, this, &TfrmSpeech::backspace);
    grid->addWidget(back, 3, 2);
    return pad;
}

// placed_ is set before the first move, so later calls never re-centre the window.
void TfrmSpeech::showInFront() {
    // Centred on the screen the first time; afterwards where the cashier left it.
    if (!placed_) {
        placed_ = true;
        // adjustSize runs first, so rect() has the laid-out size when the window is centred.
        adjustSize();
        const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
        if (shownOn)
            move(shownOn->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    // Focus goes to the number box, so typing and the arrow keys work at once.
    edtNum_->setFocus();
}

void TfrmSpeech::closeEvent(QCloseEvent* event) {
    // The base handler runs first, then closed is emitted.
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

// Up and Down are consumed, so the line edit does not handle them as well. At the largest number
// Up does nothing silently, while the up button shows a message.
bool TfrmSpeech::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtNum_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up) {
            stepUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            stepDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSpeech::digitClicked(int d) { edtNum_->setText(AnnouncerRules::typedDigit(edtNum_->text(), d)); }

// Removing the last character of an empty text leaves it empty.
void TfrmSpeech::backspace() {
    QString text = edtNum_->text();
    text.chop(1);
    edtNum_->setText(text);
}

// When the rules refuse the step, the text is left unchanged and false is returned.
bool TfrmSpeech::stepUp() {
    const auto next = AnnouncerRules::stepUp(edtNum_->text());
    if (next)
        edtNum_->setText(*next);
    return next.has_value();
}

void TfrmSpeech::stepDown() {
    if (const auto next = AnnouncerRules::stepDown(edtNum_->text()))
        edtNum_->setText(*next);
    else
        ui_->inform(kCaption, kCannotStepDown, MessageKind::Information);
}

void TfrmSpeech::incrementClicked() {
    if (!stepUp())
        ui_->inform(kCaption, kCannotStepUp, MessageKind::Information);
}

void TfrmSpeech::announceClicked() {
    const auto value = AnnouncerRules::wholeNumber(edtNum_->text());
    if (!value) {
        ui_->inform(kCaption, kNotANumber, MessageKind::Error);
        return;
    }
    // The number is rewritten from the parsed value. The announcement and the list therefore use
    // QString::number's form of it, not the typed text.
    const QString number = QString::number(*value);
    try {
        // Announcing comes first. If it throws, the list and the number box stay as they were.
        announce(number);
        QStringList list;
        for (int i = 0; i < lstOlds_->count(); ++i)
            list << lstOlds_->item(i)->text();
        lstOlds_->clear();
        // The list is rebuilt from its current texts, in display order, through
        // AnnouncerRules::remembered.
        lstOlds_->addItems(AnnouncerRules::remembered(list, number));
        // Row 0 becomes current, which also selects it in the list's default single-selection
        // mode. Repeat then works at once on the newest entry.
        lstOlds_->setCurrentRow(0);
        // When advancing is on and the step is refused, the box wraps to 1. For example, if 999 is
        // announced and cannot be stepped up, the box then shows 1.
        if (chkInc_->isChecked() && !stepUp())
            edtNum_->setText(u"1"_s);
    } catch (const ProgramError& e) {
        showFailure(e.message());
    }
}

void TfrmSpeech::repeatClicked() {
    if (lstOlds_->count() == 0) {
        ui_->inform(kCaption, kNothingToRepeat, MessageKind::Warning);
        return;
    }
    const QListWidgetItem* selected = lstOlds_->currentItem();
    // An item can be current without being selected, for example after the user deselects it. Both
    // conditions are required before repeating.
    if (!selected || !selected->isSelected()) {
        ui_->inform(kCaption, kChooseToRepeat, MessageKind::Warning);
        return;
    }
    try {
        // Repeating changes neither the list nor the number box.
        announce(selected->text());
    } catch (const ProgramError& e) {
        showFailure(e.message());
    }
}

void TfrmSpeech::announce(const QString& number) {
    // A temporary TNumToVoice spells the number as "*"-separated recording names. playVoiceStr
    // only queues them, so this returns before any sound plays.
    sequencer_.playVoiceStr(TNumToVoice().convert(number));
}

// kFailure ends with a line break, so the detail appears on its own line.
void TfrmSpeech::showFailure(const QString& detail) { ui_->inform(kCaption, kFailure + detail, MessageKind::Error); }
