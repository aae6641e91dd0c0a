// user_picker_window.h — TRFrmUsers: the user picker with its list of users and its password panel.
#pragma once

#include "store/users.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class TPanelButton;

class TRFrmUsers : public QDialog {
    Q_OBJECT
public:
    // picker: the users table below the window; session: filled by a login; date: the current date.
    TRFrmUsers(Users::UserPicker& picker, Session& session, const QString& date, QWidget* parent = nullptr);

    // After exec: the program is to end (the exit button, or the chosen user no longer exists).
    bool endsProgram() const { return endProgram_; }

    // The user a close logs in; none when no users are listed.
    std::optional<int> selectedUid() const;
    bool passwordPanelOpen() const { return panelOpen_; }

    // The name label of a listed user; nullptr when not listed.
    QLabel* nameLabel(int uid) const;
    QLabel* pictureLabel(int uid) const;
    QLineEdit* passwordBox() const { return password_; }
    TPanelButton* enterButton() const { return enter_; }
    TPanelButton* exitButton() const { return exit_; }
    TPanelButton* panelEnterButton() const { return panelEnter_; }
    TPanelButton* panelCancelButton() const { return panelCancel_; }

public Q_SLOTS:
    // Escape: back to the list from the password panel; nothing in the list.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        Users::PickerEntry entry;
        QLabel* picture;
        QLabel* name;
    };

    void buildList(QWidget* list);
    void buildPanel();
    int rowOf(QObject* widget) const;
    void select(int row);
    // Every way of closing: logs the selected user in, opens the password panel, or refuses.
    void closePicker();
    void openPasswordPanel();
    void backToList();
    void endProgram();

    Users::UserPicker& picker_;
    Session& session_;
    std::vector<Row> rows_;
    int selected_ = -1;
    bool panelOpen_ = false;
    bool endProgram_ = false;

    QScrollArea* listArea_;
    QWidget* panel_;
    QLabel* panelPicture_;
    QLabel* panelName_;
    QLineEdit* password_;
    TPanelButton* enter_;
    TPanelButton* exit_;
    TPanelButton* panelEnter_;
    TPanelButton* panelCancel_;
};
