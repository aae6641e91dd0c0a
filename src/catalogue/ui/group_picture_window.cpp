#include "catalogue/ui/group_picture_window.h"

#include "core/ui/modal_result.h"

#include <QGridLayout>
#include <QHash>
#include <QToolButton>

namespace {

const QString kCaption = QStringLiteral("انتخاب تصویر");
constexpr int kColumns = 7;
constexpr int kCell = 80;

} // namespace

TfrmLesPhotoDeGroupes& TfrmLesPhotoDeGroupes::getIntsance(const QString& programFolder) {
    // One window per program folder, never freed before exit: the grids that paint group
    // pictures hold on to its library. The program has one folder; tests have several.
    static QHash<QString, TfrmLesPhotoDeGroupes*> windows;
    TfrmLesPhotoDeGroupes*& window = windows[programFolder];
    if (!window)
        window = new TfrmLesPhotoDeGroupes(programFolder);
    return *window;
}

TfrmLesPhotoDeGroupes::TfrmLesPhotoDeGroupes(const QString& programFolder)
    : PanelDialog(nullptr, kCaption,
                  QSize(kColumns * kCell + 24, (GroupPictures::kCount + kColumns - 1) / kColumns * kCell + 24)),
      library_(programFolder) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(0);
    for (int n = 1; n <= GroupPictures::kCount; ++n) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("picture%1").arg(n));
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setFixedSize(kCell, kCell);
        button->setIconSize(QSize(GroupPictures::kLargeSize, GroupPictures::kLargeSize));
        button->setIcon(QPixmap::fromImage(library_.getImage(n)));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, n] { pictureClicked(n); });
        // Picture 1 stands at the top right, as a right-to-left reader starts.
        grid->addWidget(button, (n - 1) / kColumns, (n - 1) % kColumns);
        buttons_[n - 1] = button;
    }
}

void TfrmLesPhotoDeGroupes::markCurrent(int n) {
    const int k = GroupPictures::pictureNumber(n);
    for (int i = 0; i < GroupPictures::kCount; ++i)
        buttons_[i]->setChecked(i + 1 == k);
    selected_ = k;
}

QToolButton* TfrmLesPhotoDeGroupes::pictureButton(int n) const {
    return n >= 1 && n <= GroupPictures::kCount ? buttons_[n - 1] : nullptr;
}

void TfrmLesPhotoDeGroupes::showEvent(QShowEvent* event) {
    PanelDialog::showEvent(event);
    if (QToolButton* current = pictureButton(selected_))
        current->setFocus();
}

std::optional<int> TfrmLesPhotoDeGroupes::choose(QWidget* owner, int current) {
    // Lent to the owner while shown, so it opens above it; given back afterwards, because the
    // library outlives every owner.
    const Qt::WindowFlags flags = windowFlags();
    setParent(owner, flags);
    markCurrent(current);
    const int result = exec();
    setParent(nullptr, flags);
    return result == ModalResult::OK ? std::optional<int>(selected_) : std::nullopt;
}

void TfrmLesPhotoDeGroupes::pictureClicked(int n) {
    markCurrent(n);
    done(ModalResult::OK);
}
