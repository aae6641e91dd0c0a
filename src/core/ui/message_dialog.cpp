/*
 * Builds and runs the program's modal message box: a read-only right-to-left text area, an
 * optional picture at the top right and a row of picture buttons. Each bit set in buttons adds the
 * matching row of kButtons, in the table's order. The dialog's result is the modal result of the
 * button pressed.
 */
#include "core/ui/message_dialog.h"

#include "core/ui/dialog_pictures.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QLabel>
#include <QTextEdit>
#include <array>
#include <optional>

namespace {

// One button the box can show: the DialogButton bit that asks for it, its title, the ModalResult
// it closes with, and its picture.
struct ButtonOfBox {
    int bit;
    const char16_t* title;
    int result;
    DialogPicture picture;
};

// The order the buttons stand in, whatever the order of the bits.
const std::array<ButtonOfBox, 6> kButtons{{
    {DialogButton::OK, u"تاييد", ModalResult::OK, DialogPicture::Tick},
    {DialogButton::Yes, u"بله", ModalResult::Yes, DialogPicture::Tick},
    {DialogButton::No, u"خير", ModalResult::No, DialogPicture::Cross},
    {DialogButton::Retry, u"سعي مجدد", ModalResult::Retry, DialogPicture::Retry},
    {DialogButton::All, u"همه", ModalResult::All, DialogPicture::All},
    {DialogButton::Cancel, u"انصراف", ModalResult::Cancel, DialogPicture::Cancel},
}};

constexpr int kWidth = 716, kHeight = 295;
constexpr int kButtonLeft = 8, kButtonTop = 216, kButtonWidth = 145, kButtonHeight = 68, kButtonStep = 147;
constexpr int kMinimumFontSize = 18;

} // namespace

int showDialog(DialogKind kind, const QString& caption, const QString& text, FontStyles fontStyle, int fontSize,
               int buttons, QWidget* parent) {
    int count = 0;
    for (const ButtonOfBox& b : kButtons)
        count += (buttons & b.bit) ? 1 : 0;
    // More buttons than the window holds widen it rather than leave an answer out of reach.
    const int width = qMax(kWidth, kButtonLeft + (count - 1) * kButtonStep + kButtonWidth + kButtonLeft);
    PanelDialog dialog(parent, caption, QSize(width, kHeight));

    auto* memo = new QTextEdit(&dialog);
    memo->setObjectName(QStringLiteral("message"));
    memo->setGeometry(8, 9, 607, 195);
    memo->setReadOnly(true);
    // The message takes no focus, so the first button keeps it and Enter presses that button.
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The base and text colours are set in all three palette groups, so the message looks the same
    // when the dialog is inactive.
    QPalette pal = memo->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, windowColour());
        pal.setColor(group, QPalette::Text, Qt::white);
    }
    memo->setPalette(pal);
    // A request below 18 points, such as the 10 the error reports pass, is shown at 18.
    QFont font = windowFont(qMax(kMinimumFontSize, fontSize));
    font.setItalic(fontStyle.testFlag(FontStyle::Italic));
    font.setUnderline(fontStyle.testFlag(FontStyle::Underline));
    font.setStrikeOut(fontStyle.testFlag(FontStyle::StrikeOut));
    memo->setFont(font);
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->document()->setDefaultTextOption(option);
    QString message = text;
    // CRLF is replaced first and lone CR second. In the other order each CRLF would become two
    // line breaks.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memo->setPlainText(message);

    std::optional<DialogPicture> picture;
    switch (kind) {
    case DialogKind::Error: picture = DialogPicture::Error; break;
    case DialogKind::Information: picture = DialogPicture::Information; break;
    case DialogKind::Question: picture = DialogPicture::Question; break;
    // Plain, and any value outside the three listed, shows no picture.
    default: break;
    }
    if (picture) {
        auto* label = new QLabel(&dialog);
        label->setPixmap(dialogPicture(*picture, 85));
        label->setGeometry(width - 85 - 8, 9, 85, 85);
    }

    TPanelButton* first = nullptr;
    int left = kButtonLeft;
    for (const ButtonOfBox& b : kButtons) {
        if (!(buttons & b.bit))
            continue;
        TPanelButton* button = dialog.addButton(QString::fromUtf16(b.title), b.picture, 48, b.result,
                                                QRect(left, kButtonTop, kButtonWidth, kButtonHeight));
        // Only the Cancel button answers Escape.
        button->setCancel(b.bit == DialogButton::Cancel);
        if (!first)
            first = button;
        left += kButtonStep;
    }
    if (first)
        first->setFocus();
    return dialog.exec();
}
