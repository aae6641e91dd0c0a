// left_panel.h — the main window's left panels: the large one (emblem, title, titled buttons,
// version) and the narrow one (the same buttons, their titles as hints), one shown at a time.
#pragma once

#include "app/shell/panel_pictures.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class THoverImage;
class TPanelButton;

class LeftPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeWidth = 345;
    static constexpr int kNarrowWidth = 102;

    struct ButtonEntry {
        QString name;       // the large panel's button
        QString narrowName; // the narrow panel's button
        QString title;
        QString hint;       // the narrow button's hint
        QString command;    // the menu command it runs; empty: closes the main window
        PanelPicture picture;
    };
    // The buttons from the top.
    static const std::vector<ButtonEntry>& buttonEntries();

    explicit LeftPanel(QWidget* parent = nullptr);

    void setTitleText(const QString& text);
    void setVersionTexts(const QString& large, const QString& narrow);

    bool isCollapsed() const;
    // Hides the large panel and shows the narrow one, and back.
    void collapse();
    void expand();

    QWidget* largePanel() const { return large_; }
    QWidget* narrowPanel() const { return narrow_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* narrowVersionLabel() const { return narrowVersion_; }
    THoverImage* collapsePicture() const { return collapse_; }
    THoverImage* expandPicture() const { return expand_; }
    // The caller-ID pictures of both panels, shown while caller ID is active.
    void setCallerPicturesShown(bool shown);
    // The large and the narrow button that run a command ("" for the closing buttons).
    QList<TPanelButton*> buttonsFor(const QString& command) const;

Q_SIGNALS:
    // A button was clicked; command is empty for the closing buttons.
    void buttonClicked(const QString& command);
    // A caller-ID picture was clicked.
    void callerPictureClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLarge();
    void buildNarrow();
    TPanelButton* makeButton(QWidget* parent, const ButtonEntry& entry, bool narrow);

    QWidget* large_;
    QWidget* narrow_;
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* narrowVersion_ = nullptr;
    THoverImage* collapse_ = nullptr;
    THoverImage* expand_ = nullptr;
    THoverImage* caller_ = nullptr;
    THoverImage* narrowCaller_ = nullptr;
    QList<std::pair<QString, TPanelButton*>> buttons_;
};
