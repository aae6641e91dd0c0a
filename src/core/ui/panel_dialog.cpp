/*
 * Builds the fixed-size, dark grey, right-to-left dialog the common windows use and the panel
 * buttons placed on it. The constructor sets the window flags, size, bold window font and a
 * palette for every colour group, and addButton makes a TPanelButton child with the window look, a
 * picture, a title, a modal result and an absolute geometry. The close box ends the dialog through
 * reject with ModalResult::Cancel, while Escape is ignored by the dialog itself so that QDialog
 * never closes on it unasked.
 */
#include "core/ui/panel_dialog.h"

#include "core/ui/fonts.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"

#include <QKeyEvent>

// Bold at the given size; the dialog body uses 14 points and button titles 16.
QFont windowFont(int pointSize) {
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

QColor windowColour() { return QColor(0x40, 0x40, 0x40); }

PanelDialog::PanelDialog(QWidget* parent, const QString& caption, QSize clientSize) : QDialog(parent) {
    // With CustomizeWindowHint only the listed hints appear, so the frame shows a title and a
    // close box but no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(clientSize);
    setFont(windowFont(14));
    QPalette pal = palette();
    // Setting all three groups keeps the colours the same when the window loses focus; only
    // disabled widgets change, to grey text on a lighter grey field, and Text stays black
    // everywhere.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, windowColour());
        pal.setColor(group, QPalette::WindowText, group == QPalette::Disabled ? QColor(0xA0, 0xA0, 0xA0) : Qt::white);
        pal.setColor(group, QPalette::Base, group == QPalette::Disabled ? QColor(0xC8, 0xC8, 0xC8) : Qt::white);
        pal.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(pal);
    // Without this the Window colour set above would not be painted behind the children.
    setAutoFillBackground(true);
}

TPanelButton* PanelDialog::addButton(const QString& title, DialogPicture picture, int pictureSize, int modalResult,
                                     const QRect& geometry) {
    // Parented to the dialog, so the dialog owns and deletes it; there is no layout, and geometry
    // places it directly.
    auto* button = new TPanelButton(this);
    applyWindowButtonLook(*button);
    button->setTitleFont(windowFont(16));
    button->setPicture(dialogPicture(picture, pictureSize));
    button->setTitle(title);
    button->setModalResult(modalResult);
    button->setGeometry(geometry);
    return button;
}

void PanelDialog::reject() { done(ModalResult::Cancel); }

void PanelDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would close on Escape by itself; here only a cancel button may answer it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
