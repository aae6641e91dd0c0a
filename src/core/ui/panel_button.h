// panel_button.h — TPanelButton: the coloured panel button with a title, a picture and a hover strip.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

// A flat coloured face with a title label, a picture and a thin hover strip, laid out by its own
// rules. A click runs clicked() and then, when a modal result is set, closes the QDialog the
// button sits in with that result. Escape in its window clicks a cancel button and Enter a
// default one (enabled, no Shift, Ctrl or Alt held).
class TPanelButton : public QWidget {
    Q_OBJECT
public:
    // Where the picture, or the hover strip, sits.
    enum class Place { Left, Right, Top, Bottom };

    explicit TPanelButton(QWidget* parent = nullptr);
    ~TPanelButton() override;

    QString title() const;
    void setTitle(const QString& title);
    QFont titleFont() const;
    void setTitleFont(const QFont& font);
    QColor titleColor() const { return titleColor_; }
    void setTitleColor(const QColor& colour);
    // The picture at its own size; an empty picture leaves a 50 x 50 place.
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    Place pictureLayout() const { return pictureLayout_; }
    void setPictureLayout(Place place);
    Place hoverLayout() const { return hoverLayout_; }
    void setHoverLayout(Place place);
    QColor hoverColor() const { return hoverColor_; }
    void setHoverColor(const QColor& colour);
    // The face colour; a disabled button shows grey and gets this colour back when enabled.
    QColor color() const { return color_; }
    void setColor(const QColor& colour);
    // Given to the owning dialog on a click; 0 = none.
    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }
    bool isCancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }
    // A default button keeps its hover strip shown.
    bool isDefault() const { return default_; }
    void setDefault(bool on);

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* pictureLabel() const { return pictureLabel_; }
    QWidget* hoverStrip() const { return hoverStrip_; }

    QSize sizeHint() const override { return {200, 100}; }

public Q_SLOTS:
    // Clicks the button as a user would (nothing when it is disabled).
    void click();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void placeStrip();
    void watchWindow();
    void showStrip(bool on);

    QLabel* titleLabel_;
    QLabel* pictureLabel_;
    QWidget* hoverStrip_;
    QPixmap picture_;
    QColor titleColor_{Qt::white};
    QColor color_{0x00, 0x80, 0x00};      // green
    QColor hoverColor_{0x80, 0x00, 0x00}; // maroon
    Place pictureLayout_ = Place::Left;
    Place hoverLayout_ = Place::Right;
    int modalResult_ = 0;
    bool cancel_ = false;
    bool default_ = false;
    QObject* pressedChild_ = nullptr;
    QPointer<QWidget> watchedWindow_;
};

// The look of the buttons in the program's windows: green face, red hover strip at the bottom.
void applyWindowButtonLook(TPanelButton& button);
