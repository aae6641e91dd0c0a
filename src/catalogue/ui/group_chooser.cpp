/*
 * A floating tool window that lists the menu groups from dm's QGroupes2 query. Choosing a row
 * makes it the query's current row, narrows items_ to that group's items and emits groupChosen.
 * The all-items button and closing the window bring every item back. The auto-show and width
 * preferences are read once at construction; the tick is written back when changed here and the
 * width on close. Each database step runs inside runReporting, so a failure is shown through ui_
 * and that step stops. settingAutoShow_ tells ticks set by the slip window apart from ticks made
 * by the user.
 */
#include "catalogue/ui/group_chooser.h"

#include "catalogue/ui/catalogue_look.h"
#include "catalogue/ui/group_picture_window.h"
#include "catalogue/ui/group_windows.h"
#include "catalogue/ui/menu_grid_model.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/ui/panel_button.h"
#include "store/data_module.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("انتخاب گروه");
const QString kNarrowTitle = QStringLiteral("-");
const QString kAllItems = QStringLiteral("مشاهده تمام غذا ها");
const QString kDefineGroups = QStringLiteral("تعریف گروه");
const QString kAutoShow = QStringLiteral("نمایش خودکار این پنجره");

// Used when no width has been stored yet.
constexpr int kDefaultWidth = 376;
constexpr int kFromTop = 100, kFromRight = 50, kShorterThanScreen = 180;
// Width of the narrow column, set again on every show.
constexpr int kNarrowWidth = 20;

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

TfrmChoisirGroupe::TfrmChoisirGroupe(TDM& dm, MenuItems& items, MenuGroups& groups, const QString& programFolder,
                                     QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), dm_(dm), programFolder_(programFolder), ui_(this),
      items_(items), groups_(groups) {
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    // It floats beside the slip window and must not go away when that window has the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);

    // Uses the picture library of the shared picture window for this program folder, the same one
    // the definition window paints from.
    model_ = new GroupGridModel(dm.QGroupes2(), TfrmLesPhotoDeGroupes::getIntsance(programFolder).library(), true,
                                kNarrowTitle, this);
    grid_ = groupGrid(model_, this);
    link_ = new CurrentRowLink(*grid_, dm.QGroupes2(), this);
    // clicked covers a mouse click and activated covers the platform's activation key; both lead
    // to the same choose.
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(grid_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { choose(index.row()); });

    TPanelButton* all = catalogueButton(this, kAllItems, CataloguePicture::AllItems, 28, 12, false);
    all->setFixedHeight(52);
    all->setMinimumWidth(100);
    connect(all, &TPanelButton::clicked, this, [this] { showAll(); });
    TPanelButton* define = catalogueButton(this, kDefineGroups, CataloguePicture::Groups, 28, 12, false);
    define->setFixedHeight(52);
    define->setMinimumWidth(100);
    connect(define, &TPanelButton::clicked, this, [this] { defineGroups(); });

    // Unreadable preferences are shown once; the chooser then starts unticked and as wide as by default.
    bool autoShow = false;
    // The defaults are set before the read, so a failing read leaves them in place. Both reads
    // share one runReporting, so if the first throws, the width read is skipped too.
    int width = kDefaultWidth;
    runReporting(ui_, [&] {
        autoShow = dm.prefs().readBoolean(s(PrefKeys::kAutoShowGroup), false);
        width = int(dm.prefs().readInt(s(PrefKeys::kGroupWidth), kDefaultWidth));
    });
    autoShow_ = new QCheckBox(kAutoShow, this);
    autoShow_->setChecked(autoShow);
    // Writes only ticks made in this window; setAutoShow raises the flag while it ticks the box.
    connect(autoShow_, &QCheckBox::toggled, this, [this](bool on) {
        if (!settingAutoShow_)
            writeAutoShow(on);
    });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(all, 1);
    buttons->addWidget(define, 1);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(6);
    top->addLayout(buttons);
    top->addWidget(grid_, 1);
    top->addWidget(autoShow_);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window is placed as if on a 1280 × 800 screen.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    // The window is never shorter than 200; an 800-high screen gives 620.
    const int height = std::max(area.height() - kShorterThanScreen, 200);
    // area.right() + 1 is the screen's right edge. On a 1280-wide screen with the default width, x
    // = 1280 − 50 − 376 = 854 and y = 100.
    setGeometry(area.right() + 1 - kFromRight - width, area.top() + kFromTop, width, height);
}

void TfrmChoisirGroupe::showBeside() {
    show();
    raise();
}

void TfrmChoisirGroupe::setAutoShow(bool on) {
    // setChecked emits toggled at once, inside this call, so the flag must be up before it and
    // down after it.
    settingAutoShow_ = true;
    autoShow_->setChecked(on);
    settingAutoShow_ = false;
}

void TfrmChoisirGroupe::writeAutoShow(bool on) {
    // autoShowChanged is emitted only after the write returns. If the write fails, the box is put
    // back through setAutoShow, which does not write again.
    const bool written = runReporting(ui_, [this, on] {
        dm_.prefs().writeBoolean(s(PrefKeys::kAutoShowGroup), on);
        Q_EMIT autoShowChanged(on);
    });
    if (!written)
        setAutoShow(!on);
}

void TfrmChoisirGroupe::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // the window system showing it again (after minimising) changes nothing
    // opened is emitted before the query is opened, so the slip window hears of it even when
    // opening fails; a failure then skips the rest.
    Q_EMIT opened();
    if (!runReporting(ui_, [this] {
            if (!dm_.QGroupes2().isOpen())
                dm_.QGroupes2().open();
        }))
        return;
    grid_->horizontalHeader()->resizeSection(GroupGridModel::Narrow, kNarrowWidth);
    link_->followList();
    // Chooses the current row again, so reopening the window narrows the menu as before. A value
    // of −1 means there is no current row.
    if (dm_.QGroupes2().currentRow() >= 0)
        choose(dm_.QGroupes2().currentRow());
}

void TfrmChoisirGroupe::closeEvent(QCloseEvent* event) {
    // The menu is never left narrowed once the chooser is gone. A failed width write is shown, but
    // the window still closes.
    showAll();
    runReporting(ui_, [this] { dm_.prefs().writeInt(s(PrefKeys::kGroupWidth), width()); });
    QWidget::closeEvent(event);
}

void TfrmChoisirGroupe::choose(int row) {
    const QVariant GID = dm_.QGroupes2().value(row, s("GID"));
    // An invalid GID means the row gave no value, and nothing changes.
    if (!GID.isValid())
        return;
    // The current row moves before the menu is narrowed, so it stays moved even if showGroup
    // fails. groupChosen is emitted only on success.
    dm_.QGroupes2().setCurrentRow(row);
    if (!runReporting(ui_, [this, &GID] { items_.showGroup(GID.toInt()); }))
        return;
    Q_EMIT groupChosen(GID.toInt());
}

void TfrmChoisirGroupe::showAll() {
    items_.showAllGroups();
    Q_EMIT allGroupsShown();
}

void TfrmChoisirGroupe::defineGroups() {
    // A modal dialog on the stack, opened in its group-maintenance layout and gone when exec
    // returns.
    TfrmListageDeGroupes list(dm_, groups_, programFolder_, this);
    list.arrangezPourCreation();
    list.exec();
}
