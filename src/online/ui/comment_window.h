// comment_window.h — TfrmComment: the user's star rating and short comment, posted to the maker's site.
#pragma once

#include "online/comment_form.h"
#include "online/update_source.h"

#include <QDialog>

class Interaction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class QWidget;

class TfrmComment : public QDialog {
    Q_OBJECT
public:
    // workingDate and accessStore go with the comment.
    TfrmComment(QNetworkAccessManager& network, UpdateSource site, CommentSettings& settings, Interaction& ui,
                QString workingDate, bool accessStore, QWidget* parent = nullptr);

    // Shows the window modally; closed without a comment sent, it counts one more cancel.
    static void showCommentFrm(QNetworkAccessManager& network, const UpdateSource& site, CommentSettings& settings,
                               Interaction& ui, const QString& workingDate, bool accessStore, QWidget* parent);

private:
    void send();
    void answered(bool ok, const QByteArray& body, const QString& error);
    CommentForm typedForm() const;

    QNetworkAccessManager& network_;
    UpdateSource site_;
    CommentSettings& settings_;
    Interaction& ui_;
    QString workingDate_;
    bool accessStore_;
    bool sent_ = false;
    QComboBox* cmbStars_;
    QLabel* stars_;
    QLineEdit* edtName_;
    QLineEdit* edtMobile_;
    QLineEdit* edtEmail_;
    QLineEdit* edtJob_;
    QLineEdit* edtComment_;
    QCheckBox* chkDoNotShow_;
    QWidget* waiting_;
    QPushButton* btnSend_;
};
