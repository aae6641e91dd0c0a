/*
 * Builds the main window's left column from two stacked panels: a wide one with emblem, title,
 * labelled buttons, caller picture and version, and a narrow one with picture-only buttons. Only
 * one of the two is visible at a time. Both are built from the same buttonEntries table, so each
 * command gets two buttons, which are recorded in buttons_ and found again by buttonsFor. Button
 * clicks are passed on as buttonClicked with the entry's command. Clicks on the arrows and the
 * caller pictures are caught by eventFilter, which switches panels or emits callerPictureClicked.
 */
#include "app/shell/left_panel.h"

#include "core/ui/fonts.h"
#include "core/ui/hover_image.h"
#include "core/ui/panel_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Short helper for the ASCII object and command names below.
QString s(const char* latin) { return QString::fromLatin1(latin); }

const QColor kPanelColour(0x40, 0x40, 0x40);
const QColor kFaceColour(0x31, 0xB3, 0x4F);
const QColor kHoverColour(0xBA, 0x3B, 0x3B);
const QColor kTitleColour(0xFF, 0xE0, 0x8A);
const QColor kVersionColour(0xC8, 0xC8, 0xC8);
const QColor kArrowColour(0xE0, 0xE0, 0xE0);
const QColor kArrowHoverColour(0xFF, 0xFF, 0xFF);

// Pixel sizes shared by the builders below; the pictures are square, kSymbolSize or kArrowSize on
// a side.
constexpr int kLargeButtonHeight = 66;
constexpr int kNarrowButtonHeight = 64;
constexpr int kSymbolSize = 38;
constexpr int kArrowSize = 26;

QFont panelFont(int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Sets the window colour with auto-fill, so the panel paints its dark ground itself instead of
// showing the window behind it.
void paintDark(QWidget& w) {
    w.setAutoFillBackground(true);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, kPanelColour);
    w.setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const QColor& colour, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

// Two pictures of one shape in different colours give the hover effect; hint becomes the tool tip,
// and both callers pass an empty one.
THoverImage* makeArrow(QWidget* parent, PanelPicture picture, const QString& name, const QString& hint) {
    auto* arrow = new THoverImage(parent);
    arrow->setObjectName(name);
    arrow->setPicture(panelPicture(picture, kArrowSize, kArrowColour));
    arrow->setHoverPicture(panelPicture(picture, kArrowSize, kArrowHoverColour));
    arrow->setFixedSize(kArrowSize, kArrowSize);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setToolTip(hint);
    return arrow;
}

// The caller-ID picture: a telephone.
THoverImage* makeCallerPicture(QWidget* parent, const QString& name) {
    // The telephone is drawn as a text character 4 pixels smaller than the square and centred,
    // once for each colour.
    const auto phone = [](const QColor& colour) {
        QPixmap picture(kSymbolSize, kSymbolSize);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(kSymbolSize - 4);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("☎"));
        return picture;
    };
    auto* image = new THoverImage(parent);
    image->setObjectName(name);
    image->setPicture(phone(kArrowColour));
    image->setHoverPicture(phone(kTitleColour));
    image->setFixedSize(kSymbolSize, kSymbolSize);
    image->setCursor(Qt::PointingHandCursor);
    // Starts hidden; setCallerPicturesShown reveals it in both panels.
    image->hide();
    return image;
}

} // namespace

const std::vector<LeftPanel::ButtonEntry>& LeftPanel::buttonEntries() {
    // The order here is the order of the buttons in both panels.
    static const std::vector<ButtonEntry> entries = {
        {s("SpeedButton2"), s("narrowSpeedButton2"), QStringLiteral("منو/تعریف سفارش"), QStringLiteral("منو/تعریف سفارش"), s("MnuSefaresh"), PanelPicture::MenuList},
        {s("SpeedButton1"), s("narrowSpeedButton1"), QStringLiteral("صـــــــــــــــــــــــــــدور فیش"), QStringLiteral("صدور فیش"), s("MnuFish"), PanelPicture::NewSlip},
        {s("SpeedButton3"), s("narrowSpeedButton3"), QStringLiteral("لیست فیش ها"), QStringLiteral("لیست فیش ها"), s("MnuRepFish"), PanelPicture::SlipList},
        {s("SpeedButton5"), s("narrowSpeedButton5"), QStringLiteral("فروش روزانه"), QStringLiteral("فروش روزانه"), s("MnuRepRizFish"), PanelPicture::DailySales},
        {s("SpeedButton4"), s("narrowSpeedButton4"), QStringLiteral("خروج"), QStringLiteral("خروج"), s(""), PanelPicture::Exit},
    };
    return entries;
}

LeftPanel::LeftPanel(QWidget* parent) : QWidget(parent), large_(new QWidget(this)), narrow_(new QWidget(this)) {
    // The panels keep their own arrangement whatever the window's direction.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(large_);
    layout->addWidget(narrow_);
    large_->setObjectName(s("pnlLarge"));
    narrow_->setObjectName(s("pnlNarrow"));
    paintDark(*large_);
    paintDark(*narrow_);
    buildLarge();
    buildNarrow();
    // Starts expanded: the wide panel shows and the widget is fixed to kLargeWidth.
    expand();
}

TPanelButton* LeftPanel::makeButton(QWidget* parent, const ButtonEntry& entry, bool narrow) {
    auto* button = new TPanelButton(parent);
    button->setObjectName(narrow ? entry.narrowName : entry.name);
    button->setColor(kFaceColour);
    button->setHoverColor(kHoverColour);
    button->setTitleColor(Qt::white);
    if (narrow) {
        // The narrow button is 16 pixels narrower than the panel, matching its 8-pixel side
        // margins; its title is cleared and the hint is shown as a tool tip instead.
        const QSize size(kNarrowWidth - 16, kNarrowButtonHeight);
        button->setFixedSize(size);
        button->setTitle(QString());
        button->setToolTip(entry.hint);
        button->setHoverLayout(TPanelButton::Place::Bottom);
        button->setPictureLayout(TPanelButton::Place::Left);
        // A picture as wide as the face, so the symbol stands in its middle.
        button->setPicture(centredPanelPicture(entry.picture, kSymbolSize, QSize(size.width() - 20, kSymbolSize)));
    } else {
        button->setFixedHeight(kLargeButtonHeight);
        button->setTitle(entry.title);
        button->setTitleFont(panelFont(24, true));
        button->setHoverLayout(TPanelButton::Place::Right);
        button->setPictureLayout(TPanelButton::Place::Right);
        button->setPicture(panelPicture(entry.picture, kSymbolSize));
    }
    // The command is captured by value, so each click emits the command of its own entry.
    connect(button, &TPanelButton::clicked, this, [this, command = entry.command] { emit buttonClicked(command); });
    // Both panels append here, so buttons_ holds two entries per command, one from each panel.
    buttons_.append({entry.command, button});
    return button;
}

void LeftPanel::buildLarge() {
    large_->setFixedWidth(kLargeWidth);
    auto* column = new QVBoxLayout(large_);
    column->setContentsMargins(20, 10, 20, 12);
    column->setSpacing(10);

    collapse_ = makeArrow(large_, PanelPicture::Collapse, s("imgCollapse"), QString());
    collapse_->installEventFilter(this);
    auto* arrowRow = new QHBoxLayout;
    // Forced left-to-right so the collapse arrow stays at the left edge, with the stretch after
    // it, even in a right-to-left window.
    arrowRow->setDirection(QBoxLayout::LeftToRight);
    arrowRow->addWidget(collapse_);
    arrowRow->addStretch();
    column->addLayout(arrowRow);

    auto* emblem = new QLabel(large_);
    emblem->setObjectName(s("imgLogo"));
    emblem->setPixmap(programEmblem(170, true));
    emblem->setAlignment(Qt::AlignCenter);
    column->addWidget(emblem);

    title_ = makeLabel(large_, kTitleColour, panelFont(24, true));
    title_->setObjectName(s("lblTlt"));
    title_->setWordWrap(true);
    column->addWidget(title_);
    column->addSpacing(6);

    for (const ButtonEntry& entry : buttonEntries())
        column->addWidget(makeButton(large_, entry, false));
    column->addStretch();
    // The stretch above pushes the caller picture and the version to the bottom of the column.
    caller_ = makeCallerPicture(large_, s("imgCaller"));
    caller_->installEventFilter(this);
    column->addWidget(caller_, 0, Qt::AlignLeft);

    version_ = makeLabel(large_, kVersionColour, panelFont(17, true));
    version_->setObjectName(s("lblVersion"));
    column->addWidget(version_);
}

void LeftPanel::buildNarrow() {
    narrow_->setFixedWidth(kNarrowWidth);
    auto* column = new QVBoxLayout(narrow_);
    column->setContentsMargins(8, 10, 8, 12);
    column->setSpacing(10);

    expand_ = makeArrow(narrow_, PanelPicture::Expand, s("imgExpand"), QString());
    expand_->installEventFilter(this);
    column->addWidget(expand_, 0, Qt::AlignHCenter);

    auto* emblem = new QLabel(narrow_);
    emblem->setObjectName(s("imgLogoNarrow"));
    emblem->setPixmap(programEmblem(64, false));
    emblem->setAlignment(Qt::AlignCenter);
    column->addWidget(emblem);
    column->addSpacing(10);

    for (const ButtonEntry& entry : buttonEntries())
        column->addWidget(makeButton(narrow_, entry, true), 0, Qt::AlignHCenter);
    column->addStretch();
    narrowCaller_ = makeCallerPicture(narrow_, s("imgCaller2"));
    narrowCaller_->installEventFilter(this);
    column->addWidget(narrowCaller_, 0, Qt::AlignHCenter);

    narrowVersion_ = makeLabel(narrow_, kVersionColour, panelFont(15, true));
    narrowVersion_->setObjectName(s("lblVersionNarrow"));
    column->addWidget(narrowVersion_);
}

void LeftPanel::setTitleText(const QString& text) { title_->setText(text); }

void LeftPanel::setVersionTexts(const QString& large, const QString& narrow) {
    version_->setText(large);
    narrowVersion_->setText(narrow);
}

void LeftPanel::setCallerPicturesShown(bool shown) {
    caller_->setVisible(shown);
    narrowCaller_->setVisible(shown);
}

// Collapsed means the wide panel is hidden; collapse shows the narrow one in its place.
bool LeftPanel::isCollapsed() const { return large_->isHidden(); }

void LeftPanel::collapse() {
    large_->hide();
    narrow_->show();
    // The whole widget's width is pinned to the width of the panel that is showing.
    setFixedWidth(kNarrowWidth);
}

void LeftPanel::expand() {
    narrow_->hide();
    large_->show();
    setFixedWidth(kLargeWidth);
}

// Returns every button of the command, one per panel, so "MnuFish" gives two; an unknown command
// gives an empty list.
QList<TPanelButton*> LeftPanel::buttonsFor(const QString& command) const {
    QList<TPanelButton*> found;
    for (const auto& [c, button] : buttons_)
        if (c == command)
            found << button;
    return found;
}

// Acts only on a left-button release. The event is consumed for the arrows and the caller
// pictures; everything else goes on to the base filter.
bool LeftPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == collapse_) {
            collapse();
            return true;
        }
        if (watched == expand_) {
            expand();
            return true;
        }
        if (watched == caller_ || watched == narrowCaller_) {
            emit callerPictureClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
