// update_window.h — Tfrmupdate: Renovo's only window: waits two seconds, installs the update, reports each step and offers to try again.
#pragma once

#include <QDialog>
#include <functional>

class Interaction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class UpdateInstall;

class Tfrmupdate : public QDialog {
    Q_OBJECT
public:
    // `startProgram` starts the installed program once the install is done.
    Tfrmupdate(UpdateInstall& install, const QString& programFolder, Interaction& ui,
               std::function<void()> startProgram, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runInstall();
    void failed(const QString& message);

    UpdateInstall& install_;
    Interaction& ui_;
    std::function<void()> startProgram_;
    bool bolCanClose_ = false;
    QString strCloseAccApp_;
    QString strErr_;
    QLabel* Label1_;
    QLabel* lblFileName_;
    QProgressBar* pgBar_;
    QPlainTextEdit* Memo1_;
    QPushButton* BitBtn1_;
    QTimer* Timer1_;
};
