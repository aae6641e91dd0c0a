// panel_dialog.h — the dark grey, right-to-left window the common dialogs are built on.
#pragma once

#include "core/ui/dialog_pictures.h"

#include <QDialog>

class TPanelButton;

// A fixed-size dialog with a close box only. Escape answers only through a cancel button of the
// window; the close box closes with Cancel (2).
class PanelDialog : public QDialog {
    Q_OBJECT
public:
    PanelDialog(QWidget* parent, const QString& caption, QSize clientSize);

    // A button of the window look at the given place, with its picture at pictureSize.
    TPanelButton* addButton(const QString& title, DialogPicture picture, int pictureSize, int modalResult,
                            const QRect& geometry);

public Q_SLOTS:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The windows' font: "Traditional Arabic" (substituted on Debian) at the size, bold.
QFont windowFont(int pointSize);
// The dark grey of the windows.
QColor windowColour();
