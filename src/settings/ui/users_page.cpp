/*
 * Builds the users tab: a grid of users with a row of buttons, a form for the current user's name,
 * password and picture, and a box of rights. All reads and edits go through the UserEditing object
 * users_, which holds at most one pending change. Each button or form edit runs through act, which
 * reports failures and then either refreshes only the grid's texts or resets the grid, reselects a
 * row and refills the form through showCurrent. showing_ is set while the form is being filled, so
 * signals raised by filling are not taken as edits. Closing drops any pending change and rereads
 * the stored users.
 */
#include "settings/ui/users_page.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "settings/ui/page_buttons.h"
#include "store/data_module.h"
#include "store/store.h"
#include "store/users.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The reload error is appended after this line, so the two show on separate lines.
const QString kCancelFailed = QStringLiteral("خطا در لغو تنظيمات کاربران\r\n");
const QString kNotAPicture = QStringLiteral("فايل انتخاب شده تصوير نيست");
const QString kPictureFilter = QStringLiteral("Bitmaps (*.bmp);;PNG (*.png)");
const QString kPasswordRule = QStringLiteral(
    "رمز ذخيره شده نمايش داده نمي شود؛ اگر خالي بماند رمز قبلي حفظ مي شود. براي برداشتن رمز «حذف رمز» را علامت بزنيد.");
constexpr int kNameColumnWidth = 350;
constexpr int kPictureSize = 48;

// The rights boxes in their order on the page, each with its caption; the two columns of boxes
// take the first and the second half.
struct RightBox {
    Right right;
    const char* caption;
};
const RightBox kRightBoxes[] = {
    {Right::hazf, "حذف و تغيير دادن اطلاعات"},
    {Right::lod, "بازيابي اطلاعات"},
    {Right::mnu, "مشاهده منو غذا"},
    {Right::mooshtarak, "ليست مشترکين"},
    {Right::newfish, "صدور فيش"},
    {Right::repfish, "مشاهده گزارش فيش ها"},
    {Right::repsan, "گزارش موجودي صندوق"},
    {Right::san, "ليست صندوق ها و انتخاب صندوق هنگام صدور فيش"},
    {Right::setmj, "تنظيم موجودي و قيمت سفارشات"},
    {Right::Sve, "ذخيره اطلاعات"},
    {Right::tanzimat, "*تنظيمات برنامه*"},
    {Right::tarikh, "تغيير دادن تاريخ"},
    {Right::Dels, "مشاهده ليست حذفيات"},
    {Right::reports, "گزارش ها و نمودار"},
    {Right::tanzimatK, "*تنظيمات کاربران*"},
    {Right::production, "فرمول توليد"},
    {Right::tblMng, "مديريت ميزها"},
};

// Adds a wrapping label to the given layout and returns it.
QLabel* note(QWidget* parent, const QString& text, QLayout* into) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    into->addWidget(label);
    return label;
}

} // namespace

// The users' names and, for a user with a password, the same fixed mask whatever the password.
class UsersGridModel final : public QAbstractTableModel {
public:
    // The model keeps no copy: every count and cell is read from users_ when the view asks, so
    // callers must refresh or mark a change after users_ changes.
    explicit UsersGridModel(const UserEditing& users, QObject* parent) : QAbstractTableModel(parent), users_(users) {}
    // A reset is needed when rows may have been added, removed or reread.
    void refresh() {
        beginResetModel();
        endResetModel();
    }
    // Marks every cell changed without a reset, so the current row and selection survive typing.
    // With no rows there is no valid range to report.
    void changed() {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 1));
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(users_.rows().size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        const UserRow& row = users_.rows().at(index.row());
        // Column 1 depends only on whether a password exists, never on its text.
        return index.column() == 0 ? row.Esm : Users::passwordMask(row.hasPassword);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? QStringLiteral("نام کاربر") : QStringLiteral("رمز");
    }

private:
    const UserEditing& users_;
};

UsersPage::UsersPage(TDM& dm, const Session& session, Interaction& ui, QWidget* parent)
    : SettingsPage(parent), users_(dm, session), ui_(ui), serverStore_(dm.Conn().kind() == StoreKind::Server) {
    auto* page = new QHBoxLayout(this);
    auto* formColumn = new QVBoxLayout;
    auto* gridColumn = new QVBoxLayout;
    page->addLayout(formColumn, 1);
    page->addLayout(gridColumn, 1);
    buildGrid(*gridColumn);
    buildNavigator(*gridColumn);
    buildForm(*formColumn);
    buildRights(*formColumn);
    note(this, QStringLiteral("(براي مدير سيستم حتما \"تنظيمات برنامه\" و \"تنظيمات کاربران\" را فعال نماييد)"), formColumn);
    note(this, QStringLiteral("(در پايان کار حتما دکمه ذخيره را کليک نماييد)"), formColumn);
    formColumn->addStretch();
}

UsersPage::~UsersPage() = default;

void UsersPage::buildGrid(QBoxLayout& into) {
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("gridUsers"));
    model_ = new UsersGridModel(users_, this);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->resizeSection(0, kNameColumnWidth);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Each change of the current row refills the form from users_.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
    into.addWidget(grid_);
}

void UsersPage::buildNavigator(QBoxLayout& into) {
    auto* row = new QHBoxLayout;
    into.addLayout(row);
    connect(addPageButton(this, "btnUserNew", QStringLiteral("کاربر جديد"), row), &QPushButton::clicked, this, [this] {
        // After an insert the pending row is selected, so typing in the name box goes to the new
        // user.
        act([this] { users_.insert(); }, true);
        if (users_.hasPending())
            grid_->setCurrentIndex(model_->index(users_.pendingRow(), 0));
        name_->setFocus();
    });
    connect(addPageButton(this, "btnUserDelete", QStringLiteral("حذف کاربر"), row), &QPushButton::clicked, this, [this] {
        // With no current user there is nothing to delete, and the button does nothing.
        const int at = currentRow();
        if (at >= 0)
            act([this, at] { users_.remove(at); }, true);
    });
    connect(addPageButton(this, "btnUserPost", QStringLiteral("ذخيره"), row), &QPushButton::clicked, this,
            [this] { act([this] { users_.post(); }, true); });
    connect(addPageButton(this, "btnUserCancel", QStringLiteral("انصراف"), row), &QPushButton::clicked, this,
            [this] { act([this] { users_.cancel(); }, true); });
    row->addStretch();
    // Closes the whole window, not just this tab.
    connect(addPageButton(this, "btnBack", QStringLiteral("بازگشت"), row), &QPushButton::clicked, this,
            [this] { window()->close(); });
}

void UsersPage::buildForm(QBoxLayout& into) {
    auto* form = new QGridLayout;
    into.addLayout(form);
    form->addWidget(new QLabel(QStringLiteral("نام کاربر"), this), 0, 0);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edtName"));
    form->addWidget(name_, 0, 1);
    // textEdited fires only on user typing, not on setText in showCurrent, so filling the form
    // never writes a name back.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = currentRow();
        if (at >= 0)
            act([this, at, text] { users_.setName(at, text); }, false);
    });

    form->addWidget(new QLabel(QStringLiteral("رمز"), this), 1, 0);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("edtPassword"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setToolTip(kPasswordRule);
    form->addWidget(password_, 1, 1);
    removePassword_ = new QCheckBox(QStringLiteral("حذف رمز"), this);
    removePassword_->setObjectName(QStringLiteral("chkRemovePassword"));
    removePassword_->setToolTip(kPasswordRule);
    form->addWidget(removePassword_, 2, 1);
    // The showing_ check matters for the removal box, whose toggled signal also fires when
    // showCurrent calls setChecked.
    auto passwordChanged = [this] {
        const int at = currentRow();
        if (at >= 0 && !showing_)
            act([this, at] { users_.setPassword(at, passwordChange()); }, false);
    };
    connect(password_, &QLineEdit::textEdited, this, passwordChanged);
    connect(removePassword_, &QCheckBox::toggled, this, [this, passwordChanged] {
        // While removal is ticked, the password box is disabled and its text is ignored by
        // passwordChange.
        password_->setEnabled(!removePassword_->isChecked());
        passwordChanged();
    });

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("imgPicture"));
    picture_->setFixedSize(kPictureSize, kPictureSize);
    picture_->setFrameShape(QFrame::Box);
    form->addWidget(picture_, 0, 2, 2, 1);
    auto* choose = new QPushButton(QStringLiteral("تعيين عکس"), this);
    choose->setObjectName(QStringLiteral("btnPicture"));
    form->addWidget(choose, 2, 2);
    connect(choose, &QPushButton::clicked, this, &UsersPage::choosePicture);
    form->addWidget(new QLabel(QStringLiteral("* اندازه عکس : 48*48"), this), 3, 2);
    auto* rule = new QLabel(kPasswordRule, this);
    rule->setWordWrap(true);
    form->addWidget(rule, 3, 0, 1, 2);
}

void UsersPage::buildRights(QBoxLayout& into) {
    auto* box = new QGroupBox(QStringLiteral("تعيين محدوديت براي کاربر انتخاب شده :"), this);
    box->setObjectName(QStringLiteral("grpRights"));
    into.addWidget(box);
    auto* grid = new QGridLayout(box);
    const int count = static_cast<int>(std::size(kRightBoxes));
    // With 17 boxes, perColumn is (17+1)/2 = 9: boxes 0–8 fill the first column at rows 0–8, and
    // boxes 9–16 fill the second at rows 0–7.
    const int perColumn = (count + 1) / 2;
    for (int i = 0; i < count; ++i) {
        const RightBox& r = kRightBoxes[i];
        auto* check = new QCheckBox(QString::fromUtf8(r.caption), box);
        check->setObjectName(QStringLiteral("chk_") + QLatin1String(rightColumn(r.right)));
        grid->addWidget(check, i % perColumn, i / perColumn);
        rights_[r.right] = check;
        // clicked is used rather than toggled because it fires only on user clicks; setChecked in
        // showCurrent raises no edit.
        connect(check, &QCheckBox::clicked, this, [this, right = r.right](bool given) {
            const int at = currentRow();
            if (at >= 0)
                act([this, at, right, given] { users_.setRight(at, right, given); }, false);
        });
    }
    // rights_ holds every right in kRightBoxes, so at() finds the production box.
    rights_.at(Right::production)->setVisible(serverStore_);
}

int UsersPage::currentRow() const {
    // The view's row can be -1 with no selection, or point past the list when users_ has changed
    // before the model was told; both give -1.
    const int row = grid_->currentIndex().row();
    return row < static_cast<int>(users_.rows().size()) ? row : -1;
}

// Three outcomes for users_.setPassword: an empty string means remove, nothing means keep the
// stored password, and any other text is the new password.
std::optional<QString> UsersPage::passwordChange() const {
    if (removePassword_->isChecked())
        return QString();
    if (password_->text().isEmpty())
        return std::nullopt;
    return password_->text();
}

void UsersPage::showCurrent() {
    const int at = currentRow();
    const bool any = at >= 0;
    // With no current user the form is cleared from a default UserRow and disabled below.
    const UserRow shown = any ? users_.rows().at(at) : UserRow{};
    showing_ = true;
    name_->setText(shown.Esm);
    // The box never shows a stored password; it shows the change of a pending one.
    const std::optional<QString> pending = any && users_.pendingRow() == at ? users_.pendingPassword() : std::nullopt;
    // A pending empty password means removal, so the removal box is ticked and the password box
    // stays empty.
    removePassword_->setChecked(pending && pending->isEmpty());
    password_->setText(pending.value_or(QString()));
    for (const auto& [right, check] : rights_)
        check->setChecked(shown.rights.has(right));
    QPixmap pixmap;
    if (!shown.Aks.isEmpty())
        pixmap.loadFromData(shown.Aks);
    // Bytes that do not load as an image, and an empty picture, both show an empty label; a loaded
    // picture is scaled to fit 48 by 48 with its aspect ratio kept.
    picture_->setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio));
    name_->setEnabled(any);
    removePassword_->setEnabled(any);
    password_->setEnabled(any && !removePassword_->isChecked());
    for (const auto& [right, check] : rights_)
        check->setEnabled(any);
    showing_ = false;
}

// whole is true for steps that can add, remove or reread rows, and false for typing in the form. A
// failed step always takes the full path, so the form shows users_ as it now is rather than the
// rejected input.
void UsersPage::act(const std::function<void()>& step, bool whole) {
    const int before = currentRow();
    const bool done = runReporting(ui_, step);
    if (!whole && done) {
        // The user is typing in the boxes: only the grid's texts follow.
        model_->changed();
        return;
    }
    const int last = static_cast<int>(users_.rows().size()) - 1;
    // The pending row wins; otherwise the previous row is clamped to the list. Deleting row 5 of 6
    // leaves last 4 and keeps 4; an empty list gives min(0, -1) = -1 and no selection.
    const int keep = users_.hasPending() ? users_.pendingRow() : std::min(std::max(before, 0), last);
    model_->refresh();
    if (keep >= 0)
        grid_->setCurrentIndex(model_->index(keep, 0));
    // Called even after setCurrentIndex, because an unchanged current row or an empty list emits
    // no currentRowChanged.
    showCurrent();
}

void UsersPage::choosePicture() {
    // The row is taken before the file dialog opens, and the picture goes to that row.
    const int at = currentRow();
    if (at < 0)
        return;
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), kPictureFilter);
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ui_.inform(QString(), f.errorString(), MessageKind::Error);
        return;
    }
    const QByteArray bytes = f.readAll();
    // A file that does not decode as an image is refused before users_ sees it.
    if (QImage::fromData(bytes).isNull()) {
        ui_.inform(QString(), kNotAPicture, MessageKind::Error);
        return;
    }
    act([this, at, bytes] { users_.setPicture(at, bytes); }, true);
}

// Reloading through act shows a read failure and still resets the grid and form.
void UsersPage::loadPage() { act([this] { users_.reload(); }, true); }

void UsersPage::closePage() {
    // With nothing pending the grid already matches the store, so nothing is reread.
    if (!users_.hasPending())
        return;
    users_.cancel();
    // The list shows the users as stored again, as the next opening will.
    try {
        users_.reload();
    } catch (const ProgramError& e) {
        ui_.inform(QString(), kCancelFailed + e.message(), MessageKind::Error);
    }
}
