// login_window.h — TRFrmLogin2: logging in with a typed user name and password.
#pragma once

#include "store/users.h"

#include <QDialog>

class QLineEdit;
class TPanelButton;

class TRFrmLogin2 : public QDialog {
    Q_OBJECT
public:
    // login: the check below the window (its failure count starts again at every showing);
    // session: filled by a login; date: the current date.
    TRFrmLogin2(Users::NamePasswordLogin& login, Session& session, const QString& date, QWidget* parent = nullptr);

    // After exec: the program is to end (the exit button, or too many failures).
    bool endsProgram() const { return endProgram_; }

    QLineEdit* nameBox() const { return name_; }
    QLineEdit* passwordBox() const { return password_; }
    TPanelButton* enterButton() const { return enter_; }
    TPanelButton* exitButton() const { return exit_; }

public Q_SLOTS:
    // Escape does not close the window; only a login or the exit button does.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // "وارد شدن به برنامه" and the close box: the close is allowed only by a login.
    void tryLogin();
    void endProgram();

    Users::NamePasswordLogin& login_;
    Session& session_;
    QString date_;
    bool endProgram_ = false;
    QLineEdit* name_;
    QLineEdit* password_;
    TPanelButton* enter_;
    TPanelButton* exit_;
};
