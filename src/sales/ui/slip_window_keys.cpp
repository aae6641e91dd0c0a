// The slip window's keyboard map: the function keys reach the parts that own what they do.
#include "sales/ui/slip_window.h"

#include "sales/ui/slip_action_column.h"
#include "sales/ui/slip_bottom_row.h"
#include "sales/ui/slip_lines_panel.h"
#include "sales/ui/slip_menu_panel.h"
#include "sales/ui/slip_number_row.h"
#include "sales/ui/slip_table_row.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QTableView>

void Tfrmfish::buildShortcuts() {
    const auto key = [this](QKeySequence sequence, std::function<void()> run) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    key(Qt::Key_F1, [this] { menu_->addClick(); });
    key(Qt::Key_F2, [this] { lines_->removeLine(); });
    key(Qt::Key_F3, [this] { saveSlip(SaveButton::Save); });
    key(Qt::Key_F4, [this] { menu_->focusSearch(); });
    key(Qt::Key_F5, [this] { saveSlip(SaveButton::SaveAndPrint); });
    key(Qt::Key_F6, [this] { lines_->grid()->setFocus(Qt::ShortcutFocusReason); });
    key(Qt::Key_F7, [this] { menu_->grid()->setFocus(Qt::ShortcutFocusReason); });
    key(Qt::Key_F8, [this] {
        if (numberRow_->recoverEnabled())
            recoverClick();
    });
    key(Qt::Key_F9, [this] { menu_->focusQuantity(); });
    key(Qt::Key_F10, [this] {
        if (actions_->terminalUsable())
            saveSlip(SaveButton::Terminal);
    });
    key(Qt::Key_F11, [this] { bottomRow_->focusFooter(); });
    key(Qt::Key_F12, [this] {
        if (tableRow_->addFoodEnabled())
            addFoodClick();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] {
        if (tableRow_->closeOutEnabled())
            closeOutClick();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { Q_EMIT announcerRequested(); });
}

void Tfrmfish::keyPressEvent(QKeyEvent* event) {
    // Escape never throws a slip away; the window closes only through "بازگشت" or its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrmfish::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the window brings the group chooser back beside it.
    if (menu_ && event->type() == QEvent::ActivationChange && isActiveWindow())
        menu_->reshowGroupChooser();
}
