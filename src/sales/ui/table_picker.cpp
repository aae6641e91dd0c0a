/*
 * Builds the modal table picker: a wrapping list where each table the table service returns is a
 * tile drawn by a delegate with its name, status word and free/occupied colour. getTableId refills
 * the list from the service, focuses it and runs the dialog; if refilling reports a failure, the
 * dialog is not shown. confirm, reached by the OK button or by activating a tile, stores the
 * selected tile's TID in chosen_ and closes with OK, or informs and stays open when nothing is
 * selected. chosen_ is cleared at every refill, so a cancelled run never hands back an earlier
 * pick.
 */
#include "sales/ui/table_picker.h"

#include "core/failure_report.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "sales/tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("انتخاب ميز");
const QString kPrompt = QStringLiteral("لطفا ميز مورد نظر را انتخاب نماييد");
const QString kOk = QStringLiteral("تاييد");
const QString kCancel = QStringLiteral("انصراف");

// The colours the table list paints its status cells with.
const QColor kFreeColour(206, 228, 206);
const QColor kOccupiedColour(255, 128, 128);

constexpr int kTileWidth = 112;
constexpr int kTileHeight = 76;

// A table as a tile: its name large, its status word under it, on the status colour; the chosen
// tile framed.
class TableTile final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The item text holds two lines split at '\n', name then status, as refill builds it. The name
    // takes the upper three fifths of the rect inset by 4 and is elided to its width less 8; the
    // status fills the rest. For example, a 68-pixel-high inset rect gives an upper band 40 high.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect.adjusted(4, 4, -4, -4);
        const bool chosen = option.state & QStyle::State_Selected;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // A chosen tile gets a 4-pixel yellow frame and the others a 1-pixel near-black one; the
        // fill is the background brush refill gave the item.
        p->setPen(QPen(chosen ? QColor(0xFF, 0xD2, 0x4D) : QColor(0x20, 0x20, 0x20), chosen ? 4 : 1));
        p->setBrush(index.data(Qt::BackgroundRole).value<QBrush>());
        p->drawRoundedRect(r, 6, 6);
        // value() gives an empty string for a missing line, so text without '\n' draws only a
        // name.
        const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
        p->setPen(Qt::black);
        QFont nameFont = windowFont(18);
        p->setFont(nameFont);
        const QRect upper(r.left(), r.top() + 4, r.width(), r.height() * 3 / 5);
        p->drawText(upper, Qt::AlignCenter, QFontMetrics(nameFont).elidedText(lines.value(0), Qt::ElideRight, r.width() - 8));
        p->setFont(windowFont(11));
        const QRect lower(r.left(), upper.bottom(), r.width(), r.bottom() - upper.bottom() - 2);
        p->drawText(lower, Qt::AlignCenter, lines.value(1));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {kTileWidth, kTileHeight};
    }
};

} // namespace

// ui_ starts at the dialog's own DialogInteraction; setInteraction can point it elsewhere while
// ownUi_ keeps the default alive.
TfrmSelTable::TfrmSelTable(TableService& tables, QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(500, 520)), tables_(tables),
      ownUi_(std::make_unique<DialogInteraction>(this)), ui_(ownUi_.get()) {
    auto* prompt = new QLabel(kPrompt, this);
    prompt->setAlignment(Qt::AlignCenter);

    // Big tiles, one per table, to be touched as easily as clicked.
    list_ = new QListWidget(this);
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    // The grid cell is 4 pixels larger than the tile each way, and paint insets by 4 on every
    // side, so a 112×76 tile is drawn as 104×68 with space between tiles.
    list_->setGridSize(QSize(kTileWidth + 4, kTileHeight + 4));
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setItemDelegate(new TableTile(list_));
    list_->setStyleSheet(QStringLiteral("QListWidget { background: #2E2E2E; border: 1px solid #5A5A5A; }"));
    // Double-clicking or pressing Enter on a tile goes through the same check as the OK button.
    connect(list_, &QListWidget::itemActivated, this, [this] { confirm(); });

    // OK carries ModalResult::None and closes only through confirm, after the selection is
    // checked; the cancel button carries ModalResult::Cancel.
    ok_ = addButton(kOk, DialogPicture::Tick, 32, ModalResult::None, QRect());
    ok_->setDefault(true);
    ok_->setFixedSize(160, 58);
    connect(ok_, &TPanelButton::clicked, this, &TfrmSelTable::confirm);
    TPanelButton* cancel = addButton(kCancel, DialogPicture::Cancel, 32, ModalResult::Cancel, QRect());
    cancel->setCancel(true);
    cancel->setFixedSize(160, 58);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(12, 10, 12, 12);
    top->addWidget(prompt);
    top->addWidget(list_, 1);
    top->addLayout(buttons);
}

TfrmSelTable::~TfrmSelTable() = default;

// The TID rides in Qt::UserRole for confirm to read back. A tile is painted as free only when
// tblDesc is exactly "close"; any other value paints it occupied. With defSelection 0, the default
// of choose, no tile is chosen unless a table has TID 0.
void TfrmSelTable::refill(int defSelection) {
    list_->clear();
    chosen_.reset();
    for (const TableRow& row : tables_.tables()) {
        auto* item = new QListWidgetItem(row.tblName + QLatin1Char('\n') + row.tblCalcStatus, list_);
        item->setData(Qt::UserRole, row.TID);
        item->setBackground(row.tblDesc == QLatin1String("close") ? kFreeColour : kOccupiedColour);
        if (row.TID == defSelection) {
            list_->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    // Leaves no tile selected unless defSelection matched one, so pressing OK without touching a
    // tile prompts instead of picking.
    if (!list_->currentItem() || !list_->currentItem()->isSelected())
        list_->clearSelection();
}

void TfrmSelTable::confirm() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        ui_->inform(kCaption, kPrompt, MessageKind::Information);
        list_->setFocus();
        return;
    }
    // Single selection means first() is the only selected tile.
    chosen_ = selected.first()->data(Qt::UserRole).toInt();
    done(ModalResult::OK);
}

// On false, returnVal is left as it was.
bool TfrmSelTable::getTableId(int defSelection, int& returnVal) {
    if (!runReporting(*ui_, [this, defSelection] { refill(defSelection); }, kCaption))
        return false;
    list_->setFocus();
    if (exec() != ModalResult::OK || !chosen_)
        return false;
    returnVal = *chosen_;
    return true;
}

std::optional<int> TfrmSelTable::choose(QWidget* parent, TableService& tables, int defSelection) {
    TfrmSelTable picker(tables, parent);
    // tid is read only when getTableId returns true, and in that case it has been written.
    int tid = 0;
    if (!picker.getTableId(defSelection, tid))
        return std::nullopt;
    return tid;
}
