// comment_form.h — CommentForm and CommentSettings: the user's rating and comment for the maker, its checks and its form body; and "comments.ini", which remembers whether a comment was given and when to offer the window.
#pragma once

#include <QByteArray>
#include <QString>

struct CommentForm {
    int stars = 0; // 1 to 5; 0: none chosen
    QString pname;
    QString pmob;
    QString pemail;
    QString pjob;
    QString comment;

    // Persian digits typed anywhere become Latin ones.
    CommentForm normalised() const;
    // The first check that fails, as its message; empty when the form may be sent.
    QString refusal() const;
    // The form body: every field in its order, every value percent-encoded.
    QByteArray body(const QString& inDate, const QString& timeHhmmss, bool accessStore) const;

    // The mobile box on leaving it: a number not starting with "0" gets one in front.
    static QString mobileOnLeaving(const QString& typed);
    static bool emailAccepted(const QString& email);
};

// "comments.ini" of the program folder, section "gen".
class CommentSettings {
public:
    explicit CommentSettings(QString programFolder);

    bool getCommentGiven() const;
    void setCommentGiven(bool given);
    int commentCanceled() const;
    void addCancel();
    bool doNotShowCommentFrm() const;
    void setDoNotShow(bool doNotShow);
    // The first call keeps the working date and answers false; later calls answer whether more
    // than 20 days have passed since then.
    bool isOneMonthUsed(const QString& workingDate);
    // Whether leaving the program offers the window: not given, not refused, used for a while.
    bool offerOnExit(const QString& workingDate);

private:
    QString path_;
};

namespace CommentTexts {
inline const QString kSent = QStringLiteral("تشکر از ارسال نظر\r\nنظر شما با موفقيت ارسال شد و پس از بازبيني منتشر خواهد شد");
inline const QString kNotSaved = QStringLiteral("خطا در ثبت نظر\r\nمتاسفانه نظر ثبت نشد");
inline const QString kFailed = QStringLiteral("خطايي در ثبت نظر پيش آمد\r\nامکان دارد سرعت اينترنت در حد مطلوب نباشد\r\n");
} // namespace CommentTexts
