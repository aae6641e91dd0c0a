/*
 * Shows the table row: a box of table names taken from the data module's table list, a label with
 * the chosen table's state taken from TableService, and reprint, add food and close-out buttons
 * whose clicks are passed on as signals. An event filter on the box clears the choice on Backspace
 * or Delete, signals tableConfirmed on Enter, and refreshes the state when the cashier leaves the
 * box. showMode switches the usable buttons and the strip colour between a new and a stored slip.
 * Errors from the table service leave the state shown as unknown and are reported through the
 * Interaction.
 */
#include "sales/ui/slip_table_row.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/ui/panel_button.h"
#include "sales/tables.h"
#include "sales/ui/slip_rows.h"
#include "store/data_module.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

const QString kTable = QStringLiteral("ميـــــــــز");
const QString kReprint = QStringLiteral("چاپ مجدد مشتري");
const QString kAddFood = QStringLiteral("اضافه کردن غذا به ميز (F12)");
const QString kCloseOut = QStringLiteral("چاپ و بستن فيش مشتري (Ctrl + M)");

} // namespace

SlipTableRow::SlipTableRow(TDM& dm, TableService& tables, Interaction& ui, QWidget* parent)
    : QWidget(parent), dm_(dm), tables_(tables), ui_(ui) {
    using namespace SlipRows;
    QHBoxLayout* h = layOutStrip(*this);
    h->addWidget(label(this, kTable));
    tableBox_ = new QComboBox(this);
    tableBox_->setObjectName(QStringLiteral("tableBox"));
    tableBox_->setFixedWidth(130);
    // Lets eventFilter below see the box's keys and focus changes before the box does.
    tableBox_->installEventFilter(this);
    h->addWidget(tableBox_);
    tableStatus_ = label(this, QStringLiteral("---"));
    tableStatus_->setObjectName(QStringLiteral("tableStatus"));
    tableStatus_->setMinimumWidth(60);
    h->addWidget(tableStatus_);
    h->addStretch(1);
    btnReprint_ = rowButton(this, kReprint, 150);
    btnReprint_->setObjectName(QStringLiteral("reprintButton"));
    connect(btnReprint_, &TPanelButton::clicked, this, &SlipTableRow::reprintClicked);
    h->addWidget(btnReprint_);
    btnAddFood_ = rowButton(this, kAddFood, 230);
    btnAddFood_->setObjectName(QStringLiteral("addFoodButton"));
    connect(btnAddFood_, &TPanelButton::clicked, this, &SlipTableRow::addFoodClicked);
    h->addWidget(btnAddFood_);
    btnCloseOut_ = rowButton(this, kCloseOut, 260);
    btnCloseOut_->setObjectName(QStringLiteral("closeOutButton"));
    connect(btnCloseOut_, &TPanelButton::clicked, this, &SlipTableRow::closeOutClicked);
    h->addWidget(btnCloseOut_);
}

void SlipTableRow::fillCmbTableNames() {
    DatasetModel& tables = dm_.QTables();
    // Opened the first time; later calls reopen it so tables added since are read.
    if (!tables.isOpen())
        tables.open();
    else
        tables.reopen();
    const QString kept = tableBox_->currentText();
    // The box is emptied and refilled without sending its change signals for every step.
    const QSignalBlocker block(tableBox_);
    tableBox_->clear();
    for (int row = 0; row < tables.rowCount(); ++row)
        tableBox_->addItem(tables.text(row, QStringLiteral("tblName")), tables.value(row, QStringLiteral("TID")));
    // A kept name that is no longer in the list gives -1 from findText, so no table is chosen; an
    // empty kept name also leaves none.
    tableBox_->setCurrentIndex(kept.isEmpty() ? -1 : tableBox_->findText(kept));
}

QString SlipTableRow::tableName() const { return tableBox_->currentText(); }

void SlipTableRow::selectTableName(const QString& name) {
    tableBox_->setCurrentIndex(name.isEmpty() ? -1 : tableBox_->findText(name));
    // Runs for an empty choice too; the service is then asked about an empty name.
    showTableState();
}

void SlipTableRow::clearTable() {
    tableBox_->setCurrentIndex(-1);
    // No service call is needed: with no table chosen the state is simply unknown.
    tableStatus_->setText(TableService::unknownTableStatus());
}

void SlipTableRow::showTableState() {
    try {
        tableStatus_->setText(tables_.getTableStatus(tableBox_->currentText()));
    } catch (const ProgramError& e) {
        tableStatus_->setText(TableService::unknownTableStatus());
        reportFailure(ui_, e);
    }
}

void SlipTableRow::showMode(bool change) {
    // Reprint is only shown for a stored slip, while add food and close out are only usable for a
    // new one.
    btnReprint_->setVisible(change);
    btnAddFood_->setEnabled(!change);
    btnCloseOut_->setEnabled(!change);
    QPalette pal = palette();
    // 16760962 as the system stores colours (blue, green, red), and lime.
    pal.setColor(QPalette::Window, change ? QColor(0x00, 0xFF, 0x00) : QColor(0x82, 0xC1, 0xFF));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

// Reads the state showMode set, so callers can follow the same rule as the button.
bool SlipTableRow::addFoodEnabled() const { return btnAddFood_->isEnabled(); }

bool SlipTableRow::closeOutEnabled() const { return btnCloseOut_->isEnabled(); }

QWidget* SlipTableRow::tableBox() const { return tableBox_; }

bool SlipTableRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tableBox_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            tableBox_->setCurrentIndex(-1);
            // Consumed, so the box never acts on these keys itself.
            return true;
        }
        if (SlipRows::isEnter(key)) {
            // Consumed too: Enter only moves the cashier on.
            Q_EMIT tableConfirmed();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SlipRows::cashierLeft(static_cast<QFocusEvent*>(event))) {
        // The focus-out is not consumed; it still reaches the box through the base handler below.
        showTableState();
    }
    return QWidget::eventFilter(watched, event);
}
