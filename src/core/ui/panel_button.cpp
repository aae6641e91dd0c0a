/*
 * Implements TPanelButton, a flat clickable widget built from a painted face, a title label, a
 * picture label and a coloured strip. The strip shows while the button is hovered, focused or
 * default. relayout places the picture and title for the chosen picture side, then placeStrip puts
 * the strip on its side; each setter that changes content or layout calls relayout. A click comes
 * from a left press on the face, a left press and release on a child, Enter or Space with focus,
 * or plain Escape or Enter caught on the window. click emits clicked and then, when a modal result
 * is set and the window is a dialog, ends the dialog with it.
 */
#include "core/ui/panel_button.h"

#include "core/ui/fonts.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

const QColor kDisabledFace(0x80, 0x80, 0x80);
constexpr int kStripThin = 5;  // strip at the top or bottom
constexpr int kStripWide = 15; // strip at the left or right
// The size the picture label keeps while no picture is set, so the layout still leaves room for
// one.
constexpr int kEmptyPicture = 50;

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TPanelButton::TPanelButton(QWidget* parent)
    : QWidget(parent), titleLabel_(new QLabel(this)), pictureLabel_(new QLabel(this)), hoverStrip_(new QWidget(this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    resize(200, 100);

    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPointSize(20);
    font.setBold(true);
    titleLabel_->setFont(font);
    titleLabel_->setText(QStringLiteral("Tablora Button"));
    // The colour setters run once with the member defaults, so the child palettes match those
    // values from the start.
    setTitleColor(titleColor_);
    pictureLabel_->resize(kEmptyPicture, kEmptyPicture);
    hoverStrip_->setAutoFillBackground(true);
    hoverStrip_->hide();
    setHoverColor(hoverColor_);
    // The children would otherwise swallow mouse presses meant for the button; the filter turns
    // their clicks into the button's own click.
    for (QWidget* child : {static_cast<QWidget*>(titleLabel_), static_cast<QWidget*>(pictureLabel_), hoverStrip_})
        child->installEventFilter(this);
    relayout();
}

TPanelButton::~TPanelButton() {
    // Stops the window from sending its events to this button's filter.
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
}

QString TPanelButton::title() const { return titleLabel_->text(); }

void TPanelButton::setTitle(const QString& title) {
    titleLabel_->setText(title);
    relayout();
}

QFont TPanelButton::titleFont() const { return titleLabel_->font(); }

void TPanelButton::setTitleFont(const QFont& font) {
    titleLabel_->setFont(font);
    relayout();
}

void TPanelButton::setTitleColor(const QColor& colour) {
    titleColor_ = colour;
    QPalette pal = titleLabel_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, colour);
    titleLabel_->setPalette(pal);
}

void TPanelButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    pictureLabel_->setPixmap(picture);
    relayout();
}

void TPanelButton::setPictureLayout(Place place) {
    pictureLayout_ = place;
    relayout();
}

void TPanelButton::setHoverLayout(Place place) {
    hoverLayout_ = place;
    relayout();
}

void TPanelButton::setHoverColor(const QColor& colour) {
    hoverColor_ = colour;
    QPalette pal = hoverStrip_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Window, colour);
    hoverStrip_->setPalette(pal);
}

void TPanelButton::setColor(const QColor& colour) {
    color_ = colour;
    update();
}

void TPanelButton::setDefault(bool on) {
    default_ = on;
    // The strip stays up while the button is default, focused or under the mouse.
    showStrip(on || hasFocus() || underMouse());
}

void TPanelButton::click() {
    if (!isEnabled())
        return;
    // A handler of clicked may delete this button, for example by closing its window. The guard
    // checks for that before modalResult_ is read.
    const QPointer<TPanelButton> self(this);
    emit clicked();
    // A modal result of 0 (ModalResult::None) means a click only emits clicked; the input box's OK
    // button relies on this.
    if (!self || modalResult_ == 0)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->done(modalResult_);
}

void TPanelButton::relayout() {
    titleLabel_->adjustSize();
    // Without a picture, the 50x50 placeholder size is used. A picture is measured in
    // device-independent pixels, so a high-DPI image takes its logical size.
    const QSize pic = picture_.isNull() ? QSize(kEmptyPicture, kEmptyPicture) : picture_.deviceIndependentSize().toSize();
    pictureLabel_->resize(pic);
    const int w = width(), h = height();
    const int pw = pic.width(), ph = pic.height();
    const int tw = titleLabel_->width(), th = titleLabel_->height();
    switch (pictureLayout_) {
    case Place::Left: {
        // The picture sits 10 pixels in, or 25 when the 15-pixel strip is also on the left, and
        // the title is centred in the space to its right. With width 200, a 50-pixel picture at 10
        // and an 80-pixel title, the title x is 60 + (200-60-80)/2 = 90.
        const int px = hoverLayout_ == Place::Left ? 25 : 10;
        pictureLabel_->move(px, (h - ph) / 2);
        const int right = px + pw;
        titleLabel_->move(right + (w - right - tw) / 2, (h - th) / 2);
        break;
    }
    case Place::Right: {
        const int s = hoverLayout_ == Place::Right ? kStripWide : 0;
        pictureLabel_->move(w - pw - s - 10, (h - ph) / 2);
        // The picture keeps 10 pixels from the right edge, plus the strip width when the strip is
        // on the right. With width 200, no strip, a 50-pixel picture and an 80-pixel title, the
        // picture goes to 140 and the title to (200-140)/2 = 30.
        titleLabel_->move((w - (s + pw + tw + 10)) / 2, (h - th) / 2);
        break;
    }
    case Place::Top: {
        pictureLabel_->move((w - pw) / 2, 5);
        const int bottom = 5 + ph;
        // The picture sits 5 pixels from the top, and the title is centred in the space below it,
        // raised 5 pixels.
        titleLabel_->move((w - tw) / 2, bottom + (h - (bottom + th)) / 2 - 5);
        break;
    }
    case Place::Bottom:
        pictureLabel_->move((w - pw) / 2, h - ph - 5);
        // The picture sits 5 pixels above the bottom, and the title is centred as though picture
        // and title shared the height.
        titleLabel_->move((w - tw) / 2, (h - (ph + th + 5)) / 2);
        break;
    }
    placeStrip();
}

void TPanelButton::placeStrip() {
    const int w = width(), h = height();
    switch (hoverLayout_) {
    case Place::Top: hoverStrip_->setGeometry(0, 0, w, kStripThin); break;
    case Place::Bottom: hoverStrip_->setGeometry(0, h - kStripThin, w, kStripThin); break;
    case Place::Left: hoverStrip_->setGeometry(0, 0, kStripWide, h); break;
    case Place::Right: hoverStrip_->setGeometry(w - kStripWide, 0, kStripWide, h); break;
    }
    // raise keeps the strip above both labels, so they cannot cover it.
    hoverStrip_->raise();
}

void TPanelButton::showStrip(bool on) { hoverStrip_->setVisible(on); }

void TPanelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The face is a plain fill; a disabled button shows grey whatever its colour.
    p.fillRect(rect(), isEnabled() ? color_ : kDisabledFace);
}

void TPanelButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void TPanelButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    showStrip(true);
}

void TPanelButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // On leaving, and likewise on losing focus, the strip stays only on a default button.
    showStrip(default_);
}

void TPanelButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    showStrip(true);
}

void TPanelButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    showStrip(default_);
}

void TPanelButton::mousePressEvent(QMouseEvent* event) {
    // The face answers on the press itself.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        click();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TPanelButton::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(event->key()) || event->key() == Qt::Key_Space) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPanelButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Repaints on enabling or disabling, because the face colour depends on the enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
}

bool TPanelButton::event(QEvent* event) {
    // The top-level window can change when the button is reparented or first shown, so the window
    // filter is moved at those points.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

// Escape and Enter that no control of the window took reach the window itself; a cancel or
// default button listens there.
void TPanelButton::watchWindow() {
    QWidget* w = window();
    if (w == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    // A button without a parent is its own window and does not filter itself.
    watchedWindow_ = w == this ? nullptr : w;
    if (watchedWindow_)
        watchedWindow_->installEventFilter(this);
}

bool TPanelButton::eventFilter(QObject* watched, QEvent* event) {
    const bool child = watched == titleLabel_ || watched == pictureLabel_ || watched == hoverStrip_;
    if (child) {
        // The cast is read only for the mouse event types handled below.
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A left press on a child is consumed and remembered. A click needs the release on the
            // same child, inside its rectangle, so dragging off cancels it.
            if (mouse->button() == Qt::LeftButton) {
                pressedChild_ = watched;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton) {
                const bool inside = static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
                const bool clicked = pressedChild_ == watched && inside;
                pressedChild_ = nullptr;
                if (clicked)
                    click();
                // Left releases are consumed whether or not they click; other mouse buttons and
                // other events reach the child.
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == watchedWindow_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only bare Escape or Enter count; with Shift, Ctrl or Alt held the key is left to the
        // window.
        const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        const bool wanted = (key->key() == Qt::Key_Escape && cancel_) || (isEnterKey(key->key()) && default_);
        // A hidden or disabled cancel or default button does not answer, and the key is consumed
        // only when it clicks.
        if (wanted && plain && isEnabled() && isVisible()) {
            click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void applyWindowButtonLook(TPanelButton& button) {
    // Sets the face and strip colours the window buttons share, and puts the strip along the
    // bottom.
    button.setColor(QColor(0x31, 0xB3, 0x4F));
    button.setHoverColor(QColor(0xBA, 0x3B, 0x3B));
    button.setHoverLayout(TPanelButton::Place::Bottom);
}
