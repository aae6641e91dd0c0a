// slip_number_row.h — SlipNumberRow: the slip window's top row: the slip number, recover, customers, the change-mode marker, the date and the last number.
#pragma once

#include <QWidget>

class QFrame;
class QLineEdit;
class TPanelButton;

// Tells whether the cashier typed a number of their own over the proposed one.
class SlipNumberRow final : public QWidget {
    Q_OBJECT
public:
    explicit SlipNumberRow(QWidget* parent = nullptr);

    QString number() const;
    void setNumber(const QString& number);
    // The number now shown counts as proposed: only what the cashier types after this is theirs.
    void takeShownNumber();
    // True when the cashier changed the proposed number.
    bool numberTyped() const { return bolUserSetNum; }
    void setLastNumber(const QString& number);
    void setDateLine(const QString& text);
    void setRecoverEnabled(bool enabled);
    bool recoverEnabled() const;
    // The marker and the colours of change mode, or of a new slip.
    void showMode(bool change);

Q_SIGNALS:
    void recoverClicked();
    void customersClicked();
    // The number box took the keys.
    void numberEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString TmpStr;
    bool bolUserSetNum = false;
    QFrame* numberArea_;
    QLineEdit* numberBox_;
    TPanelButton* btnRecover_;
    QWidget* editMarker_;
    QLineEdit* dateLine_;
    QLineEdit* lastNumberBox_;
};
