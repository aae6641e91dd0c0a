/*
 * Checks the user's rating and comment and turns them into a form body, and keeps the comment
 * window's record in comments.ini. A form is normalised, sent only when refusal answers empty, and
 * then posted as body. CommentSettings opens the ini file afresh in every call and caches nothing.
 */
#include "online/comment_form.h"

#include "core/ini_file.h"
#include "core/program_version.h"
#include "core/tools.h"

#include <QDir>
#include <QUrl>

namespace {
const QString kSection = QStringLiteral("gen");
}

CommentForm CommentForm::normalised() const {
    CommentForm f = *this;
    for (QString* text : {&f.pname, &f.pmob, &f.pemail, &f.pjob, &f.comment})
        *text = TTools::convertNumsToEng(*text);
    return f;
}

bool CommentForm::emailAccepted(const QString& email) {
    const qsizetype at = email.indexOf(u'@');
    const qsizetype lastDot = email.lastIndexOf(u'.');
    return email.count(u'@') == 1 && at > 0 && lastDot >= 0 && lastDot > at && !email.endsWith(u'.');
}

QString CommentForm::mobileOnLeaving(const QString& typed) {
    // "9121234567" becomes "09121234567", the eleven characters refusal asks for. An empty box
    // stays empty, so the empty-mobile message is shown instead of the wrong-number one.
    return typed.isEmpty() || typed.startsWith(u'0') ? typed : QStringLiteral("0") + typed;
}

QString CommentForm::refusal() const {
    // The first failing check wins. Stars outside 1 to 5, the placeholder 0 included, are refused
    // first.
    if (stars < 1 || stars > 5)
        return QStringLiteral("لطفا امتياز را تعيين نماييد");
    if (pname.trimmed().isEmpty())
        return QStringLiteral("لطفا نام کاربري را وارد نماييد.");
    if (pjob.trimmed().isEmpty())
        return QStringLiteral("لطفا شغل خود را ثبت نماييد.");
    if (comment.trimmed().isEmpty())
        return QStringLiteral("لطفا نظر خود را ثبت نماييد.");
    if (comment.trimmed().size() == 1)
        return QStringLiteral("لطفا نظر خود را کاملتر نماييد.");
    if (pmob.isEmpty())
        return QStringLiteral("لطفا شماره موبايل را وارد نماييد.");
    if (pmob.size() != 11 || !TTools::isnum(pmob))
        return QStringLiteral("شماره موبايل صحيح نمي باشد.");
    if (!pemail.isEmpty() && !emailAccepted(pemail))
        return QStringLiteral("ايميل وارد شده صحيح نمي باشد.");
    return QString();
}

QByteArray CommentForm::body(const QString& inDate, const QString& timeHhmmss, bool accessStore) const {
    const QList<std::pair<const char*, QString>> fields = {
        {"stars", QString::number(stars)},
        {"pname", pname.trimmed()},
        {"pmob", pmob},
        {"pemail", pemail},
        {"pjob", pjob.trimmed()},
        {"inDate", inDate},
        {"inTime", timeHhmmss},
        {"appIndex", QStringLiteral("8")},
        {"appVer", versionText(kProgramVersion)},
        {"appType", accessStore ? QStringLiteral("a") : QStringLiteral("s")},
        {"comment", comment.trimmed()},
    };
    QByteArray out;
    for (const auto& [name, value] : fields) {
        // Each pair after the first is preceded by "&". Values go out as UTF-8 and
        // percent-encoded, so a space becomes "%20".
        if (!out.isEmpty())
            out += '&';
        // A value with "&", "=" or "+" in it stays one value.
        out += QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

CommentSettings::CommentSettings(QString programFolder)
    : path_(QDir(programFolder).filePath(QStringLiteral("comments.ini"))) {}

bool CommentSettings::getCommentGiven() const {
    return IniFile(path_).readBool(kSection, QStringLiteral("commentGiven"), false);
}

void CommentSettings::setCommentGiven(bool given) {
    IniFile(path_).writeBool(kSection, QStringLiteral("commentGiven"), given);
}

int CommentSettings::commentCanceled() const {
    return int(IniFile(path_).readInt(kSection, QStringLiteral("commentCanceled"), 0));
}

void CommentSettings::addCancel() {
    IniFile(path_).writeInt(kSection, QStringLiteral("commentCanceled"), commentCanceled() + 1);
}

bool CommentSettings::doNotShowCommentFrm() const {
    return IniFile(path_).readBool(kSection, QStringLiteral("doNotShowCommFrm"), false);
}

void CommentSettings::setDoNotShow(bool doNotShow) {
    IniFile(path_).writeBool(kSection, QStringLiteral("doNotShowCommFrm"), doNotShow);
}

bool CommentSettings::isOneMonthUsed(const QString& workingDate) {
    IniFile ini(path_);
    const QString first = ini.readString(kSection, QStringLiteral("lastUsage"), QStringLiteral("---"));
    // With no stored date, the working date is kept as the first use and this call answers false.
    if (first == u"---") {
        ini.writeString(kSection, QStringLiteral("lastUsage"), workingDate);
        return false;
    }
    // A string comparison of what TTools::sb_t gives for the working date and 20 against the
    // stored date.
    return TTools::sb_t(workingDate, 20) > first;
}

bool CommentSettings::offerOnExit(const QString& workingDate) {
    // && stops at the first false, so isOneMonthUsed, which may write the first date, runs only
    // when no comment was given and the window was not refused.
    return !getCommentGiven() && !doNotShowCommentFrm() && isOneMonthUsed(workingDate);
}
