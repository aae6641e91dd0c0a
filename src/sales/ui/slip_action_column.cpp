/*
 * Builds a fixed-width column of catalogue buttons and turns their clicks into signals. The three
 * save buttons share saveClicked and are told apart by a SaveButton value. The terminal button
 * starts hidden and is kept in btnTerminal_, so that it can be shown and tested later.
 */
#include "sales/ui/slip_action_column.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/panel_button.h"

namespace {

const QString kAdd = QStringLiteral("اضافه (Enter)   ");
const QString kAddHint = QStringLiteral("کليد F1 يا Enter براي انجام سريع");
const QString kRemove = QStringLiteral("حذف(F2)         ");
const QString kSavePrint = QStringLiteral("ثبت و چاپ (F5)");
const QString kTerminal = QStringLiteral("پوز (F10)         ");
const QString kTerminalHint = QStringLiteral("ثبت، چاپ و ارسال مبلغ به پوز");
const QString kSave = QStringLiteral("ثبت (F3)          ");
const QString kBack = QStringLiteral("بازگشت              ");

constexpr int kActionWidth = 150;
constexpr int kActionButtonHeight = 64;

} // namespace

SlipActionColumn::SlipActionColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("actionColumn"));
    setFixedWidth(kActionWidth);
    // The title is shown trimmed, while the padded text stays as the object name, so a lookup by
    // object name must use the padded text.
    const auto action = [this](const QString& title, CataloguePicture picture, const QString& hint) {
        TPanelButton* b = catalogueButton(this, title.trimmed(), picture, 26, 12, false);
        b->setTitle(title.trimmed());
        b->setObjectName(title);
        b->setToolTip(hint);
        // Every button starts at the top-left with the full column width; placing them is left to
        // stackButtons.
        b->setGeometry(0, 0, kActionWidth, kActionButtonHeight);
        // Clicks must not take the keyboard focus from the box the cashier is typing in.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    connect(action(kAdd, CataloguePicture::New, kAddHint), &TPanelButton::clicked, this, &SlipActionColumn::addClicked);
    connect(action(kRemove, CataloguePicture::Delete, QString()), &TPanelButton::clicked, this,
            &SlipActionColumn::removeClicked);
    connect(action(kSavePrint, CataloguePicture::Print, QString()), &TPanelButton::clicked, this,
            [this] { Q_EMIT saveClicked(SaveButton::SaveAndPrint); });
    btnTerminal_ = action(kTerminal, CataloguePicture::Print, kTerminalHint);
    connect(btnTerminal_, &TPanelButton::clicked, this, [this] { Q_EMIT saveClicked(SaveButton::Terminal); });
    // Stays hidden until setTerminalShown(true).
    btnTerminal_->hide();
    connect(action(kSave, CataloguePicture::Save, QString()), &TPanelButton::clicked, this,
            [this] { Q_EMIT saveClicked(SaveButton::Save); });
    TPanelButton* back = action(kBack, CataloguePicture::Back, QString());
    connect(back, &TPanelButton::clicked, this, &SlipActionColumn::backClicked);
    // Back alone is given a grey face.
    back->setColor(QColor(0x7A, 0x7A, 0x7A));
}

void SlipActionColumn::setTerminalShown(bool shown) { btnTerminal_->setVisible(shown); }

// isVisible is also false while the column or any parent is hidden, so a hidden window reports the
// terminal as unusable.
bool SlipActionColumn::terminalUsable() const { return btnTerminal_->isVisible() && btnTerminal_->isEnabled(); }

// Hands the column to stackVisibleButtons, which places the buttons that are shown.
void SlipActionColumn::stackButtons() { stackVisibleButtons(*this); }
