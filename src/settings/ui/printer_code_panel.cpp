// printer_code_panel.cpp — the codes are checked when the user leaves their box; the box cannot
// be entered before the choice is made.
#include "settings/ui/printer_code_panel.h"

#include "core/errors.h"
#include "core/interaction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Shown when the codes box is entered while neither radio button is checked.
const QString kChooseFirst = QStringLiteral("ابتدا چاپ شدن يا چاپ نشدن کدها را مشخص کنيد");

// Focus moved by a window coming up or going away, not by the user inside this window.
bool windowFocusChange(const QEvent* event) {
    // The cast holds because eventFilter calls this only for FocusIn and FocusOut events.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

// Starts hidden. An event filter on the codes box handles focus entering and leaving it. A
// connection to every focus change in the application hides the panel once focus moves elsewhere
// in its window.
PrinterCodePanel::PrinterCodePanel(Interaction& ui, QWidget* parent) : QFrame(parent), ui_(ui) {
    setFrameShape(QFrame::StyledPanel);
    printOnly_ = new QRadioButton(QStringLiteral("کدهاي نوشته شده چاپ شوند"), this);
    printOnly_->setObjectName(QStringLiteral("rbPrintOnly"));
    printAllBut_ = new QRadioButton(QStringLiteral("کدهاي نوشته شده چاپ نشوند"), this);
    printAllBut_->setObjectName(QStringLiteral("rbPrintAllBut"));
    choices_ = new QButtonGroup(this);
    choices_->addButton(printOnly_);
    choices_->addButton(printAllBut_);
    disable_ = new QPushButton(QStringLiteral("اين قابليت غيرفعال شود"), this);
    disable_->setObjectName(QStringLiteral("btnDisable"));
    auto* hint = new QLabel(QStringLiteral("کدهاي مورد نظر را وارد کنيد - در هر خط يک کد"), this);
    codes_ = new QPlainTextEdit(this);
    codes_->setObjectName(QStringLiteral("codes"));
    codes_->setLayoutDirection(Qt::LeftToRight);
    codes_->installEventFilter(this);
    auto* close = new QPushButton(QStringLiteral("بستن"), this);
    close->setObjectName(QStringLiteral("btnClose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printOnly_);
    layout->addWidget(printAllBut_);
    layout->addWidget(disable_);
    layout->addWidget(hint);
    layout->addWidget(codes_);
    layout->addWidget(close);

    connect(disable_, &QPushButton::clicked, this, &PrinterCodePanel::disableList);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    hide();
}

PrinterCodePanel::~PrinterCodePanel() = default;

// With neither button checked, choice keeps PrinterCodeList's default. The codes are returned
// exactly as typed.
PrinterCodeList PrinterCodePanel::list() const {
    PrinterCodeList l;
    if (printOnly_->isChecked())
        l.choice = CodeChoice::PrintOnly;
    else if (printAllBut_->isChecked())
        l.choice = CodeChoice::PrintAllBut;
    l.codes = codes_->toPlainText();
    return l;
}

// Starts from a cleared panel, so a list whose choice is neither button shows both buttons
// unchecked and an empty box before the codes are set.
void PrinterCodePanel::setList(const PrinterCodeList& list) {
    disableList();
    printOnly_->setChecked(list.choice == CodeChoice::PrintOnly);
    printAllBut_->setChecked(list.choice == CodeChoice::PrintAllBut);
    codes_->setPlainText(list.codes);
}

void PrinterCodePanel::open() {
    show();
    raise();
    (choices_->checkedButton() ? static_cast<QWidget*>(choices_->checkedButton()) : printOnly_)->setFocus();
}

void PrinterCodePanel::disableList() {
    // An exclusive group keeps one button checked; it lets go of both only while not exclusive.
    choices_->setExclusive(false);
    printOnly_->setChecked(false);
    printAllBut_->setChecked(false);
    choices_->setExclusive(true);
    codes_->clear();
}

bool PrinterCodePanel::eventFilter(QObject* watched, QEvent* event) {
    // refusing_ keeps the focus moves caused by a message and by the focus set after it from being
    // checked again. Moves caused by window activation or popups are ignored as well.
    if (watched == codes_ && !refusing_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && !windowFocusChange(event)) {
        if (event->type() == QEvent::FocusIn)
            codesEntered();
        else
            codesLeft();
    }
    return QFrame::eventFilter(watched, event);
}

// Entering the codes without a choice shows the message and sends focus to the disable button, so
// the user cannot type codes yet.
void PrinterCodePanel::codesEntered() {
    if (choices_->checkedButton())
        return;
    refusing_ = true;
    ui_.inform(QString(), kChooseFirst, MessageKind::Error);
    disable_->setFocus();
    refusing_ = false;
}

void PrinterCodePanel::codesLeft() {
    try {
        // checkedCodes either returns the codes as they should be stored or throws Refusal. The
        // box is rewritten only when the result differs from what was typed.
        const QString checked = checkedCodes(codes_->toPlainText());
        if (checked != codes_->toPlainText())
            codes_->setPlainText(checked);
    } catch (const Refusal& r) {
        refusing_ = true;
        ui_.inform(QString(), r.message(), MessageKind::Error);
        // On refusal, focus goes back into the codes box so the user can correct them there.
        codes_->setFocus();
        refusing_ = false;
    }
}

void PrinterCodePanel::focusMoved(QWidget* now) {
    // Hides when focus lands on another widget in the same window outside the panel. Focus moving
    // to another window, or to no widget at all, leaves the panel open.
    if (isVisible() && !refusing_ && now && now->window() == window() && now != this && !isAncestorOf(now))
        hide();
}
