/*
 * Small, independent helpers for list windows: an application-wide key filter that turns Enter and
 * Shift+Enter into focus moves inside one window, a screen-dependent minimum window size, stacking
 * of a panel's visible buttons, widening of the date column, and committing a cell editor that is
 * still open. The helpers share no state. The filter is a child of the window it serves, so it is
 * deleted with that window and stops filtering then.
 */
#include "core/ui/grid_helpers.h"

#include "core/ui/panel_button.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>

namespace {

const QString kDateTitle = QStringLiteral("تاريخ");
constexpr int kWideWindow = 1280, kTallWindow = 768;
constexpr int kDateColumnWidth = 97, kHiddenColumnWidth = 5;

// True for controls that handle Enter themselves: any button, and an editable multi-line text
// field, where Enter breaks the line. A read-only text field lets Enter move on.
bool keepsItsOwnEnter(const QWidget* w) {
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const TPanelButton*>(w))
        return true;
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    return false;
}

// Watches the application's key presses for the ones aimed at the window's focused control.
class EnterToNext final : public QObject {
public:
    // Installed on the whole application rather than on the window, so it sees each key press
    // before the focused child does. Parenting it to the window ties its lifetime to the window's.
    explicit EnterToNext(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QWidget* current = window_.focusWidget();
        // Only the press delivered to this window's focused control is handled. Presses aimed at
        // other windows, or passed up to a parent after the control ignored them, are left alone.
        if (!current || watched != current || keepsItsOwnEnter(current))
            return false;
        // Shift+Enter goes back to the previous control.
        const bool back = key->modifiers().testFlag(Qt::ShiftModifier);
        const auto step = [back](QWidget* w) { return back ? w->previousInFocusChain() : w->nextInFocusChain(); };
        // Walks the focus chain until it comes back to the start. A control qualifies only if it
        // is in this window, enabled, visible to the window, takes Tab focus and has no focus
        // proxy; if none qualifies, the key goes on unhandled.
        for (QWidget* w = step(current); w && w != current; w = step(w))
            if (w->window() == &window_ && w->isEnabled() && w->isVisibleTo(&window_)
                && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
                w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                return true;
            }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

QObject* enterToNextControl(QWidget& window) { return new EnterToNext(window); }

// Only grows, never shrinks. On a 1920x1080 screen a 1000x900 window becomes 1280x900; on a screen
// exactly 1280 wide the width is left alone.
void applyMinimumWindowSize(QWidget& window, const QSize& screenSize) {
    QSize size = window.size();
    if (screenSize.width() > kWideWindow && size.width() < kWideWindow)
        size.setWidth(kWideWindow);
    if (screenSize.height() > kTallWindow && size.height() < kTallWindow)
        size.setHeight(kTallWindow);
    if (size != window.size())
        window.resize(size);
}

void applyMinimumWindowSize(QWidget& window) {
    if (const QScreen* screen = window.screen())
        applyMinimumWindowSize(window, screen->geometry().size());
}

// Children are visited in creation order. Each visible button keeps its x and goes to the running
// top, and the next one starts a pixel above its bottom: two 68-high buttons get tops 0 and 67.
void stackVisibleButtons(QWidget& panel) {
    int top = 0;
    for (QObject* child : panel.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<TPanelButton*>(w)) || w->isHidden())
            continue;
        w->move(w->x(), top);
        top += w->height() - 1;
    }
}

void widenDateColumn(QHeaderView& header) {
    const QAbstractItemModel* model = header.model();
    if (!model)
        return;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (model->headerData(logical, header.orientation()).toString() != kDateTitle)
            continue;
        const int width = header.sectionSize(logical);
        // A matching column that is hidden, 5 pixels or narrower (treated as collapsed), or
        // already 97 or wider is passed over. The loop stops after the first column it widens.
        if (!header.isSectionHidden(logical) && width > kHiddenColumnWidth && width < kDateColumnWidth) {
            header.resizeSection(logical, kDateColumnWidth);
            return;
        }
    }
}

void widenDateColumn(QTableView& grid) { widenDateColumn(*grid.horizontalHeader()); }

void commitOpenEditor(QAbstractItemView& grid) {
    const QModelIndex current = grid.currentIndex();
    QWidget* editor = grid.indexWidget(current);
    QAbstractItemDelegate* delegate = grid.itemDelegateForIndex(current);
    // With no editor open on the current cell, or no delegate for it, nothing happens.
    if (!editor || !delegate)
        return;
    // commitData has the view write the editor's value into the model before closeEditor removes
    // the editor. In the other order the typed value would be lost.
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}
