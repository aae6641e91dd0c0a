/*
 * Builds the small widgets the slip window's rows are assembled from, each created with the given
 * parent so the parent deletes it, plus the change-mode palette, the error box and the key and
 * focus tests the rows' event filters share. A row calls layOutStrip on its strip first and adds
 * the labels, boxes and buttons made here to the layout it returns. Labels draw with the
 * WindowText role, so the black or white text that paintForMode sets on a row reaches them.
 */
#include "sales/ui/slip_rows.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace SlipRows {

QHBoxLayout* layOutStrip(QWidget& strip) {
    strip.setAutoFillBackground(true);
    // The strip is 8 pixels taller than a row: 38 + 8 = 46, leaving the 4-pixel top and bottom
    // margins below around a 38-pixel row button.
    strip.setFixedHeight(kRowHeight + 8);
    auto* layout = new QHBoxLayout(&strip);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    return layout;
}

QLabel* label(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setForegroundRole(QPalette::WindowText);
    return l;
}

QLineEdit* edit(QWidget* parent, int width, bool readOnly) {
    auto* e = new QLineEdit(parent);
    // A width of zero or less leaves the width to the layout.
    if (width > 0)
        e->setFixedWidth(width);
    e->setReadOnly(readOnly);
    if (readOnly) {
        QPalette pal = e->palette();
        // Read-only boxes get a grey base so they stand apart from the boxes the cashier can type
        // in.
        pal.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
        e->setPalette(pal);
    }
    return e;
}

QToolButton* smallButton(QWidget* parent, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    // Without focus, clicking the button leaves the keyboard in the box the cashier was typing in.
    b->setFocusPolicy(Qt::NoFocus);
    // 38 - 6 = 32 pixels, a little shorter than the boxes of the row.
    b->setFixedHeight(kRowHeight - 6);
    return b;
}

TPanelButton* rowButton(QWidget* parent, const QString& title, int width) {
    auto* b = new TPanelButton(parent);
    applyWindowButtonLook(*b);
    b->setTitleFont(windowFont(11));
    // A one-pixel picture keeps the title centred in the small row buttons.
    QPixmap none(1, 1);
    none.fill(Qt::transparent);
    b->setPicture(none);
    b->setPictureLayout(TPanelButton::Place::Right);
    b->setTitle(title);
    b->setFixedSize(width, kRowHeight);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void addColumnsMenu(QTableView& grid, bool (*choose)(QTableView&)) {
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is a child of the grid, so it lives and dies with it.
    auto* menu = new QMenu(&grid);
    menu->setLayoutDirection(Qt::RightToLeft);
    QAction* columns = menu->addAction(QStringLiteral("قابل رويت بودن ستون ها"));
    // The result of choose is not used here.
    QObject::connect(columns, &QAction::triggered, &grid, [&grid, choose] { choose(grid); });
    QObject::connect(&grid, &QWidget::customContextMenuRequested, menu,
                     [&grid, menu](const QPoint& at) { menu->popup(grid.viewport()->mapToGlobal(at)); });
}

void paintForMode(QWidget& row, bool change) {
    QPalette pal = row.palette();
    // Change mode: pale green with black text; otherwise the window colour with white text.
    pal.setColor(QPalette::Window, change ? QColor(0xC0, 0xDC, 0xC0) : windowColour());
    pal.setColor(QPalette::WindowText, change ? Qt::black : Qt::white);
    row.setPalette(pal);
}

void showMessage(QWidget* over, const QString& text, const QString& caption) {
    showDialog(DialogKind::Error, caption, text, {}, 8, DialogButton::OK, over);
}

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool isRowMove(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

bool cashierLeft(const QFocusEvent* focus) {
    // Any other reason, such as Tab or a click elsewhere, counts as the cashier leaving.
    return focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason;
}

} // namespace SlipRows
