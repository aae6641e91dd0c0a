/*
 * Holds the two group-definition dialogs. TfrmListageDeGroupes shows dm's QGroupes in a grid
 * beside two button columns. One column is for choosing a group: OK, Cancel, and a button that
 * reveals the other column. The other column is for maintenance: new, edit, delete and refresh.
 * arrangezPourCreation and arrangezPourChoisir switch which column shows. New and edit open
 * TfrmNouveauGroupe modally; it loads the group by GID, takes a picture from the shared picture
 * window and stores the group through MenuGroups. Database steps run inside runReporting.
 */
#include "catalogue/ui/group_windows.h"

#include "catalogue/ui/catalogue_look.h"
#include "catalogue/ui/group_picture_window.h"
#include "catalogue/ui/menu_grid_model.h"
#include "core/failure_report.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "store/data_module.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kGroupCaption = QStringLiteral("تعریف گروه");
const QString kChoosePicture = QStringLiteral("انتخاب تصویر");
const QString kGroupName = QStringLiteral("نام گروه");
const QString kSave = QStringLiteral("ثبت");
const QString kBack = QStringLiteral("بازگشت");

const QString kListCaption = QStringLiteral("گروه بندی");
const QString kNewGroup = QStringLiteral("گروه جدید");
const QString kEditGroup = QStringLiteral("ویرایش گروه");
const QString kDeleteGroup = QStringLiteral("حذف گروه");
const QString kRefresh = QStringLiteral("به روز");
const QString kChoose = QStringLiteral("انتخاب گروه (Enter)");
const QString kCancel = QStringLiteral("انصراف");
const QString kReveal = QStringLiteral("تعریف و تغییر گروه");

QString s(const char* latin) { return QString::fromLatin1(latin); }

constexpr int kSideButtonWidth = 190, kSideButtonHeight = 58;

// Gives every side button the same 190 × 58 size, 30-pixel picture and 13-point title.
TPanelButton* sideButton(QWidget* parent, const QString& title, CataloguePicture picture) {
    TPanelButton* button = catalogueButton(parent, title, picture, 30, 13, false);
    button->setFixedSize(kSideButtonWidth, kSideButtonHeight);
    return button;
}

} // namespace

// ---- TfrmNouveauGroupe ----

TfrmNouveauGroupe::TfrmNouveauGroupe(TDM& dm, MenuGroups& groups, const QString& programFolder, std::optional<int> GID,
                                     QWidget* parent)
    : PanelDialog(parent, kGroupCaption, QSize(420, 330)), groups_(groups), programFolder_(programFolder) {
    // GID_ is set only when the record is found. An unknown GID therefore opens an empty dialog
    // that adds a new group on save.
    if (GID) {
        if (const auto group = TDirigerDeGRoupe::recordDeGroupeById(dm.Conn(), *GID)) {
            GID_ = group->GID;
            // Stores the photo through GroupPictures::pictureNumber rather than as read.
            photo_ = GroupPictures::pictureNumber(group->photo);
        }
    }

    picture_ = new QToolButton(this);
    picture_->setAutoRaise(true);
    picture_->setIconSize(QSize(GroupPictures::kLargeSize, GroupPictures::kLargeSize));
    picture_->setFixedSize(GroupPictures::kLargeSize + 12, GroupPictures::kLargeSize + 12);
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->setFocusPolicy(Qt::NoFocus);
    connect(picture_, &QToolButton::clicked, this, [this] { choosePicture(); });

    // A rich-text link whose target is never followed; only linkActivated is used, so it acts like
    // the picture button.
    auto* link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#9FD8FF\">%1</a>").arg(kChoosePicture), this);
    link->setObjectName(s("choosePicture"));
    link->setTextFormat(Qt::RichText);
    link->setAlignment(Qt::AlignCenter);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QLabel::linkActivated, this, [this] { choosePicture(); });

    auto* nameLabel = new QLabel(kGroupName, this);
    name_ = new QLineEdit(this);
    name_->setMaxLength(80);
    name_->setMinimumHeight(40);
    // Reads the record a second time, this time for the name, and only when the first read found
    // it.
    if (GID_)
        if (const auto group = TDirigerDeGRoupe::recordDeGroupeById(dm.Conn(), *GID_))
            name_->setText(group->nomDeGroupe);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(16, 12, 16, 12);
    top->addWidget(picture_, 0, Qt::AlignHCenter);
    top->addWidget(link);
    top->addSpacing(6);
    top->addWidget(nameLabel);
    top->addWidget(name_);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    TPanelButton* saveButton = catalogueButton(this, kSave, CataloguePicture::Save, 36, 16, false);
    saveButton->setFixedSize(150, 60);
    connect(saveButton, &TPanelButton::clicked, this, [this] { save(); });
    TPanelButton* back = catalogueButton(this, kBack, CataloguePicture::Back, 36, 16, false);
    back->setFixedSize(150, 60);
    // Back closes the dialog with Cancel through its modal result, without a handler here.
    back->setModalResult(ModalResult::Cancel);
    back->setCancel(true);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    buttons->addWidget(back);
    top->addLayout(buttons);

    enterToNextControl(*this);
    // Shows the picture for photo_ as loaded, or its starting value for a new group.
    showPicture();
    name_->setFocus();
}

void TfrmNouveauGroupe::showPicture() {
    // Takes the large image from the picture window shared by this program folder.
    picture_->setIcon(QPixmap::fromImage(TfrmLesPhotoDeGroupes::getIntsance(programFolder_).getImage(photo_)));
}

void TfrmNouveauGroupe::choosePicture() {
    // A closed picture window returns nothing and leaves photo_ as it was.
    const auto chosen = TfrmLesPhotoDeGroupes::getIntsance(programFolder_).choose(this, photo_);
    if (!chosen)
        return;
    photo_ = *chosen;
    showPicture();
}

void TfrmNouveauGroupe::save() {
    // A group not stored keeps the dialog open, so nothing typed is lost.
    const bool saved = runReporting(ui_, [this] {
        // An existing group is updated. A new one gets the GID that addGroup returns, and if
        // addGroup throws, GID_ stays empty.
        if (GID_)
            groups_.saveGroup(*GID_, name_->text(), photo_);
        else
            GID_ = groups_.addGroup(name_->text(), photo_);
    });
    if (saved)
        done(ModalResult::OK);
    else
        name_->setFocus();
}

// ---- TfrmListageDeGroupes ----

TfrmListageDeGroupes::TfrmListageDeGroupes(TDM& dm, MenuGroups& groups, const QString& programFolder, QWidget* parent)
    : PanelDialog(parent, kListCaption, QSize(660, 600)), dm_(dm), groups_(groups), programFolder_(programFolder) {
    // A second model over dm.QGroupes, separate from the chooser's QGroupes2.
    model_ = new GroupGridModel(dm.QGroupes(), TfrmLesPhotoDeGroupes::getIntsance(programFolder).library(), false,
                                QString(), this);
    grid_ = groupGrid(model_, this);
    grid_->horizontalHeader()->setSectionResizeMode(GroupGridModel::Narrow, QHeaderView::Fixed);
    // The narrow column is fixed at 14 pixels, and the user cannot resize it.
    grid_->horizontalHeader()->resizeSection(GroupGridModel::Narrow, 14);
    link_ = new CurrentRowLink(*grid_, dm.QGroupes(), this);
    // Activating a row closes the dialog only in the choosing layout; see chooseIfChoosing.
    connect(grid_, &QAbstractItemView::activated, this, [this] { chooseIfChoosing(); });

    choosing_ = new QWidget(this);
    auto* choosingColumn = new QVBoxLayout(choosing_);
    choosingColumn->setContentsMargins(0, 0, 0, 0);
    choosingColumn->setSpacing(4);
    TPanelButton* choose = sideButton(choosing_, kChoose, CataloguePicture::Save);
    choose->setModalResult(ModalResult::OK);
    TPanelButton* cancel = sideButton(choosing_, kCancel, CataloguePicture::Back);
    cancel->setModalResult(ModalResult::Cancel);
    cancel->setCancel(true);
    TPanelButton* reveal = sideButton(choosing_, kReveal, CataloguePicture::Groups);
    revealMaintenance_ = reveal;
    // Hides the reveal button and adds the maintenance column under the choosing one, which stays
    // visible.
    connect(reveal, &TPanelButton::clicked, this, [this] {
        revealMaintenance_->hide();
        maintenance_->show();
    });
    choosingColumn->addWidget(choose);
    choosingColumn->addWidget(cancel);
    choosingColumn->addWidget(reveal);

    maintenance_ = new QWidget(this);
    auto* maintenanceColumn = new QVBoxLayout(maintenance_);
    maintenanceColumn->setContentsMargins(0, 0, 0, 0);
    maintenanceColumn->setSpacing(4);
    TPanelButton* add = sideButton(maintenance_, kNewGroup, CataloguePicture::New);
    connect(add, &TPanelButton::clicked, this, [this] { newGroup(); });
    TPanelButton* edit = sideButton(maintenance_, kEditGroup, CataloguePicture::Edit);
    connect(edit, &TPanelButton::clicked, this, [this] { editGroup(); });
    TPanelButton* remove = sideButton(maintenance_, kDeleteGroup, CataloguePicture::Delete);
    connect(remove, &TPanelButton::clicked, this, [this] { deleteGroup(); });
    TPanelButton* refreshButton = sideButton(maintenance_, kRefresh, CataloguePicture::Refresh);
    connect(refreshButton, &TPanelButton::clicked, this, [this] { refresh(); });
    for (TPanelButton* b : {add, edit, remove, refreshButton})
        maintenanceColumn->addWidget(b);

    auto* side = new QVBoxLayout;
    side->setSpacing(14);
    side->addWidget(choosing_);
    side->addWidget(maintenance_);
    side->addStretch(1);
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->addWidget(grid_, 1);
    top->addLayout(side);

    // Starts in the maintenance layout; callers that choose a group switch with
    // arrangezPourChoisir.
    arrangezPourCreation();
}

void TfrmListageDeGroupes::arrangezPourCreation() {
    choosing_->hide();
    maintenance_->show();
}

void TfrmListageDeGroupes::arrangezPourChoisir() {
    choosing_->show();
    revealMaintenance_->show();
    // The maintenance column is hidden again even if an earlier show had revealed it.
    maintenance_->hide();
}

void TfrmListageDeGroupes::showEvent(QShowEvent* event) {
    PanelDialog::showEvent(event);
    if (event->spontaneous())
        return; // the window system showing it again (after minimising) changes nothing
    // refresh opens the query only when it is closed, so reopening the dialog keeps the rows
    // already loaded.
    if (!dm_.QGroupes().isOpen())
        refresh();
    link_->followList();
    grid_->setFocus();
}

std::optional<int> TfrmListageDeGroupes::currentGID() const {
    // Gives nothing when the query has no current row.
    const QVariant GID = dm_.QGroupes().currentValue(s("GID"));
    return GID.isValid() ? std::optional<int>(GID.toInt()) : std::nullopt;
}

void TfrmListageDeGroupes::refresh() {
    runReporting(ui_, [this] { groups_.refresh(); });
}

void TfrmListageDeGroupes::chooseIfChoosing() {
    // Needs the choosing column visible and a current group, so an empty grid never closes with
    // OK.
    if (choosing_->isVisible() && currentGID())
        done(ModalResult::OK);
}

void TfrmListageDeGroupes::newGroup() {
    TfrmNouveauGroupe dialog(dm_, groups_, programFolder_, std::nullopt, this);
    dialog.exec();
}

void TfrmListageDeGroupes::editGroup() {
    const auto GID = currentGID();
    if (!GID)
        return;
    // Edit does nothing when no row is current; otherwise it opens the dialog preloaded with that
    // group.
    TfrmNouveauGroupe dialog(dm_, groups_, programFolder_, GID, this);
    dialog.exec();
}

void TfrmListageDeGroupes::deleteGroup() {
    const auto GID = currentGID();
    if (!GID)
        return;
    // The failure is passed to runReporting with MessageKind::Information.
    runReporting(ui_, [this, &GID] { groups_.deleteGroup(*GID); }, QString(), MessageKind::Information);
}
