/*
 * Lists cash-box openings and closings over a chosen date range and runs the open and close
 * commands on the box picked in a combo box. The combo box is refilled from the data module's box
 * list at each show, keeping the previous choice while it is still listed, and its current box
 * drives the status line read from CashSessions. Opening and closing go through CashSessions under
 * runReporting, then the boxes are refilled and the list rebuilt. The list stays empty until a
 * date choice has been applied; from then on relist rebuilds it from CashSessions::openCloseList
 * with the stored bounds. Messages go through ui_, which is the window's own DialogInteraction
 * until setInteraction replaces it.
 */
#include "sales/ui/cash_open_close.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/session.h"
#include "core/tools.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"
#include "sales/cash_sessions.h"
#include "sales/slip_numbering.h"
#include "sales/ui/sales_look.h"
#include "store/data_module.h"
#include "store/dataset_model.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("باز و بسته شدن صندوق ها");
const QString kDates = QStringLiteral("به روز/تعيين تاريخ");
const QString kSortNote = QStringLiteral("براي مرتب كردن ليست برروي عنوان ستون ها كليك كنيد");
const QString kOpenBox = QStringLiteral("باز کردن صندوق F1");
const QString kCloseBox = QStringLiteral("بستن صندوق F2");
const QString kNoBox = QStringLiteral("هيچ صندوقي را انتخاب نکرده ايد");
const QString kBoxName = QStringLiteral("نام صندوق");
const QStringList kTitles = {QStringLiteral("کد صندوق"), QStringLiteral("نام صندوق"), QStringLiteral("تاريخ"),
                             QStringLiteral("ساعت"), QStringLiteral("نوع عمل")};

// Builds a QString from a Latin-1 literal; used for field names and internal error texts.
QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

// ui_ takes ownUi_.get(), which is only valid because ownUi_ is declared before ui_ in the class;
// swapping those two members would leave ui_ null.
TfrmOpenClose::TfrmOpenClose(TDM& dm, const Session& session, CashSessions& sessions, SlipLedger& ledger,
                             SlipNumbering& numbering, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm), session_(session), ledger_(ledger), numbering_(numbering),
      sessions_(sessions), ownUi_(std::make_unique<DialogInteraction>(this)), ui_(ownUi_.get()) {
    setWindowTitle(kCaption);
    applySalesWindowLook(*this, 13);
    resize(760, 600);

    // The box and its commands.
    boxes_ = new QComboBox(this);
    boxes_->setMinimumHeight(40);
    boxes_->setMinimumWidth(200);
    // fillBoxes blocks this signal while it refills the combo box and calls showStatus itself at
    // the end, so the status is read once per refill, not once per added item.
    connect(boxes_, &QComboBox::currentIndexChanged, this, [this] { showStatus(); });
    status_ = new QLabel(this);
    status_->setStyleSheet(QStringLiteral("color: #FFD966;"));
    TPanelButton* open = salesTextButton(this, kOpenBox, 14);
    connect(open, &TPanelButton::clicked, this, [this] { openChosenBox(); });
    TPanelButton* close = salesTextButton(this, kCloseBox, 14);
    connect(close, &TPanelButton::clicked, this, [this] { closeChosenBox(); });
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(new QLabel(kBoxName, this));
    boxRow->addWidget(boxes_, 1);
    boxRow->addWidget(open, 1);
    boxRow->addWidget(close, 1);

    // The list of openings and closings.
    model_ = new QStandardItemModel(0, int(kTitles.size()), this);
    model_->setHorizontalHeaderLabels(kTitles);
    sorter_ = new QSortFilterProxyModel(this);
    sorter_->setSourceModel(model_);
    // Sorting uses the key that relist stores under Qt::UserRole, so the box code sorts as a
    // number: 9 comes before 10, where the text would put "10" first.
    sorter_->setSortRole(Qt::UserRole);
    grid_ = new QTableView(this);
    grid_->setModel(sorter_);
    // The header's own minimum comes from the widest glyph of the font, which with the Arabic
    // fonts is wider than most columns should be.
    grid_->horizontalHeader()->setMinimumSectionSize(40);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With no sort column set before sorting is enabled, the rows keep the order openCloseList
    // returns until a column title is clicked.
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid_->setSortingEnabled(true);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();

    TPanelButton* dates = salesTextButton(this, kDates, 14);
    connect(dates, &TPanelButton::clicked, this, &TfrmOpenClose::chooseDates);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(dates);
    auto* note = new QLabel(kSortNote, this);
    note->setWordWrap(true);
    listRow->addWidget(note, 1);

    // The buttons take no focus, so a click leaves the focus on the combo box or the grid.
    for (TPanelButton* b : {open, close, dates})
        b->setFocusPolicy(Qt::NoFocus);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(12, 10, 12, 12);
    top->setSpacing(8);
    top->addLayout(boxRow);
    top->addWidget(status_);
    top->addLayout(listRow);
    top->addWidget(grid_, 1);
}

TfrmOpenClose::~TfrmOpenClose() = default;

void TfrmOpenClose::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Refilling at every show picks up boxes that were added or renamed while the window was
    // hidden; askOnShow_ is never cleared here, so the dates are asked at every show.
    fillBoxes();
    // The window comes up first, then the dates are asked over it.
    if (askOnShow_)
        QTimer::singleShot(0, this, &TfrmOpenClose::chooseDates);
}

void TfrmOpenClose::keyPressEvent(QKeyEvent* event) {
    // Only plain F1 and F2 are commands; with Ctrl, Alt or Shift held they go to QWidget like any
    // other key.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        if (event->key() == Qt::Key_F1) {
            openChosenBox();
            return;
        }
        if (event->key() == Qt::Key_F2) {
            closeChosenBox();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TfrmOpenClose::fillBoxes() {
    // The chosen SID is taken before the clear, because clearing loses the current data; it is 0
    // when nothing was chosen.
    const int chosen = chosenBox();
    const QSignalBlocker quiet(boxes_);
    boxes_->clear();
    // A failure to read the box list is shown by runReporting, and the rows added before it stay
    // in the combo box.
    runReporting(*ui_, [this] {
        DatasetModel& list = dm_.QSandoogh();
        list.reopen();
        for (int row = 0; row < list.rowCount(); ++row)
            boxes_->addItem(list.text(row, s("Sname")), list.value(row, s("SID")));
    }, kCaption);
    const int at = boxes_->findData(chosen);
    // The previous box is chosen again when it is still listed, else the first box, else nothing
    // (-1) when the list is empty.
    boxes_->setCurrentIndex(at >= 0 ? at : (boxes_->count() > 0 ? 0 : -1));
    showStatus();
}

// 0 stands for "no box", so callers test with box <= 0; a current item whose SID does not convert
// to an int also gives 0.
int TfrmOpenClose::chosenBox() const { return boxes_->currentIndex() < 0 ? 0 : boxes_->currentData().toInt(); }

// Fills the combo box first when it is empty, for example before the window was first shown; an
// unknown cashID leaves the current choice as it is.
void TfrmOpenClose::chooseBox(int cashID) {
    if (boxes_->count() == 0)
        fillBoxes();
    const int at = boxes_->findData(cashID);
    if (at >= 0)
        boxes_->setCurrentIndex(at);
}

void TfrmOpenClose::showStatus() {
    const int box = chosenBox();
    if (box <= 0) {
        status_->clear();
        return;
    }
    // A ProgramError from statusLine leaves the status empty and is shown only as information.
    try {
        status_->setText(sessions_.statusLine(box));
    } catch (const ProgramError& e) {
        status_->clear();
        ui_->inform(kCaption, e.message(), MessageKind::Information);
    }
}

bool TfrmOpenClose::openBox(int cashID) {
    // opened carries CashSessions' answer; runReporting returns false when the call itself failed,
    // and either case ends the command without refreshing.
    bool opened = false;
    if (!runReporting(*ui_, [&] { opened = sessions_.openBox(cashID, ledger_, *ui_); }, kCaption) || !opened)
        return false;
    // Each day's numbering can restart with the box.
    try {
        // A failing start-number command is shown but does not undo the opening: the box stays
        // open and true is still returned.
        numbering_.runStartNumberCommand(*ui_);
    } catch (const ProgramError& e) {
        ui_->inform(SlipNumbering::commandCaption(), e.message(), MessageKind::Error);
    }
    fillBoxes();
    relist();
    return true;
}

bool TfrmOpenClose::closeBox(int cashID) {
    // closeBox has no answer of its own here, so only a failure reported by runReporting stops the
    // refresh.
    if (!runReporting(*ui_, [&] { sessions_.closeBox(cashID, ledger_, *ui_); }, kCaption))
        return false;
    fillBoxes();
    relist();
    return true;
}

bool TfrmOpenClose::openChosenBox() {
    if (chosenBox() <= 0) {
        ui_->inform(kCaption, kNoBox, MessageKind::Information);
        return false;
    }
    return openBox(chosenBox());
}

bool TfrmOpenClose::closeChosenBox() {
    if (chosenBox() <= 0) {
        ui_->inform(kCaption, kNoBox, MessageKind::Information);
        return false;
    }
    return closeBox(chosenBox());
}

void TfrmOpenClose::chooseDates() {
    // Without session tools there is no working date to preset from, so no dialog is shown at all.
    if (!session_.tools) {
        ui_->inform(kCaption, unexpectedErrorText(s("no working date")), MessageKind::Error);
        return;
    }
    // The dialog starts from the last applied range, or from empty texts when none was applied or
    // "all" was chosen.
    QString from = from_.value_or(QString());
    QString to = to_.value_or(QString());
    QString dayBefore;
    try {
        // dayBefore stays empty when sb_t throws, and that empty preset is what askDateRange then
        // gets.
        dayBefore = TTools::sb_t(session_.tools->Contoir(), 1);
    } catch (const ProgramError&) {
        // A working date that is not a real date leaves the dialog at its own preset.
    }
    const int answer = askDateRange(from, to, *session_.tools, dayBefore, this);
    applyDateChoice(answer, from, to);
}

void TfrmOpenClose::applyDateChoice(int answer, const QString& from, const QString& to) {
    // OK keeps the typed range; Yes clears both bounds; any other answer returns before listed_ is
    // set, so a cancel before any choice leaves the list empty.
    if (answer == ModalResult::OK) {
        from_ = from;
        to_ = to;
    } else if (answer == ModalResult::Yes) {
        from_.reset();
        to_.reset();
    } else {
        return; // cancelled: the list stays as it was
    }
    listed_ = true;
    relist();
}

void TfrmOpenClose::relist() {
    // Before the first date choice nothing is listed; a failed read keeps the rows already shown,
    // because the model is only cleared after the read succeeded.
    if (!listed_)
        return;
    std::vector<OpenCloseRow> rows;
    if (!runReporting(*ui_, [&] { rows = sessions_.openCloseList(from_, to_); }, kCaption))
        return;
    model_->removeRows(0, model_->rowCount());
    for (const OpenCloseRow& r : rows) {
        QList<QStandardItem*> cells;
        // Each cell shows its text and stores a sort key under Qt::UserRole: the box code as an
        // int, the other columns as their own texts.
        const auto cell = [&](const QString& text, const QVariant& sortKey) {
            auto* item = new QStandardItem(text);
            item->setData(sortKey, Qt::UserRole);
            cells << item;
        };
        cell(QString::number(r.sid), r.sid);
        cell(r.sname, r.sname);
        cell(r.theDate, r.theDate);
        cell(r.theTime, r.theTime);
        cell(r.action, r.action);
        model_->appendRow(cells);
    }
    // Column widths follow the new contents after every rebuild, within the header's minimum of
    // 40.
    grid_->resizeColumnsToContents();
}
