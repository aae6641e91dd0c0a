/*
 * Shows a check list of a grid's column titles in display order, ticked for the columns currently
 * shown. Each item keeps its column's logical index, so moving columns does not affect which
 * section it controls. Pressing OK runs apply, which writes the ticks back to the header, and then
 * closes with OK. Cancel closes without touching the header. Tfrmgridcols2 leaves out the column
 * titled kStockTitle. The free functions run either chooser modally and report whether OK was
 * pressed.
 */
#include "core/ui/column_chooser.h"

#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>

namespace {

const QString kHeading = QStringLiteral("ستون های قابل نمایش");
const QString kOk = QStringLiteral("تایید");
const QString kCancel = QStringLiteral("انصراف");
const QString kStockTitle = QStringLiteral("mj");
constexpr int kShownAgainWidth = 100;

} // namespace

Tfrmgridcols::Tfrmgridcols(QHeaderView& header, QWidget* parent) : Tfrmgridcols(header, QString(), parent) {}

Tfrmgridcols::Tfrmgridcols(QHeaderView& header, const QString& skippedTitle, QWidget* parent)
    : PanelDialog(parent, QString(), QSize(504, 608)), header_(header) {
    auto* heading = new QLabel(kHeading, this);
    heading->setFont(windowFont(18));
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, 6, 504, 46);

    list_ = new QListWidget(this);
    list_->setGeometry(12, 56, 480, 456);
    list_->setFont(windowFont(14));
    const QAbstractItemModel* model = header.model();
    // The loop goes over visual positions, so the list follows the order on screen. A header
    // without a model gives an empty list.
    for (int visual = 0; model && visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        const QString title = model->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
        // The title is trimmed and compared without regard to case, so " MJ" is also skipped. A
        // skipped column never reaches apply, so its state is left as it was.
        if (!skippedTitle.isEmpty() && title.trimmed().compare(skippedTitle, Qt::CaseInsensitive) == 0)
            continue;
        auto* item = new QListWidgetItem(title, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(header.isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
        item->setData(Qt::UserRole, logical);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);

    // The button is given ModalResult::None so a click does not close the dialog by itself; the
    // handler applies the ticks first and then closes with OK.
    TPanelButton* ok = addButton(kOk, DialogPicture::Tick, 48, ModalResult::None, QRect(12, 526, 177, 68));
    connect(ok, &TPanelButton::clicked, this, [this] {
        apply();
        done(ModalResult::OK);
    });
    TPanelButton* cancel = addButton(kCancel, DialogPicture::Cancel, 48, ModalResult::Cancel, QRect(504 - 12 - 177, 526, 177, 68));
    cancel->setCancel(true);
    list_->setFocus();
}

void Tfrmgridcols::apply() {
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        const int logical = item->data(Qt::UserRole).toInt();
        const bool show = item->checkState() == Qt::Checked;
        // A column shown again gets a fixed width. A ticked column that is already visible keeps
        // its current width.
        if (show && header_.isSectionHidden(logical)) {
            header_.showSection(logical);
            header_.resizeSection(logical, kShownAgainWidth);
        } else if (!show) {
            header_.hideSection(logical);
        }
    }
}

Tfrmgridcols2::Tfrmgridcols2(QHeaderView& header, QWidget* parent) : Tfrmgridcols(header, kStockTitle, parent) {}

bool chooseGridColumns(QHeaderView& header, QWidget* parent) {
    Tfrmgridcols form(header, parent);
    return form.exec() == ModalResult::OK;
}

bool chooseGridColumns(QTableView& grid) { return chooseGridColumns(*grid.horizontalHeader(), &grid); }

bool chooseGridColumnsNoStock(QHeaderView& header, QWidget* parent) {
    Tfrmgridcols2 form(header, parent);
    return form.exec() == ModalResult::OK;
}

bool chooseGridColumnsNoStock(QTableView& grid) { return chooseGridColumnsNoStock(*grid.horizontalHeader(), &grid); }
