// The rating and comment for the maker: the checks in their order, the exact form body, when the
// window is offered, and the answers of a site of the test's own on 127.0.0.1.
#include "online/comment_form.h"
#include "online/ui/comment_window.h"
#include "support/local_http_server.h"
#include "support/scripted_interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each data-driven slot pairs with its _data function, and QTest runs the slot once for every row
// added there.
class TstCommentForm : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void mobileGetsItsZeroOnLeaving_data();
    void mobileGetsItsZeroOnLeaving();
    void bodyIsEncodedFieldByField();
    void offeredAfterTwentyDays();
    void siteAnswers_data();
    void siteAnswers();
    void optOutAppearsAfterThreeCancels();
};

// Each row breaks one rule and leaves the rest valid, so the expected refusal names that single
// rule. An empty refusal means the form passes. The email may be empty, since the "no email" row
// and the Persian-digit row both pass without one.
void TstCommentForm::checks_data() {
    QTest::addColumn<int>("stars");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("refusal");
    // An eleven-digit mobile starting with 09, valid in every row that does not test the mobile
    // itself.
    const QString m = u"09121234567"_s;
    QTest::newRow("all good") << 4 << u"علي"_s << m << u"a@b.ir"_s << u"آشپز"_s << u"خوب است"_s << QString();
    QTest::newRow("no email") << 4 << u"علي"_s << m << QString() << u"آشپز"_s << u"خوب است"_s << QString();
    // The same number in Persian digits passes, so the check counts them as digits once
    // normalised() has run.
    QTest::newRow("persian digits") << 4 << u"علي"_s << u"۰۹۱۲۱۲۳۴۵۶۷"_s << QString() << u"آشپز"_s << u"خوب"_s << QString();
    // Zero stars is refused, while the 3 or 4 stars of the other rows pass.
    QTest::newRow("no stars") << 0 << u"علي"_s << m << QString() << u"آشپز"_s << u"خوب"_s << u"لطفا امتياز را تعيين نماييد"_s;
    // Two spaces count as a blank name, so the name is judged after trimming.
    QTest::newRow("blank name") << 3 << u"  "_s << m << QString() << u"آشپز"_s << u"خوب"_s << u"لطفا نام کاربري را وارد نماييد."_s;
    QTest::newRow("no job") << 3 << u"علي"_s << m << QString() << QString() << u"خوب"_s << u"لطفا شغل خود را ثبت نماييد."_s;
    // A single space counts as no comment, the same way the blank name does.
    QTest::newRow("no comment") << 3 << u"علي"_s << m << QString() << u"آشپز"_s << u" "_s << u"لطفا نظر خود را ثبت نماييد."_s;
    // A one-letter comment is refused as too short, while the three-letter comment of the other
    // rows passes.
    QTest::newRow("one letter") << 3 << u"علي"_s << m << QString() << u"آشپز"_s << u"خ"_s << u"لطفا نظر خود را کاملتر نماييد."_s;
    QTest::newRow("no mobile") << 3 << u"علي"_s << QString() << QString() << u"آشپز"_s << u"خوب"_s << u"لطفا شماره موبايل را وارد نماييد."_s;
    // Ten digits, one short of the eleven in m, are refused with the same text as a number
    // containing a letter.
    QTest::newRow("ten digits") << 3 << u"علي"_s << u"0912123456"_s << QString() << u"آشپز"_s << u"خوب"_s << u"شماره موبايل صحيح نمي باشد."_s;
    QTest::newRow("letters in mobile") << 3 << u"علي"_s << u"0912123456a"_s << QString() << u"آشپز"_s << u"خوب"_s << u"شماره موبايل صحيح نمي باشد."_s;
    // Together the email rows require a single '@' that is not first, a '.' somewhere after it,
    // and no '.' at the end. A dot before the '@' alone does not count.
    const QString badEmail = u"ايميل وارد شده صحيح نمي باشد."_s;
    QTest::newRow("email without dot") << 3 << u"علي"_s << m << u"a@bir"_s << u"آشپز"_s << u"خوب"_s << badEmail;
    QTest::newRow("email at first") << 3 << u"علي"_s << m << u"@b.ir"_s << u"آشپز"_s << u"خوب"_s << badEmail;
    QTest::newRow("email dot last") << 3 << u"علي"_s << m << u"a@b.ir."_s << u"آشپز"_s << u"خوب"_s << badEmail;
    QTest::newRow("two at signs") << 3 << u"علي"_s << m << u"a@b@c.ir"_s << u"آشپز"_s << u"خوب"_s << badEmail;
    QTest::newRow("dot only before at") << 3 << u"علي"_s << m << u"a.b@cir"_s << u"آشپز"_s << u"خوب"_s << badEmail;
}

void TstCommentForm::checks() {
    QFETCH(int, stars);
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(QString, email);
    QFETCH(QString, job);
    QFETCH(QString, comment);
    QFETCH(QString, refusal);
    // The form is built, normalised and only then checked, so the Persian-digit row passes because
    // normalised() runs first.
    QCOMPARE((CommentForm{stars, name, mobile, email, job, comment}.normalised().refusal()), refusal);
}

// A typed number beginning with 9 gets a leading zero when the field is left. Ten digits,
// 9121234567, become the eleven of 09121234567 and pass. Nine digits become ten and are still
// refused.
void TstCommentForm::mobileGetsItsZeroOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ten digits from 9") << u"9121234567"_s << u"09121234567"_s << true;
    QTest::newRow("nine digits from 9") << u"912123456"_s << u"0912123456"_s << false;
    QTest::newRow("already with zero") << u"09121234567"_s << u"09121234567"_s << true;
    // An empty field gains no zero and is then refused as a missing mobile.
    QTest::newRow("empty stays empty") << QString() << QString() << false;
}

void TstCommentForm::mobileGetsItsZeroOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(bool, accepted);
    QCOMPARE(CommentForm::mobileOnLeaving(typed), left);
    // The other fields hold values that pass on their own, so refusal() here depends on the mobile
    // alone. This form is checked without calling normalised().
    const CommentForm f{5, u"n"_s, left, QString(), u"j"_s, u"ok"_s};
    QCOMPARE(f.refusal().isEmpty(), accepted);
}

// The name, email, job and comment each carry characters that must be escaped in the form body.
void TstCommentForm::bodyIsEncodedFieldByField() {
    // Fields are trimmed before encoding: " Ali & Co " becomes Ali%20%26%20Co, and the spaces
    // around the comment vanish too.
    const CommentForm f{5, u" Ali & Co "_s, u"09121234567"_s, u"a+b@c.ir"_s, u"chef=cook"_s, u" خوب است "_s};
    // Fields appear in a fixed order with the comment last. Spaces become %20 rather than '+', and
    // '+', '@', '=' and '/' are percent-escaped. The comment goes out as UTF-8 bytes. appIndex and
    // appVer do not come from the form fields.
    QCOMPARE(f.body(u"1403/06/10"_s, u"143005"_s, true),
             QByteArray("stars=5&pname=Ali%20%26%20Co&pmob=09121234567&pemail=a%2Bb%40c.ir&pjob=chef%3Dcook"
                        "&inDate=1403%2F06%2F10&inTime=143005&appIndex=8&appVer=10.49&appType=a"
                        "&comment=%D8%AE%D9%88%D8%A8%20%D8%A7%D8%B3%D8%AA"));
    // The third argument only switches appType from a to s.
    QVERIFY(f.body(u"1403/06/10"_s, u"143005"_s, false).contains("&appType=s&"));
}

// offerOnExit stores the date of its first call and offers the window only once more than twenty
// days have passed since that stored date.
void TstCommentForm::offeredAfterTwentyDays() {
    QTemporaryDir home;
    CommentSettings settings(home.path());
    QVERIFY(!settings.offerOnExit(u"1403/01/01"_s)); // the first test keeps the date
    // If this call had replaced the stored date, the next call would be just one day later and
    // return false. It returns true, so the first date is kept.
    QVERIFY(!settings.offerOnExit(u"1403/01/21"_s)); // 20 days later: not yet
    // Twenty-one days after the first date, the window is offered.
    QVERIFY(settings.offerOnExit(u"1403/01/22"_s));
    // Do-not-show blocks the offer even a month later.
    settings.setDoNotShow(true);
    QVERIFY(!settings.offerOnExit(u"1403/02/22"_s));
    settings.setDoNotShow(false);
    // A given comment blocks the offer as well, even with do-not-show cleared again.
    settings.setCommentGiven(true);
    QVERIFY(!settings.offerOnExit(u"1403/02/22"_s));
}

// Each row makes the site answer the insert-comment page with a set body and status. "shown" is
// the text the single message must start with, and "given" says whether the comment ends up
// recorded as sent.
void TstCommentForm::siteAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown"); // empty: nothing shown
    QTest::addColumn<bool>("given");
    QTest::newRow("accepted") << QByteArray("OK") << 200 << CommentTexts::kSent << true;
    QTest::newRow("refused") << QByteArray("FALSE") << 200 << CommentTexts::kNotSaved << false;
    // Any other body under status 200 shows nothing and leaves the comment not given.
    QTest::newRow("anything else") << QByteArray("<html>maintenance</html>") << 200 << QString() << false;
    QTest::newRow("server error") << QByteArray("down") << 500 << CommentTexts::kFailed << false;
}

void TstCommentForm::siteAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, shown);
    QFETCH(bool, given);
    LocalHttpServer site;
    site.answer(u"/php-lib/insert-comment.php"_s, {status, answer});
    QTemporaryDir home;
    CommentSettings settings(home.path());
    QNetworkAccessManager network;
    ScriptedInteraction ui;
    TfrmComment window(network, UpdateSource{site.url(), {}, {}}, settings, ui, u"1403/06/10"_s, true);
    window.show();
    // Stars, name, mobile, job and comment are filled so the form passes its checks. The email
    // stays empty, which is allowed.
    window.findChild<QComboBox*>(u"cmbStars"_s)->setCurrentIndex(4);
    window.findChild<QLineEdit*>(u"edtName"_s)->setText(u"علي"_s);
    window.findChild<QLineEdit*>(u"edtMobile"_s)->setText(u"09121234567"_s);
    window.findChild<QLineEdit*>(u"edtJob"_s)->setText(u"آشپز"_s);
    window.findChild<QLineEdit*>(u"edtComment"_s)->setText(u"عالي است"_s);
    auto* send = window.findChild<QPushButton*>(u"btnSend"_s);
    send->click();
    // The send button is disabled at once on click and enabled again only after the reply is
    // handled. The wait below polls for that, for up to ten seconds.
    QVERIFY(!send->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), 10000);
    // Exactly one request reaches the site, at the insert-comment path.
    QCOMPARE(site.asked(), QStringList{u"/php-lib/insert-comment.php"_s});
    // At most one message appears, and none when the shown column is empty.
    QCOMPARE(ui.shown.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QVERIFY2(ui.shown.first().startsWith(shown), qPrintable(ui.shown.first()));
    // Only the OK answer records the comment as given, and only then does the window close. On
    // every other answer it stays open for another try.
    QCOMPARE(settings.getCommentGiven(), given);
    QCOMPARE(window.isVisible(), !given);
}

// The do-not-show box stays hidden until the settings hold three cancels. The count lives in
// CommentSettings, so it carries across separate windows.
void TstCommentForm::optOutAppearsAfterThreeCancels() {
    QTemporaryDir home;
    CommentSettings settings(home.path());
    QNetworkAccessManager network;
    ScriptedInteraction ui;
    for (int opening = 1; opening <= 4; ++opening) {
        // No site address is given, since nothing is sent in this test.
        TfrmComment window(network, UpdateSource{}, settings, ui, u"1403/06/10"_s, true);
        // isVisibleTo is used because the window is never shown, so isVisible would be false on
        // every opening. The box appears only on the fourth opening, after three addCancel calls.
        QCOMPARE(window.findChild<QCheckBox*>(u"chkDoNotShow"_s)->isVisibleTo(&window), opening == 4);
        settings.addCancel();
    }
}

// QTEST_MAIN builds a QApplication, which the widget windows need.
QTEST_MAIN(TstCommentForm)
#include "tst_comment_form.moc"
