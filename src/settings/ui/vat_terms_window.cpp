/*
 * Builds a fixed-size dialog that shows the value-added tax terms as one wrapped text under a
 * centred title, and closes through one of two buttons. Accepting ends the dialog with
 * ModalResult::OK and refusing with ModalResult::Cancel, and the caller reads that result from
 * exec(), as the tax window does before it lets the tax be switched on.
 */
#include "settings/ui/vat_terms_window.h"

#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"

#include <QLabel>

namespace {

const QString kCaption = QStringLiteral("شرايط استفاده از ماليات بر ارزش افزوده");
const QString kAccept = QStringLiteral("شرايط فوق را مطالعه کردم و قبول دارم");
const QString kRefuse = QStringLiteral("شرايط فوق را مطالعه کردم و قبول نمي کنم");

// The terms in the order they are shown; each entry becomes one line of the text, so adding an
// entry here is enough to show it.
const QString kTerms[] = {
    QStringLiteral("1- اطلاعات مالي شما تحت هيچ شرايطي براي هيچ شخص حقيقي يا حقوقي اعم از دولتي يا غير دولتي ارسال نخواهد."),
    QStringLiteral("2-  نرم افزار فقط ماليات بر ارزش افزوده را محاسبه مي نمايد و گزارش مربوطه را در اختيار شما قرار مي دهد."),
    QStringLiteral("3- ارسال کردن يا ارائه دادن گزارشات ماليات بر ارزش افزوده به ساير اشخاص فقط توسط شما صورت خواهد گرفت."),
    QStringLiteral("4- نرم افزار هيچ امکاناتي جهت ارسال خودکار اطلاعات به ساير اشخاص ندارد."),
    QStringLiteral("5- صحت تمامي اطلاعات وارد شده در نرم افزار به عهده کاربر مي باشد."),
    QStringLiteral("6- صحت اطلاعات ارسال شده به ساير اشخاص نيز به عهده کاربر نرم افزار مي باشد."),
    QStringLiteral("7- توسعه دهنده نرم افزار هيچگونه مسئوليتي در قبال صحت اطلاعات وارد شده به نرم افزار را ندارد."),
    QStringLiteral("8- توسعه دهنده نرم افزار هيچگونه مسئوليتي در قبال صحت اطلاعات ارسال شده به ساير اشخاص را ندارد."),
    QStringLiteral("9- هرگونه سوال، پيشنهاد يا مشکل در رابطه با امکانات ماليات بر ارزش افزوده را در اولين فرصت به توسعه دهنده نرم افزار اطلاع دهيد."),
    QStringLiteral("10- حتما قبل از تهيه گزارش يا ارسال اطلاعات به ساير اشخاص صحت تمامي اطلاعات به ويژه درصدهاي ماليات بر ارزش افزوده را بررسي نماييد."),
    QStringLiteral("* در متون فوق منظور از شخص يا اشخاص تمامي موجوديت ها اعم از حقيقي يا حقوقي، دولتي يا غير دولتي مي باشد."),
};

} // namespace

TfrmVATContract::TfrmVATContract(QWidget* parent) : PanelDialog(parent, kCaption, QSize(900, 620)) {
    setObjectName(QStringLiteral("frmVATContract"));
    auto* title = new QLabel(kCaption, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(windowFont(18));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(20, 10, 860, 44);

    // The terms are joined with single newlines and word wrap is on, so a long term wraps inside
    // the 860-pixel-wide label while each term still starts on a line of its own.
    QStringList lines;
    for (const QString& term : kTerms)
        lines << term;
    auto* terms = new QLabel(lines.join(QLatin1Char('\n')), this);
    terms->setObjectName(QStringLiteral("lblTerms"));
    terms->setFont(windowFont(12));
    terms->setWordWrap(true);
    terms->setAlignment(Qt::AlignTop | Qt::AlignLeading); // the right edge, in the window's direction
    terms->setGeometry(20, 64, 860, 440);

    // Accept sits on the right half and refuse on the left; their results are the only way the
    // caller learns the answer, so OK and Cancel must stay paired with these two texts.
    addButton(kAccept, DialogPicture::Tick, 32, ModalResult::OK, QRect(470, 530, 410, 64))
        ->setObjectName(QStringLiteral("btnAccept"));
    TPanelButton* refuse = addButton(kRefuse, DialogPicture::Cross, 32, ModalResult::Cancel, QRect(20, 530, 410, 64));
    refuse->setObjectName(QStringLiteral("btnRefuse"));
    refuse->setCancel(true);
}
