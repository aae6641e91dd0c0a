/*
 * Builds the slip window's top row inside a framed number area, with the number box, the recover
 * and customers buttons, a hidden change-mode marker, the date and a hidden last-number box. It
 * also tracks whether the cashier typed a slip number of their own. Each time the number box gains
 * focus, its text is saved in TmpStr. bolUserSetNum is then set when the cashier leaves the box
 * with different text. takeShownNumber resets this by taking the current text as the proposed one.
 * showMode shows or hides the marker and switches the frame border between yellow and transparent.
 */
#include "sales/ui/slip_number_row.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/ui/panel_button.h"
#include "sales/ui/slip_rows.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

const QString kNumber = QStringLiteral("شماره فيش");
const QString kRecover = QStringLiteral("بازيابي فيش(F8)");
const QString kCustomers = QStringLiteral("مشترکین");
const QString kEditMarker = QStringLiteral("ويرايش فيش");

// Builds the marker hidden; it appears only when showMode(true) is called.
QWidget* editMarker(QWidget* parent) {
    auto* marker = new QWidget(parent);
    auto* h = new QHBoxLayout(marker);
    h->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(marker);
    QPixmap pencil = cataloguePicture(CataloguePicture::Edit, 24);
    {
        // The white pencil would vanish on the green row: draw it dark.
        QPainter p(&pencil);
        // SourceIn keeps the pencil's alpha and replaces its colours, so the shape stays while
        // every drawn pixel turns dark red. The braces end the painter before the pixmap is given
        // to the label.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(pencil.rect(), QColor(0xB0, 0x10, 0x10));
    }
    picture->setPixmap(pencil);
    h->addWidget(picture);
    auto* text = SlipRows::label(marker, kEditMarker);
    QFont bold = text->font();
    bold.setPointSize(14);
    text->setFont(bold);
    QPalette red = text->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0x10, 0x10));
    text->setPalette(red);
    h->addWidget(text);
    marker->hide();
    return marker;
}

} // namespace

SlipNumberRow::SlipNumberRow(QWidget* parent) : QWidget(parent) {
    // The strip's margins are zeroed; the spacing comes from the inner frame's own 6/3 px margins.
    SlipRows::layOutStrip(*this)->setContentsMargins(0, 0, 0, 0);
    numberArea_ = new QFrame(this);
    numberArea_->setObjectName(QStringLiteral("numberArea"));
    layout()->addWidget(numberArea_);
    auto* h = new QHBoxLayout(numberArea_);
    h->setContentsMargins(6, 3, 6, 3);
    h->setSpacing(6);
    h->addWidget(SlipRows::label(numberArea_, kNumber));
    numberBox_ = SlipRows::edit(numberArea_, 130);
    numberBox_->setObjectName(QStringLiteral("numberBox"));
    // Left-to-right layout keeps the digits in their normal order inside the right-to-left window.
    // Input is capped at 25 characters.
    numberBox_->setMaxLength(25);
    numberBox_->setLayoutDirection(Qt::LeftToRight);
    numberBox_->installEventFilter(this);
    h->addWidget(numberBox_);
    btnRecover_ = SlipRows::rowButton(numberArea_, kRecover, 150);
    btnRecover_->setObjectName(QStringLiteral("recoverButton"));
    connect(btnRecover_, &TPanelButton::clicked, this, &SlipNumberRow::recoverClicked);
    h->addWidget(btnRecover_);
    auto* customers = SlipRows::rowButton(numberArea_, kCustomers, 110);
    connect(customers, &TPanelButton::clicked, this, &SlipNumberRow::customersClicked);
    h->addWidget(customers);
    editMarker_ = editMarker(numberArea_);
    h->addWidget(editMarker_);
    h->addStretch(1);

    dateLine_ = SlipRows::edit(numberArea_, 190, true);
    dateLine_->setLayoutDirection(Qt::LeftToRight);
    // NoFocus keeps Tab and focusNextChild from stopping on the read-only date.
    dateLine_->setFocusPolicy(Qt::NoFocus);
    h->addWidget(dateLine_);
    // Stays hidden; setLastNumber still updates its text.
    lastNumberBox_ = SlipRows::edit(numberArea_, 80, true);
    lastNumberBox_->hide();
    h->addWidget(lastNumberBox_);
}

QString SlipNumberRow::number() const { return numberBox_->text(); }

void SlipNumberRow::setNumber(const QString& number) { numberBox_->setText(number); }

// After this call, only a later focus-out with text differing from the last focus-in snapshot
// marks the number as typed. For example, with "105" shown, typing "110" and leaving sets the
// flag.
void SlipNumberRow::takeShownNumber() {
    TmpStr = numberBox_->text();
    bolUserSetNum = false;
}

void SlipNumberRow::setLastNumber(const QString& number) { lastNumberBox_->setText(number); }

void SlipNumberRow::setDateLine(const QString& text) { dateLine_->setText(text); }

void SlipNumberRow::setRecoverEnabled(bool enabled) { btnRecover_->setEnabled(enabled); }

bool SlipNumberRow::recoverEnabled() const { return btnRecover_->isEnabled(); }

void SlipNumberRow::showMode(bool change) {
    editMarker_->setVisible(change);
    SlipRows::paintForMode(*this, change);
    numberArea_->setStyleSheet(change ? QStringLiteral("QFrame#numberArea { border: 3px solid #FFFF00; }")
                                      : QStringLiteral("QFrame#numberArea { border: 3px solid transparent; }"));
}

// Only the number box is handled here. Plain Enter moves to the next field and is consumed, while
// Ctrl+Enter passes on. The focus events are never consumed. The flag is only ever set here; going
// back to the old text does not clear it, only takeShownNumber does.
bool SlipNumberRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != numberBox_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (SlipRows::isEnter(key) && !(key->modifiers() & Qt::ControlModifier)) {
            focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // The comparison is against the text at the moment of this focus-in, not against the
        // number last given to takeShownNumber.
        TmpStr = numberBox_->text();
        Q_EMIT numberEntered();
        break;
    case QEvent::FocusOut:
        // Focus lost in a way SlipRows::cashierLeft rejects leaves the flag unchanged, even if the
        // text differs.
        if (SlipRows::cashierLeft(static_cast<QFocusEvent*>(event)) && numberBox_->text() != TmpStr)
            bolUserSetNum = true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
